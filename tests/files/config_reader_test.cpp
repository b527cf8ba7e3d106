#include "lumicast/files/config_reader.h"

#include <gtest/gtest.h>

#include "files_support.h"
#include "lumicast/files/value_parse.h"

namespace lumicast::files {
namespace {

using test::Lines;

TEST(ConfigReader, FindsKeysAndSectionsInAnyOrder) {
    ConfigReader r = ConfigReader::FromText(
        Lines({"", "[B]", "y=2", "x=1", "", "[A]", "k=a", "", "[Unit1]", "Name=one", "", "[Unit10]", "Name=ten"}));
    EXPECT_EQ(r.find("A", "k"), "a");
    EXPECT_EQ(r.find("B", "x"), "1");
    EXPECT_EQ(r.find("B", "y"), "2");
    // [Unit1] must not match [Unit10] and back.
    EXPECT_EQ(r.find("Unit10", "Name"), "ten");
    EXPECT_EQ(r.find("Unit1", "Name"), "one");
    EXPECT_FALSE(r.find("B", "k"));
    EXPECT_FALSE(r.find("C", "x"));
    EXPECT_EQ(r.find("A", "k"), "a");  // a missing section leaves the reader usable
}

TEST(ConfigReader, DuplicateKeyFoundFirstFromTheCursorWins) {
    ConfigReader r = ConfigReader::FromText(Lines({"[S]", "k=first", "m=mid", "k=second", "z=end"}));
    EXPECT_EQ(r.find("S", "k"), "first");
    EXPECT_EQ(r.find("S", "m"), "mid");
    EXPECT_EQ(r.find("S", "k"), "second");  // searched on from the cursor
    EXPECT_EQ(r.find("S", "z"), "end");
    EXPECT_EQ(r.find("S", "k"), "first");  // nothing after the cursor: from the section's start
}

TEST(ConfigReader, DuplicateSectionFromTheCursorThenTheFirst) {
    ConfigReader r = ConfigReader::FromText(Lines({"[S]", "k=1", "[T]", "t=x", "[S]", "k=2", "only=second"}));
    EXPECT_EQ(r.find("S", "k"), "1");
    EXPECT_EQ(r.find("T", "t"), "x");
    EXPECT_EQ(r.find("S", "k"), "2");  // the next [S] after the cursor
    EXPECT_EQ(r.find("S", "only"), "second");
    ConfigReader fresh = ConfigReader::FromText(Lines({"[S]", "k=1", "first=yes", "[T]", "t=x", "[S]", "k=2"}));
    EXPECT_EQ(fresh.find("T", "t"), "x");
    EXPECT_EQ(fresh.find("S", "k"), "2");
    // Not in the second [S]: looked for in the first one of the file.
    EXPECT_EQ(fresh.find("S", "first"), "yes");
}

TEST(ConfigReader, ValuesAreLiteralAndCutToCapacity) {
    ConfigReader r =
        ConfigReader::FromText(Lines({"[S]", "  lead=  two blanks kept ", "empty=", "eq=a=b", "long=abcdefghij"}));
    std::string out;
    EXPECT_EQ(r.readValue("S", "lead", "d", 100, out), 18u);
    EXPECT_EQ(out, "  two blanks kept ");
    EXPECT_EQ(r.readValue("S", "empty", "default", 100, out), 0u);
    EXPECT_EQ(out, "");  // present but empty: not the default
    EXPECT_EQ(r.readValue("S", "missing", "default", 100, out), 0u);
    EXPECT_EQ(out, "default");
    EXPECT_EQ(r.readText("S", "eq", 100), "a=b");
    EXPECT_EQ(r.readText("S", "long", 5), "abcd");  // capacity - 1 characters
    EXPECT_EQ(r.readNumber("S", "empty", 7), 0);
    EXPECT_EQ(r.readNumber("S", "missing", 7), 7);
}

TEST(ConfigReader, LineEndsAndSectionBoundaries) {
    // LF alone and CR alone end lines too; a "[" line ends the section even
    // when it is no header of its own.
    ConfigReader r = ConfigReader::FromText("[S]\nk=lf\rj=cr\r\n[broken\r\nafter=x\r\n[T]\r\nt=1");
    EXPECT_EQ(r.find("S", "k"), "lf");
    EXPECT_EQ(r.find("S", "j"), "cr");
    EXPECT_FALSE(r.find("S", "after"));
    EXPECT_EQ(r.find("T", "t"), "1");  // the last line needs no line end
    EXPECT_FALSE(r.readError());
}

TEST(ConfigReader, KeysAreCaseSensitive) {
    ConfigReader r = ConfigReader::FromText(Lines({"[S]", "name=x"}));
    EXPECT_FALSE(r.find("S", "Name"));
    EXPECT_FALSE(r.find("s", "name"));
}

TEST(ConfigReader, MissingFileSetsReadErrorAndReadsDefaults) {
    ConfigReader r = ConfigReader::FromFile("/nonexistent/dir/file.lmf");
    EXPECT_TRUE(r.readError());
    EXPECT_EQ(r.readNumber("Total", "Units", 3), 3);
}

TEST(ConfigReader, MessageLists) {
    ConfigReader r = ConfigReader::FromText(Lines(
        {"[U]", "TVar1=4", "NVar11=$", "VVar11=dollar", "VVar12=unnamed", "NVar13=T", "NVar14=Last", "VVar14=x"}));
    const MessageList list = r.readMessageList("U", "Var1", 0);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Name, "$");
    EXPECT_EQ(list[0].text, "dollar");
    EXPECT_EQ(list[0].flags, message_flags::kMerged);
    EXPECT_EQ(list[1].Name, "2");  // a missing name is the entry's number
    EXPECT_EQ(list[1].text, "unnamed");
    EXPECT_EQ(list[1].flags, message_flags::kChanged);
    EXPECT_EQ(list[2].Name, "T");
    EXPECT_EQ(list[2].text, "");
    EXPECT_EQ(list[2].flags, message_flags::kMerged);
    EXPECT_EQ(list[3].flags, message_flags::kChanged);
    EXPECT_EQ(r.readMessageList("U", "Var1", message_flags::kKeptInStep)[3].flags, message_flags::kMerged);
}

TEST(ConfigReader, MessageListCountIsCappedByTheSection) {
    ConfigReader r = ConfigReader::FromText(Lines({"[U]", "TVar=2000000000", "NVar1=a"}));
    EXPECT_EQ(r.readMessageList("U", "Var", 0).size(), 2u);  // two key lines
    ConfigReader none = ConfigReader::FromText(Lines({"[U]", "TVar=-3"}));
    EXPECT_TRUE(none.readMessageList("U", "Var", 0).empty());
    ConfigReader nameless = ConfigReader::FromText(Lines({"[U]", "TVar=3", "NVar1=a", "NVar2=", "NVar3=c"}));
    EXPECT_EQ(nameless.readMessageList("U", "Var", 0).size(), 1u);  // a nameless entry ends the list
}

struct NumberCase {
    const char* text;
    std::int64_t value;
};

TEST(ValueParse, LeadingIntegerSaturates) {
    const NumberCase cases[] = {
        {"12", 12},
        {"  -7x", -7},
        {"+3", 3},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"4294967297", 4294967297ll},
        {"99999999999999999999999", INT64_MAX},
        {"-99999999999999999999", -INT64_MAX},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseLeadingInteger(c.text), c.value);
    }
}

TEST(ValueParse, ListsOfNumbers) {
    EXPECT_EQ(ParseIntegers("1 2 3", 3), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(ParseIntegers("1 x 3", 3), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(ParseIntegers("5 -6 7 8", 3), (std::vector<std::int64_t>{5, -6, 7}));
    EXPECT_EQ(ParseHexNumbers("c0a80a14 0000ffff", 2), (std::vector<std::uint32_t>{0xc0a80a14u, 0xffffu}));
    EXPECT_EQ(ParseHexNumbers("1ffffffff 1", 2).size(), 0u);  // too large ends the list
}

}  // namespace
}  // namespace lumicast::files

namespace lumicast::files {
namespace {

// Regressions found by fuzzing, one line each.
TEST(ConfigReaderRegressions, ValueEndsAtANulByte) {
    // A layout name "Ma\0n" was compared whole but stored as "Ma": the same
    // layout was added twice and its units moved on every save.
    ConfigReader r = ConfigReader::FromText(std::string("[Layout1]\r\nName=Ma\0n\r\n", 22));
    EXPECT_EQ(r.find("Layout1", "Name"), "Ma");
}

}  // namespace
}  // namespace lumicast::files
