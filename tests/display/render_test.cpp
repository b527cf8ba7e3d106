// Rendering a unit's current lines into its 160-column dot image.

#include "lumicast/display/render.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "lumicast/display/glyphs.h"
#include "lumicast/display/render_picture.h"
#include "lumicast/language/compile.h"
#include "lumicast/model/create.h"

namespace lumicast {
namespace {

// The columns a text draws in set 0, spacing included.
std::vector<std::uint8_t> Columns(std::string_view text, int set = 0) {
    std::vector<std::uint8_t> out;
    for (char c : text) {
        // The cast comes first because a plain char may be signed, and a code above 0x7F would
        // then reach SetGlyph as a negative number.
        const Glyph g = SetGlyph(set, static_cast<unsigned char>(c));
        out.insert(out.end(), g.columns.begin(), g.columns.end());
    }
    return out;
}

class RenderTest : public ::testing::Test {
protected:
    // Three sections tile the unit without a gap: columns 0 to 59, 60 to 99 and 100 to 159. A test
    // that needs a column outside the sections has to narrow or move one with Place first.
    RenderTest() {
        CreateLayout(config);
        CreateDisplayUnit(config, 160, 3, 0);
        Unit().Base = 0;
        Unit().DefaultColour = 246;
        Place(0, 0, 60);
        Place(1, 60, 40);
        Place(2, 100, 60);
    }

    DisplayUnit& Unit() { return config.units[0]; }
    DisplaySection& Section(int s) { return Unit().sections[static_cast<std::size_t>(s)]; }
    // Changes the geometry only. Start and Width are read while drawing, so a test can move a
    // section after Show and render again without compiling.
    void Place(int s, int start, int width) {
        Section(s).Start = start;
        Section(s).Width = width;
    }
    // Compiles text, quoted so that it reaches the lines as written.
    void Show(int s, std::string_view text) {
        // Control words such as AC(85) still take effect inside the quotes. Each takes two cells,
        // a lead and a value, which matters wherever a test counts cells.
        SetSectionControl(Section(s), "'" + std::string(text) + "'");
        language::CompileSection(compiler, 0, s);
    }
    // Draws with the current state, so modes and markings must be set beforehand. Drawing also
    // fills columnMap of the sections it draws, so a test reads the map after this call.
    UnitImage Render() { return RenderUnit(config, 0, state); }

    // Dots of columns [from, from + count).
    static std::vector<std::uint8_t> Dots(const UnitImage& image, int from, int count) {
        return {image.dots.begin() + from, image.dots.begin() + from + count};
    }
    // Covers [from, to). A dark column inside a section is 0 and one outside is kOutsideSection,
    // so this also proves that the columns belong to a section. The colour tells justify gaps,
    // which keep the text's colour, from the unused rest of a line, which is kOff.
    static void ExpectBlank(const UnitImage& image, int from, int to, std::uint8_t colour) {
        for (int c = from; c < to; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(image.dots[static_cast<std::size_t>(c)], 0);
            EXPECT_EQ(image.colours[static_cast<std::size_t>(c)], colour);
        }
    }

    // Members are initialised in the order of declaration, so config must stay above compiler,
    // which is built from it.
    SystemConfig config;
    language::CompileContext compiler{config};
    RenderState state;
};

// The line has five cells: the colour lead, 85, R, E and D. Each letter is six columns wide, so
// column 11 still belongs to E in cell 3, column 17 to D in cell 4, and column 18 maps to 5, the
// line length. The map is filled up to entry 159 although the section is only 60 wide.
TEST_F(RenderTest, ColouredTextThenDarkColumns) {
    Show(0, "AC(85)RED");
    const UnitImage image = Render();
    EXPECT_EQ(Dots(image, 0, 18), Columns("RED"));
    for (int c = 0; c < 18; ++c) EXPECT_EQ(image.colours[static_cast<std::size_t>(c)], led_colour::kRed);
    ExpectBlank(image, 18, 60, led_colour::kOff);
    // The column map names the cell behind each column, then the line's end.
    EXPECT_EQ(Section(0).columnMap[0], 2);
    EXPECT_EQ(Section(0).columnMap[11], 3);
    EXPECT_EQ(Section(0).columnMap[17], 4);
    EXPECT_EQ(Section(0).columnMap[18], 5);
    EXPECT_EQ(Section(0).columnMap[159], 5);
}

// A colour value holds four two-bit colours, and the tally inputs choose the pair, counted from
// the lowest. 246 is 11 11 01 10 in binary: index 0 gives 2, green, and index 1 gives 1, red. 228
// is 11 10 01 00, so its result equals the index and shows directly which index a section used.
TEST_F(RenderTest, ColourFollowsEachSectionsTallyInputs) {
    Show(0, "AC(246)X");
    Show(1, "AC(228)X");  // pairs, highest first: 3 2 1 0
    Show(2, "AC(228)X");
    struct TallyCase {
        std::uint8_t bits;
        std::uint8_t first, second, third;
    };
    // The first section looks at bit 0 alone, the second at bit 1 alone, and the third uses both
    // bits as its index. With bits 2, for example, they use index 0, 1 and 2.
    const TallyCase cases[] = {
        {0, led_colour::kGreen, 0, 0},
        {1, led_colour::kRed, 0, 1},
        {2, led_colour::kGreen, 1, 2},
        {3, led_colour::kRed, 1, 3},
    };
    for (const TallyCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bits));
        Unit().tallyBits = c.bits;
        const UnitImage image = Render();
        EXPECT_EQ(image.colours[0], c.first);
        EXPECT_EQ(image.colours[60], c.second);
        EXPECT_EQ(image.colours[100], c.third);
    }
    // Without a colour cell the unit's default colour applies.
    Show(0, "X");
    Unit().tallyBits = 0;
    EXPECT_EQ(Render().colours[0], AttributeColour(246, 0));
}

