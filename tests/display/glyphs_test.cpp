/*
 * Checks how a character code and an attribute byte become dot columns. A code in the variable
 * range is first resolved to the unit's current character, LookupGlyph then picks the glyph from a
 * character set or from the graphic characters, and DrawGlyph applies the vertical and dot-reverse
 * flags and returns the number of columns written. A column is one byte with bit 0 as the top dot
 * and seven dots in use, so 0x7F is a full column. The fixtures build their tables anew for each
 * test, which lets a test alter them freely.
 */
#include "lumicast/display/glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace lumicast {
namespace {

// Gives the stored columns before any attribute is applied, cut to the glyph's width, so comparing
// two results checks width and dots together.
std::vector<std::uint8_t> Columns(const Glyph& glyph) {
    return {glyph.columns.begin(), glyph.columns.end()};
}

// Looks up and draws in one step. The buffer has room for the widest graphic character, and the
// result is cut to the count DrawGlyph returns, so a wrong width shows up as a wrong vector size.
std::vector<std::uint8_t> Drawn(int code, std::uint8_t attribute, const GraphicCharacterSet& graphics) {
    std::array<std::uint8_t, limits::kGraphicColumns> out{};
    const int written = DrawGlyph(LookupGlyph(code, attribute, graphics), attribute, out);
    return {out.begin(), out.begin() + written};
}

class GlyphsTest : public testing::Test {
protected:
    // Two graphic characters: GC(1) three columns wide, GC(2) removed.
    void SetUp() override {
        graphics.count = 2;
        graphics.widths[0] = 3;
        graphics.columns[0][0] = 0x01;
        graphics.columns[0][1] = 0x7F;
        graphics.columns[0][2] = 0x40;
        // A removed character keeps its place in the count: code 30 remains a graphic code
        // although it draws nothing.
        graphics.widths[1] = kUndefinedGraphic;
    }
    GraphicCharacterSet graphics;
};

TEST_F(GlyphsTest, AttributeSelectsTheSet) {
    // The low three bits choose the set and the flags above them have no influence. 0xE4 ends in
    // 100 and gives set 4; 0xFE ends in 110, which is 6, and sets 6 and 7 fall back to set 0.
    constexpr struct {
        std::uint8_t attribute;
        int set;
    } kCases[] = {
        {0, 0},    {1, 1},   {5, 5}, {6, 0}, {7, 0}, {3 | char_attr::kVertical, 3}, {2 | char_attr::kDotReverse, 2},
        {0xE4, 4}, {0xFE, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.attribute));
        EXPECT_EQ(SetOfAttribute(c.attribute), c.set);
        EXPECT_EQ(Columns(LookupGlyph('W', c.attribute, graphics)), Columns(SetGlyph(c.set, 'W')));
    }
}

TEST_F(GlyphsTest, GraphicCodesCountDownFrom31) {
    // The index into the record is 31 - code: 31 reads entry 0, 30 reads entry 1, and 29 would
    // read entry 2, which a count of 2 excludes.
    const Glyph first = LookupGlyph(31, 0, graphics);
    EXPECT_TRUE(first.graphic);
    EXPECT_EQ(Columns(first), (std::vector<std::uint8_t>{0x01, 0x7F, 0x40}));
    EXPECT_EQ(LookupGlyph(30, 0, graphics).width, 0);  // removed: width 255 reads as 0
    EXPECT_EQ(LookupGlyph(29, 0, graphics).width, 0);  // beyond the count
    EXPECT_EQ(LookupGlyph(1, 0, graphics).width, 0);
    EXPECT_EQ(LookupGlyph(0, 0, graphics).width, 0);
    // The count decides whether a code is graphic, not the width, so the removed character at 30
    // still qualifies while 29 does not.
    EXPECT_FALSE(IsGraphicCode(graphics, 29));
    EXPECT_TRUE(IsGraphicCode(graphics, 30));
}

TEST_F(GlyphsTest, GraphicCharactersStayInsideTheirRecord) {
    graphics.count = 200;  // more than the 31 a set holds
    // Entry 30 is the last one and belongs to code 1. Its width of 200 exceeds the columns stored
    // for a character and must be cut, whereas the 80 of entry 0 fits and stays.
    graphics.widths[30] = 200;
    graphics.widths[0] = 80;
    EXPECT_EQ(LookupGlyph(1, 0, graphics).width, limits::kGraphicColumns);
    EXPECT_EQ(LookupGlyph(31, 0, graphics).width, 80);
    EXPECT_EQ(LookupGlyph(0, 0, graphics).width, 0);  // code 0 is never a graphic character
    EXPECT_EQ(static_cast<int>(Drawn(1, 0, graphics).size()), limits::kGraphicColumns);
}

TEST_F(GlyphsTest, GraphicCharactersIgnoreSetAndDotReverse) {
    const std::vector<std::uint8_t> plain{0x01, 0x7F, 0x40};
    // Dot reverse would turn the full middle column 0x7F into 0x00; for a graphic character the
    // bytes stay as stored.
    EXPECT_EQ(Drawn(31, 4, graphics), plain);
    EXPECT_EQ(Drawn(31, 3 | char_attr::kDotReverse, graphics), plain);
}

