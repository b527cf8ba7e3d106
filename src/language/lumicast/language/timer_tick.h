#pragma once
// What the 50 ms refresh tick does with timers: advance the timer/counters,
// let each unit's slots follow them (or run them in the demonstration), and
// count down tally pulses.

#include <bitset>

#include "lumicast/model/system_config.h"

namespace lumicast::language {

// Timer/counter indexes (a section selects them by an 8-bit index).
using TimerSet = std::bitset<256>;

// Advances every timer/counter whose reference is not clock control by
// `steps`; returns those whose value changed.
TimerSet AdvanceTimerCounters(SystemConfig& config, int steps);

struct UnitTimerTick {
    int steps = 1;               // 50 ms periods elapsed
    bool demonstration = false;  // the demonstration runs: slots run by themselves
    bool clockReread = false;    // the clock was re-read from the computer on this tick
    bool markSlots = false;      // a 1000-tick boundary: slots are sent again
};

// Normal operation: sets up again every slot whose timer/counter advanced.
// Slot k follows the k-th timer/counter of the first section selecting one
// at that position. Returns 1 when a slot changed.
int FollowTimerCounters(SystemConfig& config, int unit, const TimerSet& advanced, bool markSlots);

// Demonstration: slots not clocked by a tally run by `steps`; local-time
// slots take the clock's time right after a re-read. Returns 1 when a slot
// changed.
int RunDemonstrationSlots(SystemConfig& config, int unit, int steps, bool clockReread);

// One unit's timer work of a tick: the slots (either way above), then the
// variable characters. Returns 1 when the unit needs redrawing.
int RunUnitTimers(SystemConfig& config, int unit, const TimerSet& advanced, const UnitTimerTick& tick);

// A running tally pulse counts down one tick; at its end the steady bits
// return (as a tally change). Returns 1 when the pulse ended.
int CountDownTallyPulse(SystemConfig& config, int unit);

}  // namespace lumicast::language
