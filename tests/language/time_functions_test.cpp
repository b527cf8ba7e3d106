// TICK TIME DATE on a fixed clock, across midnight and month ends.

#include "language_support.h"

namespace lumicast::language::testing {
namespace {

class TimeFunctionsTest : public LanguageTest {};

TEST_F(TimeFunctionsTest, TickCountsHundredthsAndWrapsWithTheMillisecondCounter) {
    context.elapsedMs = 0;
    EXPECT_EQ(Eval("TICK()"), "0");
    context.elapsedMs = 12345;
    EXPECT_EQ(Eval("TICK()"), "1234");
    context.elapsedMs = (std::int64_t{1} << 32) + 59;
    EXPECT_EQ(Eval("TICK()"), "5");
    context.elapsedMs = (std::int64_t{1} << 32) - 1;
    EXPECT_EQ(Eval("TICK()"), "429496729");
}

TEST_F(TimeFunctionsTest, TimeOfTheSystemClock) {
    SetClock(2026, 12, 18, 5, 9, 5, 7, 789);
    EXPECT_EQ(Eval("TIME()"), "09050778");
    EXPECT_EQ(Eval("TIME(NOSUCH)"), "09050778");
    TimerCounter& internal = AddLocalTimer("INT", 0, 1, 0, 0, 0);
    internal.Reference = 0;
    EXPECT_EQ(Eval("TIME(INT)"), "09050778");  // only local-time timers/counters count
    config.clock.hour = 123;                   // a bad value from outside keeps eight digits
    EXPECT_EQ(Eval("TIME()").size(), 8u);
}

TEST_F(TimeFunctionsTest, TimeOfLocalTimeTimers) {
    struct TimeCase {
        int hour, minute, second, ms;
        int sign, adjustH, adjustM, adjustS, adjustF;
        const char* expected;
    };
    const TimeCase cases[] = {
        {22, 0, 0, 0, 0, 2, 15, 0, 0, "00150000"},     // hours wrap at 24
        {0, 10, 0, 0, 1, 0, 20, 0, 0, "23500000"},     // behind, across midnight
        {12, 0, 0, 0, 1, 0, 0, 0, 5, "11595980"},      // frames borrow a second
        {12, 0, 0, 520, 0, 0, 0, 0, 0, "12000050"},    // 13 frames of 25 = 10 twentieths
        {23, 59, 59, 960, 0, 0, 0, 0, 1, "00000000"},  // the last frame carries into a new day
        {1, 0, 0, 0, 0, 0, 200, 0, 0, "04200000"},     // a too-large minute count still adds up
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.expected);
        config.timers.clear();
        SetClock(2026, 1, 1, 4, c.hour, c.minute, c.second, c.ms);
        TimerCounter& timer = AddLocalTimer("LT", c.sign, c.adjustH, c.adjustM, c.adjustS, c.adjustF);
        EXPECT_EQ(Eval("TIME(LT)"), c.expected);
        EXPECT_EQ(timer.hours * 1000000 + timer.minutes * 10000 + timer.seconds * 100 + timer.fraction * 5,
                  std::stoi(c.expected));  // the record itself was brought up to date
    }
    config.timers.clear();
    AddLocalTimer("Z", 0, 0, 0, 0, 0).TotalFractions = 0;
    SetClock(2026, 1, 1, 4, 1, 2, 3, 999);
    EXPECT_EQ(Eval("TIME(Z)"), "01020300");
}

TEST_F(TimeFunctionsTest, DateOfTheSystemClock) {
    SetClock(2026, 3, 7, 6, 10, 0, 0, 0);
    EXPECT_EQ(Eval("DATE()"), "202603076");
    EXPECT_EQ(Eval("SS(DATE(),1,4)"), "2026");
}

TEST_F(TimeFunctionsTest, DateMovedByALocalTimeAdjustment) {
    struct DateCase {
        int year, month, day, weekday, hour, minute;
        int sign, adjustH, adjustM, adjustF;
        const char* expected;
    };
    const DateCase cases[] = {
        {2026, 12, 31, 4, 23, 0, 0, 2, 0, 0, "202701015"},   // new year
        {2024, 2, 28, 3, 23, 30, 0, 1, 0, 0, "202402294"},   // leap day
        {2023, 2, 28, 2, 23, 30, 0, 1, 0, 0, "202303013"},   // no leap day
        {2024, 3, 1, 5, 0, 30, 1, 1, 0, 0, "202402294"},     // behind, back over the month end
        {2026, 1, 1, 4, 0, 0, 1, 0, 0, 1, "202512313"},      // one frame behind midnight
        {2026, 4, 30, 4, 12, 0, 0, 11, 59, 0, "202604304"},  // still the same day
        {2026, 4, 30, 4, 12, 0, 0, 12, 0, 0, "202605015"},
        {2026, 1, 4, 0, 1, 0, 1, 2, 0, 0, "202601036"},  // Sunday back to Saturday
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.expected);
        config.timers.clear();
        SetClock(c.year, c.month, c.day, c.weekday, c.hour, c.minute, 0, 0);
        AddLocalTimer("LT", c.sign, c.adjustH, c.adjustM, 0, c.adjustF);
        EXPECT_EQ(Eval("DATE(LT)"), c.expected);
    }
}

}  // namespace
}  // namespace lumicast::language::testing