// Justifying measures the text without the spacing after its last character, so ABC counts as 17
// columns and not 18. Centring halves the 43 columns left over and rounds down to 21.
TEST_F(RenderTest, JustifyModes) {
    const std::vector<std::uint8_t> abc = Columns("ABC");
    Show(0, "AJ(1)ABC");  // measured 17: 43 left, 21 blank columns
    UnitImage image = Render();
    ExpectBlank(image, 0, 21, AttributeColour(246, 0));
    EXPECT_EQ(Dots(image, 21, 18), abc);

    Show(0, "AJ(2)ABC");  // ends at the last column, its spacing clipped
    image = Render();
    ExpectBlank(image, 0, 43, AttributeColour(246, 0));
    EXPECT_EQ(Dots(image, 43, 17), std::vector<std::uint8_t>(abc.begin(), abc.begin() + 17));
    EXPECT_EQ(image.dots[60], 0x00);  // the second section's first column: dark, not spilled into

    // ABCD measures 23 of the 30 columns, leaving 7 for three gaps, and the odd column goes to the
    // first. The letters therefore start at 0, 9, 17 and 25, and the spacing after D falls off the
    // end of the section.
    Place(0, 0, 30);
    Show(0, "AJ(3)ABCD");  // rem 7: gaps of 3, 2, 2
    image = Render();
    const std::vector<std::uint8_t> a = Columns("A"), b = Columns("B"), c = Columns("C"), d = Columns("D");
    EXPECT_EQ(Dots(image, 0, 6), a);
    ExpectBlank(image, 6, 9, AttributeColour(246, 0));
    EXPECT_EQ(Dots(image, 9, 6), b);
    ExpectBlank(image, 15, 17, AttributeColour(246, 0));
    EXPECT_EQ(Dots(image, 17, 6), c);
    EXPECT_EQ(Dots(image, 25, 5), std::vector<std::uint8_t>(d.begin(), d.begin() + 5));

    Show(0, "AB AJ(1)CAJ(2)D");  // left, centre and right in one line
    image = Render();
    EXPECT_EQ(Dots(image, 0, 12), Columns("AB"));
    EXPECT_EQ(Dots(image, 25, 5), std::vector<std::uint8_t>(d.begin(), d.begin() + 5));
}

// Feeds justify codes that are repeated, out of order, out of range, without text, or combined
// with text that is too wide: sixteen letters need 96 columns and the section has 20. Whatever the
// layout makes of them, no dot may land outside columns 60 to 79.
TEST_F(RenderTest, HostileJustifyStaysInsideTheSection) {
    Place(1, 60, 20);
    const char* lines[] = {
        "AJ(2)ABCDEFAJ(1)GHIJKLAJ(3)MN",
        "AJ(3)AJ(3)AJ(1)AJ(2)AJ(2)",
        "ABCDEFGHIJKLMNOPAJ(2)X",
        "AJ(9)AJ(255)X",
        "AJ(3)X",
    };
    for (const char* text : lines) {
        SCOPED_TRACE(text);
        Show(1, text);
        const UnitImage image = Render();
        // The other sections' columns keep their own (empty) content and
        // the gap after the section stays outside.
        ExpectBlank(image, 0, 60, led_colour::kOff);
        ExpectBlank(image, 100, 160, led_colour::kOff);
        for (int c = 80; c < 100; ++c) EXPECT_EQ(image.dots[static_cast<std::size_t>(c)], kOutsideSection) << c;
    }
}

