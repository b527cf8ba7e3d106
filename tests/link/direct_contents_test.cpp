// Section contents: cells, variable-character slots and the pictures.
#include "lumicast/link/direct_contents.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "direct_test_support.h"

namespace lumicast::direct {
namespace {

using testing::Visible;

DisplayLine LineOf(std::initializer_list<int> cells, int duration = 0) {
    DisplayLine line;
    for (int c : cells) line.cells[static_cast<std::size_t>(line.count++)] = static_cast<std::uint8_t>(c);
    line.duration = duration;
    return line;
}

DisplayLine TextLine(std::string_view text, int duration = 0) {
    DisplayLine line;
    for (char c : text) line.cells[static_cast<std::size_t>(line.count++)] = static_cast<std::uint8_t>(c);
    line.duration = duration;
    return line;
}

SlotAssignment FreshSlots(int count = 26) {
    SlotAssignment slots;
    slots.table.fill(kFreeSlot);
    slots.slotCount = count;
    slots.freshTable = true;
    return slots;
}

std::string Cells(const DisplayLine& line, LineAttributes attributes = {0, 246}) {
    SlotAssignment slots = FreshSlots();
    std::string out;
    EXPECT_TRUE(AppendLineCells(out, line, attributes, slots));
    return out;
}

TEST(DirectContentsTest, CellsBecomeTextAndAttributeCommands) {
    struct Case {
        DisplayLine line;
        const char* expected;
    } cases[] = {
        {TextLine("50% OFF"), "50%% OFF"},
        {LineOf({0xFF, 85, 'R', 'E', 'D'}), "%85CRED"},
        {LineOf({0xFF, 246, 'A', 0xFF, 246, 'B', 0xFF, 170, 0xFF, 170}), "AB%170C"},  // only changes are sent
        {LineOf({0xFE, 0, 'A', 0xFE, 2, 'B'}), "A%2AB"},
        {LineOf({0xFC, 0x41, 0xFD, 1}), "%65E%1J"},
        {LineOf({3, 31, 'x'}), "\x03\x1Fx"},                      // graphic cells as they are
        {LineOf({'A', 0xC5, 'Z', 'B', 0xFB, 0xFB, 'C'}), "ABC"},  // unknown pairs skipped
        {LineOf({'A', 0xFF}), "A"},                               // a pair cut by the count
        {LineOf({'A', 0xC5}), "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Visible(c.expected));
        EXPECT_EQ(Visible(Cells(c.line)), Visible(c.expected));
    }
}

TEST(DirectContentsTest, NothingIsReadPastTheCount) {
    DisplayLine line = LineOf({'A', 0xFF});
    line.cells[2] = 85;  // stale byte behind the count
    EXPECT_EQ(Cells(line), "A");
    line.count = 500;  // a corrupt count reads no further than the line
    line.cells.fill('x');
    EXPECT_EQ(Cells(line).size(), 140u);
    line.count = -3;
    EXPECT_EQ(Cells(line), "");
}

TEST(DirectContentsTest, VariableCharactersTakeSlotsAndKeepThem) {
    SlotAssignment slots = FreshSlots();
    std::string out;
    ASSERT_TRUE(AppendLineCells(out, LineOf({128, 129, ':', 128, 196}), {0, 246}, slots));
    EXPECT_EQ(Visible(out), "<01><02>:<01><03>");
    EXPECT_EQ(slots.table[0], 0);
    EXPECT_EQ(slots.table[1], 1);
    EXPECT_EQ(slots.table[2], 68);
    std::string table;
    AppendSlotTable(table, slots.table, slots.slotCount);
    EXPECT_EQ(table, "%52Q010245" + std::string(46, '0'));
}

TEST(DirectContentsTest, FullSlotTable) {
    // A reused table: the message must be rebuilt from an empty one.
    SlotAssignment reused;
    reused.table.fill(kFreeSlot);
    reused.table[0] = 5;
    reused.slotCount = 1;
    std::string out;
    EXPECT_FALSE(AppendLineCells(out, LineOf({133, 128}), {0, 246}, reused));
    EXPECT_TRUE(reused.exhausted);
    // A fresh table sends code 0 for what does not fit.
    SlotAssignment fresh = FreshSlots(1);
    out.clear();
    EXPECT_TRUE(AppendLineCells(out, LineOf({133, 128}), {0, 246}, fresh));
    EXPECT_EQ(out, std::string("\x01\0", 2));
    // No slots at all (26 or more graphic characters).
    std::string none;
    AppendSlotTable(none, fresh.table, 0);
    EXPECT_EQ(none, "%0Q");
}

TEST(DirectContentsTest, SectionContentsSelectEachLineAndBlankTheEmptyOnes) {
    DisplayUnit unit;
    unit.sections[0].SectionAddress = 4;
    unit.sections[0].lines[0] = TextLine("AB");
    unit.sections[0].lines[1] = LineOf({0xFF, 85, 'C'}, 40);
    SlotAssignment slots = FreshSlots();
    std::string out;
    ASSERT_TRUE(AppendSectionContents(out, unit, 0, slots));
    EXPECT_EQ(out, "%4D%1S%0FAB%2S%40F%85CC%4S%0F%4S%0F ");
    // The colour starts at the default again on every line.
    unit.sections[0].lines[2] = LineOf({0xFF, 85, 'D'});
    out.clear();
    ASSERT_TRUE(AppendSectionContents(out, unit, 0, slots));
    EXPECT_EQ(out, "%4D%1S%0FAB%2S%40F%85CC%4S%0F%85CD");
}

TEST(DirectContentsTest, ArrangementPicture) {
    SectionArrangement arrangement;
    arrangement.start = {0, 12, 0};
    arrangement.width = {12, 9, 0};
    arrangement.moving = 1;
    GraphicCharacterSet none;
    std::string out;
    AppendArrangementPicture(out, arrangement, GlyphCodesFor(none));
    const std::string block1 = "\x1F";
    EXPECT_EQ(Visible(out),
              Visible("%7S%0F%1S"
                      "%0C%3A%170C" +
                      block1 + "%19A11%3A" + block1 + block1 + block1 + "%0C%3A%85C" + block1 + "%19A22%3A"));
    // A section further right is reached with unlit blocks, five dots at a time.
    arrangement.start = {13, 0, 0};
    arrangement.width = {4, 0, 0};
    arrangement.moving = 0;
    out.clear();
    AppendArrangementPicture(out, arrangement, GlyphCodesFor(none));
    EXPECT_EQ(Visible(out), Visible("%7S%0F%1S%0C%3A\x1E\x1E\x1F\x1F\x1F%85C\x1F%19A%3A\x1F\x1F\x1F"));
}

TEST(DirectContentsTest, EditedSectionShowsTheLineTwiceWithTheSelectionHatched) {
    DisplayUnit unit;
    unit.sections[0].SectionAddress = 1;
    unit.sections[0].lines[0] = TextLine("AB");
    GraphicCharacterSet none;
    SlotAssignment slots = FreshSlots();
    EditPicture edit;
    edit.selectionStart = 1;
    edit.selectionEnd = 2;  // "B" selected
    edit.blinkPhase = 2;
    std::string out;
    ASSERT_TRUE(AppendEditedSection(out, unit, 0, edit, none, slots));
    // Line 1 blinks off in phase 2; line 2 shows "A" and hatches as wide as "B".
    ASSERT_EQ(out.substr(0, 12), "%1D%1S%0FAB%");
    const std::string line2 = out.substr(11, out.size() - 11 - 6);
    EXPECT_EQ(line2.substr(0, 6), "%2S%4F");
    EXPECT_EQ(line2[6], 'A');
    for (std::size_t i = 7; i < line2.size(); ++i) EXPECT_TRUE(line2[i] == 27 || line2[i] == 28 || line2[i] == 29) << i;
    EXPECT_GT(line2.size(), 7u);
    EXPECT_EQ(out.substr(out.size() - 6), "%1S%8F");

    // The caret alone is a one-column hatch.
    edit.selectionStart = edit.selectionEnd = 0;
    edit.blinkPhase = 0;
    out.clear();
    ASSERT_TRUE(AppendEditedSection(out, unit, 0, edit, none, slots));
    EXPECT_EQ(Visible(out), "%1D%1S%8FAB%2S%4F<1D>AB");
}

}  // namespace
}  // namespace lumicast::direct
