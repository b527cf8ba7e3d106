/*
 * Drives Tick with made-up times and checks what it changes in the configuration and asks of its
 * host. Tick turns the time since its last whole period into 50 ms periods and moves the clock,
 * timers, refresh countdowns, line rotation, tally pulses and blinking by them; it also sets marks
 * in PendingMask for later sending and hands changed window images to the host. The first call on
 * a TickState only sets the time base, so tests call Start before counting ticks. Marks and
 * recorded paintings accumulate, so tests clear them before the step they examine.
 */
#include "lumicast/display/tick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lumicast/language/timer_counter_advance.h"
#include "lumicast/language/timer_slots.h"
#include "lumicast/language/variables.h"
#include "lumicast/model/create.h"
#include "lumicast/model/removal.h"

namespace lumicast {
namespace {

// Remembers what the tick asked of the user interface.
class RecordingHost : public WindowlessTickHost {
public:
    // The tick and the fixture's SetMessage compile through this one context, so a test can set
    // its edit state or callback and read back its evaluation counters.
    explicit RecordingHost(SystemConfig& config) : compiler_(config) {}
    language::CompileContext& compiler() override { return compiler_; }
    bool modalDialogOpen() const override { return modal; }
    bool linkOnline() const override { return online; }
    bool readLocalTime(LocalTime& now) override {
        now = localTime;
        ++clockReads;
        return true;
    }
    void windowImageChanged(int window, const UnitImage& image, const ColumnSet& changed) override {
        // Keeps copies of the image and the columns, because tests look at them after the tick
        // that passed the references has returned.
        painted.push_back({window, image, changed});
    }
    void blinkCaret(int window, int phase) override { caret.push_back({window, phase}); }
    void blinkActivityLamp(int window, int phase) override { lamp.push_back({window, phase}); }
    void setLinkPeriodic() override { ++periodic; }
    void runLinkService() override { ++linkRuns; }

    struct Paint {
        int window;
        UnitImage image;
        ColumnSet changed;
    };
    // Tests change these between ticks to play an open dialog or a live link; the counters and
    // lists below only grow until a test clears them.
    bool modal = false;
    bool online = false;
    LocalTime localTime;
    int clockReads = 0;
    std::vector<Paint> painted;
    std::vector<std::pair<int, int>> caret, lamp;
    int periodic = 0;
    int linkRuns = 0;

private:
    language::CompileContext compiler_;
};

class TickTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemConfig(config);
        CreateLayout(config);
        ASSERT_EQ(CreateDisplayUnit(config, 160, 2, 0), 0);
        ASSERT_EQ(CreateUnitWindow(config, 0, 0), 0);
        // Marks left by creating the layout are dropped, so that a mark seen later comes from the
        // test itself.
        config.units[0].PendingMask = 0;
        config.runtime.systemMarks = 0;
    }
    DisplayUnit& unit(int u = 0) { return config.units[static_cast<std::size_t>(u)]; }
    DisplaySection& section(int s, int u = 0) { return unit(u).sections[static_cast<std::size_t>(s)]; }
    // Stores the text and compiles it at once, for unit 0 only. Compiling also loads the section's
    // refresh countdown from *T, as the countdown tests rely on.
    void SetMessage(int s, const char* text) {
        SetSectionControl(section(s), text);
        language::CompileSection(host.compiler(), 0, s, language::compile_direction::kFollowEditor, false);
    }
    // Ticks every 50 ms after `now`, `count` times.
    void Ticks(int count) {
        // The time moves before the call, so each tick covers exactly one period. Tests that call
        // Tick directly with now + x leave now where it was.
        for (int i = 0; i < count; ++i) Tick(state, config, now += 50, host);
    }
    void Start() { Tick(state, config, now, host); }

    // Must stay ahead of host, whose compile context is built on it; members are initialised in
    // the order of declaration.
    SystemConfig config;
    RecordingHost host{config};
    TickState state;
    std::int64_t now = 100000;
};

