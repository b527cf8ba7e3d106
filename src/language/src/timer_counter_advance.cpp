#include "lumicast/language/timer_counter_advance.h"

#include "timer_digits.h"

namespace lumicast::language {

using timer_detail::Digits;
using timer_detail::Ranges;

int EffectiveFrameRate(std::uint8_t totalFractions) {
    return totalFractions == 0 ? 1 : totalFractions;
}

namespace {

Ranges RangesOf(const TimerCounter& timer) {
    Ranges r;
    // Clock-control timers count frames; the others twentieths of a second.
    r.fractions = timer.Reference == timer_reference::kClockControl ? EffectiveFrameRate(timer.TotalFractions) : 20;
    r.base = timer.Mode == timer_mode::kCounter ? 100 : 60;
    r.hours = timer.Mode == timer_mode::k24Hour ? 24 : 100;
    return r;
}

}  // namespace

int AdvanceTimerCounter(TimerCounter& timer, int steps) {
    const Ranges r = RangesOf(timer);
    // Local time always counts up and never stops: it is re-read from the clock.
    const bool down = timer.direction == 1 && timer.Reference != timer_reference::kLocalTime;
    const bool stops = timer.Overflow == 0 && timer.Reference != timer_reference::kLocalTime;
    Digits d = Digits::Of(timer);
    int result = 1;
    for (int i = 0; i < steps; ++i) {
        const bool wrapped = down ? timer_detail::StepDown(d, r) : timer_detail::StepUp(d, r);
        if (wrapped && stops) {
            d = down ? Digits{} : Digits::Maximum(r);
            result = 0;
            break;
        }
    }
    d.StoreInto(timer);
    return result;
}

void RefreshLocalTime(TimerCounter& timer, const SystemClock& clock) {
    if (timer.Reference != timer_reference::kLocalTime) return;
    const long long rate = EffectiveFrameRate(timer.TotalFractions);
    const long long day = 24LL * 60 * 60 * rate;
    const long long now =
        ((clock.hour * 60LL + clock.minute) * 60 + clock.second) * rate + clock.milliseconds * rate / 1000;
    const long long adjustment =
        ((timer.adjustHours * 60LL + timer.adjustMinutes) * 60 + timer.adjustSeconds) * rate + timer.adjustFrames;
    // Whole-value arithmetic modulo a day gives the carries and borrows of
    // digit-wise addition, and stays in range for any adjustment.
    long long value = timer.adjustSign == 1 ? now - adjustment : now + adjustment;
    value = ((value % day) + day) % day;
    const long long frames = value % rate;
    const long long secondsOfDay = value / rate;
    timer.hours = static_cast<std::uint8_t>(secondsOfDay / 3600);
    timer.minutes = static_cast<std::uint8_t>(secondsOfDay / 60 % 60);
    timer.seconds = static_cast<std::uint8_t>(secondsOfDay % 60);
    timer.fraction = static_cast<std::uint8_t>(frames * 20 / rate);
}

std::uint8_t TimerSlotModeOf(const TimerCounter& timer) {
    if (timer.Reference == timer_reference::kLocalTime) return 4;
    if (timer.Mode == timer_mode::kCounter) return 1;
    if (timer.Mode == timer_mode::k24Hour) return 3;
    return 2;  // 100-hour, and any unknown mode, which runs like it
}

}  // namespace lumicast::language
