#pragma once
// The four running digits shared by timers/counters and timer slots, and one
// step up or down with carries. A digit that reaches or has passed its base
// carries, so a value out of range (from a file) wraps instead of counting on.

#include <cstdint>

namespace lumicast::language::timer_detail {

struct Ranges {
    int fractions = 20;  // fraction steps per second
    int base = 60;       // seconds and minutes
    int hours = 24;
};

struct Digits {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int fraction = 0;

    template <typename Record>
    static Digits Of(const Record& r) {
        return {r.hours, r.minutes, r.seconds, r.fraction};
    }
    template <typename Record>
    void StoreInto(Record& r) const {
        r.hours = static_cast<std::uint8_t>(hours);
        r.minutes = static_cast<std::uint8_t>(minutes);
        r.seconds = static_cast<std::uint8_t>(seconds);
        r.fraction = static_cast<std::uint8_t>(fraction);
    }
    bool IsZero() const { return hours == 0 && minutes == 0 && seconds == 0 && fraction == 0; }
    static Digits Maximum(const Ranges& r) { return {r.hours - 1, r.base - 1, r.base - 1, r.fractions - 1}; }
    friend bool operator==(const Digits&, const Digits&) = default;
};

// One step up; true when the hours wrapped past the top of the range.
inline bool StepUp(Digits& d, const Ranges& r) {
    if (++d.fraction < r.fractions) return false;
    d.fraction = 0;
    if (++d.seconds < r.base) return false;
    d.seconds = 0;
    if (++d.minutes < r.base) return false;
    d.minutes = 0;
    if (++d.hours < r.hours) return false;
    d.hours = 0;
    return true;
}

// One step down; true when the hours wrapped below 0.
inline bool StepDown(Digits& d, const Ranges& r) {
    if (d.fraction > 0) {
        --d.fraction;
        return false;
    }
    d.fraction = r.fractions - 1;
    if (d.seconds > 0) {
        --d.seconds;
        return false;
    }
    d.seconds = r.base - 1;
    if (d.minutes > 0) {
        --d.minutes;
        return false;
    }
    d.minutes = r.base - 1;
    if (d.hours > 0) {
        --d.hours;
        return false;
    }
    d.hours = r.hours - 1;
    return true;
}

}  // namespace lumicast::language::timer_detail
