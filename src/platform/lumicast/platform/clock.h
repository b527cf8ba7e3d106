#pragma once
// The console's sense of time, injectable so that nothing below the user
// interface reads the wall clock or sleeps: tests hand in explicit times.

#include <cstdint>

#include "lumicast/model/system_clock.h"

namespace lumicast {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds from an arbitrary, steadily increasing base.
    [[nodiscard]] virtual std::int64_t nowMs() const = 0;
    [[nodiscard]] virtual LocalTime localTime() const = 0;
};

// The real clocks of the machine.
class SystemWallClock final : public Clock {
public:
    [[nodiscard]] std::int64_t nowMs() const override;
    [[nodiscard]] LocalTime localTime() const override;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(LocalTime start = {}, std::int64_t startMs = 0) : local_(start), ms_(startMs) {}
    [[nodiscard]] std::int64_t nowMs() const override { return ms_; }
    [[nodiscard]] LocalTime localTime() const override { return local_; }
    void advanceMs(std::int64_t ms) { ms_ += ms; }

private:
    LocalTime local_;
    std::int64_t ms_;
};

}  // namespace lumicast
