/*
 * Supplies inputs for the file tests: fixtures read from below LUMICAST_FIXTURES, texts with CR LF
 * line ends, and a configuration put through ResetSystemConfig.
 */
#include "files_support.h"

#include <gtest/gtest.h>

namespace lumicast::files::test {

std::string FixturePath(const std::string& name) {
    return std::string(LUMICAST_FIXTURES) + "/" + name;
}

std::string Fixture(const std::string& name) {
    const std::string text = ReadFile(FixturePath(name));
    // An empty file counts as missing too. ASSERT_FALSE would not compile in a function returning
    // a value.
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
