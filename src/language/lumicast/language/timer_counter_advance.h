#pragma once
// Running of the named timers/counters: the 50 ms step, local time with its
// adjustment, and the slot mode a unit shows them in.

#include <cstdint>

#include "lumicast/model/system_clock.h"
#include "lumicast/model/timer_counter.h"

namespace lumicast::language {

namespace timer_mode {
inline constexpr std::uint8_t k24Hour = 0;
inline constexpr std::uint8_t k100Hour = 1;
inline constexpr std::uint8_t kCounter = 2;
}  // namespace timer_mode

namespace timer_reference {
inline constexpr std::uint8_t kInternal = 0;
inline constexpr std::uint8_t kLocalTime = 1;
inline constexpr std::uint8_t kClockControl = 2;
}  // namespace timer_reference

// Frames per second as the conversions use it: a rate of 0 (never valid, but
// possible in a hand-edited file) counts as 1 so nothing divides by zero.
int EffectiveFrameRate(std::uint8_t totalFractions);

// Advances the timer/counter by `steps` fraction steps (the ticks elapsed,
// which the refresh tick keeps to at most 32767), one at a time so that the
// ends are honoured exactly. Returns 1 when every step was taken, 0 when it
// stopped at an end of its range (it then holds 0:00:00.00 or its maximum).
int AdvanceTimerCounter(TimerCounter& timer, int steps);

// Brings a local-time timer/counter up to date: its value becomes the clock's
// time moved by its adjustment (modulo 24 hours), with the fraction in
// twentieths. Other references are left alone.
void RefreshLocalTime(TimerCounter& timer, const SystemClock& clock);

// The slot mode a unit shows the timer/counter in: 4 local time, 3 24-hour,
// 2 100-hour, 1 counter.
std::uint8_t TimerSlotModeOf(const TimerCounter& timer);

}  // namespace lumicast::language