TEST_F(TickTest, PeriodsAreCountedFromTheLastWholePeriod) {
    EXPECT_EQ(Tick(state, config, 1000, host), 0);  // the first tick only starts the count
    EXPECT_EQ(Tick(state, config, 1030, host), 0);  // 30 ms later: nothing
    const std::uint16_t ms = config.clock.milliseconds;
    // 175 ms have passed since the base at 1000, as the call at 1030 did not move it. That is
    // three periods, the base moves to 1150, and the 25 ms left over count towards the next one:
    // 1199 is 49 ms later and gives none, 1200 gives one.
    EXPECT_EQ(Tick(state, config, 1175, host), 3);  // three periods, T 25 ms behind
    EXPECT_EQ(state.lastMs, 1150);
    EXPECT_EQ(config.clock.milliseconds, (ms + 150) % 1000);
    EXPECT_FALSE(state.lastLate);
    EXPECT_EQ(Tick(state, config, 1199, host), 0);
    EXPECT_EQ(Tick(state, config, 1200, host), 1);
    // A time base that goes back starts the count again.
    EXPECT_EQ(Tick(state, config, 500, host), 0);
    EXPECT_EQ(state.lastMs, 500);
    EXPECT_EQ(Tick(state, config, 550, host), 1);
}

TEST_F(TickTest, ATimeBaseStartingAtZeroTicks) {
    // Zero is a valid first time and must not be taken for a count that has not started, or the
    // tick at 50 would return 0.
    EXPECT_EQ(Tick(state, config, 0, host), 0);
    EXPECT_EQ(Tick(state, config, 50, host), 1);
    EXPECT_EQ(Tick(state, config, 100, host), 1);
}

TEST_F(TickTest, FarBehindCatchesUpInCappedStepsWithoutPainting) {
    Start();
    host.painted.clear();
    // Ten periods more than one call may handle. The first call stops at the cap and reports
    // itself late because periods remain; the second, at the same time, handles the last ten and
    // paints again. Being late thus means periods left undone, not a long gap.
    EXPECT_EQ(Tick(state, config, now + 50LL * (kMaxTickPeriods + 10), host), kMaxTickPeriods);
    EXPECT_TRUE(state.lastLate);
    EXPECT_TRUE(host.painted.empty());  // late: no repaint
    EXPECT_EQ(Tick(state, config, now + 50LL * (kMaxTickPeriods + 10), host), 10);
    EXPECT_FALSE(state.lastLate);
    EXPECT_FALSE(host.painted.empty());
}

TEST_F(TickTest, TimersAdvanceByThePeriodsPassed) {
    ASSERT_EQ(CreateTimerCounter(config), 0);
    // The reference stays valid because no further timer is created in this test, which could move
    // the elements.
    TimerCounter& t = config.timers[0];
    t.Reference = language::timer_reference::kInternal;
    t.Mode = 2;
    t.hours = t.minutes = t.seconds = t.fraction = 0;
    Start();
    Tick(state, config, now + 175, host);
    EXPECT_EQ(t.fraction, 3);
    // 1175 ms hold 23 whole periods. Twenty make a second, so the timer shows 1 second and a
    // fraction of 3, the fraction counting periods.
    Tick(state, config, now + 1175, host);
    EXPECT_EQ(t.seconds, 1);
    EXPECT_EQ(t.fraction, 3);
}

TEST_F(TickTest, HeldClockStandsStillButTimersRun) {
    config.clock.options = 0x03;
    config.clock.timeCodeState = 2;
    config.clock.second = 10;
    Start();
    Ticks(40);
    EXPECT_EQ(config.clock.second, 10);
    config.clock.timeCodeState = 0;
    Ticks(20);
    // The two seconds spent on hold are not made up: 20 ticks after the release the clock reads
    // 11, not 13.
    EXPECT_EQ(config.clock.second, 11);
}

TEST_F(TickTest, RefreshCountdownRebuildsTheSectionOncePerSecond) {
    SetMessage(0, "SV(*T,1000)TIME()");
    ASSERT_EQ(section(0).refreshCountdown, 1000);
    Start();
    std::vector<int> rebuilt;
    for (int t = 1; t <= 60; ++t) {
        // Cleared before every tick, so that the list records the exact ticks on which the section
        // was rebuilt.
        unit().PendingMask = 0;
        Ticks(1);
        if (unit().PendingMask & pending::kContents) rebuilt.push_back(t);
    }
    // The countdown is in milliseconds and loses 50 a tick, so 1000 lasts 20 ticks. It is loaded
    // again on the tick it runs out, which keeps the spacing at 20 without drift.
    EXPECT_EQ(rebuilt, (std::vector<int>{20, 40, 60}));
    EXPECT_EQ(section(0).refreshCountdown, 1000);
}

