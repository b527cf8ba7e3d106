/*
 * The slot functions run here against one display unit in a fresh configuration. AdvanceTimerSlot
 * moves a slot's value, with mode, direction and overflow deciding where it carries, stops or
 * wraps; ResetTimerSlot puts it back to its start and SetUpTimerSlot fills it from a
 * timer/counter. Tallies work both ways: they can clock, gate or reset a slot, and a slot reaching
 * its end can switch a tally on steadily or as a pulse that CountDownTallyPulse runs out. The
 * unit's tallyBits hold what is on now, steadyTallyBits what remains after a pulse, and
 * PendingMask what is marked for sending.
 */
#include "lumicast/language/timer_slots.h"

#include <gtest/gtest.h>

#include "lumicast/language/timer_tick.h"
#include "lumicast/model/create.h"

namespace lumicast::language {
namespace {

struct Value {
    int h, m, s, f;
};

class TimerSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemConfig(config);
        CreateLayout(config);
        // GoogleTest skips the test body after a fatal failure in SetUp, so the tests may use
        // units[0] without checking that it exists.
        ASSERT_EQ(CreateDisplayUnit(config, 160, 1, 0), 0);
        // Several tests compare the whole mask, so it has to start empty.
        unit().PendingMask = 0;
    }
    DisplayUnit& unit() { return config.units[0]; }
    // The index is not checked: k must name an existing slot, and a negative k turns into a huge
    // index in the cast.
    TimerSlot& slot(int k) { return unit().timerSlots[static_cast<std::size_t>(k)]; }
    // Sets the run settings and the value but leaves tallyControl and tallyLevel as they were. A
    // test that calls this in a loop must assign those two itself, or the previous case's controls
    // stay in force.
    void SetSlot(int k, std::uint8_t mode, std::uint8_t direction, std::uint8_t overflow, Value v,
                 std::uint8_t fps = 25) {
        TimerSlot& s = slot(k);
        s.mode = mode;
        s.direction = direction;
        s.overflow = overflow;
        s.framesPerSecond = fps;
        s.hours = static_cast<std::uint8_t>(v.h);
        s.minutes = static_cast<std::uint8_t>(v.m);
        s.seconds = static_cast<std::uint8_t>(v.s);
        s.fraction = static_cast<std::uint8_t>(v.f);
    }
    // Non-fatal checks, so a wrong value shows all its differing fields at once. The failure
    // points at these lines, which is why the loops add a SCOPED_TRACE naming the case.
    void ExpectValue(int k, Value v) {
        EXPECT_EQ(slot(k).hours, v.h);
        EXPECT_EQ(slot(k).minutes, v.m);
        EXPECT_EQ(slot(k).seconds, v.s);
        EXPECT_EQ(slot(k).fraction, v.f);
    }
    SystemConfig config;
};

constexpr std::uint8_t kCnt = timer_slot_mode::kCounter, k100 = timer_slot_mode::k100Hour,
                       k24 = timer_slot_mode::k24Hour, kLocal = timer_slot_mode::kLocalTime;

// One row of the advance table. The steps are handed over in a single call, and result is not "did
// the value move at all": the counter that starts at fraction 3 moves on three of its ten steps,
// then stands at zero, and the call gives 0.
struct SlotCase {
    const char* what;
    std::uint8_t mode, direction, overflow;
    Value start;
    int steps;
    Value end;
    int result;
};

