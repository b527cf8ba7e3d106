/*
 * One timer tick is followed from the timer/counters to the characters a unit shows.
 * AdvanceTimerCounters moves the timers and returns the set that changed; RunUnitTimers takes that
 * set, refreshes the slots whose timers are in it, rebuilds the variable characters and marks
 * slots for sending. With the demonstration flag the slots run by themselves instead. The tally
 * pulse countdown and the texts inserted for the timer formats are checked here as well.
 */
#include "lumicast/language/timer_tick.h"

#include <gtest/gtest.h>

#include "lumicast/language/timer_counter_advance.h"
#include "lumicast/language/timer_formats.h"
#include "lumicast/language/timer_slots.h"
#include "lumicast/model/create.h"

namespace lumicast::language {
namespace {

class TimerTickTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemConfig(config);
        CreateLayout(config);
        ASSERT_EQ(CreateDisplayUnit(config, 160, 2, 0), 0);
        // The timers get the indexes 0 to 2 in order, and the tests address them by these numbers.
        for (int i = 0; i < 3; ++i) ASSERT_EQ(CreateTimerCounter(config), i);
        unit().PendingMask = 0;
    }
    DisplayUnit& unit() { return config.units[0]; }
    // Replaces a section's selection. Entries past the new timerCount keep their old numbers, so
    // the count alone says which ones are valid.
    void Select(int section, std::initializer_list<std::uint8_t> timers) {
        DisplaySection& s = unit().sections[static_cast<std::size_t>(section)];
        s.timerCount = 0;
        for (std::uint8_t t : timers) s.timerIndexes[s.timerCount++] = t;
    }
    SystemConfig config;
};

// Timer 0 takes three steps from 0 to 3. Membership in the set means that the value changed, so a
// timer held at its stop is left out just like one that is not clocked here.
TEST_F(TimerTickTest, AdvanceNotesTheTimersThatMoved) {
    config.timers[0].Reference = timer_reference::kInternal;
    config.timers[1].Reference = timer_reference::kClockControl;
    config.timers[2].Reference = timer_reference::kInternal;
    config.timers[2].direction = 1;
    config.timers[2].Overflow = 0;
    config.timers[2].hours = config.timers[2].minutes = config.timers[2].seconds = config.timers[2].fraction = 0;
    config.timers[0].fraction = 0;
    config.timers[1].fraction = 0;

    const TimerSet moved = AdvanceTimerCounters(config, 3);
    EXPECT_TRUE(moved.test(0));
    EXPECT_FALSE(moved.test(1));  // the tally system clocks it
    EXPECT_FALSE(moved.test(2));  // stopped at zero
    EXPECT_EQ(config.timers[0].fraction, 3);
    EXPECT_EQ(config.timers[1].fraction, 0);
}

// A section's first timer feeds slot 0 and its second slot 1. Both sections claim slot 0, and the
// lower-numbered section wins, so timer 2 must not show up although it is in the moved set.
TEST_F(TimerTickTest, SlotsFollowTheirTimersAndCharactersFollowTheSlots) {
    config.timers[0].Reference = timer_reference::kLocalTime;
    config.timers[0].TotalFractions = 25;
    config.timers[1].Reference = timer_reference::kInternal;
    config.timers[1].Mode = timer_mode::kCounter;
    config.timers[1].hours = 0;
    config.timers[1].minutes = 0;
    config.timers[1].seconds = 7;
    config.timers[1].fraction = 0;
    config.clock.hour = 9;
    config.clock.minute = 41;
    config.clock.second = 0;
    config.clock.milliseconds = 0;
    Select(0, {0, 1});
    Select(1, {2});  // slot 0 belongs to section 1's first timer/counter

    TimerSet moved;
    moved.set(0).set(1).set(2);
    UnitTimerTick tick;
    EXPECT_EQ(RunUnitTimers(config, 0, moved, tick), 1);
    EXPECT_EQ(unit().timerSlots[0].mode, timer_slot_mode::kLocalTime);
    EXPECT_EQ(unit().timerSlots[0].hours, 9);
    EXPECT_EQ(unit().timerSlots[1].mode, timer_slot_mode::kCounter);
    EXPECT_EQ(unit().variableCharacters[0], '0');
    EXPECT_EQ(unit().variableCharacters[1], '9');
    // Slot 1 fills characters 13 to 20, so index 17 is character 18, the units digit of its
    // seconds.
    EXPECT_EQ(unit().variableCharacters[17], '7');
    EXPECT_EQ(unit().PendingMask, (pending::kTimerSlot << 0) | (pending::kTimerSlot << 1));

    // Nothing moved: nothing to redraw, nothing marked.
    unit().PendingMask = 0;
    EXPECT_EQ(RunUnitTimers(config, 0, TimerSet{}, tick), 0);
    // The same values on a 1000-tick boundary are sent again.
    tick.markSlots = true;
    // markSlots sets the marks without any change of value, while the return value stays 0 because
    // there is nothing to redraw.
    EXPECT_EQ(RunUnitTimers(config, 0, moved, tick), 0);
    EXPECT_EQ(unit().PendingMask, (pending::kTimerSlot << 0) | (pending::kTimerSlot << 1));

    // The clock moves on: the local-time slot follows.
    config.clock.minute = 42;
    tick.markSlots = false;
    unit().PendingMask = 0;
    moved.reset();
    moved.set(0);
    EXPECT_EQ(RunUnitTimers(config, 0, moved, tick), 1);
    // Index 3 is the units digit of slot 0's minutes. A new value redraws the text, but it leaves
    // no mark, since the slot's run settings are the same.
    EXPECT_EQ(unit().variableCharacters[3], '2');
    EXPECT_EQ(unit().PendingMask, 0u);
}

