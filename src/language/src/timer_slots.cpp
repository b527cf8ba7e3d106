/*
 * Runs the timer slots of a display unit: digits that step up or down, stop or wrap at the end of
 * their range, and both obey and drive the unit's two tallies. The public functions check the
 * indexes and pack the unit into a context. Advance, Reset and ApplyTallyChange then call one
 * another, because a slot's end can change a tally whose edge moves further slots. SetUpTimerSlot
 * stands outside that cycle and copies a timer/counter into a slot.
 */
#include "lumicast/language/timer_slots.h"

#include <algorithm>

#include "lumicast/language/timer_counter_advance.h"
#include "lumicast/language/timer_variable_characters.h"
#include "timer_digits.h"

namespace lumicast::language {

using timer_detail::Digits;
using timer_detail::Ranges;

namespace {

// A slot's end can set a tally whose edge counts or resets another slot,
// whose end sets a tally in turn. The nesting is bounded all the same, so no
// set of tally controls can recurse without end.
constexpr int kMaxTallyChain = 8;

// Made once per public call and passed by reference, so depth counts the tally changes now nested.
// The request flag refers to the configuration's runtime state and therefore outlasts the call.
struct SlotContext {
    DisplayUnit& unit;
    std::uint8_t& clockRereadRequest;
    int depth = 0;
};

bool ValidSlot(int slot) {
    return slot >= 0 && slot < kTimerSlots;
}

DisplayUnit* UnitAt(SystemConfig& config, int unit) {
    if (unit < 0 || unit >= static_cast<int>(config.units.size())) return nullptr;
    return &config.units[static_cast<std::size_t>(unit)];
}

// Such a slot is moved by tally edges, one step each, instead of by elapsed time.
bool ClockedByTally(const TimerSlot& slot) {
    return slot.tallyControl[0] == tally_control::kCount || slot.tallyControl[1] == tally_control::kCount;
}

Ranges SlotRanges(const TimerSlot& slot) {
    Ranges r;
    // With framesPerSecond at 25, a slot clocked by a tally carries into the seconds after 25
    // edges; the others carry after 20 steps.
    r.fractions = ClockedByTally(slot) ? EffectiveFrameRate(slot.framesPerSecond) : 20;
    r.base = slot.mode == timer_slot_mode::kCounter ? 100 : 60;
    r.hours = (slot.mode == timer_slot_mode::kCounter || slot.mode == timer_slot_mode::k100Hour) ? 100 : 24;
    return r;
}

bool CountsUp(const TimerSlot& slot) {
    return slot.mode == timer_slot_mode::kLocalTime || slot.direction == 0;
}

// Counter and 100-hour slots counting down run towards 0:00:00.00.
bool RunsToZero(const TimerSlot& slot) {
    return (slot.mode == timer_slot_mode::kCounter || slot.mode == timer_slot_mode::k100Hour) && !CountsUp(slot);
}

// Level 0 makes an input active while its bit is set, another level while it is clear. With bits
// 0b10, input 1 is active at level 0 and input 0 at level 1.
bool InputActive(std::uint8_t tallyBits, int input, std::uint8_t level) {
    const bool on = ((tallyBits >> input) & 1) != 0;
    return on ? level == 0 : level != 0;
}

// A field left out here could change without ApplyTallyChange rebuilding the variable characters
// or SetUpTimerSlot reporting a change.
bool SameSlot(const TimerSlot& a, const TimerSlot& b) {
    return a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds && a.fraction == b.fraction &&
           a.framesPerSecond == b.framesPerSecond && a.mode == b.mode && a.direction == b.direction &&
           a.overflow == b.overflow && a.tallyControl == b.tallyControl && a.tallyLevel == b.tallyLevel;
}

// Declared ahead because it and the functions below call each other.
int ApplyTallyChange(SlotContext& ctx, std::uint8_t newBits, int pulseTicks);

// Sets or pulses the tallies that the slot drives, from whether it stands at
// its end: on at the end for level 0, off at the end otherwise.
void ApplyTallyOutputs(SlotContext& ctx, int slot, bool atEnd) {
    for (int input = 0; input < 2; ++input) {
        const TimerSlot& s = ctx.unit.timerSlots[static_cast<std::size_t>(slot)];
        const std::uint8_t control = s.tallyControl[static_cast<std::size_t>(input)];
        if (control != tally_control::kSetAtEnd && control != tally_control::kPulseAtEnd) continue;
        // A pulse marks reaching the end; away from it the pulse runs out by itself.
        if (control == tally_control::kPulseAtEnd && !atEnd) continue;
        const bool levelZero = s.tallyLevel[static_cast<std::size_t>(input)] == 0;
        const bool on = atEnd == levelZero;
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << input);
        const std::uint8_t bits = on ? static_cast<std::uint8_t>(ctx.unit.tallyBits | bit)
                                     : static_cast<std::uint8_t>(ctx.unit.tallyBits & ~bit);
        // Without this a slot resting at its end would apply the same tally again, restarting its
        // pulse and marking the outputs as pending each time.
        if (bits == ctx.unit.tallyBits) continue;
        ApplyTallyChange(ctx, bits, control == tally_control::kPulseAtEnd ? kTallyPulseTicks : 0);
    }
}

// Returns 1 when all steps ran, and 0 when the slot is unused, held by a gate or stopped at its
// end. A 0 does not mean that the digits stood still: earlier steps of the same call may have
// moved them. The gates are read once, before the first step.
int Advance(SlotContext& ctx, int slot, int steps) {
    const TimerSlot& s = ctx.unit.timerSlots[static_cast<std::size_t>(slot)];
    if (s.mode == timer_slot_mode::kUnused) return 0;
    for (int input = 0; input < 2; ++input) {
        const bool active = InputActive(ctx.unit.tallyBits, input, s.tallyLevel[static_cast<std::size_t>(input)]);
        const std::uint8_t control = s.tallyControl[static_cast<std::size_t>(input)];
        // The two gates are opposites: kGate lets the slot run while its input is active,
        // kGateReset while it is inactive, since going active resets it.
        if (control == tally_control::kGate && !active) return 0;
        if (control == tally_control::kGateReset && active) return 0;
    }
    for (int i = 0; i < steps; ++i) {
        // Re-read every step: a tally output below may have changed the slot.
        TimerSlot& slotRef = ctx.unit.timerSlots[static_cast<std::size_t>(slot)];
        if (slotRef.mode == timer_slot_mode::kUnused) return 0;
        const Ranges r = SlotRanges(slotRef);
        Digits d = Digits::Of(slotRef);
        const bool up = CountsUp(slotRef);
        const bool wrapped = up ? timer_detail::StepUp(d, r) : timer_detail::StepDown(d, r);
        if (wrapped && slotRef.overflow == 0) {
            // With overflow 0, only counter and 100-hour slots stop at the top. The other modes
            // run on through midnight to zero when counting up, while counting down stops at zero
            // in each mode.
            const bool stopsAtTop =
                slotRef.mode == timer_slot_mode::kCounter || slotRef.mode == timer_slot_mode::k100Hour;
            // The step has already wrapped d, so the end value is stored in its place: a counter
            // stepped up from 99:99:99.19 stays there instead of showing zero.
            if (!up || stopsAtTop) {
                (up ? Digits::Maximum(r) : Digits{}).StoreInto(slotRef);
                return 0;
            }
        }
        d.StoreInto(slotRef);
        // Done after each step, not once after the loop, so an end that is passed in the middle of
        // a long run still drives its tallies.
        ApplyTallyOutputs(ctx, slot, TimerSlotAtEnd(slotRef) != 0);
    }
    return 1;
}

int Reset(SlotContext& ctx, int slot) {
    TimerSlot& s = ctx.unit.timerSlots[static_cast<std::size_t>(slot)];
    if (s.mode == timer_slot_mode::kUnused) return 0;
    const Ranges r = SlotRanges(s);
    const Digits before = Digits::Of(s);
    // A counter running down starts at 99:99:99.19 and a 100-hour slot at 99:59:59.19; the rest
    // start at zero.
    const Digits start = RunsToZero(s) ? Digits{99, r.base - 1, r.base - 1, r.fractions - 1} : Digits{};
    start.StoreInto(s);
    // The start lies at the opposite side of the range from the end, so false needs no check. This
    // releases a tally that was held at the end.
    ApplyTallyOutputs(ctx, slot, false);
    return before == start ? 0 : 1;
}

// Stores the new bits, then lets each changed input act on the slots. Returns 1 when a slot
// differs afterwards, including through nested changes.
int ApplyTallyChange(SlotContext& ctx, std::uint8_t newBits, int pulseTicks) {
    DisplayUnit& unit = ctx.unit;
    const std::uint8_t old = unit.tallyBits;
    // A full copy, because the nested Advance and Reset calls write straight into the unit's
    // slots.
    const auto slotsBefore = unit.timerSlots;
    unit.tallyBits = newBits;
    // A pulse leaves the steady bits alone so that CountDownTallyPulse can return to them. A
    // steady change sets the pulse length to 0 and so ends a running pulse.
    if (pulseTicks == 0) unit.steadyTallyBits = newBits;
    unit.tallyPulseLength = pulseTicks;

    // At the limit the bits are still stored and marked for output, but their edges no longer move
    // slots.
    if (ctx.depth < kMaxTallyChain) {
        ++ctx.depth;
        for (int input = 0; input < 2; ++input) {
            // Only edges count: going from 0b01 to 0b11 leaves 0b10, so just input 1 is handled.
            if ((((old ^ newBits) >> input) & 1) == 0) continue;
            for (int slot = 0; slot < kTimerSlots; ++slot) {
                const TimerSlot& s = unit.timerSlots[static_cast<std::size_t>(slot)];
                if (s.mode == timer_slot_mode::kUnused) continue;
                const std::uint8_t control = s.tallyControl[static_cast<std::size_t>(input)];
                // Judged by this call's bits, even if a nested change has meanwhile altered the
                // unit's.
                if (InputActive(newBits, input, s.tallyLevel[static_cast<std::size_t>(input)])) {
                    if (control == tally_control::kCount) Advance(ctx, slot, 1);
                    if (control == tally_control::kReset || control == tally_control::kGateReset) Reset(ctx, slot);
                } else if (s.mode == timer_slot_mode::kLocalTime) {
                    // Reached when an input goes inactive, whatever control the local-time slot
                    // has for it.
                    ctx.clockRereadRequest = 1;
                }
            }
        }
        --ctx.depth;
    }

    unit.PendingMask |= pending::kTallyOutputs;
    bool changed = false;
    for (std::size_t k = 0; k < unit.timerSlots.size(); ++k)
        if (!SameSlot(slotsBefore[k], unit.timerSlots[k])) changed = true;
    if (changed) RebuildVariableCharacters(unit);
    return changed ? 1 : 0;
}

}  // namespace