// A refreshed section whose inputs stayed as they were is not evaluated
// again, yet is marked for download; a changed input shows on the next tick.
TEST_F(TickTest, ARefreshShowsChangedInputsAndMarksEveryTime) {
    // A countdown of 50 expires on every tick, so each round below is one refresh. Rounds 1 and 3
    // change *M first, rounds 0 and 2 leave it alone.
    SetMessage(0, "SV(*T,50)AC(170)IF(EQ(V(*M),1),ON,OFF)");
    Start();
    Ticks(1);
    ASSERT_EQ(host.painted.size(), 1u);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        host.painted.clear();
        unit().PendingMask = 0;
        if (round % 2 == 1) {
            // A context of its own, so setting the variable leaves the counters of the host's
            // context, read below, untouched.
            language::EvalContext eval(config);
            eval.unit = 0;
            language::SetVariable(eval, "*M", round == 1 ? "1" : "0");
        }
        Ticks(1);
        EXPECT_EQ(unit().PendingMask & pending::kContents, pending::kContents);
        EXPECT_EQ(host.compiler().eval.levelsRun > 0, round % 2 == 1);  // evaluated only after a change
        EXPECT_EQ(host.painted.size(), round % 2 == 1 ? 1u : 0u);
        EXPECT_EQ(host.painted.empty() ? RenderUnit(config, 0) : host.painted.back().image, RenderUnit(config, 0));
        // The colour takes two cells, so OFF gives 5 and ON gives 4. Over the four rounds the
        // counts are 5, 4, 4, 5.
        EXPECT_EQ(section(0).lines[0].count, round == 1 || round == 2 ? 4 : 5);  // colour, ON / OFF
    }
}

TEST_F(TickTest, RefreshCountdownCountsTheTimeThatReallyPassed) {
    SetMessage(0, "SV(*T,1000)X");
    Start();
    unit().PendingMask = 0;
    // One late tick covering 10 periods spends 500 ms of the countdown.
    Tick(state, config, now + 510, host);
    EXPECT_EQ(section(0).refreshCountdown, 500);
    // The first late tick left the base at now + 500, so this one finds 510 ms, or ten periods,
    // which use up the remaining 500; the section is rebuilt and the countdown starts again at
    // 1000.
    Tick(state, config, now + 1010, host);
    EXPECT_TRUE(unit().PendingMask & pending::kContents);
    EXPECT_EQ(section(0).refreshCountdown, 1000);
}

TEST_F(TickTest, ExpiringCountdownWaitsForTheInterfaceWhileOnline) {
    SetMessage(0, "SV(*T,100)X");
    config.runtime.ConsolePort = 1;
    host.online = true;
    Start();
    unit().PendingMask = 0;
    // The countdown of 100 runs out on the second tick. The other two show that it then rests at 0
    // with no mark being set.
    Ticks(4);
    EXPECT_EQ(unit().PendingMask & pending::kContents, 0u);
    EXPECT_EQ(section(0).refreshCountdown, 0);
    host.online = false;  // offline link: the console rebuilds it itself
    // Compiling again loads the countdown, which had stopped at 0, so two ticks are enough for it
    // to run out.
    SetMessage(0, "SV(*T,100)X");
    Ticks(2);
    EXPECT_TRUE(unit().PendingMask & pending::kContents);
}

TEST_F(TickTest, TheSectionEditedInPlaceIsLeftAlone) {
    SetMessage(0, "SV(*T,100)LIN(1)DUR(100)ALIN(2)DUR(100)B");
    host.compiler().edit.unit = 0;
    host.compiler().edit.section = 0;
    // Points into the section's own string, so Control must not be changed while this edit state
    // is in use.
    host.compiler().edit.text = section(0).Control.c_str();
    const int line = section(0).lineIndex;
    Start();
    // Thirty ticks are longer than the 20 of either line and the 2 of the countdown, so both would
    // have moved if the section were not being edited.
    Ticks(30);
    EXPECT_EQ(section(0).lineIndex, line);
    EXPECT_EQ(section(0).refreshCountdown, 100);
}

