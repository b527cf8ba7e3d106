/*
 * Checks the built-in character sets against exact bytes for a few glyphs and against rules for
 * the rest: record shape, blank and drawn codes, widths, and how accented letters relate to their
 * base. GlyphRecord gives the raw bytes of a record, SetGlyph the same character as a width with
 * columns, and SetShape the limits its set keeps. Many rules leave out set 3, the small set,
 * because its codes from 128 up are blank.
 */
#include "lumicast/display/character_sets.h"

#include <gtest/gtest.h>

#include <vector>

#include "lumicast/display/glyphs.h"

namespace lumicast {
namespace {

// Copies the record into a vector, which can be compared with a literal list and is printed byte
// by byte on a mismatch.
std::vector<std::uint8_t> Record(int set, int code) {
    const auto record = GlyphRecord(set, code);
    return {record.begin(), record.end()};
}

TEST(CharacterSets, GlyphsTheDisplaysShareAreExact) {
    // Byte 0 is the width, spacing column included; each later byte is one column with bit 0 at
    // the top. In 'A', 0x7E is a stroke down rows 1 to 6, and 0x09 lights rows 0 and 3, the top
    // and the crossbar. The sixth column is the blank spacing and the last byte is padding.
    EXPECT_EQ(Record(0, 'A'), (std::vector<std::uint8_t>{6, 0x7E, 0x09, 0x09, 0x09, 0x7E, 0x00, 0x00}));
    EXPECT_EQ(Record(0, '0'), (std::vector<std::uint8_t>{6, 0x3E, 0x51, 0x49, 0x45, 0x3E, 0x00, 0x00}));
    EXPECT_EQ(Record(0, 127), (std::vector<std::uint8_t>{6, 0x2A, 0x55, 0x2A, 0x55, 0x2A, 0x00, 0x00}));
    // The small zero uses rows 1 to 5: 0x1C is rows 2 to 4 and 0x22 is rows 1 and 5.
    EXPECT_EQ(Record(3, '0'), (std::vector<std::uint8_t>{4, 0x1C, 0x22, 0x1C, 0x00, 0x00, 0x00}));
}

// A record is one byte longer than its columns, because the width comes first: 8 bytes for 7
// columns in set 0, 9 for 8 in set 4.
struct ShapeCase {
    int set;
    int recordSize;
    int columns;
    int minWidth;
    int maxWidth;
};

constexpr ShapeCase kShapes[] = {
    {0, 8, 7, 6, 6}, {1, 8, 7, 2, 6}, {2, 7, 6, 2, 6}, {3, 7, 6, 1, 6}, {4, 9, 8, 4, 8}, {5, 8, 7, 2, 6},
};

TEST(CharacterSets, EveryRecordKeepsItsSetsShape) {
    for (const ShapeCase& expected : kShapes) {
        SCOPED_TRACE(expected.set);
        const CharacterSetShape shape = SetShape(expected.set);
        EXPECT_EQ(shape.recordSize, expected.recordSize);
        EXPECT_EQ(shape.columns, expected.columns);
        EXPECT_EQ(shape.minWidth, expected.minWidth);
        EXPECT_EQ(shape.maxWidth, expected.maxWidth);
        for (int code = kFirstSetCode; code <= kLastSetCode; ++code) {
            SCOPED_TRACE(code);
            const auto record = GlyphRecord(expected.set, code);
            // Asserted, because an empty record must not be indexed below.
            ASSERT_EQ(static_cast<int>(record.size()), expected.recordSize);
            const int width = record[0];
            EXPECT_GE(width, expected.minWidth);
            EXPECT_LE(width, expected.maxWidth);
            // The spacing column closes every glyph; nothing lies past the width.
            EXPECT_EQ(record[static_cast<std::size_t>(width)], 0);
            for (std::size_t c = 1; c < record.size(); ++c) {
                // A column has seven dots, bits 0 to 6, so bit 7 must stay clear.
                EXPECT_EQ(record[c] & 0x80, 0) << "column " << c;
                if (static_cast<int>(c) > width) {
                    EXPECT_EQ(record[c], 0) << "column " << c;
                }
            }
        }
    }
}

bool HasDots(int set, int code) {
    const Glyph glyph = SetGlyph(set, code);
    for (auto column : glyph.columns)
        if (column != 0) return true;
    return false;
}

TEST(CharacterSets, CoverTheirRepertoire) {
    for (int set = 0; set < kCharacterSets; ++set) {
        SCOPED_TRACE(set);
        EXPECT_FALSE(HasDots(set, ' '));
        EXPECT_FALSE(HasDots(set, 160));  // no-break space
        // A no-break space is as wide as a space, except in the small set's blank upper half.
        EXPECT_EQ(SetGlyph(set, 160).width, set == 3 ? 1 : SetGlyph(set, ' ').width);
        for (int code = 33; code <= 127; ++code) EXPECT_TRUE(HasDots(set, code)) << code;
        // From 128 up the small set is blank, which a later test checks.
        if (set == 3) continue;
        // 160 was found blank above. 173, the soft hyphen of Latin-1, may be blank or drawn.
        for (int code = 128; code <= 255; ++code)
            if (code != 160 && code != 173) {
                EXPECT_TRUE(HasDots(set, code)) << code;
            }
    }
}

TEST(CharacterSets, FixedSetIsSixColumnsThroughout) {
    for (int code = kFirstSetCode; code <= kLastSetCode; ++code) EXPECT_EQ(SetGlyph(0, code).width, 6) << code;
}

TEST(CharacterSets, SmallSetKeepsLettersInTheMiddleRowsAndHighCodesBlank) {
    for (int code = kFirstSetCode; code <= 127; ++code) {
        const bool letterOrDigit =
            (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
        if (!letterOrDigit) continue;
        // 0x41 is the top and the bottom row together, so letters and digits keep to rows 1 to 5.
        for (auto column : SetGlyph(3, code).columns) EXPECT_EQ(column & 0x41, 0) << code;
    }
    for (int code = 128; code <= 255; ++code) {
        const Glyph glyph = SetGlyph(3, code);
        ASSERT_EQ(glyph.width, 1) << code;
        EXPECT_EQ(glyph.columns[0], 0) << code;
    }
}

TEST(CharacterSets, ProportionalSetsVaryTheirWidths) {
    // Set 0 is missing because its glyphs are all six columns wide, and 'i' would not be narrower
    // than 'M'.
    for (int set : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(set);
        EXPECT_LT(SetGlyph(set, 'i').width, SetGlyph(set, 'M').width);
        EXPECT_LT(SetGlyph(set, '.').width, SetGlyph(set, 'W').width);
    }
    // The wide set draws its letters in double strokes: wider than the large set.
    for (int code : {'A', 'H', 'O', 'n', 'u'}) EXPECT_GT(SetGlyph(4, code).width, SetGlyph(1, code).width) << code;
}

// Accented letters keep their base letter below the accent rows.
struct AccentCase {
    int code;
    char base;
    std::uint8_t bodyRows;  // mask of the rows the base letter shares
};

// With bit 0 at the top, 0x7C is rows 2 to 6 and leaves two rows to the accent; 0x7E is rows 1 to
// 6 and leaves one.
constexpr std::uint8_t kBelowTwoRows = 0x7C;
constexpr std::uint8_t kBelowOneRow = 0x7E;
constexpr AccentCase kAccents[] = {
    {224, 'a', kBelowTwoRows}, {225, 'a', kBelowTwoRows}, {226, 'a', kBelowTwoRows}, {227, 'a', kBelowTwoRows},
    {228, 'a', kBelowTwoRows}, {229, 'a', kBelowTwoRows}, {232, 'e', kBelowTwoRows}, {233, 'e', kBelowTwoRows},
    {234, 'e', kBelowTwoRows}, {235, 'e', kBelowTwoRows}, {241, 'n', kBelowTwoRows}, {242, 'o', kBelowTwoRows},
    {243, 'o', kBelowTwoRows}, {244, 'o', kBelowTwoRows}, {245, 'o', kBelowTwoRows}, {246, 'o', kBelowTwoRows},
    {249, 'u', kBelowTwoRows}, {250, 'u', kBelowTwoRows}, {251, 'u', kBelowTwoRows}, {252, 'u', kBelowTwoRows},
    {253, 'y', kBelowOneRow},  {255, 'y', kBelowOneRow},
};

TEST(CharacterSets, Latin1LettersSitOnTheirBaseLetter) {
    for (int set : {0, 1, 2, 4, 5}) {
        for (const AccentCase& accent : kAccents) {
            SCOPED_TRACE(testing::Message() << "set " << set << " code " << accent.code);
            const Glyph letter = SetGlyph(set, accent.code);
            const Glyph base = SetGlyph(set, accent.base);
            // The loop indexes both glyphs with the same column number, so the widths must agree
            // first.
            ASSERT_EQ(letter.width, base.width);
            bool accentDots = false;
            for (int c = 0; c < letter.width; ++c) {
                const auto at = static_cast<std::size_t>(c);
                EXPECT_EQ(letter.columns[at] & accent.bodyRows, base.columns[at] & accent.bodyRows);
                // Looks at the rows outside the body, rows 0 and 1 for 0x7C. One dot there in any
                // column is enough; without it the code would draw just the bare base letter.
                accentDots |= (letter.columns[at] & ~accent.bodyRows & kGlyphDots) != 0;
            }
            EXPECT_TRUE(accentDots);
        }
    }
}

TEST(CharacterSets, Latin1CapitalsShareOneBodyPerLetter) {
    struct Group {
        int first;
        int last;
        std::uint8_t bodyRows;
    };
    // A grave..A ring, E, I, U with two accent rows; O under a one-row accent.
    constexpr Group kGroups[] = {{192, 197, kBelowTwoRows},
                                 {200, 203, kBelowTwoRows},
                                 {204, 207, kBelowTwoRows},
                                 {217, 220, kBelowTwoRows},
                                 {210, 214, kBelowOneRow}};
    for (int set : {0, 1, 2, 4, 5}) {
        for (const Group& group : kGroups) {
            SCOPED_TRACE(testing::Message() << "set " << set << " code " << group.first);
            const Glyph first = SetGlyph(set, group.first);
            // The first capital is the reference, so 192 to 197 makes five comparisons.
            for (int code = group.first + 1; code <= group.last; ++code) {
                const Glyph other = SetGlyph(set, code);
                ASSERT_EQ(other.width, first.width) << code;
                bool differs = false;
                for (int c = 0; c < first.width; ++c) {
                    const auto at = static_cast<std::size_t>(c);
                    EXPECT_EQ(other.columns[at] & group.bodyRows, first.columns[at] & group.bodyRows) << code;
                    // Whole columns are compared here. Since the body rows must be equal, a
                    // difference that passes both checks lies in the accent rows.
                    differs |= other.columns[at] != first.columns[at];
                }
                EXPECT_TRUE(differs) << code << " draws the same accent as " << group.first;
            }
        }
    }
}

TEST(CharacterSets, DistinctLettersStayDistinct) {
    // Pairs a reader must tell apart on a 7-dot display.
    constexpr int kPairs[][2] = {{'0', 'O'}, {'1', 'l'}, {'1', 'I'}, {'B', '8'}, {'S', '5'}, {'O', 'D'},
                                 {'Z', '2'}, {'0', 216}, {'x', 215}, {210, 242}, {'l', '|'}, {'i', 'l'}};
    for (int set = 0; set < kCharacterSets; ++set)
        for (const auto& pair : kPairs) {
            const Glyph a = SetGlyph(set, pair[0]);
            const Glyph b = SetGlyph(set, pair[1]);
            // In the small set 210 and 242 are both a single blank column and would count as the
            // same, so pairs with a high second code are skipped.
            if (set == 3 && pair[1] >= 128) continue;
            // Different widths already tell a pair apart; the dots are compared only when the
            // widths are equal.
            const bool same = a.width == b.width && std::equal(a.columns.begin(), a.columns.end(), b.columns.begin());
            EXPECT_FALSE(same) << "set " << set << ": " << pair[0] << " and " << pair[1];
        }
}

TEST(CharacterSets, NamesComeFromTheHelpText) {
    EXPECT_EQ(CharacterSetName(0), "fixed spacing (default)");
    EXPECT_EQ(CharacterSetName(3), "small");
    EXPECT_EQ(CharacterSetName(5), "block proportional spacing");
    // The sets run from 0 to 5, so 6 and -1 lie just past either end.
    EXPECT_TRUE(CharacterSetName(6).empty());
    EXPECT_TRUE(CharacterSetName(-1).empty());
}

TEST(CharacterSets, OutOfRangeSetsAndCodesHaveNoRecord) {
    EXPECT_TRUE(GlyphRecord(0, 31).empty());
    EXPECT_TRUE(GlyphRecord(0, 256).empty());
    EXPECT_TRUE(GlyphRecord(0, -1).empty());
    EXPECT_TRUE(GlyphRecord(6, 'A').empty());
    EXPECT_TRUE(GlyphRecord(-1, 'A').empty());
    EXPECT_EQ(SetGlyph(7, 'A').width, 0);
    // An unknown set still gets a shape, with the record size that sets 0, 1 and 5 have.
    EXPECT_EQ(SetShape(9).recordSize, 8);
}

}  // namespace
}  // namespace lumicast