// The first section whose timer count exceeds the slot number owns it. With counts 1 and 3, slot 0
// belongs to section 0 and slots 1 and 2 to section 1.
int TimerSlotOwner(const DisplayUnit& unit, int slot) {
    if (!ValidSlot(slot)) return -1;
    for (int s = 0; s < static_cast<int>(unit.sections.size()); ++s)
        if (std::min<int>(unit.sections[static_cast<std::size_t>(s)].timerCount, kTimerSlots) > slot) return s;
    return -1;
}

int TimerSlotTimer(const DisplayUnit& unit, int slot) {
    const int owner = TimerSlotOwner(unit, slot);
    if (owner < 0) return -1;
    // Indexed by the unit's slot number, not by a position counted from the owner's first slot.
    return unit.sections[static_cast<std::size_t>(owner)].timerIndexes[static_cast<std::size_t>(slot)];
}

int TimerSlotAtEnd(const TimerSlot& slot) {
    if (slot.mode == timer_slot_mode::kUnused) return 0;
    const Digits d = Digits::Of(slot);
    if (RunsToZero(slot)) return d.IsZero() ? 1 : 0;
    return d == Digits::Maximum(SlotRanges(slot)) ? 1 : 0;
}

// Copies digits and run settings but keeps the slot's tally controls and levels. The refresh comes
// first so that the copied digits are current.
int SetUpTimerSlot(DisplayUnit& unit, int slot, TimerCounter& timer, const SystemClock& clock, bool force) {
    RefreshLocalTime(timer, clock);
    if (!ValidSlot(slot)) return 0;
    TimerSlot& s = unit.timerSlots[static_cast<std::size_t>(slot)];
    const TimerSlot before = s;
    Digits::Of(timer).StoreInto(s);
    s.framesPerSecond = static_cast<std::uint8_t>(EffectiveFrameRate(timer.TotalFractions));
    s.mode = TimerSlotModeOf(timer);
    s.direction = timer.direction;
    s.overflow = timer.Overflow;
    const bool runChanged = s.framesPerSecond != before.framesPerSecond || s.mode != before.mode ||
                            s.direction != before.direction || s.overflow != before.overflow;
    // Digits that merely moved on do not mark the slot as pending, though they do count as a
    // change in the result.
    if (force || runChanged) unit.PendingMask |= pending::kTimerSlot << slot;
    return SameSlot(before, s) ? 0 : 1;
}

