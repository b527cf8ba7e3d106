#include "files_support.h"

#include <gtest/gtest.h>

namespace lumicast::files::test {

Answer ScriptedPrompt::ask(Caption caption, std::string_view text, Buttons buttons) {
    shown.push_back({caption, std::string(text), buttons});
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (answers_.empty()) return fallback_;
    const Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

std::vector<std::string> ScriptedPrompt::texts() const {
    std::vector<std::string> out;
    for (const Shown& s : shown) out.push_back(s.text);
    return out;
}

int ScriptedPrompt::questions() const {
    int n = 0;
    for (const Shown& s : shown) n += s.buttons != Buttons::Ok ? 1 : 0;
    return n;
}

std::string FixturePath(const std::string& name) { return std::string(LUMICAST_FIXTURES) + "/" + name; }

std::string Fixture(const std::string& name) {
    const std::string text = ReadFile(FixturePath(name));
    EXPECT_FALSE(text.empty()) << "missing fixture " << name;
    return text;
}

std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (std::string_view l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

SystemConfig FreshSystem() {
    SystemConfig config;
    ResetSystemConfig(config);
    return config;
}

}  // namespace lumicast::files::test