// No timer is in the moved set, so any movement comes from the slots themselves. The 21 steps at
// twenty to the second take the running slot to 1 second and fraction 1.
TEST_F(TimerTickTest, DemonstrationRunsSlotsItself) {
    TimerSlot& running = unit().timerSlots[0];
    running.mode = timer_slot_mode::k24Hour;
    running.framesPerSecond = 25;
    TimerSlot& clocked = unit().timerSlots[1];
    clocked.mode = timer_slot_mode::kCounter;
    clocked.tallyControl = {tally_control::kCount, 0};
    TimerSlot& local = unit().timerSlots[2];
    local.mode = timer_slot_mode::kLocalTime;
    local.hours = 10;
    local.minutes = 0;
    local.seconds = 0;

    config.clock.hour = 10;
    config.clock.minute = 0;
    config.clock.second = 1;
    config.clock.milliseconds = 400;
    UnitTimerTick tick;
    tick.demonstration = true;
    tick.steps = 21;
    EXPECT_EQ(RunUnitTimers(config, 0, TimerSet{}, tick), 1);
    EXPECT_EQ(running.seconds, 1);
    EXPECT_EQ(running.fraction, 1);
    EXPECT_EQ(clocked.fraction, 0);  // only its tally counts it
    EXPECT_EQ(local.seconds, 0);     // waits for a clock re-read
    EXPECT_EQ(unit().PendingMask, 0u);

    tick.steps = 1;
    // With a clock re-read the local-time slot takes the clock's value: 400 milliseconds are 8
    // twentieths.
    tick.clockReread = true;
    RunUnitTimers(config, 0, TimerSet{}, tick);
    EXPECT_EQ(local.seconds, 1);
    EXPECT_EQ(local.fraction, 8);
    EXPECT_EQ(unit().PendingMask, 0u);  // one second on: the unit keeps time itself

    // Five minutes is more than the passing of time explains, so slot 2 is marked this time,
    // unlike the one-second move before.
    config.clock.minute = 5;
    RunUnitTimers(config, 0, TimerSet{}, tick);
    EXPECT_EQ(local.minutes, 5);
    EXPECT_EQ(unit().PendingMask, pending::kTimerSlot << 2);  // a jump is sent
}

TEST_F(TimerTickTest, TallyPulseRestoresTheSteadyBitsAfterFiveTicks) {
    TallyChange(config, 0, 2, 0);                 // tally 2 held on
    TallyChange(config, 0, 3, kTallyPulseTicks);  // tally 1 pulsed on
    EXPECT_EQ(unit().steadyTallyBits, 2);
    // The bits are checked before each countdown, so the pulse is visible for the full
    // kTallyPulseTicks calls.
    for (int tick = 1; tick <= kTallyPulseTicks; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_EQ(unit().tallyBits, 3);
        EXPECT_EQ(CountDownTallyPulse(config, 0), tick == kTallyPulseTicks ? 1 : 0);
    }
    EXPECT_EQ(unit().tallyBits, 2);
    EXPECT_EQ(CountDownTallyPulse(config, 0), 0);  // nothing running
    EXPECT_EQ(unit().tallyBits, 2);
}

// SP(1) to SP(8) are the plain digits, SP(16) to SP(18) the twelve-hour hours and their letter,
// and SP(9) to SP(15) the digits with leading spaces. The last digit of a leading-space format
// comes from the plain set, SP(6) or SP(8), so a zero value still shows one 0.
TEST(TimerFormats, InsertedTexts) {
    // The array is sized by kTimerFormats, so a new format needs its text added here; an entry
    // left out would be a null pointer.
    const char* expected[kTimerFormats] = {
        "AT(T1)SP(1)SP(2):SP(3)SP(4)",
        "AT(T1)SP(1)SP(2):SP(3)SP(4):SP(5)SP(6)",
        "AT(T1)SP(1)SP(2):SP(3)SP(4):SP(5)SP(6).SP(7)SP(8)",
        "AT(T1)SP(16)SP(17):SP(3)SP(4) SP(18)M",
        "AT(T1)SP(16)SP(17):SP(3)SP(4):SP(5)SP(6) SP(18)M",
        "AT(T1)SP(1)SP(2)SP(3)SP(4)SP(5)SP(6)",
        "AT(T1)SP(1)SP(2)SP(3)SP(4)SP(5)SP(6)SP(7)SP(8)",
        "AT(T1)SP(9)SP(10)SP(11)SP(12)SP(13)SP(6)",
        "AT(T1)SP(9)SP(10)SP(11)SP(12)SP(13)SP(14)SP(15)SP(8)",
    };
    for (int f = 0; f < kTimerFormats; ++f) EXPECT_EQ(TimerFormatText(f, "T1"), expected[f]) << f;
    EXPECT_EQ(TimerFormatName(0), "HH:MM");
    EXPECT_EQ(TimerFormatName(8), "8-digit, leading spaces");
    // Index 9 is one past the last format. Indexes outside the range give empty texts.
    EXPECT_EQ(TimerFormatText(9, "T1"), "");
    EXPECT_EQ(TimerFormatName(-1), "");
}

}  // namespace
}  // namespace lumicast::language
