#include "link_run_loop.h"

#include <poll.h>

#include <algorithm>
#include <chrono>

#include "lumicast/display/tick.h"
#include "lumicast/link/console_port.h"
#include "stop_signals.h"

namespace lumicast::cli {
namespace {

// Sleeps without spinning; a signal ends it early.
void Pause(std::int64_t ms) {
    poll(nullptr, 0, static_cast<int>(ms));
}

// How often a held rest is offered to a port that took nothing.
constexpr std::int64_t kHeldRetryMs = 10;

// Lets every open port send what it still has, then closes them all.
void DrainAndClose(RunMode& mode, ConsoleLink& console, RuntimeState& runtime, const Clock& clock) {
    const std::int64_t deadline = clock.nowMs() + kDrainTimeoutMs;
    for (int i = 0; i < kSerialPortCount; ++i) {
        PortEntry& entry = console.ports.ports[static_cast<std::size_t>(i)];
        if (entry.handle == nullptr || !entry.handle->isOpen()) continue;
        SerialPort& port = *entry.handle;
        while (!mode.flushHeld(port, i) && clock.nowMs() < deadline) Pause(kHeldRetryMs);
        const std::int64_t left = std::max<std::int64_t>(0, deadline - clock.nowMs());
        const SerialCount waiting = port.drainOutput(std::chrono::milliseconds(left));
        // Once all is sent there is nothing to purge, and on a pseudo-terminal
        // the purge would reach into what the peer has not read yet. A port
        // that did not drain is purged and closed below, as ever.
        if (waiting.ok() && waiting.count == 0) port.close();
    }
    ClosePorts(console, runtime);
}

}  // namespace

bool RunMode::flushHeld(SerialPort&, int) {
    return true;
}

int RunLinkLoop(RunMode& mode, ConsoleLink& console, RuntimeState& runtime, const Clock& clock,
                std::optional<std::int64_t> limitMs) {
    if (const int status = mode.open(); status != 0) return status;

    CatchStopSignals();

    const std::int64_t start = clock.nowMs();
    std::int64_t next = start;
    while (!StopRequested()) {
        const std::int64_t now = clock.nowMs();
        if (now < next) {
            Pause(next - now);
            continue;
        }
        next += kTickPeriodMs;
        if (next <= now) next = now + kTickPeriodMs;  // after a stall, no burst of catch-up ticks
        mode.tick(now);
        if (limitMs && now - start >= *limitMs) break;
    }

    RunOutcome outcome;
    outcome.elapsedMs = clock.nowMs() - start;
    for (int i = 0; i < kSerialPortCount; ++i) {
        const PortEntry& entry = console.ports.ports[static_cast<std::size_t>(i)];
        if (entry.handle != nullptr) outcome.portIndex = i;
    }
    DrainAndClose(mode, console, runtime, clock);
    return mode.report(outcome);
}

}  // namespace lumicast::cli
