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

// Where each slot's digits stand among the variable characters (numbered
// from 1): its eight digits HHMMSSFF, then its value with the leading zeros
// blanked (seven digits; the last is never blank); and the four characters of
// slot 0's 12-hour form (hour tens, hour units, "A"/"P", "a"/"p").
inline constexpr std::array<int, 4> kSlotDigitsStart = {1, 13, 21, 29};
inline constexpr std::array<int, 4> kSlotBlankedDigitsStart = {37, 44, 51, 58};
inline constexpr int kTwelveHourStart = 9;

// The slot's value as HHMMSSFF in one number, frames derived from the
// fraction (the fraction itself for a counter slot). Kept below 10^8 so that
// its text never has more than eight digits.
std::uint32_t TimerSlotValue(const TimerSlot& slot);

VariableCharacters BuildVariableCharacters(const std::array<TimerSlot, 4>& slots);

// Replaces the unit's table when it differs; 1 when it changed.
int RebuildVariableCharacters(DisplayUnit& unit);

}  // namespace lumicast::language
