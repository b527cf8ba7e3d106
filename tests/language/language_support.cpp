/*
 * Builds the small system that the language tests run against and offers shortcuts for changing
 * it. The constructor resets the configuration, adds a layout and one unit, and points the
 * evaluation context at that unit's first section. The helpers then write straight into the same
 * configuration, so a change is visible to the next evaluation.
 */
#include "language_support.h"

#include "lumicast/model/create.h"

namespace lumicast::language::testing {

LanguageTest::LanguageTest() {
    ResetSystemConfig(config);
    CreateLayout(config);
    const int unit = CreateDisplayUnit(config, 120, 3, 0);
    config.units[static_cast<std::size_t>(unit)].Serial = "000123";
    config.units[static_cast<std::size_t>(unit)].Name = "Studio A";
    context.unit = unit;
    context.section = 0;
}

// Appends without looking for an existing entry of that name, so a second call does not replace
// the first.
void LanguageTest::SetGlobal(std::string_view name, std::string_view text) {
    MessageEntry entry;
    entry.Name = name;
    entry.text = text;
    config.globalMessages.push_back(entry);
}

// Values are stored unchecked, which lets tests set impossible times. Sunday is day 0.
void LanguageTest::SetClock(int year, int month, int day, int dayOfWeek, int hour, int minute, int second, int ms) {
    SystemClock& c = config.clock;
    c.year = static_cast<std::uint16_t>(year);
    c.month = static_cast<std::uint16_t>(month);
    c.day = static_cast<std::uint16_t>(day);
    c.dayOfWeek = static_cast<std::uint16_t>(dayOfWeek);
    c.hour = static_cast<std::uint16_t>(hour);
    c.minute = static_cast<std::uint16_t>(minute);
    c.second = static_cast<std::uint16_t>(second);
    c.milliseconds = static_cast<std::uint16_t>(ms);
}

// A sign of 1 puts the timer behind the clock. The returned reference may dangle once another
// timer is added.
TimerCounter& LanguageTest::AddLocalTimer(std::string_view name, int sign, int hours, int minutes, int seconds,
                                          int frames) {
    TimerCounter timer;
    timer.Name = name;
    timer.Reference = 1;
    timer.TotalFractions = 25;
    timer.adjustSign = static_cast<std::uint8_t>(sign);
    timer.adjustHours = static_cast<std::uint8_t>(hours);
    timer.adjustMinutes = static_cast<std::uint8_t>(minutes);
    timer.adjustSeconds = static_cast<std::uint8_t>(seconds);
    timer.adjustFrames = static_cast<std::uint8_t>(frames);
    config.timers.push_back(timer);
    return config.timers.back();
}

}  // namespace lumicast::language::testing