int SetUpTimerSlot(SystemConfig& config, int unit, int slot, int timer, bool force) {
    if (timer < 0 || timer >= static_cast<int>(config.timers.size())) return 0;
    TimerCounter& record = config.timers[static_cast<std::size_t>(timer)];
    DisplayUnit* u = UnitAt(config, unit);
    // A local-time timer is refreshed even when there is no slot to receive it.
    if (u == nullptr || !ValidSlot(slot)) {
        RefreshLocalTime(record, config.clock);
        return 0;
    }
    return SetUpTimerSlot(*u, slot, record, config.clock, force);
}

int AdvanceTimerSlot(SystemConfig& config, int unit, int slot, int steps) {
    DisplayUnit* u = UnitAt(config, unit);
    if (u == nullptr || !ValidSlot(slot)) return 0;
    SlotContext ctx{*u, config.runtime.clockRereadRequest};
    return Advance(ctx, slot, steps);
}

int ResetTimerSlot(SystemConfig& config, int unit, int slot) {
    DisplayUnit* u = UnitAt(config, unit);
    if (u == nullptr || !ValidSlot(slot)) return 0;
    SlotContext ctx{*u, config.runtime.clockRereadRequest};
    return Reset(ctx, slot);
}

int TallyChange(SystemConfig& config, int unit, std::uint8_t newBits, int pulseTicks) {
    DisplayUnit* u = UnitAt(config, unit);
    if (u == nullptr) return 0;
    SlotContext ctx{*u, config.runtime.clockRereadRequest};
    return ApplyTallyChange(ctx, newBits, pulseTicks);
}

}  // namespace lumicast::language
