/*
 * Time arithmetic for the display tick, kept free of I/O: callers pass in timestamps or elapsed
 * time, and results go back as return values or into the clock or section given. Elapsed time
 * becomes a bounded number of periods, clock time carries into the calendar through NextDay, and a
 * section's refresh and line counters live in the section between calls.
 */
#include "lumicast/display/tick_steps.h"

#include <algorithm>

#include "lumicast/display/tick.h"

namespace lumicast {
namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

void NextDay(SystemClock& clock) {
    clock.dayOfWeek = static_cast<std::uint16_t>((clock.dayOfWeek + 1) % 7);
    if (clock.day < DaysInMonth(clock.year, clock.month)) {
        ++clock.day;
        return;
    }
    clock.day = 1;
    if (clock.month >= 1 && clock.month < 12) {
        ++clock.month;
        return;
    }
    clock.month = 1;
    // The year stops at 9999: 31 December 9999 is followed by 1 January 9999, while the weekday
    // still moves on.
    if (clock.year < 9999) ++clock.year;
}

}  // namespace

int ElapsedPeriods(std::int64_t lastMs, std::int64_t nowMs) {
    if (nowMs <= lastMs) return 0;
    const std::int64_t n = (nowMs - lastMs) / kTickPeriodMs;
    // The cap is applied in 64 bits, before the cast, so a long gap cannot overflow int.
    return static_cast<int>(std::min<std::int64_t>(n, kMaxTickPeriods));
}

void AdvanceSystemClock(SystemClock& clock, std::int64_t ms) {
    if (ms <= 0) return;
    // Whole days first, so that a long catch-up does not loop per day
    // more than it must; then the time of day with one carry.
    constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
    // Example: 23:59:59.900 plus 250 ms gives 86400150, which is one day and 150 ms, so
    // 00:00:00.150 on the next day.
    std::int64_t ofDay =
        ((static_cast<std::int64_t>(clock.hour) * 60 + clock.minute) * 60 + clock.second) * 1000 + clock.milliseconds;
    ofDay += ms;
    std::int64_t days = ofDay / kDayMs;
    ofDay %= kDayMs;
    for (; days > 0; --days) NextDay(clock);
    clock.milliseconds = static_cast<std::uint16_t>(ofDay % 1000);
    ofDay /= 1000;
    clock.second = static_cast<std::uint16_t>(ofDay % 60);
    ofDay /= 60;
    clock.minute = static_cast<std::uint16_t>(ofDay % 60);
    clock.hour = static_cast<std::uint16_t>(ofDay / 60);
}

bool ClockHeldOnFault(const SystemClock& clock) {
    constexpr std::uint8_t kSyncAndHold = 0x03;
    return (clock.options & kSyncAndHold) == kSyncAndHold && clock.timeCodeState != 0;
}

bool CountDownRefresh(DisplaySection& section, std::int64_t elapsedMs) {
    // Zero means no refresh is pending, so an expiry is reported once, by the call that reaches
    // it.
    if (section.refreshCountdown <= 0) return false;
    const std::int64_t left = section.refreshCountdown - elapsedMs;
    section.refreshCountdown = left > 0 ? static_cast<std::int32_t>(left) : 0;
    return left <= 0;
}

bool RotateLine(DisplaySection& section) {
    if (section.lineTicks != 0) {
        --section.lineTicks;
        if (section.lineTicks > 0) return false;
    }
    const int before = section.lineIndex;
    const int from = before >= 0 && before < 3 ? before : 0;
    int next = 0;
    int ticks = 0;
    for (int tries = 1; tries <= 3; ++tries) {
        const int candidate = (from + tries) % 3;
        const std::int32_t duration = section.lines[static_cast<std::size_t>(candidate)].duration;
        if (duration != 0) {
            next = candidate;
            ticks = duration;
            break;
        }
    }
    section.lineIndex = next;
    section.lineTicks = ticks;
    return next != before;
}

// The roll slows in steps up to 8 pitches: for pitch 16 the offset is 80 at 200 ms, 112 at 400 and
// 128 from 600 on.
int RollOffset(std::int64_t elapsedMs, int pitch) {
    const std::int64_t p = pitch;
    const std::int64_t e = elapsedMs;
    std::int64_t offset = 0;
    if (e < 0) {
        offset = 8 * p;
    } else if (e < 200) {
        offset = 5 * p * e / 200;
    } else if (e < 400) {
        offset = 5 * p + 2 * p * (e - 200) / 200;
    } else {
        offset = 7 * p + p * (e - 400) / 200;
    }
    return static_cast<int>(std::min<std::int64_t>(offset, 8 * p));
}

}  // namespace lumicast
