#pragma once
// Shared pieces of the configuration file tests: a prompt that answers from
// a script and records every message, temporary folders, and file helpers.

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"
#include "test_files.h"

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

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

// A fixture of tests/fixtures.
std::string Fixture(const std::string& name);
std::string FixturePath(const std::string& name);
// Lines joined with CR LF, each line ended by it.
std::string Lines(std::initializer_list<std::string_view> lines);

// A started system: type names loaded, interface table cleared.
SystemConfig FreshSystem();

}  // namespace lumicast::files::test
