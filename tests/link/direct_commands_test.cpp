// Byte-exact commands of the display units' own language.
#include "lumicast/link/direct_commands.h"

#include <gtest/gtest.h>

#include "lumicast/model/string_table.h"

namespace lumicast::direct {
namespace {

// Starts from an empty string, because the append functions add to what is there and clear
// nothing.
std::string Of(void (*append)(std::string&, const DisplayUnit&), const DisplayUnit& unit) {
    std::string out;
    append(out, unit);
    return out;
}

TEST(DirectCommandsTest, RegisterWriteGivesValueAndRegisterTwiceEachSecondNegated) {
    std::string out;
    AppendUnitReset(out);
    // The reset is itself a register write, value 3 into register 255. N carries the value and W
    // the register, and each number follows once more with a minus sign.
    EXPECT_EQ(out, "%3N%-3N%255W%-255W");
    out.clear();
    AppendRegister(out, 0, 113);
    EXPECT_EQ(out, "%0N%-0N%113W%-113W");
}

TEST(DirectCommandsTest, UnitRegistersAddressBySerialAndEndTheBlock) {
    DisplayUnit unit;
    unit.Serial = "000001";
    unit.sections[0].SectionAddress = 7;
    unit.sections[1].SectionAddress = 9;
    unit.defaultCharacterSet = 2;
    unit.DefaultColour = 170;
    // Registers 111 to 113 take the section addresses 7, 9 and the default 0, while 141 to 143
    // take the section index. Character set 2 goes to 191 and colour 170 to 192, and %0X ends the
    // block.
    EXPECT_EQ(Of(AppendUnitRegisters, unit),
              "%6U000001"
              "%7N%-7N%111W%-111W%0N%-0N%141W%-141W"
              "%9N%-9N%112W%-112W%1N%-1N%142W%-142W"
              "%0N%-0N%113W%-113W%2N%-2N%143W%-143W"
              "%2N%-2N%191W%-191W%170N%-170N%192W%-192W%0X");

    unit.Serial = "*ALL*";
    EXPECT_EQ(Of(AppendUnitRegisters, unit).substr(0, 4), "%D%7");
}

TEST(DirectCommandsTest, TallyOutputsFollowSteadyStateAndPulses) {
    struct Case {
        std::uint8_t bits, steady;
        int pulse;
        const char* expected;
    } cases[] = {
        {0, 0, 0, "%2O%7O"},  // both steady off
        {3, 3, 0, "%1O%6O"},  // both steady on
        {1, 0, 5, "%3O%7O"},  // tally 1 pulsing on
        {0, 2, 5, "%2O%7O"},  // tally 2 pulsing off
        {1, 0, 0, "%7O"},     // changed without a pulse: nothing for tally 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        DisplayUnit unit;
        unit.tallyBits = c.bits;
        unit.steadyTallyBits = c.steady;
        unit.tallyPulseLength = c.pulse;
        // Tally 1 comes first, then tally 2. Where tally 1 differs from its steady state the pulse
        // length decides: 5 gives %3O, while 0 sends no command for it and leaves just the %7O of
        // tally 2.
        EXPECT_EQ(Of(AppendTallyOutputs, unit), c.expected);
    }
}

TEST(DirectCommandsTest, TimerSlotCarriesValueRateModeAndTallyDigits) {
    struct Case {
        TimerSlot slot;
        const char* expected;
    } cases[] = {
        // Counter counting down, stopping at its end; tally 1 set at the end when off.
        {{12, 34, 56, 10, 25, 1, 1, 0, {5, 0}, {1, 0}}, "%1V12345610246A0"},
        // 100-hour counting up, wrapping.
        {{1, 2, 3, 4, 30, 2, 0, 1, {0, 3}, {0, 0}}, "%1V0102030429305"},
        // 24-hour slot: sent one step on, carrying through to midnight.
        {{23, 59, 59, 24, 25, 3, 0, 1, {}, {}}, "%1V0000000024900"},
        // Local time, no carry.
        {{8, 0, 0, 3, 25, 4, 0, 0, {}, {}}, "%1V0800000424900"},
        // Not in use; a rate of 0 counts as 1.
        {{0, 0, 0, 0, 0, 0, 0, 0, {}, {}}, "%1V0000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string out;
        // The fourth time field counts against the rate: 23:59:59 with 24 at rate 25 steps to 25,
        // wraps to 0 and carries through to hour 0. The rate goes out less one, 25 as 24. A tally
        // number t with flag f becomes 2t - 1 + f in hex, so 5 with 1 gives A and 3 with 0 gives
        // 5.
        AppendTimerSlot(out, 1, c.slot);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(DirectCommandsTest, ModeDigitsOfCountersCoverOneToEight) {
    int seen = 0;
    for (std::uint8_t mode : {1, 2})
        for (std::uint8_t overflow : {0, 1})
            for (std::uint8_t direction : {0, 1}) {
                TimerSlot slot;
                slot.mode = mode;
                slot.overflow = overflow;
                slot.direction = direction;
                const unsigned digit = TimerModeDigit(slot);
                EXPECT_GE(digit, 1u);
                EXPECT_LE(digit, 8u);
                seen |= 1 << digit;
            }
    // Two modes, two overflows and two directions make eight slots. 0x1FE has bits 1 to 8 set, so
    // no two of them share a digit.
    EXPECT_EQ(seen, 0x1FE);
}

TEST(DirectCommandsTest, SaveToUnitNumbersTheStoredLinesTwice) {
    DisplayUnit unit;
    auto line = [&](int s, int l, int count, int duration) {
        unit.sections[static_cast<std::size_t>(s)].lines[static_cast<std::size_t>(l)].count = count;
        unit.sections[static_cast<std::size_t>(s)].lines[static_cast<std::size_t>(l)].duration = duration;
    };
    line(0, 0, 2, 0);   // first line: stored even when static
    line(0, 1, 1, 0);   // static later line: not stored
    line(0, 2, 1, 40);  // rotating: stored
    line(1, 0, 3, 0);
    line(2, 1, 0, 40);  // empty: not stored
    std::string expected;
    const int first[9] = {1, 0, 2, 3, 0, 0, 0, 0, 0};
    // first[] holds each line's stored number, or 0 if it is not stored. i / 3 is the section and
    // i % 3 the line, so i = 3 goes to register 161 and i = 8 to 173.
    for (int i = 0; i < 9; ++i) AppendRegister(expected, first[i], 151 + 10 * (i / 3) + i % 3);
    AppendRegister(expected, 111, 251);
    AppendRegister(expected, 1, 211);
    AppendRegister(expected, 2, 213);
    AppendRegister(expected, 3, 221);
    EXPECT_EQ(Of(AppendSaveToUnit, unit), expected);
    EXPECT_EQ(Of(AppendSaveToUnit, unit).substr(0, 18), "%1N%-1N%151W%-151W");
}

TEST(DirectCommandsTest, AddressingForms) {
    std::string out;
    AppendSectionAddressing(out, 12);
    AppendAddSection(out, 13);
    AppendOpenRemoteMenu(out, "000042");
    AppendAllBrightness(out, 5);
    AppendBlankUnaddressed(out);
    EXPECT_EQ(out, "%12D%+13D%6U000042%2X%D%5I%0D%7S%0F %Z");
    out.clear();
    AppendRetiredUnitRemoval(out, "ABC");
    // Writes 0 to registers 111 to 113, the three that AppendUnitRegisters fills with the section
    // addresses.
    EXPECT_EQ(out, "%3UABC%0N%-0N%111W%-111W%0N%-0N%112W%-112W%0N%-0N%113W%-113W");
}

TEST(DirectCommandsTest, LiteralCommandStringsOfTheStringTable) {
    EXPECT_EQ(str::Text(str::kDirectLineSync), "%D%Y");
    EXPECT_EQ(str::Text(str::kDirectSerialDisplay),
              "%D%7S%0F%10N%-10N%214W%-214W%10N%-10N%224W%-224W%10N%-10N%234W%-234W");
    EXPECT_EQ(str::Text(93),
              "No communication ports available for connection to display units.\n"
              "The program is operating in the demonstration mode.");
}

}  // namespace
}  // namespace lumicast::direct