TEST_F(TickTest, MessageLinesRotateOnScreen) {
    SetMessage(0, "LIN(1)DUR(200)ONELIN(2)DUR(100)TWO");  // 40 and 20 ticks
    Start();
    Ticks(1);
    const int first = section(0).lineIndex;
    host.painted.clear();
    int changes = 0;
    int line = first;
    for (int t = 0; t < 120; ++t) {
        Ticks(1);
        if (section(0).lineIndex != line) {
            ++changes;
            line = section(0).lineIndex;
        }
    }
    // Counting from Start, the line changes on ticks 40, 60, 100 and 120. The loop covers ticks 2
    // to 121 and so sees all four.
    EXPECT_EQ(changes, 4);  // 120 ticks = two cycles of 40 + 20
    ASSERT_FALSE(host.painted.empty());
    for (const auto& p : host.painted) {
        EXPECT_EQ(p.window, 0);
        EXPECT_FALSE(p.changed.none());
        // Section 1 covers columns 0..79 of the 160-dot unit: only those change.
        for (int c = 80; c < 160; ++c) EXPECT_FALSE(p.changed.test(static_cast<std::size_t>(c))) << c;
    }
}

// A section compiled afresh (as after opening a file) shows its first line
// for the line's whole duration before rotating.
TEST_F(TickTest, AFreshSectionShowsItsFirstLineForItsWholeDuration) {
    SetMessage(0, "LIN(1)DUR(200)ONELIN(4)DUR(100)THREE");  // durations 40, 0 and 20 ticks
    Start();
    ASSERT_EQ(section(0).lineIndex, 0);
    std::vector<std::pair<int, int>> changes;  // tick, line now shown
    for (int t = 1; t <= 120; ++t) {
        const int before = section(0).lineIndex;
        Ticks(1);
        if (section(0).lineIndex != before) changes.emplace_back(t, section(0).lineIndex);
    }
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{40, 2}, {60, 0}, {100, 2}, {120, 0}}));
}

// A section rebuilt on every tick sets its own timer slot up each time (AT
// does), but a slot already cleared is not sent again and again.
TEST_F(TickTest, ASectionRebuiltEveryTickLeavesClearedSlotsUnmarked) {
    for (const char* name : {"T1", "T2"}) {
        const int t = CreateTimerCounter(config);
        config.timers[static_cast<std::size_t>(t)].Name = name;
    }
    // The first message fills two timer slots and the second uses one, so compiling the second
    // clears slot 1. That leaves the cleared slot the loop below must not see marked.
    SetMessage(0, "AT(T1)AT(T2)");
    SetMessage(0, "SV(*T,50)AT(T1)SP(5)SP(6)");
    ASSERT_EQ(unit().timerSlots[1].mode, 0);
    Start();
    unit().PendingMask = 0;
    std::uint32_t marked = 0;
    for (int t = 0; t < 20; ++t) {
        Ticks(1);
        // Collects the marks of all 20 ticks, so that even a single mark for a cleared slot would
        // be noticed.
        marked |= unit().PendingMask;
    }
    EXPECT_NE(marked & pending::kContents, 0u);  // it was rebuilt
    EXPECT_EQ(marked & pending::kAllTimerSlots, pending::kTimerSlot);
}

TEST_F(TickTest, OnlyChangedColumnsAreReported) {
    SetMessage(0, "AC(170)AB");
    SetMessage(1, "AC(85)XY");
    Start();
    Ticks(1);
    ASSERT_EQ(host.painted.size(), 1u);  // a new window is drawn whole
    EXPECT_TRUE(host.painted[0].changed.all());
    host.painted.clear();
    Ticks(10);  // nothing changes: nothing is painted
    EXPECT_TRUE(host.painted.empty());

    // Taken before the text changes, as the reference for the column comparison below.
    const UnitImage before = RenderUnit(config, 0);
    SetMessage(0, "AC(170)AC");  // only the second character's columns 6..11 may change
    // The text is compiled outside a tick and this test sets no unitChanged callback, so the
    // redraw is requested explicitly.
    RequestUnitRedraw(state, config, 0);
    Ticks(1);
    ASSERT_EQ(host.painted.size(), 1u);
    const UnitImage after = RenderUnit(config, 0);
    const ColumnSet& changed = host.painted[0].changed;
    EXPECT_GE(changed.count(), 3u);
    for (int c = 0; c < 160; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Holds in both directions: a column that changed must be reported, and one that did not
        // must be absent. "A" takes columns 0 to 5, so the differences between B and C must fall
        // in 6 to 11.
        EXPECT_EQ(changed.test(i), before.dots[i] != after.dots[i]) << c;
        if (changed.test(i)) {
            EXPECT_TRUE(c >= 6 && c < 12) << c;
        }
    }
    EXPECT_EQ(host.painted[0].image, after);
}

