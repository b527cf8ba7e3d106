/*
 * Checks how a timer/counter moves on by steps, how one that follows local time is recomputed from
 * the system clock, and which slot mode results from its mode and reference. The first two work
 * from tables: each row builds a fresh record, lets the function under test change it in place,
 * and compares the four value fields. Stepping also reports whether the timer is still running.
 * The local-time rows set the clock and the adjustment instead of a number of steps.
 */
#include "lumicast/language/timer_counter_advance.h"

#include <gtest/gtest.h>

namespace lumicast::language {
namespace {

struct Value {
    int h, m, s, f;
};

// The parts of the value are narrowed to eight bits, so rows can use 0 to 255, including values
// beyond a field's normal range. The adjustment fields are left for the caller.
TimerCounter MakeTimer(std::uint8_t mode, std::uint8_t reference, std::uint8_t direction, std::uint8_t overflow,
                       Value v, std::uint8_t totalFractions = 25) {
    TimerCounter t;
    t.Mode = mode;
    t.Reference = reference;
    t.direction = direction;
    t.Overflow = overflow;
    t.TotalFractions = totalFractions;
    t.hours = static_cast<std::uint8_t>(v.h);
    t.minutes = static_cast<std::uint8_t>(v.m);
    t.seconds = static_cast<std::uint8_t>(v.s);
    t.fraction = static_cast<std::uint8_t>(v.f);
    return t;
}

// The numeric fields are filled by position, so their order must match the rows below. result is 1
// while the timer can go on and 0 once a step found it at its end.
struct AdvanceCase {
    const char* what;
    std::uint8_t mode, reference, direction, overflow, totalFractions;
    Value start;
    int steps;
    Value end;
    int result;
};

constexpr std::uint8_t k24 = timer_mode::k24Hour, k100 = timer_mode::k100Hour, kCnt = timer_mode::kCounter;
constexpr std::uint8_t kInt = timer_reference::kInternal, kLocal = timer_reference::kLocalTime,
                       kClock = timer_reference::kClockControl;

TEST(TimerCounterAdvance, ModesDirectionsReferencesAndEnds) {
    // Internal timers carry after 20 fractions, clock control after totalFractions. In counter
    // mode seconds and minutes run to 99, so 2000 ticks are 2000 / 20 = 100 seconds, which is one
    // minute. Without overflow, steps left over at the end are dropped: from 23:59:59 and 17, two
    // of five steps reach 19 and the result is 0. Local time ignores both direction and overflow.
    const AdvanceCase cases[] = {
        {"24h up wraps", k24, kInt, 0, 1, 25, {23, 59, 59, 19}, 1, {0, 0, 0, 0}, 1},
        {"24h up stops at its maximum", k24, kInt, 0, 0, 25, {23, 59, 59, 19}, 1, {23, 59, 59, 19}, 0},
        {"24h up stops part-way through", k24, kInt, 0, 0, 25, {23, 59, 59, 17}, 5, {23, 59, 59, 19}, 0},
        {"24h up carries", k24, kInt, 0, 0, 25, {9, 59, 59, 19}, 1, {10, 0, 0, 0}, 1},
        {"24h down wraps", k24, kInt, 1, 1, 25, {0, 0, 0, 0}, 1, {23, 59, 59, 19}, 1},
        {"24h down stops at zero", k24, kInt, 1, 0, 25, {0, 0, 0, 0}, 1, {0, 0, 0, 0}, 0},
        {"24h down borrows", k24, kInt, 1, 0, 25, {1, 0, 0, 0}, 1, {0, 59, 59, 19}, 1},
        {"100h up wraps", k100, kInt, 0, 1, 25, {99, 59, 59, 19}, 1, {0, 0, 0, 0}, 1},
        {"100h up passes 24", k100, kInt, 0, 0, 25, {23, 59, 59, 19}, 1, {24, 0, 0, 0}, 1},
        {"100h down stays at zero", k100, kInt, 1, 0, 25, {0, 0, 0, 0}, 1, {0, 0, 0, 0}, 0},
        {"100h down wraps to 99", k100, kInt, 1, 1, 25, {0, 0, 0, 0}, 1, {99, 59, 59, 19}, 1},
        {"100h down reaches zero, then stops", k100, kInt, 1, 0, 25, {0, 0, 0, 2}, 5, {0, 0, 0, 0}, 0},
        {"counter 2000 ticks", kCnt, kInt, 0, 1, 25, {0, 0, 0, 0}, 2000, {0, 1, 0, 0}, 1},
        {"counter seconds run to 99", kCnt, kInt, 0, 1, 25, {0, 0, 59, 19}, 1, {0, 0, 60, 0}, 1},
        {"counter up stops", kCnt, kInt, 0, 0, 25, {99, 99, 99, 19}, 1, {99, 99, 99, 19}, 0},
        {"counter up wraps", kCnt, kInt, 0, 1, 25, {99, 99, 99, 19}, 1, {0, 0, 0, 0}, 1},
        {"counter down borrows", kCnt, kInt, 1, 0, 25, {1, 0, 0, 0}, 1, {0, 99, 99, 19}, 1},
        {"local time always counts up", k24, kLocal, 1, 0, 25, {12, 0, 0, 0}, 1, {12, 0, 0, 1}, 1},
        {"local time never stops", k24, kLocal, 0, 0, 25, {23, 59, 59, 19}, 1, {0, 0, 0, 0}, 1},
        {"clock control counts frames", k24, kClock, 0, 1, 25, {0, 0, 0, 19}, 1, {0, 0, 0, 20}, 1},
        {"clock control carries at its rate", k24, kClock, 0, 1, 25, {0, 0, 0, 24}, 1, {0, 0, 1, 0}, 1},
        {"clock control down borrows frames", k24, kClock, 1, 1, 30, {0, 0, 1, 0}, 1, {0, 0, 0, 29}, 1},
        {"frame rate 0 counts as 1", k24, kClock, 0, 1, 0, {0, 0, 0, 0}, 3, {0, 0, 3, 0}, 1},
        {"no steps", k24, kInt, 0, 0, 25, {1, 2, 3, 4}, 0, {1, 2, 3, 4}, 1},
        {"unknown mode runs as 100-hour", 7, kInt, 0, 0, 25, {23, 59, 59, 19}, 1, {24, 0, 0, 0}, 1},
        // Values out of range (a hand-edited file) carry instead of counting on to 255.
        {"fraction past its base", k24, kInt, 0, 1, 25, {0, 0, 0, 200}, 1, {0, 0, 1, 0}, 1},
        {"seconds past their base", k24, kInt, 0, 1, 25, {0, 0, 75, 19}, 1, {0, 1, 0, 0}, 1},
        {"hours past their base", k24, kInt, 0, 1, 25, {30, 59, 59, 19}, 1, {0, 0, 0, 0}, 1},
        {"hours past their base, stopping", k24, kInt, 0, 0, 25, {30, 59, 59, 19}, 1, {23, 59, 59, 19}, 0},
        {"255 everywhere", k24, kInt, 0, 1, 25, {255, 255, 255, 255}, 1, {0, 0, 0, 0}, 1},
    };
    for (const AdvanceCase& c : cases) {
        SCOPED_TRACE(c.what);
        TimerCounter t = MakeTimer(c.mode, c.reference, c.direction, c.overflow, c.start, c.totalFractions);
        EXPECT_EQ(AdvanceTimerCounter(t, c.steps), c.result);
        EXPECT_EQ(t.hours, c.end.h);
        EXPECT_EQ(t.minutes, c.end.m);
        EXPECT_EQ(t.seconds, c.end.s);
        EXPECT_EQ(t.fraction, c.end.f);
    }
}

TEST(TimerCounterAdvance, StoppedTimerStaysStopped) {
    TimerCounter t = MakeTimer(k100, kInt, 1, 0, {0, 0, 0, 1});
    // Arriving at zero still returns 1; only a further step that cannot be taken returns 0.
    EXPECT_EQ(AdvanceTimerCounter(t, 1), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(AdvanceTimerCounter(t, 100), 0);
    // The fields are unsigned, so the sum is zero only if each of them is.
    EXPECT_EQ(t.hours + t.minutes + t.seconds + t.fraction, 0);
}

// A clock time, the adjustment as sign, hours, minutes, seconds and frames, and the value expected
// from them.
struct LocalCase {
    const char* what;
    int hour, minute, second, ms;
    std::uint8_t sign, ah, am, as, af, totalFractions;
    Value expected;
};

TEST(TimerCounterLocalTime, AdjustmentAcrossMidnight) {
    // The adjustment is in frames but the resulting fraction in twentieths, rounded down. At 30
    // frames per second, 500 ms is frame 15, and 15 x 20 / 30 = 10. Five frames behind 12:00:00 at
    // 25 is frame 20 of the second before, so 16 twentieths. In the 50-hour row, 60 frames are 2
    // seconds and 10 frames, which gives 8, and 50 hours wrap to 2.
    const LocalCase cases[] = {
        {"no adjustment", 12, 34, 56, 500, 0, 0, 0, 0, 0, 30, {12, 34, 56, 10}},
        {"ahead wraps past midnight", 22, 0, 0, 0, 0, 2, 15, 0, 0, 25, {0, 15, 0, 0}},
        {"behind by frames borrows a second", 12, 0, 0, 0, 1, 0, 0, 0, 5, 25, {11, 59, 59, 16}},
        {"behind wraps back past midnight", 0, 30, 0, 0, 1, 1, 0, 0, 0, 25, {23, 30, 0, 0}},
        {"frames carry into seconds", 10, 0, 59, 960, 0, 0, 0, 0, 2, 25, {10, 1, 0, 0}},
        {"adjustment beyond a day", 0, 0, 0, 0, 0, 50, 0, 0, 60, 25, {2, 0, 2, 8}},
        {"behind by more than a day", 1, 0, 0, 0, 1, 49, 0, 0, 0, 25, {0, 0, 0, 0}},
        {"any sign but 1 is ahead", 1, 0, 0, 0, 2, 1, 0, 0, 0, 25, {2, 0, 0, 0}},
        {"frame rate 0 counts as 1", 1, 2, 3, 999, 0, 0, 0, 0, 0, 0, {1, 2, 3, 0}},
        {"clock past its range", 25, 0, 0, 0, 0, 0, 0, 0, 0, 25, {1, 0, 0, 0}},
    };
    for (const LocalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting value of 7 in every field matches no expected result, so a row passes only
        // if the old value is replaced.
        TimerCounter t = MakeTimer(k24, kLocal, 0, 1, {7, 7, 7, 7}, c.totalFractions);
        t.adjustSign = c.sign;
        t.adjustHours = c.ah;
        t.adjustMinutes = c.am;
        t.adjustSeconds = c.as;
        t.adjustFrames = c.af;
        SystemClock clock;
        clock.hour = static_cast<std::uint16_t>(c.hour);
        clock.minute = static_cast<std::uint16_t>(c.minute);
        clock.second = static_cast<std::uint16_t>(c.second);
        clock.milliseconds = static_cast<std::uint16_t>(c.ms);
        RefreshLocalTime(t, clock);
        EXPECT_EQ(t.hours, c.expected.h);
        EXPECT_EQ(t.minutes, c.expected.m);
        EXPECT_EQ(t.seconds, c.expected.s);
        EXPECT_EQ(t.fraction, c.expected.f);
    }
}

TEST(TimerCounterLocalTime, OtherReferencesKeepTheirValue) {
    SystemClock clock;
    clock.hour = 5;
    // The clock says 5 o'clock while the timers hold 1:02:03, so any refresh of these two
    // references would show in the hours.
    for (std::uint8_t reference : {kInt, kClock}) {
        TimerCounter t = MakeTimer(k24, reference, 0, 1, {1, 2, 3, 4});
        RefreshLocalTime(t, clock);
        EXPECT_EQ(t.hours, 1);
        EXPECT_EQ(t.fraction, 4);
    }
}

TEST(TimerCounterSlotMode, FromModeAndReference) {
    // 24-hour gives 3, 100-hour 2 and counter 1. Local time gives 4 even in counter mode, so the
    // reference is decided before the mode. An unknown mode such as 9 is treated as 100-hour, as
    // it is when stepping.
    EXPECT_EQ(TimerSlotModeOf(MakeTimer(k24, kInt, 0, 1, {})), 3);
    EXPECT_EQ(TimerSlotModeOf(MakeTimer(k100, kInt, 0, 1, {})), 2);
    EXPECT_EQ(TimerSlotModeOf(MakeTimer(kCnt, kClock, 0, 1, {})), 1);
    EXPECT_EQ(TimerSlotModeOf(MakeTimer(kCnt, kLocal, 0, 1, {})), 4);
    EXPECT_EQ(TimerSlotModeOf(MakeTimer(9, kInt, 0, 1, {})), 2);
}

}  // namespace
}  // namespace lumicast::language
