// The Set Date & Time dialog's logic, with the real refresh tick moving the
// tally system clock on a stepped clock.

#include "lumicast/app/set_clock.h"

#include <gtest/gtest.h>

#include <string>

#include "lumicast/display/tick.h"
#include "lumicast/model/create.h"
#include "lumicast/model/marks.h"
#include "lumicast/platform/clock.h"
#include "scripted_prompt.h"

namespace lumicast::app {
namespace {

using test_support::ScriptedPrompt;

// Exercises the logic beneath the dialog without any widgets. OpenSetClock copies the tally system
// clock from config into a SetClockState, the Choose and Edit functions change that state alone,
// RefreshSetClock runs the tick and lets the state follow the clock unless it is edited, and
// AcceptSetClock writes the result back to config. The fixture serves as the tick: runTick steps a
// manual clock by a quarter of a second, so every expected time can be worked out from the number
// of calls.
class SetClockTest : public ::testing::Test, private PeriodicTick {
protected:
    SetClockTest() : host(config) {
        ResetSystemConfig(config);
        // Half a second before midnight, so that the second tick crosses into the next day.
        SetClock({2026, 12, 5}, {23, 59, 59}, 500);
        config.clock.pendingCommands = 0;
        // The tick's first call only starts its count.
        (void)Tick(tickState, config, clock.nowMs(), host);
    }

    // Writes the fields directly and leaves pendingCommands alone, so setting up a time queues
    // nothing. The weekday is computed from the date to keep the two consistent.
    void SetClock(ClockDate date, ClockTimeOfDay time, int ms) {
        SystemClock& c = config.clock;
        c.year = static_cast<std::uint16_t>(date.year);
        c.month = static_cast<std::uint16_t>(date.month);
        c.day = static_cast<std::uint16_t>(date.day);
        c.dayOfWeek = static_cast<std::uint16_t>(DayOfWeek(date));
        c.hour = static_cast<std::uint16_t>(time.hour);
        c.minute = static_cast<std::uint16_t>(time.minute);
        c.second = static_cast<std::uint16_t>(time.second);
        c.milliseconds = static_cast<std::uint16_t>(ms);
    }
    // PeriodicTick is a private base, so only the fixture's own members can pass *this as one; the
    // test bodies, being derived classes, have to go through here.
    SetClockContext Context() { return {config, prompt, *this}; }

    // The console's tick, a quarter of a second after the last.
    void runTick() override {
        // Counted so that tests can tell whether a call ran the tick at all, even when the state
        // shows no change.
        ++ticks;
        clock.advanceMs(kClockRefreshMs);
        (void)Tick(tickState, config, clock.nowMs(), host);
    }

    SystemConfig config;
    ScriptedPrompt prompt;
    ManualClock clock{LocalTime{}, 1000};
    TickState tickState;
    HeadlessTickHost host;
    int ticks = 0;
};

// Bit 1 is Synchronize, bit 2 Hold and bit 4 Compensate. Each is tried alone, so two swapped bits
// would show, and then all together as 7.
TEST_F(SetClockTest, TheControlsOpenWithTheClock) {
    config.clock.framesPerSecond = 25;
    config.clock.dateSource = 2;
    struct Case {
        std::uint8_t options;
        bool synchronize, compensate, hold;
    } const cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, false, false, true},
        {4, false, true, false},  {7, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.options));
        config.clock.options = c.options;
        const SetClockState s = OpenSetClock(config);
        EXPECT_EQ(s.synchronize, c.synchronize);
        EXPECT_EQ(s.compensate, c.compensate);
        EXPECT_EQ(s.holdOnFault, c.hold);
        EXPECT_EQ(s.dateSource, 2);
        EXPECT_EQ(s.date, (ClockDate{2026, 12, 5}));
        EXPECT_EQ(s.time, (ClockTimeOfDay{23, 59, 59}));
        EXPECT_EQ(s.framesPerSecond, "25");
        // A state starts out unedited, which is what lets the first refresh follow the clock.
        EXPECT_FALSE(s.edited);
    }
}