TEST_F(TickTest, AStoppedTimerShowsItsDigitsOnceCompiled) {
    ASSERT_EQ(CreateTimerCounter(config), 0);
    TimerCounter& t = config.timers[0];
    t.Name = "Studio";
    t.Reference = language::timer_reference::kClockControl;  // the console never runs it
    t.hours = 12;
    t.minutes = 34;
    // Must be set before SetMessage. The compile reports the unit through it, and UnitRecompiled
    // fills in the variable characters; with the timer standing still, no advance would bring the
    // digits later.
    host.compiler().unitChanged = [this](int u) { UnitRecompiled(state, config, u); };
    SetMessage(0, "AT(Studio)SP(1)SP(2):SP(3)SP(4)");
    // SP(1) to SP(4) show hours and minutes, 12 and 34, so entry 0 holds '1' and entry 3 holds
    // '4', before any tick has run.
    EXPECT_EQ(unit().variableCharacters[0], '1');
    EXPECT_EQ(unit().variableCharacters[3], '4');
    Start();
    Ticks(1);
    ASSERT_EQ(host.painted.size(), 1u);
    const auto& dots = host.painted[0].image.dots;
    EXPECT_TRUE(std::any_of(dots.begin(), dots.begin() + 6, [](std::uint8_t d) { return d != 0; }));  // the "1" is lit
}

TEST_F(TickTest, TallyPulseRestoresTheSteadyBitsAndRepaints) {
    SetMessage(0, "ABC");  // default colour 246: green, red on tally 1
    Start();
    Ticks(1);
    host.painted.clear();
    language::TallyChange(config, 0, 1, language::kTallyPulseTicks);
    EXPECT_EQ(unit().tallyBits, 1);
    // TallyChange is given only the configuration and cannot tell the tick state, so the redraw is
    // requested here. The end of the pulse needs no request, because the tick itself restores the
    // bits.
    RequestUnitRedraw(state, config, 0);
    Ticks(1);
    ASSERT_EQ(host.painted.size(), 1u);
    EXPECT_EQ(host.painted[0].image.colours[0], led_colour::kRed);
    Ticks(3);
    // Four ticks of the pulse have passed by now, counting the one that painted red.
    EXPECT_EQ(unit().tallyBits, 1);
    Ticks(1);  // the fifth tick
    EXPECT_EQ(unit().tallyBits, 0);
    EXPECT_EQ(host.painted.back().image.colours[0], led_colour::kGreen);
}

TEST_F(TickTest, UnitsAreRefreshedInTurnEveryTenSeconds) {
    ASSERT_EQ(CreateDisplayUnit(config, 80, 1, 0), 1);
    unit(1).PendingMask = 0;
    Start();
    // One tick short of 200 * 50 ms = 10 s, to show that the mark comes neither early nor from the
    // Start call.
    Ticks(199);
    EXPECT_EQ(unit(0).PendingMask, 0u);
    Ticks(1);
    EXPECT_EQ(unit(0).PendingMask, pending::kPeriodicUnit);
    EXPECT_EQ(unit(1).PendingMask, 0u);
    Ticks(200);
    EXPECT_EQ(unit(1).PendingMask, pending::kPeriodicUnit);
    // Cleared so that the mark found after the next 200 ticks must be a new one, set when the turn
    // comes back to unit 0.
    unit(0).PendingMask = 0;
    Ticks(200);  // round again
    EXPECT_EQ(unit(0).PendingMask, pending::kPeriodicUnit);
}

