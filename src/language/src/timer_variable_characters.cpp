#include "lumicast/language/timer_variable_characters.h"

#include "lumicast/language/timer_counter_advance.h"
#include "lumicast/language/timer_slots.h"

namespace lumicast::language {

std::uint32_t TimerSlotValue(const TimerSlot& slot) {
    const std::uint32_t frames =
        slot.mode == timer_slot_mode::kCounter
            ? slot.fraction
            : slot.fraction * static_cast<std::uint32_t>(EffectiveFrameRate(slot.framesPerSecond)) / 20;
    const std::uint32_t value = slot.hours * 1000000u + slot.minutes * 10000u + slot.seconds * 100u + frames;
    // Out-of-range digits (from a file or the interface) would print a ninth
    // digit; the low eight are what the display has room for.
    return value % 100000000u;
}

namespace {

// value as eight digits ("%08lu"), or with leading zeros as spaces ("%8lu").
// Built by hand: the tick rebuilds tables and must not allocate.
std::array<std::uint8_t, 8> EightDigits(std::uint32_t value, bool blankLeadingZeros) {
    std::array<std::uint8_t, 8> text{};
    for (int i = 7; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>('0' + value % 10);
        value /= 10;
    }
    for (std::size_t i = 0; blankLeadingZeros && i < 7 && text[i] == '0'; ++i) text[i] = ' ';
    return text;
}

void Put(VariableCharacters& table, int firstCharacter, const std::array<std::uint8_t, 8>& text, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) table[static_cast<std::size_t>(firstCharacter - 1) + i] = text[i];
}

}  // namespace

VariableCharacters BuildVariableCharacters(const std::array<TimerSlot, 4>& slots) {
    VariableCharacters table{};
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const std::uint32_t value = TimerSlotValue(slots[k]);
        Put(table, kSlotDigitsStart[k], EightDigits(value, false), 8);
        Put(table, kSlotBlankedDigitsStart[k], EightDigits(value, true), 7);
    }

    const unsigned hours = slots[0].hours;
    unsigned hour12 = hours % 12;
    if (hour12 == 0) hour12 = 12;
    std::uint8_t* twelveHour = &table[kTwelveHourStart - 1];
    twelveHour[0] = hour12 >= 10 ? '1' : ' ';
    twelveHour[1] = static_cast<std::uint8_t>('0' + hour12 % 10);
    twelveHour[2] = hours < 12 ? 'A' : 'P';
    twelveHour[3] = hours < 12 ? 'a' : 'p';

    // The console's identity number is 1 ("%03u", then hundreds and tens
    // with zeros blanked); the renderer shows the section's own number in
    // the units digit.
    const unsigned identity = 1;
    table[64] = static_cast<std::uint8_t>('0' + identity / 100 % 10);
    table[65] = static_cast<std::uint8_t>('0' + identity / 10 % 10);
    table[66] = static_cast<std::uint8_t>('0' + identity % 10);
    table[67] = identity >= 100 ? table[64] : ' ';
    table[68] = identity >= 10 ? table[65] : ' ';
    return table;
}

int RebuildVariableCharacters(DisplayUnit& unit) {
    const VariableCharacters table = BuildVariableCharacters(unit.timerSlots);
    if (table == unit.variableCharacters) return 0;
    unit.variableCharacters = table;
    return 1;
}

}  // namespace lumicast::language
