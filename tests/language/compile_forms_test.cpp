// The bounded scanner of attribute forms and the line builder.

#include "lumicast/language/compile_forms.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "lumicast/language/compile_lines.h"

namespace lumicast::language {
namespace {

// The length runs from the first letter through the closing parenthesis, so LIN(3)X gives 6 and
// leaves the X to be scanned next. Text that is no form has length 0, and its number is not
// compared.
struct FormCase {
    const char* text;
    FormKind kind;
    std::int32_t number;
    std::size_t length;
};

TEST(CompileForms, ScansEachFormAndRejectsBrokenOnes) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // White space may stand before the digits but not after them: AC( 7) is a form and AC(5 ) is
    // not. The largest and smallest 32-bit numbers have rows of their own, since they must be read
    // exactly and not only reached by saturation.
    const FormCase cases[] = {
        {"LIN(3)X", FormKind::Lines, 3, 6},
        {"DUR(40)", FormKind::Duration, 40, 7},
        {"AC(85)RED", FormKind::Colour, 85, 6},
        {"AF(16)", FormKind::CharacterSet, 16, 6},
        {"AJ(2)", FormKind::Justify, 2, 5},
        {"AT()", FormKind::TimerNone, 0, 4},
        {"SP(19)", FormKind::TimerDigit, 19, 6},
        {"CH(68)", FormKind::Variable, 68, 6},
        {"GC(0)", FormKind::Graphic, 0, 5},
        // The number may carry white space and a sign before its digits.
        {"AC( 7)", FormKind::Colour, 7, 6},
        {"AC(\t+7)", FormKind::Colour, 7, 7},
        {"CH(-1)", FormKind::Variable, -1, 6},
        // Numbers beyond 32 bits saturate instead of wrapping.
        {"AC(99999999999999999999)", FormKind::Colour, kMax, 24},
        {"LIN(-99999999999)", FormKind::Lines, kMin, 17},
        {"AC(2147483647)", FormKind::Colour, kMax, 14},
        {"AC(-2147483648)", FormKind::Colour, kMin, 15},
        // Not a form: literal text to the compiler.
        {"AC(5", FormKind::None, 0, 0},
        {"AC(5 )", FormKind::None, 0, 0},
        {"AC()", FormKind::None, 0, 0},
        {"AC(-)", FormKind::None, 0, 0},
        {"AC(x)", FormKind::None, 0, 0},
        {"ac(85)", FormKind::None, 0, 0},
        {"AC", FormKind::None, 0, 0},
        {"A", FormKind::None, 0, 0},
        {"LI", FormKind::None, 0, 0},
        {"AT(T1", FormKind::None, 0, 0},
        {"AX(1)", FormKind::None, 0, 0},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Form form = ScanForm(c.text, 0);
        EXPECT_EQ(form.kind, c.kind);
        EXPECT_EQ(form.length, c.length);
        if (c.kind != FormKind::None) {
            EXPECT_EQ(form.number, c.number);
        }
    }
}

TEST(CompileForms, TimerNamesUpToTwentySixCharacters) {
    // The scan starts at index 1, past the x. The length 16 is made up of AT(, the 12 characters
    // of the name and the parenthesis; the SP form behind it is not included.
    const Form named = ScanForm("xAT(Studio clock)SP(1)", 1);
    EXPECT_EQ(named.kind, FormKind::TimerName);
    EXPECT_EQ(named.name, "Studio clock");
    EXPECT_EQ(named.length, 16u);

    const std::string longest = "AT(" + std::string(26, 'N') + ")";
    EXPECT_EQ(ScanForm(longest, 0).kind, FormKind::TimerName);
    // One character too many makes the whole text no form; the name is not shortened to fit.
    const std::string tooLong = "AT(" + std::string(27, 'N') + ")";
    EXPECT_EQ(ScanForm(tooLong, 0).kind, FormKind::None);
}

TEST(CompileForms, NeverReadsPastTheText) {
    // Views cut from a longer buffer: the closing parenthesis lies outside.
    const std::string buffer = "AC(85)AT(T1)";
    // The character just behind each of these two views is the missing parenthesis, so a scanner
    // that looked one place too far would find a complete form.
    EXPECT_EQ(ScanForm(std::string_view(buffer).substr(0, 5), 0).kind, FormKind::None);
    EXPECT_EQ(ScanForm(std::string_view(buffer).substr(0, 11), 6).kind, FormKind::None);
    EXPECT_EQ(ScanForm(buffer, buffer.size()).kind, FormKind::None);
    std::int32_t value = 0;
    // The view ends at index 3, so no characters are consumed, although the buffer goes on with
    // 85.
    EXPECT_EQ(ReadFormNumber(std::string_view(buffer).substr(0, 3), 3, value), 0u);
}

TEST(CompileLines, CellsGoToSelectedLinesWhileTheyHaveRoom) {
    SectionLines lines{};
    LineBuilder builder(lines);
    builder.clear();
    builder.setMask(5);  // first and third line
    builder.add('A');
    builder.setMask(8);  // bits above the third line select nothing
    builder.add('B');
    // All bits of -1 are set, so every line is selected, and the duration reaches the second line
    // although it has no cells.
    builder.setMask(-1);
    builder.setDuration(40);
    EXPECT_EQ(lines[0].count, 1);
    EXPECT_EQ(lines[1].count, 0);
    EXPECT_EQ(lines[2].count, 1);
    EXPECT_EQ(lines[1].duration, 40);

    builder.setMask(1);
    // With the one cell from before this makes 138 of 140. The colour cell takes places 138 and
    // 139 and fills the line; later cells are dropped, which leaves 85 in the last place.
    for (int i = 0; i < 137; ++i) builder.add('x');
    EXPECT_EQ(lines[0].count, 138);
    builder.add(cell::kColour, 85);  // 138 < 139: fits
    EXPECT_EQ(lines[0].count, 140);
    builder.add('y');
    builder.add(cell::kColour, 1);
    EXPECT_EQ(lines[0].count, 140);
    EXPECT_EQ(lines[0].cells[139], 85);
}

TEST(CompileLines, TwoByteCellNeverSplits) {
    SectionLines lines{};
    LineBuilder builder(lines);
    for (int i = 0; i < 139; ++i) builder.add('x');
    // The character is dropped whole, but that does not close the line: the one-byte z after it
    // still takes the last place.
    builder.addCharacter(0xE9);  // would need 2 bytes at 139
    EXPECT_EQ(lines[0].count, 139);
    builder.add('z');
    EXPECT_EQ(lines[0].count, 140);
    EXPECT_EQ(lines[0].cells[139], 'z');
}

TEST(CompileLines, TimerDigitsByTable) {
    struct DigitCase {
        int slot;
        int digit;
        int variable;
    };
    // Digits 1 to 8 give 1 to 8 in slot 0 and go on from 13 in the other slots: slot 3, digit 8 is
    // 13 + 2 * 8 + 7 = 36. Digits 9 to 15 start at 37, seven to a slot: slot 2, digit 15 is 37 + 2
    // * 7 + 6 = 57. Digits 16 to 19 give 9 to 12 in slot 0 and 0 in the others. A slot or digit
    // out of range also gives 0.
    const DigitCase cases[] = {
        {0, 1, 1},  {0, 8, 8},   {1, 1, 13}, {1, 8, 20},  {2, 1, 21}, {3, 8, 36},  {0, 9, 37},  {0, 15, 43},
        {1, 9, 44}, {2, 15, 57}, {3, 9, 58}, {3, 15, 64}, {0, 16, 9}, {0, 17, 10}, {0, 18, 11}, {0, 19, 12},
        {1, 16, 0}, {3, 19, 0},  {0, 0, 0},  {0, 20, 0},  {-1, 1, 0}, {4, 1, 0},
    };
    for (const DigitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " digit " << c.digit);
        EXPECT_EQ(TimerDigitVariable(c.slot, c.digit), c.variable);
    }
}

}  // namespace
}  // namespace lumicast::language
