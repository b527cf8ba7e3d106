#pragma once
// The console's copy of the tally system clock.

#include <cstdint>

namespace lumicast {

struct SystemClock {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t dayOfWeek = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;
    std::uint8_t framesPerSecond = 30;
    // bit 0 synchronise to the time code port, bit 1 hold time on fault,
    // bit 2 compensate for decoding delay
    std::uint8_t options = 0;
    std::uint8_t dateSource = 0;  // 0 local clock, 1 Leitch CSD-5300, 2 SMPTE 309M
    std::uint8_t timeCodeState = 0;
    std::uint16_t pendingCommands = 0;  // pending_clock bits
};

// Local wall-clock fields, as a platform clock reports them.
struct LocalTime {
    int year = 0;
    int month = 0;      // 1..12
    int dayOfWeek = 0;  // 0 = Sunday
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

// Copies the date and time fields only (a clock re-read).
void SetClockDateTime(SystemClock& clock, const LocalTime& now);

// Start-up setting of the clock: local time, 30 fps, local date source,
// time and date queries pending.
void SetClockFromLocalTime(SystemClock& clock, const LocalTime& now);

}  // namespace lumicast