// With width w and offset (7 - w) / 2, column c lands on dot offset + w - 1 - c. The top row of
// "A" is lit in columns 1 to 3, which become dots 4, 3 and 2, or 0x1C. The eighth output column is
// left blank as spacing.
TEST_F(GlyphsTest, VerticalTurnsAQuarterCounterClockwise) {
    // Set 0 "A" (6 wide): row r becomes column r, read from the bottom up.
    EXPECT_EQ(Drawn('A', char_attr::kVertical, graphics),
              (std::vector<std::uint8_t>{0x1C, 0x22, 0x22, 0x3E, 0x22, 0x22, 0x22, 0x00}));
    // Set 3 "0" (4 wide) is centred: offset (7 - 4) / 2 = 1.
    EXPECT_EQ(Drawn('0', 3 | char_attr::kVertical, graphics),
              (std::vector<std::uint8_t>{0x00, 0x08, 0x14, 0x14, 0x14, 0x08, 0x00, 0x00}));
    // A graphic character turns too: its three columns land on dots 4, 3, 2.
    EXPECT_EQ(Drawn(31, char_attr::kVertical, graphics),
              (std::vector<std::uint8_t>{0x18, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0C, 0x00}));
}

TEST_F(GlyphsTest, VerticalUsesTheFirstSevenColumnsOfAWideGlyph) {
    // Seven of the ten columns are used, so column c lands on dot 6 - c. All seven have their top
    // dot lit, which fills the first output column with 0x7F and leaves the others empty.
    graphics.widths[0] = 10;
    for (int c = 0; c < 10; ++c) graphics.columns[0][static_cast<std::size_t>(c)] = 0x01;  // top dot only
    // Glyph row 0 holds all ten columns; only seven fit the height.
    EXPECT_EQ(Drawn(31, char_attr::kVertical, graphics),
              (std::vector<std::uint8_t>{0x7F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(GlyphsTest, WidthFollowsTheAttribute) {
    EXPECT_EQ(CharacterWidth(LookupGlyph('i', 1, graphics), 1), SetGlyph(1, 'i').width);
    // A vertical character takes the full cell of 8 whatever its own width, even the single blank
    // column of code 200 in set 3. Only a glyph of width 0 keeps advancing by 0.
    EXPECT_EQ(CharacterWidth(LookupGlyph('i', 1 | char_attr::kVertical, graphics), 1 | char_attr::kVertical), 8);
    EXPECT_EQ(CharacterWidth(LookupGlyph(30, char_attr::kVertical, graphics), char_attr::kVertical), 0);
    EXPECT_EQ(CharacterWidth(LookupGlyph(200, 3 | char_attr::kVertical, graphics), 3 | char_attr::kVertical), 8);
}

TEST_F(GlyphsTest, DotReverseLightsTheBlockIncludingTheSpacingColumn) {
    // Each column is inverted within its seven dots: 0x7E becomes 0x01, 0x09 becomes 0x76, and the
    // blank spacing column becomes 0x7F.
    EXPECT_EQ(Drawn('A', char_attr::kDotReverse, graphics),
              (std::vector<std::uint8_t>{0x01, 0x76, 0x76, 0x76, 0x01, 0x7F}));
    // Inversion is applied to the turned image: 0x1C becomes 0x63 and the blank eighth column
    // 0x7F.
    EXPECT_EQ(Drawn('A', char_attr::kDotReverse | char_attr::kVertical, graphics),
              (std::vector<std::uint8_t>{0x63, 0x5D, 0x5D, 0x41, 0x5D, 0x5D, 0x5D, 0x7F}));
    EXPECT_EQ(Drawn(' ', 3 | char_attr::kDotReverse, graphics),
              std::vector<std::uint8_t>(static_cast<std::size_t>(SetGlyph(3, ' ').width), 0x7F));
}

TEST_F(GlyphsTest, DrawingClipsToTheRoomGiven) {
    std::array<std::uint8_t, 5> out;
    // The filler makes a write beyond the given room visible: out[3] must still hold 0xAA after
    // three columns were allowed.
    out.fill(0xAA);
    EXPECT_EQ(DrawGlyph(LookupGlyph('A', 0, graphics), 0, std::span(out).first(3)), 3);
    EXPECT_EQ(out[2], 0x09);
    EXPECT_EQ(out[3], 0xAA);
    EXPECT_EQ(DrawGlyph(LookupGlyph('A', 0, graphics), char_attr::kVertical, std::span(out).first(2)), 2);
    // Still the third column of the first drawing, since the vertical one had room for two.
    EXPECT_EQ(out[2], 0x09);
    EXPECT_EQ(DrawGlyph(LookupGlyph('A', 0, graphics), 0, std::span<std::uint8_t>()), 0);
}

TEST_F(GlyphsTest, SmallSetAdvancesOneBlankColumnForHighCodes) {
    for (int code : {128, 160, 196, 233, 255}) {
        EXPECT_EQ(Drawn(code, 3, graphics), std::vector<std::uint8_t>{0x00}) << code;
        EXPECT_EQ(CharacterWidth(LookupGlyph(code, 3, graphics), 3), 1) << code;
    }
}

// The characters drawn once for all are what drawing them there and then
// gives, under every attribute byte (sets 6 and 7 draw like set 0).
TEST_F(GlyphsTest, CharactersDrawnOnceAreDrawnAsAtRunTime) {
    // The counter is an int because a std::uint8_t could never exceed UINT8_MAX and the loop would
    // not end.
    for (int attribute = 0; attribute <= UINT8_MAX; ++attribute) {
        const auto a = static_cast<std::uint8_t>(attribute);
        for (int code = 0; code <= 260; ++code) {
            SCOPED_TRACE(testing::Message() << "attribute " << attribute << " code " << code);
            std::array<std::uint8_t, kVerticalCellWidth> columns{};
            // Uses SetGlyph rather than LookupGlyph, so codes 1 to 31 are compared as set
            // characters and not as graphic ones.
            const int width = DrawGlyph(SetGlyph(SetOfAttribute(a), code), a, columns);
            const DrawnGlyph& drawn = DrawnSetGlyph(code, a);
            // Stops at the first difference; the loops cover 256 * 261 = 66816 combinations, and
            // one wrong rule could otherwise report thousands of failures.
            ASSERT_EQ(drawn.width, width);
            ASSERT_TRUE(std::equal(columns.begin(), columns.begin() + width, drawn.columns.begin()));
        }
    }
}

TEST_F(GlyphsTest, CodesOutsideTheTablesDrawNothing) {
    // The extremes matter because a code must be checked before it is used in index arithmetic: 31
    // - INT_MIN does not fit an int. Vertical and dot reverse are set below because they would
    // light a whole cell if the zero width were ignored.
    for (int code : {-1, -200, 256, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(LookupGlyph(code, 0, graphics).width, 0);
        EXPECT_EQ(LookupGlyph(code, char_attr::kVertical | char_attr::kDotReverse, graphics).width, 0);
        EXPECT_TRUE(Drawn(code, char_attr::kVertical | char_attr::kDotReverse, graphics).empty());
    }
}

class VariableCharactersTest : public testing::Test {
protected:
    void SetUp() override {
        for (int k = 0; k < limits::kVariableCharacters; ++k)
            table[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>('0' + k % 10);
    }
    std::array<std::uint8_t, limits::kVariableCharacters> table{};
};

TEST_F(VariableCharactersTest, CodesStandForTheUnitsCurrentCharacters) {
    table[0] = '1';
    table[10] = 'P';
    table[68] = ' ';
    // The entry is code - 128, so 138 reads table[10]. The range ends at 196, entry 68, which
    // makes 69 characters.
    EXPECT_EQ(ResolveVariableCharacter(128, table, 0), '1');
    EXPECT_EQ(ResolveVariableCharacter(138, table, 0), 'P');
    EXPECT_EQ(ResolveVariableCharacter(196, table, 0), ' ');
    EXPECT_TRUE(IsVariableCode(128));
    EXPECT_TRUE(IsVariableCode(196));
    EXPECT_FALSE(IsVariableCode(197));
    EXPECT_FALSE(IsVariableCode(127));
}

TEST_F(VariableCharactersTest, IdentityUnitsShowTheSectionNumber) {
    // The variable is numbered from 1, hence the - 1 both here and in the table index. The section
    // argument counts from 0 and is added to the digit: '1' in section 2 shows '3'.
    const int code = kFirstVariableCode + kIdentityUnitsVariable - 1;
    table[static_cast<std::size_t>(kIdentityUnitsVariable - 1)] = '1';
    EXPECT_EQ(ResolveVariableCharacter(code, table, 0), '1');
    EXPECT_EQ(ResolveVariableCharacter(code, table, 1), '2');
    EXPECT_EQ(ResolveVariableCharacter(code, table, 2), '3');
    // Hundreds and tens stay the table's.
    EXPECT_EQ(ResolveVariableCharacter(code - 1, table, 2), table[65]);
}

TEST_F(VariableCharactersTest, OtherCodesPassUnchanged) {
    // 127 and 197 are the neighbours of the variable range; -5 and 300 show that a value outside a
    // byte is returned as it came, not cut.
    for (int code : {-5, 0, 31, 32, int{'A'}, 127, 197, 252, 255, 300})
        EXPECT_EQ(ResolveVariableCharacter(code, table, 1), code) << code;
}

TEST_F(VariableCharactersTest, ResolvedCharacterDrawsFromTheCurrentSet) {
    table[3] = '7';
    const GraphicCharacterSet none;
    // Resolving comes before the lookup: 131 becomes table[3], the '7', which is then drawn from
    // set 2 like a typed character.
    const int resolved = ResolveVariableCharacter(131, table, 0);
    EXPECT_EQ(Columns(LookupGlyph(resolved, 2, none)), Columns(SetGlyph(2, '7')));
}

}  // namespace
}  // namespace lumicast
