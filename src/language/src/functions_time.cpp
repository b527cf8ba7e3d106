// TICK TIME DATE: the console's time base and the system clock.

#include "function_args.h"
#include "functions_general.h"
#include "lumicast/language/timer_counter_advance.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/text_format.h"

namespace lumicast::language {
namespace {

// Two digits each; a value out of range from the interface cannot widen the
// text. Built in place: a clock section runs this on every refresh.
std::string EightDigits(unsigned a, unsigned b, unsigned c, unsigned d) {
    std::string text(8, '0');
    const unsigned values[] = {a % 100, b % 100, c % 100, d % 100};
    for (std::size_t i = 0; i < 4; ++i) {
        text[2 * i] = static_cast<char>('0' + values[i] / 10);
        text[2 * i + 1] = static_cast<char>('0' + values[i] % 10);
    }
    return text;
}

// The timer/counter of that name when it follows local time, else nullptr.
TimerCounter* LocalTimeTimer(Call& call, std::string_view name) {
    const int index = FindTimerCounter(call.config(), name);
    if (index < 0) return nullptr;
    TimerCounter& timer = call.config().timers[static_cast<std::size_t>(index)];
    return timer.Reference == timer_reference::kLocalTime ? &timer : nullptr;
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, std::int64_t& m, std::int64_t& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

// TICK(): hundredths of a second since the time base, wrapping with the
// 32-bit millisecond counter.
void FnTICK(Call& call) {
    call.EmitUnsigned(static_cast<std::uint32_t>(call.context().elapsedMs) / 10u);
}

// TIME(s1): HHMMSSCC of a local-time timer/counter, else of the system clock.
void FnTIME(Call& call) {
    EvalOutput name;
    call.Arg(name);
    if (TimerCounter* timer = LocalTimeTimer(call, name.view())) {
        RefreshLocalTime(*timer, call.config().clock);
        call.Emit(EightDigits(timer->hours, timer->minutes, timer->seconds, timer->fraction * 5u));
        return;
    }
    const SystemClock& c = call.config().clock;
    call.Emit(EightDigits(c.hour, c.minute, c.second, c.milliseconds / 10u));
}

// DATE(s1): YYYYMMDDW of the system clock, moved by the adjustment of a
// local-time timer/counter.
void FnDATE(Call& call) {
    EvalOutput name;
    call.Arg(name);
    const SystemClock& c = call.config().clock;
    std::int64_t year = c.year;
    std::int64_t month = c.month;
    std::int64_t day = c.day;
    std::int64_t weekday = c.dayOfWeek;
    if (const TimerCounter* timer = LocalTimeTimer(call, name.view())) {
        const std::int64_t fractions = EffectiveFrameRate(timer->TotalFractions);
        std::int64_t adjust = ((timer->adjustHours * 60LL + timer->adjustMinutes) * 60 + timer->adjustSeconds) * 100 +
                              timer->adjustFrames * 100LL / fractions;
        if (timer->adjustSign == 1) adjust = -adjust;
        const std::int64_t now = ((c.hour * 60LL + c.minute) * 60 + c.second) * 100 + c.milliseconds / 10;
        const std::int64_t days = FloorDiv(now + adjust, 8640000);
        // A clock that holds no real date yet is left as it is.
        if (days != 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31) {
            CivilFromDays(DaysFromCivil(year, month, day) + days, year, month, day);
            weekday = ((weekday + days) % 7 + 7) % 7;
        }
    }
    call.Emit(Printf("%04u%02u%02u%u", static_cast<unsigned>(year), static_cast<unsigned>(month),
                     static_cast<unsigned>(day), static_cast<unsigned>(weekday)));
}

}  // namespace lumicast::language
