// NAME ID US: the display the message belongs to. SPM GPV GPM: the
// timer/counters as system parameters.

#include <algorithm>

#include "function_args.h"
#include "functions_system.h"
#include "lumicast/language/timer_counter_advance.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/text_format.h"

namespace lumicast::language {
namespace {

// A field of a fixed-width text, limited to its width so that a value out
// of range cannot push the later fields along.
unsigned Fit(unsigned value, unsigned largest) {
    return std::min(value, largest);
}

TimerCounter* NamedTimer(Call& call, std::string_view name) {
    const int index = FindTimerCounter(call.config(), name);
    return index < 0 ? nullptr : &call.config().timers[static_cast<std::size_t>(index)];
}

}  // namespace

// NAME(): the unit's name.
void FnNAME(Call& call) {
    if (const DisplayUnit* unit = ContextUnit(call.context())) call.Emit(unit->Name.view());
}

// ID(): the unit's serial number followed by the section number 1..3.
void FnID(Call& call) {
    if (const DisplayUnit* unit = ContextUnit(call.context())) {
        // Built directly: ID() is in many section messages and printf would dominate them.
        call.Emit(unit->Serial.c_str());
        call.Emit(FormatUnsigned(static_cast<unsigned>(call.context().section + 1)));
    }
}

// US(): the section's width in dots.
void FnUS(Call& call) {
    if (const DisplaySection* section = ContextSection(call.context()))
        call.EmitUnsigned(static_cast<std::uint32_t>(section->Width));
}

// SPM(s1,s2): the tally system sets the parameter; the console shows "?".
void FnSPM(Call& call) {
    call.SkipArg();
    call.SkipArg();
    call.SkipArg();
    call.Emit("?");
}

// GPV(s1): HHMMSSCC of a timer/counter, or the adjustment of a local-time one;
// CC is hundredths of a second.
void FnGPV(Call& call) {
    EvalOutput name;
    call.Arg(name);
    TimerCounter* timer = NamedTimer(call, name.view());
    if (timer == nullptr) return;
    RefreshLocalTime(*timer, call.config().clock);
    const bool local = timer->Reference == timer_reference::kLocalTime;
    const unsigned hours = local ? timer->adjustHours : timer->hours;
    const unsigned minutes = local ? timer->adjustMinutes : timer->minutes;
    const unsigned seconds = local ? timer->adjustSeconds : timer->seconds;
    // The adjustment and clock-control values count frames, the others
    // twentieths of a second.
    const unsigned fraction = local ? timer->adjustFrames : timer->fraction;
    const bool frames = local || timer->Reference == timer_reference::kClockControl;
    const unsigned hundredths =
        frames ? fraction * 100u / static_cast<unsigned>(EffectiveFrameRate(timer->TotalFractions)) : fraction * 5u;
    call.Emit(Printf("%02u%02u%02u%02u", Fit(hours, 99), Fit(minutes, 99), Fit(seconds, 99), Fit(hundredths, 99)));
}

// GPM(s1): mode, direction, reference, adjustment sign, overflow and frame
// rate less one; "0000000" for a name that is no timer/counter.
void FnGPM(Call& call) {
    EvalOutput name;
    call.Arg(name);
    const TimerCounter* timer = NamedTimer(call, name.view());
    if (timer == nullptr) {
        call.Emit("0000000");
        return;
    }
    call.Emit(Printf("%u%u%u%u%u%02u", Fit(timer->Mode + 1u, 9), Fit(timer->direction, 9), Fit(timer->Reference, 9),
                     Fit(timer->adjustSign, 9), Fit(timer->Overflow, 9),
                     Fit(static_cast<unsigned>(EffectiveFrameRate(timer->TotalFractions)) - 1u, 99)));
}

}  // namespace lumicast::language
