// The glyph codes below the printable range and the "L" glyph table.
#include "lumicast/link/direct_glyphs.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace lumicast::direct {
namespace {

// Every column of character k (from 0) holds k + 1, so the bytes in a table tell which character
// they came from.
GraphicCharacterSet SetOf(int count, int width) {
    GraphicCharacterSet set;
    set.count = static_cast<std::uint8_t>(count);
    for (int k = 0; k < count; ++k) {
        set.widths[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(width);
        for (int c = 0; c < width; ++c)
            set.columns[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(k + 1);
    }
    return set;
}

TEST(DirectGlyphsTest, FixedGlyphsOnlyWithoutUserCharacters) {
    std::string out;
    const std::size_t n = FormatGlyphTable(SetOf(0, 0), {}, out);
    // A definition is a width byte and its columns: hatches of 3, 2 and 1 columns, then blocks of
    // 5 and 1. With the check byte C5 that is 18 bytes, and %36L counts their hex digits.
    EXPECT_EQ(out, "%36L034924120249240149057F7F7F7F7F017FC5");
    EXPECT_EQ(n, out.size());
}

TEST(DirectGlyphsTest, CheckByteMakesTheSumZero) {
    std::string out;
    FormatGlyphTable(SetOf(2, 3), {}, out);
    const std::size_t digits = out.find('L') + 1;
    unsigned sum = 0;
    for (std::size_t i = digits; i + 1 < out.size(); i += 2) sum += std::stoul(out.substr(i, 2), nullptr, 16);
    EXPECT_EQ(sum % 256, 0u);
    // User characters come last, character 2 before character 1.
    EXPECT_NE(out.find("017F0302020203010101"), std::string::npos);
}

TEST(DirectGlyphsTest, ACutTableDropsDefinitionsFromTheFrontSoCodesStay) {
    // Three characters of 30 columns: only two fit below 80 bytes.
    std::string out;
    // All three would take 93 bytes. The fixed glyphs and character 3 stand in front and go; 2 *
    // 31 bytes plus the check make 63, or 126 digits. Codes count back from 31 at the end, so
    // characters 1 and 2 keep 31 and 30.
    FormatGlyphTable(SetOf(3, 30), {}, out);
    std::string expected = "%126L";
    for (int k : {2, 1}) {
        expected += "1E";
        for (int c = 0; c < 30; ++c) expected += k == 2 ? "02" : "01";
    }
    const unsigned sum = 2 * 30 + 2 * 30 + 30;
    char check[3];
    // The sum 150 gives 106, sent as 6A. The outer % 256 turns 256 into 00 when the sum is already
    // a multiple.
    std::snprintf(check, sizeof check, "%02X", (256 - sum % 256) % 256);
    EXPECT_EQ(out, expected + check);
}

TEST(DirectGlyphsTest, CodesNeverFallBelowOne) {
    struct Case {
        int g, block1, block5, hatch1, hatch2, hatch3, preview, slots;
    } cases[] = {
        {0, 31, 30, 29, 28, 27, 26, 26},
        {5, 26, 25, 24, 23, 22, 21, 21},
        {25, 6, 5, 4, 3, 2, 1, 1},
        {26, 5, 4, 3, 2, 1, kNoGlyph, 0},
        {30, 1, kNoGlyph, kNoGlyph, kNoGlyph, kNoGlyph, kNoGlyph, 0},
        {31, kNoGlyph, kNoGlyph, kNoGlyph, kNoGlyph, kNoGlyph, kNoGlyph, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g);
        // With g characters block1 is 31 - g and each next glyph is one lower, down to the preview
        // at 26 - g; a result below 1 becomes kNoGlyph. There are 26 - g slots, but not less than
        // 0.
        const GlyphCodes codes = GlyphCodesFor(SetOf(c.g, 1));
        EXPECT_EQ(codes.block1, c.block1);
        EXPECT_EQ(codes.block5, c.block5);
        EXPECT_EQ(codes.hatch1, c.hatch1);
        EXPECT_EQ(codes.hatch2, c.hatch2);
        EXPECT_EQ(codes.hatch3, c.hatch3);
        EXPECT_EQ(codes.preview, c.preview);
        EXPECT_EQ(codes.slotCount, c.slots);
    }
}

TEST(DirectGlyphsTest, ThirtyOneCharactersDefineOnlyUserGlyphs) {
    std::string out;
    FormatGlyphTable(SetOf(31, 1), {}, out);
    // 31 definitions of two bytes: 62 bytes, nothing fixed.
    EXPECT_EQ(out.substr(0, 5), "%126L");
    EXPECT_EQ(out.substr(5, 4), "011F");  // character 31 first, code 1
}

TEST(DirectGlyphsTest, PreviewInvertsTheSelectedRowsAndUndefinedHasWidthZero) {
    GraphicCharacterSet set = SetOf(2, 2);
    set.widths[1] = kUndefinedGraphic;
    std::string out;
    FormatGlyphTable(set, GlyphPreview{0, 0x03}, out);
    // preview of character 1 (columns 01 01 with rows 0, 1 inverted) first.
    EXPECT_EQ(out.substr(0, 10), "%50L020202");
    // The undefined character still gets its one width byte; without it the glyphs in front would
    // move up by one code.
    EXPECT_NE(out.find("017F00020101"), std::string::npos);  // block, then character 2 (width 0), character 1
}

}  // namespace
}  // namespace lumicast::direct
