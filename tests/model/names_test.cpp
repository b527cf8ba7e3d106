/*
 * Checks the small text helpers of the model: counting a name up to the next candidate, text of
 * bounded length, and the tables that turn numbers into names and back. Most cases are tables of
 * input and expected result, run in one loop. The failing cases matter as much as the others,
 * since they fix what a caller gets back when nothing fits or matches.
 */
#include <gtest/gtest.h>

#include "lumicast/model/fixed_text.h"
#include "lumicast/model/resource_type_names.h"
#include "lumicast/model/serial_settings.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/unique_name.h"

namespace lumicast {
namespace {

TEST(MakeUniqueNameTest, NextCandidates) {
    struct Case {
        const char* text;
        std::size_t max;
        bool ok;
        const char* result;
    };
    // Must outlive the cases, which keep its c_str() pointer.
    const std::string long26(26, 'x');
    const Case cases[] = {
        {"Display Unit 9", 26, true, "Display Unit 10"},
        {"000009", 6, true, "000010"},
        {"Layout", 26, true, "Layout1"},
        {"999999", 6, false, "999999"},
        {"Unit 99", 26, true, "Unit 100"},
        {"A007", 26, true, "A008"},
        {"A099", 4, true, "A100"},
        {"A999", 4, false, "A999"},
        {long26.c_str(), 26, false, long26.c_str()},
        {"", 26, true, "1"},
        {"9", 1, false, "9"},
        // Digit runs longer than any machine integer still count on.
        {"U4294967295", 26, true, "U4294967296"},
        {"N99999999999999999999", 26, true, "N100000000000000000000"},
    };
    // The trailing digits count up and keep their zeros, so A007 gives A008; without digits a 1 is
    // appended. When the result would pass max, as A999 would with A1000 at 4, the call returns
    // false and the text stays as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(MakeUniqueName(text, c.max), c.ok);
        EXPECT_EQ(text, c.result);
    }
}

TEST(FixedTextTest, KeepsItsLimit) {
    // Seven bytes hold six characters and the terminator. A refused assign keeps the old text,
    // whereas append below takes what fits and still returns false.
    FixedText<7> serial;
    EXPECT_TRUE(serial.assign("123456"));
    EXPECT_FALSE(serial.assign("1234567890"));
    EXPECT_EQ(serial, "123456");
    EXPECT_EQ(serial.size(), 6u);
    EXPECT_EQ(serial.raw()[6], '\0');
    FixedText<5> t("ab");
    EXPECT_FALSE(t.append("cdef"));
    EXPECT_EQ(t, "abcd");
    t.setRawByte(4, 'z');  // the terminator cannot be overwritten
    EXPECT_EQ(t.raw()[4], '\0');
}

TEST(SerialSettingsTest, IndexAndText) {
    const std::pair<int, const char*> cases[] = {
        {0, "9600/7/none"}, {1, "9600/7/even"},   {2, "9600/7/odd"},    {3, "9600/8/none"},
        {4, "9600/8/even"}, {13, "38400/7/even"}, {35, "115200/8/odd"}, {24, "76800/7/none"},
    };
    // Index = speed * 6 + data bits * 3 + parity: 38400/7/even is 2 * 6 + 0 * 3 + 1 = 13. Six
    // speeds give 0 to 35, so 36 means no match.
    for (const auto& [index, text] : cases) {
        EXPECT_EQ(SerialSettingsText(index), text);
        EXPECT_EQ(SerialSettingsIndex(text), index);
    }
    EXPECT_EQ(SerialSettingsIndex("9600/7/NONE"), 36);
    EXPECT_EQ(SerialSettingsIndex(""), 36);
    EXPECT_EQ(SerialSettingsIndex("9600/7/none "), 36);
}

TEST(DeviceTypeNamesTest, BuiltinsAndCaseInsensitiveLookup) {
    ResourceTypeNames names;
    LoadBuiltinTypeNames(names);
    EXPECT_EQ(names.slots[0], "Virtual Router");
    EXPECT_EQ(names.slots[43], "Network Electronics VikinX Router (TCP/IP port)");
    EXPECT_TRUE(names.slots[44].empty());
    EXPECT_EQ(FindDeviceType(names, "pesa lynx router (com port)", 0), 7);
    EXPECT_EQ(FindDeviceType(names, "No Such Router", 0), 0);
    // An empty name returns the third argument and does not match an empty slot such as 44.
    EXPECT_EQ(FindDeviceType(names, "", 5), 5);
    names.slots[49] = "House Router";
    EXPECT_EQ(FindDeviceType(names, "HOUSE ROUTER", 0), 49);
}

TEST(StringTableTest, IdsGivenByTheSystem) {
    EXPECT_EQ(str::Text(1), "Window");
    EXPECT_EQ(str::Text(53), "ClockControl");
    EXPECT_EQ(str::Text(72), "Untitled");
    EXPECT_EQ(str::Text(67), "Configuration file is missing or invalid.\n");
    EXPECT_EQ(str::DisplayTypeLongName(1), "Tri-color display (LDX-4000)");
    EXPECT_EQ(str::DisplayTypeShortName(26), "VIP TCP/IP");
    EXPECT_TRUE(str::DisplayTypeLongName(10).empty());  // no type 10
    EXPECT_EQ(str::SectionFormatName(5), "Combined originating sources");
    EXPECT_EQ(str::Text(1087 + 19), "Corvex Alarm Ctlr. (COM port)");
    EXPECT_TRUE(str::Text(999999).empty());
}

}  // namespace
}  // namespace lumicast
