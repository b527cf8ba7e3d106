/*
 * Carries out one tick of the time base. AdvanceTimerCounters steps the timers/counters and
 * returns the set whose digits moved; RunUnitTimers then takes that set to a unit and reports on
 * its table of variable characters. Outside a demonstration the slots copy their timers, while in
 * one they run by themselves. CountDownTallyPulse separately ends tally pulses that have run their
 * length.
 */
#include "lumicast/language/timer_tick.h"

#include "lumicast/language/timer_counter_advance.h"
#include "lumicast/language/timer_slots.h"
#include "lumicast/language/timer_variable_characters.h"
#include "timer_digits.h"

namespace lumicast::language {

namespace {

using timer_detail::Digits;

DisplayUnit* UnitAt(SystemConfig& config, int unit) {
    if (unit < 0 || unit >= static_cast<int>(config.units.size())) return nullptr;
    return &config.units[static_cast<std::size_t>(unit)];
}

int SecondsOfDay(int hours, int minutes, int seconds) {
    return (hours * 60 + minutes) * 60 + seconds;
}

}  // namespace

TimerSet AdvanceTimerCounters(SystemConfig& config, int steps) {
    TimerSet advanced;
    for (std::size_t i = 0; i < config.timers.size(); ++i) {
        TimerCounter& timer = config.timers[i];
        if (timer.Reference == timer_reference::kClockControl) continue;
        // The digits only: the whole record with its texts is too big to copy each tick.
        const Digits before = Digits::Of(timer);
        AdvanceTimerCounter(timer, steps);
        // Comparing digits leaves out a timer that rests at its end. One beyond the set's size
        // still advances but is not reported.
        if (Digits::Of(timer) != before && i < advanced.size()) advanced.set(i);
    }
    return advanced;
}

// Copies the advanced timers into the slots that show them; markSlots forces those slots to be
// marked as pending even if only digits moved.
int FollowTimerCounters(SystemConfig& config, int unit, const TimerSet& advanced, bool markSlots) {
    DisplayUnit* u = UnitAt(config, unit);
    if (u == nullptr) return 0;
    int changed = 0;
    for (int slot = 0; slot < kTimerSlots; ++slot) {
        const int timer = TimerSlotTimer(*u, slot);
        if (timer >= 0 && advanced.test(static_cast<std::size_t>(timer)) &&
            static_cast<std::size_t>(timer) < config.timers.size())
            changed |=
                SetUpTimerSlot(*u, slot, config.timers[static_cast<std::size_t>(timer)], config.clock, markSlots);
    }
    return changed;
}

int RunDemonstrationSlots(SystemConfig& config, int unit, int steps, bool clockReread) {
    DisplayUnit* u = UnitAt(config, unit);
    if (u == nullptr) return 0;
    int changed = 0;
    for (int slot = 0; slot < kTimerSlots; ++slot) {
        TimerSlot& s = u->timerSlots[static_cast<std::size_t>(slot)];
        if (s.mode == 0) continue;
        // Mode 4 is what TimerSlotModeOf gives for local time. These slots are not stepped but set
        // from the clock when a reread is asked for.
        if (s.mode == 4) {
            if (!clockReread) continue;
            const SystemClock& clock = config.clock;
            if (s.hours == clock.hour && s.minutes == clock.minute && s.seconds == clock.second) continue;
            // Taken before the digits are overwritten. 23:59:59 is 86399, and one more modulo
            // 86400 is 0, so passing midnight is no jump.
            const int oldSecond = SecondsOfDay(s.hours, s.minutes, s.seconds);
            const int newSecond = SecondsOfDay(clock.hour, clock.minute, clock.second);
            s.hours = static_cast<std::uint8_t>(clock.hour);
            s.minutes = static_cast<std::uint8_t>(clock.minute);
            s.seconds = static_cast<std::uint8_t>(clock.second);
            // Milliseconds to twentieths of a second: 950 gives 19, the highest fraction.
            s.fraction = static_cast<std::uint8_t>(clock.milliseconds / 50);
            // The unit keeps time itself; only a jump needs sending.
            if (newSecond != (oldSecond + 1) % (24 * 60 * 60)) u->PendingMask |= pending::kTimerSlot << slot;
            changed = 1;
            continue;
        }
        // These slots move on tally edges in ApplyTallyChange; stepping them here as well would
        // count time on top of the edges.
        if (s.tallyControl[0] == tally_control::kCount || s.tallyControl[1] == tally_control::kCount) continue;
        const Digits before = Digits::Of(s);
        AdvanceTimerSlot(config, unit, slot, steps);
        // The digits are compared because AdvanceTimerSlot returns 0 for a run that moved and then
        // stopped at its end.
        if (Digits::Of(u->timerSlots[static_cast<std::size_t>(slot)]) != before) changed = 1;
    }
    return changed;
}

int RunUnitTimers(SystemConfig& config, int unit, const TimerSet& advanced, const UnitTimerTick& tick) {
    DisplayUnit* u = UnitAt(config, unit);
    if (u == nullptr) return 0;
    // Following the timers/counters only sets up slots: the table changes
    // when it is rebuilt.
    if (!tick.demonstration)
        return FollowTimerCounters(config, unit, advanced, tick.markSlots) ? RebuildVariableCharacters(*u) : 0;
    // A tally edge inside the demonstration's slot run may already have
    // rebuilt the table, so compare with the table from before the run.
    const auto before = u->variableCharacters;
    if (RunDemonstrationSlots(config, unit, tick.steps, tick.clockReread)) RebuildVariableCharacters(*u);
    return before == u->variableCharacters ? 0 : 1;
}

int CountDownTallyPulse(SystemConfig& config, int unit) {
    DisplayUnit* u = UnitAt(config, unit);
    if (u == nullptr || u->tallyPulseLength <= 0) return 0;
    // A pulse length of 3 passes two calls with result 0, and the third restores the tallies.
    if (--u->tallyPulseLength > 0) return 0;
    // Going through TallyChange lets the end of the pulse act on the slots as an edge like any
    // other.
    TallyChange(config, unit, u->steadyTallyBits, 0);
    return 1;
}

}  // namespace lumicast::language