// Clipping has to hold for extreme numbers too. INT_MAX as a start overflows 32 bits once the
// width is added, and with the same base even before that. Signed overflow is undefined, so the
// sums must not be formed in plain 32-bit arithmetic.
TEST_F(RenderTest, SectionsClippedWhateverTheirPlace) {
    Show(0, "ABCDEFGHIJ");
    struct PlaceCase {
        std::int32_t base, start, width;
        int firstDrawn, lastDrawn;  // unit columns; -1: none
    };
    const PlaceCase cases[] = {
        {40, 0, 60, 40, 99},
        {0, 150, 50, 150, 159},
        {0, -20, 30, 0, 9},
        {0, INT_MAX, 60, -1, -1},
        {INT_MAX, INT_MAX, 60, -1, -1},
        {INT_MIN, 0, 60, -1, -1},
        {0, 0, 1000, 0, 159},
        {0, 10, -5, -1, -1},
    };
    // With the other two sections at zero width, a column that the first section does not cover
    // reads kOutsideSection, so one comparison per column settles the case.
    Place(1, 0, 0);
    Place(2, 0, 0);
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " " << c.start << " " << c.width);
        Unit().Base = c.base;
        Place(0, c.start, c.width);
        const UnitImage image = Render();
        for (int col = 0; col < 160; ++col) {
            const bool inside = c.firstDrawn >= 0 && col >= c.firstDrawn && col <= c.lastDrawn;
            EXPECT_EQ(image.dots[static_cast<std::size_t>(col)] == kOutsideSection, !inside) << col;
        }
    }
    // A section that starts at -20 loses its first 20 columns, and unit column 0 shows section
    // column 20. That is three letters of six columns plus two, hence the third column of D.
    Unit().Base = 0;
    Place(0, -20, 30);
    const std::vector<std::uint8_t> shifted = Columns("DEFG");
    EXPECT_EQ(Dots(Render(), 0, 10), std::vector<std::uint8_t>(shifted.begin() + 2, shifted.begin() + 12));
}

TEST_F(RenderTest, ArbitraryCellsNeverEscapeTheSection) {
    // Lines hold whatever a hand-edited file or a reported text produced:
    // lone two-byte leads, stray justify values, huge graphic widths.
    config.graphics.count = 31;
    for (auto& w : config.graphics.widths) w = 200;
    Place(0, 0, 0);
    Place(2, 0, 0);
    // The seed is fixed so that a failing round comes up again on the next run. The generator
    // returns bits 16 to 23, because the low bits of such a multiply-and-add sequence repeat after
    // short periods.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE(round);
        DisplayLine& line = Section(1).lines[0];
        // The cells are written straight into the line, past the compiler, so the drawing code
        // cannot count on well-formed pairs. The count runs from 0 to 140, the empty line
        // included.
        line.count = next() % 141;
        for (int i = 0; i < line.count; ++i) {
            const std::uint8_t b = next();
            // About half of the cells are forced into 0xFC to 0xFF, picked by the top two bits of
            // b: 0x81 gives 0xFC | 2 = 0xFE. Plain random bytes would hit that range only about
            // four times in 256.
            line.cells[static_cast<std::size_t>(i)] = (b & 1) ? static_cast<std::uint8_t>(0xFC | (b >> 6)) : next();
        }
        // Start is at most 79 and Width at most 49, so the section ends by column 128 and the
        // expected range below needs no clipping.
        Section(1).Start = 40 + next() % 40;
        Section(1).Width = next() % 50;
        Unit().tallyBits = next() & 3;
        const UnitImage image = Render();
        const int from = Section(1).Start;
        const int to = from + Section(1).Width;
        for (int c = 0; c < 160; ++c) {
            const bool inside = c >= from && c < to;
            // A fatal assertion ends the test at the first wrong column instead of reporting
            // thousands of them over 500 rounds.
            ASSERT_EQ(image.dots[static_cast<std::size_t>(c)] == kOutsideSection, !inside) << c;
            if (inside) {
                ASSERT_LE(image.colours[static_cast<std::size_t>(c)], 3);
            }
        }
        // The map is indexed from the section's own first column. An entry may equal line.count,
        // meaning past the text, but a larger one would point behind the line's cells.
        for (int j = 0; j < Section(1).Width; ++j)
            ASSERT_LE(Section(1).columnMap[static_cast<std::size_t>(j)], line.count);
    }
}