TEST_F(TickTest, PeriodicMarksWaitWhileAModalDialogIsOpen) {
    host.modal = true;
    Start();
    // 1000 ticks are 50 s, enough for five unit marks if the dialog did not hold them back.
    Ticks(1000);
    EXPECT_EQ(unit().PendingMask, 0u);
    EXPECT_EQ(config.runtime.systemMarks, 0u);
    host.modal = false;
    Ticks(1000);
    EXPECT_EQ(config.runtime.systemMarks, pending::kPeriodicSystem);
    EXPECT_EQ(unit().PendingMask, pending::kPeriodicUnit);
}

TEST_F(TickTest, TheUnitInTurnCopesWithRemovalsAndNoUnits) {
    ASSERT_EQ(CreateDisplayUnit(config, 80, 1, 0), 1);
    ASSERT_EQ(CreateDisplayUnit(config, 80, 1, 0), 2);
    // The turn now points at a unit that is about to be removed, so the next refresh has to check
    // it against the current number of units.
    state.nextRefreshUnit = 2;
    RemoveDisplayUnit(config, 2);
    RemoveDisplayUnit(config, 1);
    unit(0).PendingMask = 0;
    Start();
    Ticks(200);
    EXPECT_EQ(unit(0).PendingMask, pending::kPeriodicUnit);  // wrapped to the first
    RemoveDisplayUnit(config, 0);
    ASSERT_TRUE(config.units.empty());
    // Two refresh turns come due with no units present; the turn must settle at 0 rather than
    // index an empty list.
    Ticks(400);  // nothing to mark, nothing to crash
    EXPECT_EQ(state.nextRefreshUnit, 0);
}

TEST_F(TickTest, ArrangementCountdownMarksAtItsEnd) {
    unit().arrangementCountdown = 3;
    Start();
    // The countdown is in ticks, not milliseconds: two of the three leave no mark, the third sets
    // it.
    Ticks(2);
    EXPECT_EQ(unit().PendingMask, 0u);
    Ticks(1);
    EXPECT_EQ(unit().PendingMask, pending::kArrangement);
    EXPECT_EQ(unit().arrangementCountdown, 0);
    unit().PendingMask = 0;
    // At 0 the countdown is at rest, so it must neither mark again nor go below zero.
    Ticks(5);
    EXPECT_EQ(unit().PendingMask, 0u);
}

TEST_F(TickTest, BlinkCyclesAndShowsItsPhasesInTheActiveWindow) {
    config.runtime.currentUnitWindow = 0;
    Start();
    // Each phase lasts four ticks, so 24 ticks run through six phases.
    Ticks(4 * 6);
    // Phases 1, 2, 0, 1, 2, 0: the window is told of every phase but 1.
    EXPECT_EQ(host.caret, (std::vector<std::pair<int, int>>{{0, 2}, {0, 0}, {0, 2}, {0, 0}}));
    EXPECT_TRUE(host.lamp.empty());  // no console port: no lamp blinking
    // Port 0 counts as a port. From here the lamp blinks as well, and 12 ticks bring phases 1, 2
    // and 0, of which the last two are reported.
    config.runtime.ConsolePort = 0;
    Ticks(4 * 3);
    EXPECT_EQ(host.lamp, (std::vector<std::pair<int, int>>{{0, 2}, {0, 0}}));
    host.caret.clear();
    // In the stopped state the phase no longer cycles; it is reported again every four ticks,
    // twice in eight.
    state.blinkPhase = blink_phase::kStopped;
    Ticks(8);
    EXPECT_EQ(host.caret, (std::vector<std::pair<int, int>>{{0, 3}, {0, 3}}));
}

TEST_F(TickTest, ClockIsReReadOnRequestWithoutAConsolePort) {
    host.localTime.hour = 7;
    host.localTime.minute = 30;
    config.clock.framesPerSecond = 25;
    // The request is used up by the tick that serves it and returns to 0, so the local time is
    // read once and not on each tick.
    config.runtime.clockRereadRequest = 1;
    Start();
    Ticks(1);
    EXPECT_EQ(host.clockReads, 1);
    EXPECT_EQ(config.clock.hour, 7);
    EXPECT_EQ(config.clock.minute, 30);
    EXPECT_EQ(config.clock.framesPerSecond, 25);  // only the date and time
    EXPECT_EQ(config.runtime.clockRereadRequest, 0);
    // With a port in use the local time is not read, even on request, so the read count stays at
    // 1.
    config.runtime.ConsolePort = 3;
    config.runtime.clockRereadRequest = 1;
    Ticks(1);
    EXPECT_EQ(host.clockReads, 1);
}