// A missing port outweighs the boxes, and a Hold left on has no effect while Synchronize is off.
// Once both are on, the time is locked, and the date as well if its source is not 0.
TEST_F(SetClockTest, WhatTakesInputFollowsThePortTheBoxesAndTheDateSource) {
    struct Case {
        const char* name;
        bool port, synchronize, hold;
        int source;
        SetClockEnabling enabled;
    } const cases[] = {
        // synchronize, compensate, hold, date follows, date, time
        {"no port", false, true, true, 1, {false, false, false, false, true, true}},
        {"port, free running", true, false, true, 1, {true, false, false, false, true, true}},
        {"synchronized", true, true, false, 1, {true, true, true, true, true, true}},
        {"held, local date", true, true, true, 0, {true, true, true, true, true, false}},
        {"held, coded date", true, true, true, 2, {true, true, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.runtime.ConsolePort = c.port ? 0 : kNoConsolePort;
        // A fresh state for each case; the choices below are made in the state, while the port is
        // read from config, which is why the enabling needs both.
        SetClockState s = OpenSetClock(config);
        ChooseClockOption(s, ClockOption::Synchronize, c.synchronize);
        ChooseClockOption(s, ClockOption::HoldOnFault, c.hold);
        ChooseDateSource(s, c.source);
        EXPECT_EQ(SetClockEnablingFor(config, s), c.enabled);
    }
}

// RefreshSetClock returns true only when the pickers have to show something new, so false is
// expected both within the same second and under an edit.
TEST_F(SetClockTest, ThePickersFollowTheClockUntilEdited) {
    SetClockContext ctx = Context();
    SetClockState s = OpenSetClock(config);
    // 23:59:59.500 + 250 ms: the same second.
    EXPECT_FALSE(RefreshSetClock(ctx, s));
    // Past midnight: the date moves on with the time.
    EXPECT_TRUE(RefreshSetClock(ctx, s));
    EXPECT_EQ(s.date, (ClockDate{2026, 12, 6}));
    EXPECT_EQ(s.time, (ClockTimeOfDay{0, 0, 0}));
    EXPECT_EQ(ticks, 2);

    EditClockTime(s, {8, 30, 0});
    // Eight ticks of 250 ms take the clock from 00:00:00.000 to 00:00:02.000 behind the edited
    // time.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(RefreshSetClock(ctx, s));
    EXPECT_EQ(s.time, (ClockTimeOfDay{8, 30, 0}));
    EXPECT_EQ(s.date, (ClockDate{2026, 12, 6}));
    EXPECT_EQ(ticks, 10) << "the tick runs on under an edit";

    // A box clicked: the pickers show the clock again.
    ChooseClockOption(s, ClockOption::Compensate, true);
    EXPECT_TRUE(RefreshSetClock(ctx, s));
    // One more tick gives 00:00:02.250, shown as second 2: the clock kept running and was not set
    // back by the dropped edit.
    EXPECT_EQ(s.time, (ClockTimeOfDay{0, 0, 2}));
    EditClockDate(s, {2027, 1, 1});
    // Choosing a date source ends an edit just as a box does. The next tick stays within second 2,
    // so the refresh returns true because of the date alone.
    ChooseDateSource(s, 1);
    EXPECT_TRUE(RefreshSetClock(ctx, s));
    EXPECT_EQ(s.date, (ClockDate{2026, 12, 6}));
}

TEST_F(SetClockTest, OkSetsTheOptionsAndOnlyAnEditedDateAndTime) {
    struct Case {
        const char* name;
        bool edit;
        std::uint16_t pending;
    } const cases[] = {
        {"untouched", false, pending_clock::kOptions},
        {"edited", true, pending_clock::kOptions | pending_clock::kTime | pending_clock::kDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClock({2026, 12, 5}, {12, 0, 0}, 0);
        config.clock.options = 0;
        // Whatever was pending before, OK leaves only its own commands.
        config.clock.pendingCommands = pending_clock::kQueries;
        SetClockContext ctx = Context();
        SetClockState s = OpenSetClock(config);
        ChooseClockOption(s, ClockOption::Synchronize, true);
        ChooseClockOption(s, ClockOption::HoldOnFault, true);
        ChooseDateSource(s, 1);
        // A leading space is accepted, while a space between digits is refused in the frame rate
        // test below.
        s.framesPerSecond = " 25";
        if (c.edit) {
            // A leap day in a century year, and a weekday other than the clock's, so a weekday
            // left over from December 5 would be noticed.
            EditClockDate(s, {2000, 2, 29});
            EditClockTime(s, {7, 6, 5});
        }
        const int ticksBefore = ticks;
        ASSERT_EQ(AcceptSetClock(ctx, s), Outcome::Done);
        EXPECT_EQ(ticks, ticksBefore + 1) << "the clock was brought up to date first";
        // Hides the fixture's manual clock of the same name for the rest of the loop body.
        const SystemClock& clock = config.clock;
        EXPECT_EQ(clock.pendingCommands, c.pending);
        EXPECT_EQ(clock.options, 1 | 2);
        EXPECT_EQ(clock.dateSource, 1);
        EXPECT_EQ(clock.framesPerSecond, 25);
        if (c.edit) {
            EXPECT_EQ((ClockDate{clock.year, clock.month, clock.day}), (ClockDate{2000, 2, 29}));
            EXPECT_EQ(clock.dayOfWeek, 2);  // a Tuesday
            EXPECT_EQ((ClockTimeOfDay{clock.hour, clock.minute, clock.second}), (ClockTimeOfDay{7, 6, 5}));
            EXPECT_EQ(clock.milliseconds, 0);
        } else {
            EXPECT_EQ((ClockTimeOfDay{clock.hour, clock.minute, clock.second}), (ClockTimeOfDay{12, 0, 0}));
            // The tick run by OK took 12:00:00.000 to .250, and the value survives because an
            // unedited time is not written; an edited one resets the milliseconds to zero.
            EXPECT_EQ(clock.milliseconds, 250);
        }
    }
    EXPECT_EQ(prompt.beeps(), 0);
}

// A frame rate the clock's timing cannot divide by keeps the dialog open.
TEST_F(SetClockTest, OkRefusesAFrameRateOutsideOneToAHundred) {
    SetClockContext ctx = Context();
    // A copy taken before the first attempt, against which each refusal is checked.
    const SystemClock before = config.clock;
    int beeps = 0;
    for (const char* text : {"0", "101", "256", "", "abc", "-5", "2 5"}) {
        SCOPED_TRACE(text);
        SetClockState s = OpenSetClock(config);
        ChooseClockOption(s, ClockOption::Synchronize, true);
        s.framesPerSecond = text;
        EXPECT_EQ(AcceptSetClock(ctx, s), Outcome::Refused);
        // Exactly one beep per refusal, counted across the rounds because the prompt is never
        // reset.
        EXPECT_EQ(prompt.beeps(), ++beeps);
        EXPECT_EQ(config.clock.options, before.options);
        EXPECT_EQ(config.clock.pendingCommands, before.pendingCommands);
        EXPECT_EQ(config.clock.framesPerSecond, before.framesPerSecond);
    }
    // The rate is checked before the tick runs, so a refused OK does not even move the clock.
    EXPECT_EQ(ticks, 0);
    // 1 and 100 are the ends of the accepted range, and both belong to it.
    for (const char* text : {"1", "100", "30"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadFramesPerSecond(text), std::stoi(text));
    }
}

// Sunday is 0 and Saturday 6. The dates include February 29, 2000, and March 1, 2024, the day
// after a leap day, where a wrong leap year rule would shift the result by one.
TEST(SetClockDays, DayOfWeekCountsFromSunday) {
    struct Case {
        ClockDate date;
        int day;
    } const cases[] = {
        {{2026, 12, 5}, 6}, {{2000, 2, 29}, 2}, {{1970, 1, 1}, 4}, {{2024, 3, 1}, 5}, {{2027, 1, 1}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.year);
        EXPECT_EQ(DayOfWeek(c.date), c.day);
    }
}

}  // namespace
}  // namespace lumicast::app
