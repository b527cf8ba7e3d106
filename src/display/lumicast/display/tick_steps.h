#pragma once
// The pieces of the refresh tick that work on one record, for the tick and
// for tests that check them on their own.

#include <cstdint>

#include "lumicast/model/display_unit.h"
#include "lumicast/model/system_clock.h"

namespace lumicast {

// The periods a tick at nowMs processes after the last one at lastMs:
// (now - last) / 50, at most kMaxTickPeriods; 0 when none has passed.
int ElapsedPeriods(std::int64_t lastMs, std::int64_t nowMs);

// Moves the clock on by `ms` milliseconds, carrying into the date (and day
// of the week) across midnight, month and year ends.
void AdvanceSystemClock(SystemClock& clock, std::int64_t ms);

// The clock stands still: it holds its time on a time code fault and the
// interface reports one.
bool ClockHeldOnFault(const SystemClock& clock);

// Counts the section's refresh countdown down by elapsedMs. True when it
// ran out now (it is then 0 and the section is due to be rebuilt).
bool CountDownRefresh(DisplaySection& section, std::int64_t elapsedMs);

// One tick of line rotation. True when the current line changed.
bool RotateLine(DisplaySection& section);

// The roll's offset in pixels, e milliseconds after it started, for an LED
// pitch of p: fast at first, slowing towards 8p, where it ends.
int RollOffset(std::int64_t elapsedMs, int pitch);

}  // namespace lumicast