TEST_F(TickTest, LinkServiceRunsOnlyWithAConsolePort) {
    Start();
    Ticks(80);
    EXPECT_EQ(host.linkRuns, 0);
    // Comes due every 40 ticks, or 2 s, whether or not there is a port; the link service itself
    // runs on each tick but needs one.
    EXPECT_EQ(host.periodic, 2);
    config.runtime.ConsolePort = 0;
    Ticks(3);
    EXPECT_EQ(host.linkRuns, 3);
}

TEST_F(TickTest, RunTicksMovesTheClocksByThePeriodsAsked) {
    config.clock.second = 0;
    config.clock.milliseconds = 0;
    SetMessage(0, "LIN(1)DUR(100)ONELIN(2)DUR(100)TWO");  // 20 ticks each
    // Shares the compile context but records nothing, and the fresh TickState takes 5000 as its
    // base, so RunTicks ends 30 * 50 ms later at 6500.
    HeadlessTickHost headless(host.compiler());
    TickState fresh;
    EXPECT_EQ(RunTicks(config, fresh, 5000, 30, headless), 5000 + 30 * 50);
    EXPECT_EQ(config.clock.second, 1);
    EXPECT_EQ(config.clock.milliseconds, 500);
    // Line 1 shows for its 20 ticks; line 2 came on tick 20 with 20 ticks to go.
    EXPECT_EQ(section(0).lineIndex, 1);
    EXPECT_EQ(section(0).lineTicks, 10);
}

TEST_F(TickTest, TickCountsHundredthsFromTheFirstTick) {
    SetMessage(0, "SV(*T,50)TICK()");  // rebuilt on every tick
    // Reads the cells of the line now shown as text, so the counter can be compared without
    // rendering.
    const auto shown = [this] {
        const DisplayLine& line = section(0).lines[static_cast<std::size_t>(section(0).lineIndex)];
        return std::string(line.cells.begin(), line.cells.begin() + line.count);
    };
    EXPECT_EQ(shown(), "0");
    Start();  // the time base, whatever the counter reads
    Ticks(3);
    EXPECT_EQ(shown(), "15");
    // A late tick reads the time itself, not the whole periods.
    Tick(state, config, now + 175, host);
    EXPECT_EQ(shown(), "32");
    ASSERT_FALSE(host.painted.empty());
    // Copied before the message is replaced by a plain "32", whose rendering must match the dots
    // that were painted.
    const UnitImage onScreen = host.painted.back().image;
    SetMessage(0, "32");
    EXPECT_EQ(onScreen.dots, RenderUnit(config, 0).dots);
}

TEST_F(TickTest, ANewWindowRecordIsDrawnWhole) {
    SetMessage(0, "AB");
    Start();
    Ticks(1);
    host.painted.clear();
    // The text is unchanged, so comparing dots alone would paint nothing; the new handle tells the
    // tick that the window has no picture yet.
    config.windows[0].handle = 42;  // the window was made anew
    Ticks(1);
    ASSERT_EQ(host.painted.size(), 1u);
    EXPECT_TRUE(host.painted[0].changed.all());
}

TEST_F(TickTest, ARollingWindowGetsItsImageWithoutColumns) {
    SetMessage(0, "AB");
    Start();
    Ticks(1);
    host.painted.clear();
    StartRoll(state, 0, now, 0);
    SetMessage(0, "CD");
    Ticks(1);
    ASSERT_EQ(host.painted.size(), 1u);
    // During a roll the host gets the new image with no columns marked. The offset is above 0
    // while the roll runs and -1 once it is over, which 20 ticks are enough to reach.
    EXPECT_TRUE(host.painted[0].changed.none());
    EXPECT_GT(state.windows[0].rollOffset, 0);
    Ticks(20);
    EXPECT_EQ(state.windows[0].rollOffset, -1);
}

}  // namespace
}  // namespace lumicast
