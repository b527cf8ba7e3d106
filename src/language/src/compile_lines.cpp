/*
 * Resets and times the three display lines through a selection mask, and turns a timer slot and
 * digit number into a variable number, where 0 means that no such character exists.
 */
#include "lumicast/language/compile_lines.h"

#include "lumicast/language/timer_variable_characters.h"

namespace lumicast::language {

void LineBuilder::clear() {
    for (DisplayLine& line : lines_) {
        line.count = 0;
        line.duration = 0;
    }
    mask_ = 1;
}

void LineBuilder::setDuration(std::int32_t ticks) {
    for (std::uint32_t i = 0; i < 3; ++i)
        if ((mask_ >> i) & 1u) lines_[i].duration = ticks;
}

int TimerDigitVariable(int slot, std::int32_t digit) {
    if (slot < 0 || slot > 3 || digit < 1 || digit > 19) return 0;
    const auto k = static_cast<std::size_t>(slot);
    // Digit 1 is the start value itself, so 8 gives start + 7.
    if (digit <= 8) return kSlotDigitsStart[k] + digit - 1;
    if (digit <= 15) return kSlotBlankedDigitsStart[k] + digit - 9;
    // The 12-hour hours and the A/P indicators exist for the first slot only.
    if (slot != 0) return 0;
    return kTwelveHourStart + digit - 16;  // 16, 17 -> 9, 10; 18, 19 -> 11, 12
}

}  // namespace lumicast::language
