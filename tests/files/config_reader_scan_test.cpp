// Short sections are searched line by line and long ones through a key
// index; both must follow the same cursor rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumicast/files/config_reader.h"

namespace lumicast::files {
namespace {

// [S] with k, m, k, z and `padding` other keys before them; then [T], and a
// second [S] holding k and only.
std::string TwoSections(int padding) {
    std::string text = "[S]\r\n";
    for (int i = 0; i < padding; ++i) text += "pad" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    text += "k=first\r\nm=mid\r\nk=second\r\nz=end\r\n[T]\r\nt=x\r\n[S]\r\nk=2\r\nonly=second\r\n";
    return text;
}

class ConfigReaderScan : public ::testing::TestWithParam<int> {};

TEST_P(ConfigReaderScan, CursorRulesHoldForEverySectionLength) {
    ConfigReader r = ConfigReader::FromText(TwoSections(GetParam()));
    EXPECT_EQ(r.find("S", "k"), "first");
    EXPECT_EQ(r.find("S", "m"), "mid");
    EXPECT_EQ(r.find("S", "k"), "second");  // on from the cursor
    EXPECT_EQ(r.find("S", "z"), "end");
    EXPECT_EQ(r.find("S", "k"), "first");  // nothing after the cursor: from the section's start
    EXPECT_FALSE(r.find("S", "missing"));
    EXPECT_EQ(r.find("S", "k"), "first");  // a miss put the cursor at the section's start
    if (GetParam() > 0) {
        EXPECT_EQ(r.find("S", "pad0"), "0");
        EXPECT_EQ(r.find("S", "pad" + std::to_string(GetParam() - 1)), std::to_string(GetParam() - 1));
    }
    EXPECT_EQ(r.find("T", "t"), "x");
    EXPECT_EQ(r.find("S", "k"), "2");      // the next [S] after the cursor
    EXPECT_EQ(r.find("S", "z"), "end");    // not there: the first [S] of the file
    EXPECT_EQ(r.find("S", "k"), "first");  // the cursor stands after z: from the start
}

// Around the length where the index takes over.
INSTANTIATE_TEST_SUITE_P(Lengths, ConfigReaderScan, ::testing::Values(0, 10, 43, 44, 45, 46, 100, 1000));

}  // namespace
}  // namespace lumicast::files
