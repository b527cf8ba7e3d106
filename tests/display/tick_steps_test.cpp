/*
 * Checks the small calculations behind a tick one at a time, with no host, window or compiled
 * text. Elapsed milliseconds become whole 50 ms periods, and the clock, refresh countdown and roll
 * offset are given milliseconds, while line rotation moves one tick per call. The functions change
 * the record passed in or return a value, so each test sets the fields it needs and reads them
 * back. Tables name their case through SCOPED_TRACE.
 */
#include "lumicast/display/tick_steps.h"

#include <gtest/gtest.h>

#include "lumicast/display/tick.h"

namespace lumicast {
namespace {

// Elapsed time is divided by 50 and rounded down, so 175 ms make 3 periods. A time that went back
// gives 0 and not a negative count, and 40000 periods are cut to kMaxTickPeriods.
TEST(TickSteps, ElapsedPeriodsAreWholeAndCapped) {
    struct Case {
        std::int64_t last, now;
        int periods;
    } const cases[] = {
        {1000, 1030, 0},
        {1000, 1049, 0},
        {1000, 1050, 1},
        {1000, 1175, 3},
        {1000, 900, 0},
        {0, 0, 0},
        {0, 50LL * 40000, kMaxTickPeriods},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(ElapsedPeriods(c.last, c.now), c.periods);
    }
}

// Takes plain ints so that the tables stay readable, and narrows them to the clock's 16-bit
// fields. Days of the week count from 0 for Sunday.
SystemClock ClockAt(int year, int month, int day, int dow, int h, int m, int s, int ms) {
    SystemClock c;
    c.year = static_cast<std::uint16_t>(year);
    c.month = static_cast<std::uint16_t>(month);
    c.day = static_cast<std::uint16_t>(day);
    c.dayOfWeek = static_cast<std::uint16_t>(dow);
    c.hour = static_cast<std::uint16_t>(h);
    c.minute = static_cast<std::uint16_t>(m);
    c.second = static_cast<std::uint16_t>(s);
    c.milliseconds = static_cast<std::uint16_t>(ms);
    return c;
}

// Each row overflows one field and checks how far the carry travels. In the hour row 59.975 s plus
// 150 ms passes the hour and leaves 125 ms. The year 2100 has no leap day, because a century year
// has one only when 400 divides it. The weekday moves along with the date.
TEST(TickSteps, TheClockCarriesIntoTheDate) {
    struct Case {
        const char* what;
        SystemClock from;
        std::int64_t ms;
        SystemClock to;
    } const cases[] = {
        {"milliseconds", ClockAt(2026, 12, 18, 5, 10, 0, 0, 950), 50, ClockAt(2026, 12, 18, 5, 10, 0, 1, 0)},
        {"hour", ClockAt(2026, 12, 18, 5, 10, 59, 59, 975), 150, ClockAt(2026, 12, 18, 5, 11, 0, 0, 125)},
        {"midnight", ClockAt(2026, 12, 18, 5, 23, 59, 59, 950), 50, ClockAt(2026, 12, 19, 6, 0, 0, 0, 0)},
        {"week", ClockAt(2026, 12, 19, 6, 23, 59, 59, 950), 50, ClockAt(2026, 12, 20, 0, 0, 0, 0, 0)},
        {"month", ClockAt(2026, 4, 30, 4, 23, 59, 59, 950), 50, ClockAt(2026, 5, 1, 5, 0, 0, 0, 0)},
        {"leap day", ClockAt(2028, 2, 28, 1, 23, 59, 59, 950), 50, ClockAt(2028, 2, 29, 2, 0, 0, 0, 0)},
        {"no leap day", ClockAt(2100, 2, 28, 0, 23, 59, 59, 950), 50, ClockAt(2100, 3, 1, 1, 0, 0, 0, 0)},
        {"year", ClockAt(2026, 12, 31, 4, 23, 59, 59, 950), 50, ClockAt(2027, 1, 1, 5, 0, 0, 0, 0)},
        {"two days", ClockAt(2026, 12, 18, 5, 12, 0, 0, 0), 2LL * 86400000, ClockAt(2026, 12, 20, 0, 12, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SystemClock clock = c.from;
        AdvanceSystemClock(clock, c.ms);
        EXPECT_EQ(clock.year, c.to.year);
        EXPECT_EQ(clock.month, c.to.month);
        EXPECT_EQ(clock.day, c.to.day);
        EXPECT_EQ(clock.dayOfWeek, c.to.dayOfWeek);
        EXPECT_EQ(clock.hour, c.to.hour);
        EXPECT_EQ(clock.minute, c.to.minute);
        EXPECT_EQ(clock.second, c.to.second);
        EXPECT_EQ(clock.milliseconds, c.to.milliseconds);
    }
}

// The fault alone is not enough: with option bit 0 cleared the clock runs on, even though
// timeCodeState still reports the fault.
TEST(TickSteps, TheClockHoldsOnlyWhenSynchronisedHoldingAndFaulty) {
    SystemClock clock;
    clock.options = 0x03;
    clock.timeCodeState = 1;
    EXPECT_TRUE(ClockHeldOnFault(clock));
    clock.timeCodeState = 0;
    EXPECT_FALSE(ClockHeldOnFault(clock));
    clock.timeCodeState = 1;
    clock.options = 0x02;
    EXPECT_FALSE(ClockHeldOnFault(clock));
}

// The call returns true once, when the time given uses up the rest: 50 left minus 150 gives 0, not
// -100. A value of 0 or -1 means that no countdown is running and stays untouched.
TEST(TickSteps, RefreshCountsDownTheTimeGiven) {
    DisplaySection s;
    s.refreshCountdown = 1000;
    EXPECT_FALSE(CountDownRefresh(s, 950));
    EXPECT_EQ(s.refreshCountdown, 50);
    EXPECT_TRUE(CountDownRefresh(s, 150));
    EXPECT_EQ(s.refreshCountdown, 0);
    EXPECT_FALSE(CountDownRefresh(s, 50));  // spent: nothing until rebuilt
    s.refreshCountdown = -1;
    EXPECT_FALSE(CountDownRefresh(s, 50));
    EXPECT_EQ(s.refreshCountdown, -1);
}

// Line numbers shown over the ticks, starting from a fresh compilation.
std::vector<int> Shown(std::array<int, 3> durations, int ticks) {
    DisplaySection s;
    for (int i = 0; i < 3; ++i) s.lines[static_cast<std::size_t>(i)].duration = durations[static_cast<std::size_t>(i)];
    std::vector<int> shown;
    for (int t = 0; t < ticks; ++t) {
        RotateLine(s);
        shown.push_back(s.lineIndex);
    }
    return shown;
}

TEST(TickSteps, LinesRotateByTheirDurations) {
    // 40, 0, 20: line 1 for 40 ticks, line 3 for 20, line 1 again.
    const std::vector<int> shown = Shown({40, 0, 20}, 200);
    // The first tick picks the next line with a duration: line 3.
    ASSERT_EQ(shown[0], 2);
    int runStart = 0;
    std::vector<std::pair<int, int>> runs;  // (line, length)
    for (std::size_t i = 1; i <= shown.size(); ++i) {
        // The extra step at i == shown.size() closes the last run, and testing it first keeps
        // shown[i] from being read past the end.
        if (i == shown.size() || shown[i] != shown[i - 1]) {
            runs.emplace_back(shown[i - 1], static_cast<int>(i) - runStart);
            runStart = static_cast<int>(i);
        }
    }
    // Fatal, because the checks below index the first four runs.
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0], std::make_pair(2, 20));
    EXPECT_EQ(runs[1], std::make_pair(0, 40));
    EXPECT_EQ(runs[2], std::make_pair(2, 20));
    EXPECT_EQ(runs[3], std::make_pair(0, 40));

    for (int line : Shown({0, 0, 0}, 10)) EXPECT_EQ(line, 0);
    for (int line : Shown({0, 7, 0}, 30)) EXPECT_EQ(line, 1);  // the only line with a duration stays
}

TEST(TickSteps, RotationSurvivesOddState) {
    DisplaySection s;
    s.lineIndex = 9;  // out of range: taken as line 1
    s.lines[1].duration = 5;
    EXPECT_TRUE(RotateLine(s));
    EXPECT_EQ(s.lineIndex, 1);
    EXPECT_EQ(s.lineTicks, 5);
    // A countdown that only compared with zero would run away from it here. The line counts as
    // finished instead, and its 5 ticks are loaded again.
    s.lineTicks = -3;  // never stuck
    RotateLine(s);
    EXPECT_EQ(s.lineTicks, 5);
}

// The roll covers eight pitches in 600 ms: five in the first 200 ms, two in the next 200 and one
// in the last. With pitch 5 the offset after 100 ms is 100 * 25 / 200 = 12, rounded down. From 600
// ms on it stays at 40, and a negative time also gives the end position, 24 for pitch 3.
TEST(TickSteps, RollSlowsTowardsEightPitches) {
    struct Case {
        std::int64_t e;
        int pitch, offset;
    } const cases[] = {
        {0, 5, 0},    {100, 5, 12}, {199, 5, 24}, {200, 5, 25},  {300, 5, 30},
        {400, 5, 35}, {500, 5, 37}, {600, 5, 40}, {5000, 5, 40}, {-1, 3, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        EXPECT_EQ(RollOffset(c.e, c.pitch), c.offset);
    }
}

}  // namespace
}  // namespace lumicast
