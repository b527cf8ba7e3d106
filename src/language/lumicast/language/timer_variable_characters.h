#pragma once
// The 69 variable characters a display unit builds from its four timer slots:
// eight-digit values, the 12-hour form of slot 0, zero-blanked values and the
// identity digits.

#include <array>
#include <cstdint>

#include "lumicast/model/display_unit.h"
#include "lumicast/model/limits.h"

namespace lumicast::language {

using VariableCharacters = std::array<std::uint8_t, limits::kVariableCharacters>;

// The slot's value as HHMMSSFF in one number, frames derived from the
// fraction (the fraction itself for a counter slot). Kept below 10^8 so that
// its text never has more than eight digits.
std::uint32_t TimerSlotValue(const TimerSlot& slot);

VariableCharacters BuildVariableCharacters(const std::array<TimerSlot, 4>& slots);

// Replaces the unit's table when it differs; 1 when it changed.
int RebuildVariableCharacters(DisplayUnit& unit);

}  // namespace lumicast::language
