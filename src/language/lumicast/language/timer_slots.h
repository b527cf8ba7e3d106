#pragma once
// A display unit's four timer slots: set up from the timer/counters its
// sections select, run on the tick or by its tally inputs, reset, and the
// tallies they drive at their ends.

#include <cstdint>

#include "lumicast/model/system_config.h"

namespace lumicast::language {

inline constexpr int kTimerSlots = 4;
inline constexpr int kTallyPulseTicks = 5;

namespace timer_slot_mode {
inline constexpr std::uint8_t kUnused = 0;
inline constexpr std::uint8_t kCounter = 1;
inline constexpr std::uint8_t k100Hour = 2;
inline constexpr std::uint8_t k24Hour = 3;
inline constexpr std::uint8_t kLocalTime = 4;
}  // namespace timer_slot_mode

namespace tally_control {
inline constexpr std::uint8_t kNone = 0;
inline constexpr std::uint8_t kCount = 1;       // one step on each active edge
inline constexpr std::uint8_t kGate = 2;        // runs only while the input is active
inline constexpr std::uint8_t kReset = 3;       // reset on each active edge
inline constexpr std::uint8_t kGateReset = 4;   // runs while inactive, reset on active edges
inline constexpr std::uint8_t kSetAtEnd = 5;    // the slot's end sets the tally
inline constexpr std::uint8_t kPulseAtEnd = 6;  // the slot's end pulses the tally
}  // namespace tally_control

// The section that owns slot k of the unit: the first, in section order,
// whose timer selection reaches position k; -1 when none does. The slot
// shows the owner's k-th timer/counter, in every section that selects one
// at that position.
int TimerSlotOwner(const DisplayUnit& unit, int slot);
// The timer/counter index slot k shows, -1 when no section selects one there.
int TimerSlotTimer(const DisplayUnit& unit, int slot);

// Brings a local-time timer/counter up to date from the clock and copies its
// value, frame rate, mode, direction and overflow into the slot. Marks the
// slot for download (pending::kTimerSlot << slot) when forced or when its
// frame rate, mode, direction or overflow changed. Returns 1 when the slot
// changed.
int SetUpTimerSlot(DisplayUnit& unit, int slot, TimerCounter& timer, const SystemClock& clock, bool force);
// The same by index; a negative unit or slot only brings the timer/counter up
// to date. Out-of-range indexes do nothing.
int SetUpTimerSlot(SystemConfig& config, int unit, int slot, int timer, bool force);

// Runs the slot by `steps` steps; 1 when every step was taken, 0 when it
// stopped at an end, is held by a tally gate, or is not in use.
int AdvanceTimerSlot(SystemConfig& config, int unit, int slot, int steps);
// Puts the slot back to its start; 1 when its value changed.
int ResetTimerSlot(SystemConfig& config, int unit, int slot);
// 1 when the slot stands at the end of its run.
int TimerSlotAtEnd(const TimerSlot& slot);

// New tally bits for the unit (pulseTicks 0, or kTallyPulseTicks for a pulse
// after which the tick restores the steady bits). Edges count, gate or reset
// the slots that the tally inputs control; an inactive edge on a local-time
// slot sets config.runtime.clockRereadRequest. Marks the unit
// pending::kTallyOutputs.
// Returns 1 when any slot changed (the variable characters are then rebuilt).
int TallyChange(SystemConfig& config, int unit, std::uint8_t newBits, int pulseTicks);

}  // namespace lumicast::language