// The fraction runs from 0 to 19 here, twenty steps to the second, although SetSlot gives 25
// frames per second; the frame rate does not set the carry for a slot that no tally clocks. An
// out-of-range field carries as soon as it is stepped and restarts at zero: 90 seconds at fraction
// 19 becomes one minute and 0 seconds, not 31.
TEST_F(TimerSlotTest, AdvanceInEveryModeAndDirection) {
    const SlotCase cases[] = {
        {"24h up wraps even without overflow", k24, 0, 0, {23, 59, 59, 19}, 1, {0, 0, 0, 0}, 1},
        {"local time up wraps at 24", kLocal, 0, 0, {23, 59, 59, 19}, 1, {0, 0, 0, 0}, 1},
        {"local time counts up whatever its direction", kLocal, 1, 1, {1, 0, 0, 0}, 1, {1, 0, 0, 1}, 1},
        {"100h up stops", k100, 0, 0, {99, 59, 59, 19}, 1, {99, 59, 59, 19}, 0},
        {"100h up wraps", k100, 0, 1, {99, 59, 59, 19}, 1, {0, 0, 0, 0}, 1},
        {"counter up stops", kCnt, 0, 0, {99, 99, 99, 19}, 1, {99, 99, 99, 19}, 0},
        {"counter up carries at 100", kCnt, 0, 0, {0, 0, 99, 19}, 1, {0, 1, 0, 0}, 1},
        {"24h down stops at zero", k24, 1, 0, {0, 0, 0, 0}, 1, {0, 0, 0, 0}, 0},
        {"24h down wraps", k24, 1, 1, {0, 0, 0, 0}, 1, {23, 59, 59, 19}, 1},
        {"100h down wraps", k100, 1, 1, {0, 0, 0, 0}, 1, {99, 59, 59, 19}, 1},
        {"counter down wraps", kCnt, 1, 1, {0, 0, 0, 0}, 1, {99, 99, 99, 19}, 1},
        {"counter down reaches zero then stops", kCnt, 1, 0, {0, 0, 0, 3}, 10, {0, 0, 0, 0}, 0},
        {"unused slot ignores the tick", 0, 0, 1, {1, 2, 3, 4}, 5, {1, 2, 3, 4}, 0},
        {"out-of-range seconds carry", k24, 0, 1, {0, 0, 90, 19}, 1, {0, 1, 0, 0}, 1},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetSlot(0, c.mode, c.direction, c.overflow, c.start);
        EXPECT_EQ(AdvanceTimerSlot(config, 0, 0, c.steps), c.result);
        ExpectValue(0, c.end);
    }
}

