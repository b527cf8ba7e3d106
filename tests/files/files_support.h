#pragma once
// Shared pieces of the configuration file tests: a prompt that answers from
// a script and records every message, temporary folders, and file helpers.

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

namespace lumicast::files::test {

struct Shown {
    Caption caption;
    std::string text;
    Buttons buttons;
};

// Answers questions from a queue (Yes/No ...), else with the fallback;
// information boxes get Ok.
class ScriptedPrompt final : public Prompt {
public:
    explicit ScriptedPrompt(Answer fallback = Answer::Yes) : fallback_(fallback) {}
    Answer ask(Caption caption, std::string_view text, Buttons buttons) override;
    void script(std::initializer_list<Answer> answers) { answers_.insert(answers_.end(), answers); }

    std::vector<Shown> shown;
    [[nodiscard]] std::vector<std::string> texts() const;
    [[nodiscard]] int questions() const;

private:
    std::deque<Answer> answers_;
    Answer fallback_;
};

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] std::string file(const std::string& name) const { return (path_ / name).string(); }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// A fixture of tests/fixtures.
std::string Fixture(const std::string& name);
std::string FixturePath(const std::string& name);
// Lines joined with CR LF, each line ended by it.
std::string Lines(std::initializer_list<std::string_view> lines);

// A started system: type names loaded, interface table cleared.
SystemConfig FreshSystem();

}  // namespace lumicast::files::test
