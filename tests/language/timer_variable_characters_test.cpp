/*
 * A unit's four timer slots are turned into a fixed table of characters, and these tests pin down
 * which character stands where. Characters 1 to 8 are slot 0's digits, 9 to 12 its twelve-hour
 * form, and 13 to 36 the digits of slots 1 to 3; from 37 to 64 come seven characters per slot with
 * leading spaces. BuildVariableCharacters makes the table from the slots alone, while
 * RebuildVariableCharacters stores it in the unit and reports whether it changed.
 */
#include "lumicast/language/timer_variable_characters.h"

#include <gtest/gtest.h>

#include <string>

#include "lumicast/language/timer_slots.h"

namespace lumicast::language {
namespace {

TimerSlot Slot(std::uint8_t mode, int h, int m, int s, int f, std::uint8_t fps = 25) {
    TimerSlot slot;
    slot.mode = mode;
    slot.framesPerSecond = fps;
    slot.hours = static_cast<std::uint8_t>(h);
    slot.minutes = static_cast<std::uint8_t>(m);
    slot.seconds = static_cast<std::uint8_t>(s);
    slot.fraction = static_cast<std::uint8_t>(f);
    return slot;
}

// Variable characters first..last (1-based) as text.
std::string Chars(const VariableCharacters& table, int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) text.push_back(static_cast<char>(table[static_cast<std::size_t>(i - 1)]));
    return text;
}

// The stored fraction is in twentieths but is shown as frames: 10 * 25 / 20 is 12 after rounding
// down. The leading-space form has no eighth character, so 12345612 appears there as 1234561 and
// an unused slot as seven spaces.
TEST(TimerVariableCharacters, SlotZeroDigitsAndTwelveHourForm) {
    std::array<TimerSlot, 4> slots{};
    slots[0] = Slot(timer_slot_mode::k24Hour, 12, 34, 56, 10);
    const VariableCharacters table = BuildVariableCharacters(slots);
    EXPECT_EQ(Chars(table, 1, 8), "12345612");
    EXPECT_EQ(Chars(table, 9, 12), "12Pp");
    EXPECT_EQ(Chars(table, 37, 43), "1234561");
    EXPECT_EQ(Chars(table, 13, 20), "00000000");
    EXPECT_EQ(Chars(table, 44, 50), "       ");
    EXPECT_EQ(Chars(table, 65, 69), "001  ");
}

// Hours are taken modulo 24 first, so 36 reads as 12 noon. Hours 0 and 12 both show 12, and a
// single digit gets a leading space.
TEST(TimerVariableCharacters, TwelveHourTable) {
    const struct {
        int hours;
        const char* text;
    } cases[] = {{0, "12Aa"},  {1, " 1Aa"},  {9, " 9Aa"},  {11, "11Aa"}, {12, "12Pp"},
                 {13, " 1Pp"}, {22, "10Pp"}, {23, "11Pp"}, {36, "12Pp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        std::array<TimerSlot, 4> slots{};
        slots[0] = Slot(timer_slot_mode::k100Hour, c.hours, 0, 0, 0);
        EXPECT_EQ(Chars(BuildVariableCharacters(slots), 9, 12), c.text);
    }
}

// Three frame rates in one table: 19 twentieths at 30 frames give 28, and 10 twentieths at 100
// frames give 50. The counter's 19 stays 19, as it is not converted.
TEST(TimerVariableCharacters, EverySlotInItsPlace) {
    std::array<TimerSlot, 4> slots{};
    slots[0] = Slot(timer_slot_mode::kCounter, 0, 0, 0, 19);  // a counter shows its fraction as frames
    slots[1] = Slot(timer_slot_mode::k24Hour, 0, 0, 5, 0);
    slots[2] = Slot(timer_slot_mode::k100Hour, 99, 59, 59, 19, 30);
    slots[3] = Slot(timer_slot_mode::kLocalTime, 1, 2, 3, 10, 100);
    const VariableCharacters table = BuildVariableCharacters(slots);
    EXPECT_EQ(Chars(table, 1, 8), "00000019");
    EXPECT_EQ(Chars(table, 13, 20), "00000500");
    EXPECT_EQ(Chars(table, 21, 28), "99595928");
    EXPECT_EQ(Chars(table, 29, 36), "01020350");
    EXPECT_EQ(Chars(table, 37, 43), "      1");  // "      19" cut to seven
    EXPECT_EQ(Chars(table, 44, 50), "     50");
    EXPECT_EQ(Chars(table, 51, 57), "9959592");
    EXPECT_EQ(Chars(table, 58, 64), " 102035");
}

TEST(TimerVariableCharacters, OutOfRangeValuesKeepEightDigits) {
    std::array<TimerSlot, 4> slots{};
    slots[0] = Slot(timer_slot_mode::k24Hour, 255, 255, 255, 255, 100);
    slots[3] = Slot(timer_slot_mode::kCounter, 255, 0, 0, 0);
    const VariableCharacters table = BuildVariableCharacters(slots);
    // The sum is 257576775, and the remainder keeps its last eight digits, 57576775. Without the
    // cut a ninth digit would run into the next field. The twelve-hour hours come from the raw
    // 255, which is 15 modulo 24.
    const std::uint32_t value = (255u * 1000000 + 255u * 10000 + 255u * 100 + 255u * 100 / 20) % 100000000u;
    EXPECT_EQ(TimerSlotValue(slots[0]), value);
    EXPECT_EQ(Chars(table, 1, 8), std::to_string(value));
    EXPECT_EQ(Chars(table, 9, 12), " 3Pp");  // untouched by the long value
    EXPECT_EQ(Chars(table, 29, 36), "55000000");
    EXPECT_EQ(Chars(table, 65, 69), "001  ");
}

TEST(TimerVariableCharacters, RebuildReportsChanges) {
    DisplayUnit unit;
    EXPECT_EQ(RebuildVariableCharacters(unit), 1);  // a new unit's table is all zero bytes
    EXPECT_EQ(RebuildVariableCharacters(unit), 0);
    unit.timerSlots[1] = Slot(timer_slot_mode::k24Hour, 0, 0, 0, 4);
    EXPECT_EQ(RebuildVariableCharacters(unit), 1);
    // Slot 1 ends at character 20, index 19, and 4 twentieths at 25 frames are 5 frames.
    EXPECT_EQ(unit.variableCharacters[19], '5');
}

}  // namespace
}  // namespace lumicast::language