// Which value counts as the end depends on the mode as well as the direction. A counter or
// 100-hour slot counting down ends at zero and resets to its maximum, but a 24-hour slot ends at
// 23:59:59.19 and resets to zero in both directions. Local time does the same even with direction
// 1.
TEST_F(TimerSlotTest, AtEndAndReset) {
    struct Case {
        const char* what;
        std::uint8_t mode, direction;
        Value value;
        int atEnd;
        Value afterReset;
    };
    const Case cases[] = {
        {"counter down ends at zero", kCnt, 1, {0, 0, 0, 0}, 1, {99, 99, 99, 19}},
        {"100h down ends at zero", k100, 1, {0, 0, 0, 0}, 1, {99, 59, 59, 19}},
        {"24h down ends at its maximum", k24, 1, {0, 0, 0, 1}, 0, {0, 0, 0, 0}},
        {"24h down at its maximum", k24, 1, {23, 59, 59, 19}, 1, {0, 0, 0, 0}},
        {"24h up at its maximum", k24, 0, {23, 59, 59, 19}, 1, {0, 0, 0, 0}},
        {"counter up at its maximum", kCnt, 0, {99, 99, 99, 19}, 1, {0, 0, 0, 0}},
        {"100h up short of its maximum", k100, 0, {99, 59, 59, 18}, 0, {0, 0, 0, 0}},
        {"local time at midnight's eve", kLocal, 1, {23, 59, 59, 19}, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSlot(0, c.mode, c.direction, 1, c.value);
        EXPECT_EQ(TimerSlotAtEnd(slot(0)), c.atEnd);
        EXPECT_EQ(ResetTimerSlot(config, 0, 0), 1);
        ExpectValue(0, c.afterReset);
        // The return value reports a change, so a second reset in a row gives 0.
        EXPECT_EQ(ResetTimerSlot(config, 0, 0), 0);  // already at its start
    }
    // A slot of mode 0 is unused: it has no end, and a reset leaves even its stale value alone.
    SetSlot(1, 0, 0, 0, {5, 5, 5, 5});
    EXPECT_EQ(TimerSlotAtEnd(slot(1)), 0);
    EXPECT_EQ(ResetTimerSlot(config, 0, 1), 0);
    ExpectValue(1, {5, 5, 5, 5});
}

// With kCount on an input the fraction counts whole frames up to framesPerSecond - 1 instead of
// twentieths. At 25 frames, 20 plus 4 steps gives 24, and the next step carries into the seconds.
// Counted in twentieths, the slot would have carried at the first step.
TEST_F(TimerSlotTest, TallyClockedSlotCountsFrames) {
    SetSlot(0, k24, 0, 1, {0, 0, 0, 20}, 25);
    slot(0).tallyControl[0] = tally_control::kCount;
    EXPECT_EQ(AdvanceTimerSlot(config, 0, 0, 4), 1);
    ExpectValue(0, {0, 0, 0, 24});
    EXPECT_EQ(TimerSlotAtEnd(slot(0)), 0);
    EXPECT_EQ(AdvanceTimerSlot(config, 0, 0, 1), 1);
    ExpectValue(0, {0, 0, 1, 0});
}

// The two gate controls have opposite senses at level 0: kGate runs the slot while its tally is
// on, kGateReset while it is off. A level other than 0 turns the sense round, and the row with
// level 2 shows that it need not be 1.
TEST_F(TimerSlotTest, GatesHoldTheSlot) {
    struct Case {
        std::uint8_t control, level, tallyBits;
        bool runs;
    };
    const Case cases[] = {
        {tally_control::kGate, 0, 0, false},      {tally_control::kGate, 0, 1, true},
        {tally_control::kGate, 1, 0, true},       {tally_control::kGate, 1, 1, false},
        {tally_control::kGateReset, 0, 1, false}, {tally_control::kGateReset, 0, 0, true},
        {tally_control::kGateReset, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "control " << int(c.control) << " level " << int(c.level) << " bits "
                                        << int(c.tallyBits));
        // The start value is written anew because a case that ran has moved it by one fraction.
        SetSlot(0, k24, 0, 1, {1, 0, 0, 0});
        slot(0).tallyControl = {c.control, 0};
        slot(0).tallyLevel = {c.level, 0};
        unit().tallyBits = c.tallyBits;
        EXPECT_EQ(AdvanceTimerSlot(config, 0, 0, 1), c.runs ? 1 : 0);
        ExpectValue(0, c.runs ? Value{1, 0, 0, 1} : Value{1, 0, 0, 0});
    }
    // The second input gates just the same.
    SetSlot(0, k24, 0, 1, {1, 0, 0, 0});
    // Input 1 looks at bit 1 of tallyBits, so the value 1 (tally 1 on) still holds the slot and
    // the value 2 releases it. Its level is 0, left there by the last case of the loop.
    slot(0).tallyControl = {0, tally_control::kGate};
    unit().tallyBits = 1;
    EXPECT_EQ(AdvanceTimerSlot(config, 0, 0, 1), 0);
    unit().tallyBits = 2;
    EXPECT_EQ(AdvanceTimerSlot(config, 0, 0, 1), 1);
}

TEST_F(TimerSlotTest, SetAtEndDrivesTheTally) {
    // Counting down to zero sets tally 1 (level 0: on at the end); a reset clears it.
    SetSlot(0, kCnt, 1, 0, {0, 0, 0, 2});
    slot(0).tallyControl = {tally_control::kSetAtEnd, 0};
    EXPECT_EQ(AdvanceTimerSlot(config, 0, 0, 1), 1);
    EXPECT_EQ(unit().tallyBits, 0);
    EXPECT_EQ(AdvanceTimerSlot(config, 0, 0, 1), 1);
    EXPECT_EQ(unit().tallyBits, 1);
    // The steady bits follow and no pulse length is set: this control holds the tally on until the
    // slot leaves its end.
    EXPECT_EQ(unit().steadyTallyBits, 1);
    EXPECT_EQ(unit().tallyPulseLength, 0);
    EXPECT_NE(unit().PendingMask & pending::kTallyOutputs, 0u);
    EXPECT_EQ(ResetTimerSlot(config, 0, 0), 1);
    EXPECT_EQ(unit().tallyBits, 0);

    // Level 1 on tally 2: off at the end, on otherwise.
    SetSlot(1, k24, 0, 1, {23, 59, 59, 18});
    slot(1).tallyControl = {0, tally_control::kSetAtEnd};
    slot(1).tallyLevel = {0, 1};
    AdvanceTimerSlot(config, 0, 1, 1);
    EXPECT_EQ(unit().tallyBits & 2, 0);
    AdvanceTimerSlot(config, 0, 1, 1);  // wraps to 0: no longer at the end
    EXPECT_EQ(unit().tallyBits & 2, 2);
}

// The pulse is tied to the step that arrives at the end, not to standing there. Fraction 1
// counting down reaches zero in one step, which puts tally 1 on in tallyBits but leaves
// steadyTallyBits at 0, the state to fall back to.
TEST_F(TimerSlotTest, PulseAtEndRunsFiveTicksOnce) {
    SetSlot(0, k100, 1, 0, {0, 0, 0, 1});
    slot(0).tallyControl = {tally_control::kPulseAtEnd, 0};
    unit().steadyTallyBits = unit().tallyBits = 0;
    EXPECT_EQ(AdvanceTimerSlot(config, 0, 0, 1), 1);
    EXPECT_EQ(unit().tallyBits, 1);
    EXPECT_EQ(unit().steadyTallyBits, 0);
    EXPECT_EQ(unit().tallyPulseLength, kTallyPulseTicks);
    for (int tick = 1; tick <= kTallyPulseTicks; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_EQ(AdvanceTimerSlot(config, 0, 0, 1), 0);  // stopped at zero
        // The countdown gives 1 just on the tick that ends the pulse and restores the tallies; the
        // ticks before it give 0.
        EXPECT_EQ(CountDownTallyPulse(config, 0), tick == kTallyPulseTicks ? 1 : 0);
    }
    EXPECT_EQ(unit().tallyBits, 0);
    // A slot that stays stopped at its end does not pulse again.
    for (int tick = 0; tick < 20; ++tick) {
        AdvanceTimerSlot(config, 0, 0, 1);
        CountDownTallyPulse(config, 0);
    }
    EXPECT_EQ(unit().tallyBits, 0);
    EXPECT_EQ(unit().tallyPulseLength, 0);
}

// TallyChange takes the unit's new tally bits and compares them with the old ones, so what matters
// is the edge of each tally, not its state. It gives 1 when the edge counted or reset a slot here.
// Level 0 makes going on the active edge, level 1 going off.
TEST_F(TimerSlotTest, TallyEdgesCountAndReset) {
    SetSlot(0, k24, 0, 1, {0, 0, 0, 0});
    slot(0).tallyControl = {0, tally_control::kCount};  // counts on tally 2
    SetSlot(1, kCnt, 0, 1, {1, 2, 3, 4});
    slot(1).tallyControl = {tally_control::kReset, 0};  // resets on tally 1
    slot(1).tallyLevel = {1, 0};                        // ... going off

    EXPECT_EQ(TallyChange(config, 0, 2, 0), 1);  // tally 2 on: active edge
    ExpectValue(0, {0, 0, 0, 1});
    EXPECT_EQ(unit().steadyTallyBits, 2);
    EXPECT_NE(unit().PendingMask & pending::kTallyOutputs, 0u);
    EXPECT_EQ(TallyChange(config, 0, 0, 0), 0);  // off: inactive edge
    ExpectValue(0, {0, 0, 0, 1});
    EXPECT_EQ(TallyChange(config, 0, 0, 0), 0);  // no edge at all
    ExpectValue(1, {1, 2, 3, 4});
    // Tally 1 goes on, which is the inactive edge for a level 1 input, so the reset has to wait
    // for the next call.
    TallyChange(config, 0, 1, 0);
    ExpectValue(1, {1, 2, 3, 4});
    EXPECT_EQ(TallyChange(config, 0, 0, 0), 1);  // tally 1 off is active for level 1
    ExpectValue(1, {0, 0, 0, 0});
    // The unit's characters follow the slots.
    EXPECT_EQ(unit().variableCharacters[7], '1');
}

// A change given with a pulse length alters tallyBits only and keeps the steady bits for the
// return.
TEST_F(TimerSlotTest, PulseKeepsSteadyBitsAndLocalTimeAsksForTheClock) {
    SetSlot(2, kLocal, 0, 1, {1, 0, 0, 0});
    unit().tallyBits = unit().steadyTallyBits = 1;
    TallyChange(config, 0, 3, kTallyPulseTicks);
    EXPECT_EQ(unit().steadyTallyBits, 1);
    EXPECT_EQ(unit().tallyPulseLength, kTallyPulseTicks);
    EXPECT_EQ(config.runtime.clockRereadRequest, 0);  // tally 2 on is its active edge
    // The bits go from 3 to 1, so tally 2 goes off, and this is the edge that raises the re-read
    // request. Passing 0 ticks also ends the running pulse.
    TallyChange(config, 0, 1, 0);
    EXPECT_EQ(config.runtime.clockRereadRequest, 1);
    EXPECT_EQ(unit().tallyPulseLength, 0);
}

// Separates two results of a set-up. The return value says that the slot changed, so its
// characters need rebuilding; the PendingMask bit, kTimerSlot shifted by the slot index, says that
// the slot must be sent. A change of run settings gives both, a new value alone gives just the
// return value, and force gives the mark even when nothing changed.
TEST_F(TimerSlotTest, SetUpCopiesAndMarks) {
    const int t = CreateTimerCounter(config);
    ASSERT_EQ(t, 0);
    TimerCounter& timer = config.timers[0];
    timer.Reference = 0;
    timer.Mode = 1;
    timer.direction = 1;
    timer.Overflow = 0;
    timer.TotalFractions = 25;
    timer.hours = 10;
    timer.minutes = 20;
    timer.seconds = 30;
    timer.fraction = 5;

    EXPECT_EQ(SetUpTimerSlot(config, 0, 2, 0, false), 1);
    ExpectValue(2, {10, 20, 30, 5});
    EXPECT_EQ(slot(2).mode, k100);
    EXPECT_EQ(slot(2).direction, 1);
    EXPECT_EQ(slot(2).overflow, 0);
    EXPECT_EQ(slot(2).framesPerSecond, 25);
    EXPECT_EQ(unit().PendingMask, pending::kTimerSlot << 2);  // its run changed

    unit().PendingMask = 0;
    timer.fraction = 6;
    EXPECT_EQ(SetUpTimerSlot(config, 0, 2, 0, false), 1);
    EXPECT_EQ(unit().PendingMask, 0u);  // only the value moved
    EXPECT_EQ(SetUpTimerSlot(config, 0, 2, 0, false), 0);
    EXPECT_EQ(SetUpTimerSlot(config, 0, 2, 0, true), 0);
    EXPECT_EQ(unit().PendingMask, pending::kTimerSlot << 2);  // forced

    // Tally controls are the unit's own; a set-up keeps them.
    slot(2).tallyControl = {3, 4};
    // A frame rate of zero becomes 1 in the slot, which keeps it usable as a divisor.
    timer.TotalFractions = 0;
    SetUpTimerSlot(config, 0, 2, 0, false);
    EXPECT_EQ(slot(2).framesPerSecond, 1);
    EXPECT_EQ(slot(2).tallyControl[0], 3);
}

// Local time is worked out from the configuration's clock at set-up. 23:30 with an adjustment of 2
// hours wraps to 01:30. Half a second is first cut to 12 whole frames of 25, and 12 * 20 / 25
// gives 9 twentieths, one less than a direct conversion would.
TEST_F(TimerSlotTest, SetUpBringsLocalTimeUpToDate) {
    ASSERT_EQ(CreateTimerCounter(config), 0);
    TimerCounter& timer = config.timers[0];
    timer.Reference = 1;
    timer.TotalFractions = 25;
    timer.adjustHours = 2;
    config.clock.hour = 23;
    config.clock.minute = 30;
    config.clock.second = 0;
    config.clock.milliseconds = 500;

    SetUpTimerSlot(config, -1, -1, 0, false);  // no slot: the timer/counter only
    EXPECT_EQ(timer.hours, 1);
    EXPECT_EQ(timer.fraction, 9);  // 12 frames of 25
    for (const TimerSlot& s : unit().timerSlots) EXPECT_EQ(s.mode, 0);

    // The slot was unused until now, so its mode and value both count as changed.
    EXPECT_EQ(SetUpTimerSlot(config, 0, 0, 0, false), 1);
    EXPECT_EQ(slot(0).mode, kLocal);
    ExpectValue(0, {1, 30, 0, 9});
}

// A unit, slot or timer/counter index outside its range gives 0 and leaves no mark, even with
// force set. Slots run from 0 to 3, and no timer/counter has been created in this test.
TEST_F(TimerSlotTest, BadIndexesDoNothing) {
    EXPECT_EQ(SetUpTimerSlot(config, 0, 0, 5, true), 0);
    EXPECT_EQ(AdvanceTimerSlot(config, 3, 0, 1), 0);
    EXPECT_EQ(AdvanceTimerSlot(config, 0, 4, 1), 0);
    EXPECT_EQ(ResetTimerSlot(config, 0, -1), 0);
    EXPECT_EQ(TallyChange(config, 1, 3, 0), 0);
    EXPECT_EQ(CountDownTallyPulse(config, -1), 0);
    EXPECT_EQ(unit().PendingMask, 0u);
}

}  // namespace
}  // namespace lumicast::language