// The fixture has one unit, so 0 is the only valid index and 1 is the first one past the end.
TEST_F(RenderTest, UnitOutsideTheSystemIsEmpty) {
    for (int unit : {-1, 1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(RenderUnit(config, unit), EmptyUnitImage());
    }
}

TEST_F(RenderTest, CharacterAttributes) {
    Show(0, "AF(8)AB");  // vertical: 8 columns each
    UnitImage image = Render();
    const Glyph a = SetGlyph(0, 'A');
    const auto turned = VerticalColumns(a);
    EXPECT_EQ(Dots(image, 0, 8), std::vector<std::uint8_t>(turned.begin(), turned.end()));
    EXPECT_EQ(Section(0).columnMap[8], 3);

    Show(0, "AF(16)A");  // dot reverse over the full width
    image = Render();
    // The flip covers the seven dots of a column and includes the spacing column, which therefore
    // lights up completely: 0x00 ^ 0x7F = 0x7F.
    for (int k = 0; k < a.width; ++k)
        EXPECT_EQ(image.dots[static_cast<std::size_t>(k)], a.columns[static_cast<std::size_t>(k)] ^ 0x7F);

    Show(0, "AF(7)AAF(3)0");  // 7 draws like 0
    image = Render();
    EXPECT_EQ(Dots(image, 0, 6), Columns("A"));
    EXPECT_EQ(Dots(image, 6, 4), Columns("0", 3));
}

// The expected dots are written out here. Columns() gets its values from SetGlyph, so tests built
// on it would still pass if a glyph itself changed. Bit 0 is the top dot and bit 6 the bottom one.
TEST_F(RenderTest, GlyphsOfTheSetsOnTheDots) {
    // The literal is split on purpose: a hex escape takes as many hex digits as follow, so \x7F
    // directly before AF would be read as one longer number.
    Show(0,
         "A0\x7F"
         "AF(3)0");
    const UnitImage image = Render();
    EXPECT_EQ(Dots(image, 0, 6), (std::vector<std::uint8_t>{0x7E, 0x09, 0x09, 0x09, 0x7E, 0x00}));
    EXPECT_EQ(Dots(image, 6, 5), (std::vector<std::uint8_t>{0x3E, 0x51, 0x49, 0x45, 0x3E}));
    EXPECT_EQ(Dots(image, 12, 5), (std::vector<std::uint8_t>{0x2A, 0x55, 0x2A, 0x55, 0x2A}));
    EXPECT_EQ(Dots(image, 18, 4), (std::vector<std::uint8_t>{0x1C, 0x22, 0x1C, 0x00}));  // set 3: width 4
    EXPECT_EQ(image.dots[22], 0x00);
    EXPECT_EQ(Section(0).columnMap[22], 6);  // after the text: the line length
}

// Checks how graphics treat width and attributes. A reversed graphic would show 0x55 ^ 0x7F =
// 0x2A, so finding 0x55 in the last columns proves that the attribute was ignored.
TEST_F(RenderTest, GraphicAndVariableCharacters) {
    config.graphics.count = 2;
    config.graphics.widths[0] = 200;  // wider than a graphic character can be
    config.graphics.columns[0].fill(0x55);
    config.graphics.widths[1] = kUndefinedGraphic;
    Place(0, 0, 160);
    Place(1, 0, 0);
    Place(2, 0, 0);
    Show(0, "GC(1)GC(0)AF(16)GC(0)");
    UnitImage image = Render();
    EXPECT_EQ(image.dots[79], 0x55);
    EXPECT_EQ(image.dots[80], 0x55);  // the undefined one took no width; no reverse for graphics
    EXPECT_EQ(image.dots[159], 0x55);

    Place(0, 0, 60);
    Place(2, 100, 60);
    Unit().variableCharacters[0] = '7';
    // Both texts name a variable character, but from different sources: index 0 is read from the
    // unit's table, while 66 depends on the section it is drawn in and gives 3 in the third one.
    Show(0, "CH(0)");   // the compiled form counts from 0
    Show(2, "CH(66)");  // the identity's units digit: the section's number
    image = Render();
    EXPECT_EQ(Dots(image, 0, 6), Columns("7"));
    EXPECT_EQ(Dots(image, 100, 6), Columns("3"));
}

// A mode replaces the content only for the unit in modeUnit. The serial number needs no such match
// and is repeated in each section checked, from that section's own first column.
TEST_F(RenderTest, ModesOfTheActiveUnit) {
    Show(0, "TEXT");
    Unit().Serial = "000123";
    state.showSerials = true;
    UnitImage image = Render();
    EXPECT_EQ(Dots(image, 0, 36), Columns("000123"));
    EXPECT_EQ(Dots(image, 60, 36), Columns("000123"));
    state.showSerials = false;

    state.modeUnit = 0;
    state.mode = UnitMode::RemoteMenu;
    EXPECT_EQ(Render(), EmptyUnitImage());
    state.modeUnit = 1;  // another unit's menu leaves this one alone
    EXPECT_EQ(Dots(Render(), 0, 24), Columns("TEXT"));

    // While arranging, the frames follow state.arrangement and not the sections' own Start and
    // Width, so the first frame is 30 columns wide although the section still says 60. The section
    // being moved is red and the other green. A width of 0 draws nothing.
    state.modeUnit = 0;
    state.mode = UnitMode::ArrangeSections;
    state.arrangement.start = {0, 30, 0};
    state.arrangement.width = {30, 20, 0};
    state.arrangement.moving = 1;
    image = Render();
    // A label is the section's number in dark dots on a lit block, so the glyph is inverted. The
    // mask with 0x7F is needed because ~ works on int and would set the bits above the seven dots.
    // In the frame, 0x41 is the top and bottom edge.
    const Glyph one = SetGlyph(3, '1');
    const std::vector<std::uint8_t> frame = {0x7F,
                                             0x41,
                                             0x41,
                                             0x41,
                                             0x41,
                                             0x41,
                                             0x41,
                                             0x41,
                                             0x7F,
                                             static_cast<std::uint8_t>(~one.columns[0] & 0x7F),
                                             static_cast<std::uint8_t>(~one.columns[1] & 0x7F),
                                             static_cast<std::uint8_t>(~one.columns[2] & 0x7F),
                                             0x7F,
                                             0x41,
                                             0x41,
                                             0x41,
                                             0x41,
                                             0x41,
                                             0x7F};  // column 18 starts the second label: 30 - 18 >= 6
    EXPECT_EQ(Dots(image, 0, 19), frame);
    EXPECT_EQ(image.dots[29], 0x7F);
    EXPECT_EQ(image.colours[0], led_colour::kGreen);
    EXPECT_EQ(image.colours[30], led_colour::kRed);
    EXPECT_EQ(image.dots[30 + 18], 0x41);  // 20 - 18 < 6: no label
    EXPECT_EQ(image.dots[50], kOutsideSection);
}

// The marked range runs from the first cell index up to, but not including, the second, so {1, 2}
// is one cell. Marking replaces the glyph's columns, spacing included, and does not invert them.
TEST_F(RenderTest, SelectionMarking) {
    Show(0, "ABC");
    state.edit.unit = 0;
    state.edit.section = 0;
    state.edit.cellLine = {0, 0};
    state.edit.cellIndex = {1, 2};  // B
    state.edit.blinkPhase = 2;
    UnitImage image = Render();
    EXPECT_EQ(Dots(image, 0, 6), Columns("A"));
    EXPECT_EQ(Dots(image, 6, 6), std::vector<std::uint8_t>(6, 0x7F));
    EXPECT_EQ(Dots(image, 12, 6), Columns("C"));

    state.edit.blinkPhase = 0;
    image = Render();
    // The hatching lights every third dot and moves it up one row per column: 0x49 has bits 0, 3
    // and 6, 0x24 has bits 2 and 5, and 0x12 has bits 1 and 4.
    EXPECT_EQ(Dots(image, 6, 6), (std::vector<std::uint8_t>{0x49, 0x24, 0x12, 0x49, 0x24, 0x12}));

    state.edit.blinkPhase = 3;
    // An empty range at the line length has no cell to cover, so a block of five lit columns and
    // one dark column is drawn there.
    state.edit.cellIndex = {3, 3};  // the caret after the text
    image = Render();
    EXPECT_EQ(Dots(image, 18, 6), (std::vector<std::uint8_t>{0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x00}));
}

// The cursor and the anchor are opposite corners, as column and row, and both belong to the
// rectangle. Columns 1 to 3 and rows 2 to 4 give the mask 0x1C, and 0x7F without it is 0x63. Phase
// 0 hides the marked dots and phase 2 shows them.
TEST_F(RenderTest, GraphicEditingBlinksTheMarkedDots) {
    config.graphics.count = 1;
    config.graphics.widths[0] = 6;
    config.graphics.columns[0].fill(0x7F);
    Show(0, "AGC(0)");
    state.edit.unit = 0;
    state.edit.section = 0;
    state.edit.graphicCell = 1;
    state.edit.graphicCursor = {3, 4};
    state.edit.graphicAnchor = {1, 2};
    state.edit.blinkPhase = 0;
    EXPECT_EQ(Dots(Render(), 6, 6), (std::vector<std::uint8_t>{0x7F, 0x63, 0x63, 0x63, 0x7F, 0x7F}));
    state.edit.blinkPhase = 2;
    EXPECT_EQ(Dots(Render(), 6, 6), std::vector<std::uint8_t>(6, 0x7F));
    EXPECT_EQ(Dots(Render(), 0, 6), Columns("A"));  // no cell is marked meanwhile
}

// For the section being edited the compiler takes edit.text and selects the line with the caret.
// Offset 11 in the text is the D, since the line command and its quotes take offsets 2 to 9. On
// the second line D is cell 1, drawn from column 66.
TEST_F(RenderTest, EditorSelectionFromTheCompiler) {
    compiler.edit.unit = 0;
    compiler.edit.section = 1;
    compiler.edit.text = "AB'LIN(2)'CD";
    compiler.edit.selectionStart = 11;  // the caret after C, on the second line
    compiler.edit.selectionEnd = 11;
    compiler.edit.caret = 11;
    language::CompileSection(compiler, 0, 1);
    ASSERT_EQ(Section(1).lineIndex, 1);
    state.edit = MarkingOf(compiler.edit, 2);
    const UnitImage image = Render();
    EXPECT_EQ(Dots(image, 60, 6), Columns("C"));
    EXPECT_EQ(Dots(image, 66, 6), std::vector<std::uint8_t>(6, 0x7F));  // D under the caret
    // Showing serial numbers leaves the column maps to the content.
    state.showSerials = true;
    // The value 9 is a marker. If drawing serial numbers wrote to the map, it would be gone after
    // the next call.
    Section(0).columnMap.fill(9);
    Render();
    EXPECT_EQ(Section(0).columnMap[0], 9);
}

// The copy is compiled into itself and then passed to RenderUnit, which draws it in place of the
// unit's sections: columns 19 and 30 are outside although the unit's first section covers them.
// Without the record argument in both calls, the unit's own section would be compiled or drawn.
TEST_F(RenderTest, PreviewRecordDrawnAloneAsAFirstSection) {
    Show(0, "UNIT");
    DisplaySection record = Section(0);
    record.Control = "'AC(85)'P";
    record.Start = 20;
    record.Width = 10;
    language::CompileSection(compiler, 0, 0, 0, false, &record);
    Unit().tallyBits = 2;  // T2 does not concern a first section
    const UnitImage image = RenderUnit(config, 0, state, &record);
    EXPECT_EQ(image.dots[19], kOutsideSection);
    EXPECT_EQ(Dots(image, 20, 6), Columns("P"));
    EXPECT_EQ(image.colours[20], led_colour::kRed);
    EXPECT_EQ(image.dots[30], kOutsideSection);
    EXPECT_EQ(record.columnMap[0], 2);
    EXPECT_EQ(Section(0).columnMap[0], 0);  // the unit's own section was not drawn
}

// In the rows a dot stands for a dark dot and a blank for a column outside the sections, so the
// text turns blank at column 12, where the section ends. Row 0 is the top one.
TEST_F(RenderTest, TextRowsAndLedPicture) {
    Place(1, 0, 0);
    Place(2, 0, 0);
    Place(0, 0, 12);
    Show(0, "AC(255)A");
    const auto rows = UnitImageRows(Render());
    EXPECT_EQ(rows[0].substr(0, 13), ".AAA........ ");
    EXPECT_EQ(rows[6].substr(0, 6), "A...A.");
    EXPECT_EQ(rows[1].size(), 160u);

    // Whatever the view, the picture must hold exactly three bytes per pixel, as its width and
    // height promise.
    for (int view = 0; view < 3; ++view) {
        const RgbPicture picture = DrawLedPicture(Render(), view);
        EXPECT_EQ(picture.rgb.size(), static_cast<std::size_t>(picture.width * picture.height * 3));
    }
}

}  // namespace
}  // namespace lumicast
