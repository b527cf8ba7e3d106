#include "lumicast/app/set_clock.h"

#include "lumicast/app/system_interface.h"
#include "lumicast/model/marks.h"

namespace lumicast::app {
namespace {

// Option bits of the SystemClock.
constexpr std::uint8_t kSynchronizeBit = 1u << 0;
constexpr std::uint8_t kHoldBit = 1u << 1;
constexpr std::uint8_t kCompensateBit = 1u << 2;

bool HasPort(const SystemConfig& config) {
    return config.runtime.ConsolePort != kNoConsolePort;
}

ClockDate DateOf(const SystemClock& clock) {
    return {clock.year, clock.month, clock.day};
}

ClockTimeOfDay TimeOf(const SystemClock& clock) {
    return {clock.hour, clock.minute, clock.second};
}

}  // namespace

SetClockState OpenSetClock(const SystemConfig& config) {
    const SystemClock& clock = config.clock;
    SetClockState s;
    s.synchronize = (clock.options & kSynchronizeBit) != 0;
    s.compensate = (clock.options & kCompensateBit) != 0;
    s.holdOnFault = (clock.options & kHoldBit) != 0;
    s.dateSource = clock.dateSource < kDateSources ? clock.dateSource : 0;
    s.date = DateOf(clock);
    s.time = TimeOf(clock);
    s.framesPerSecond = std::to_string(clock.framesPerSecond);
    return s;
}

SetClockEnabling SetClockEnablingFor(const SystemConfig& config, const SetClockState& state) {
    const bool port = HasPort(config);
    // With the time held from the time code, neither the time nor (when the
    // code carries it) the date can be set by hand.
    const bool timeFromCode = port && state.synchronize && state.holdOnFault;
    SetClockEnabling e;
    e.synchronize = port;
    e.compensate = port && state.synchronize;
    e.holdOnFault = e.compensate;
    e.dateFollows = e.compensate;
    e.date = !(timeFromCode && state.dateSource != 0);
    e.time = !timeFromCode;
    return e;
}

void EditClockDate(SetClockState& state, const ClockDate& date) {
    state.date = date;
    state.edited = true;
}

void EditClockTime(SetClockState& state, const ClockTimeOfDay& time) {
    state.time = time;
    state.edited = true;
}

void ChooseClockOption(SetClockState& state, ClockOption option, bool on) {
    switch (option) {
        case ClockOption::Synchronize: state.synchronize = on; break;
        case ClockOption::Compensate: state.compensate = on; break;
        case ClockOption::HoldOnFault: state.holdOnFault = on; break;
    }
    state.edited = false;
}

void ChooseDateSource(SetClockState& state, int source) {
    state.dateSource = source >= 0 && source < kDateSources ? source : 0;
    state.edited = false;
}

bool RefreshSetClock(SetClockContext& ctx, SetClockState& state) {
    ctx.tick.runTick();
    if (state.edited) return false;
    const ClockDate date = DateOf(ctx.config.clock);
    const ClockTimeOfDay time = TimeOf(ctx.config.clock);
    if (date == state.date && time == state.time) return false;
    state.date = date;
    state.time = time;
    return true;
}

std::optional<int> ReadFramesPerSecond(std::string_view text) {
    const std::optional<int> n = ReadDecimal(text);
    if (!n || *n < kMinFramesPerSecond || *n > kMaxFramesPerSecond) return std::nullopt;
    return n;
}

Outcome AcceptSetClock(SetClockContext& ctx, const SetClockState& state) {
    const std::optional<int> fps = ReadFramesPerSecond(state.framesPerSecond);
    if (!fps) {
        ctx.prompt.beep();
        return Outcome::Refused;
    }
    ctx.tick.runTick();
    SystemClock& clock = ctx.config.clock;
    clock.pendingCommands = pending_clock::kOptions;
    if (state.edited) {
        clock.year = static_cast<std::uint16_t>(state.date.year);
        clock.month = static_cast<std::uint16_t>(state.date.month);
        clock.day = static_cast<std::uint16_t>(state.date.day);
        clock.dayOfWeek = static_cast<std::uint16_t>(DayOfWeek(state.date));
        clock.hour = static_cast<std::uint16_t>(state.time.hour);
        clock.minute = static_cast<std::uint16_t>(state.time.minute);
        clock.second = static_cast<std::uint16_t>(state.time.second);
        clock.milliseconds = 0;
        clock.pendingCommands |= pending_clock::kTime | pending_clock::kDate;
    }
    clock.options =
        static_cast<std::uint8_t>((state.synchronize ? kSynchronizeBit : 0) | (state.holdOnFault ? kHoldBit : 0) |
                                  (state.compensate ? kCompensateBit : 0));
    clock.dateSource = static_cast<std::uint8_t>(state.dateSource);
    clock.framesPerSecond = static_cast<std::uint8_t>(*fps);
    return Outcome::Done;
}

int DayOfWeek(const ClockDate& date) {
    // Sakamoto's method.
    static constexpr int kMonthOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
    const int year = month < 3 ? date.year - 1 : date.year;
    return (year + year / 4 - year / 100 + year / 400 + kMonthOffset[month - 1] + date.day) % 7;
}

}  // namespace lumicast::app
