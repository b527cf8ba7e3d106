#pragma once
// The run of `link` and `direct` on the machine's clock: the mode opens its
// port, a tick runs every 50 ms until the time is up or SIGINT/SIGTERM, then
// what the port still has to send is let out (for at most kDrainTimeoutMs),
// the ports are closed and the mode prints its summary. The two commands
// differ only in their RunMode.

#include <cstdint>
#include <optional>

#include "lumicast/link/interface_link.h"
#include "lumicast/model/system_config.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/serial_port.h"

namespace lumicast::cli {

// Enough for the 4000-byte output queue at 9600 baud.
inline constexpr int kDrainTimeoutMs = 5000;

struct RunOutcome {
    std::int64_t elapsedMs = 0;  // from the first tick to the end of the last; the drain is not counted
    int portIndex = -1;          // the port open when the ticks ended, else -1
};

class RunMode {
public:
    virtual ~RunMode() = default;
    // Before the first tick. Anything but 0 ends the run with that exit
    // status, the reason said on stderr. A mode may leave the opening to its
    // ticks.
    virtual int open() = 0;
    // The work of one tick.
    virtual void tick(std::int64_t nowMs) = 0;
    // During the drain: hands the port what the mode still holds back for it;
    // true once nothing is held.
    virtual bool flushHeld(SerialPort& port, int portIndex);
    // After the ports are closed: prints the summary, returns the exit status.
    virtual int report(const RunOutcome& outcome) = 0;
};

// Runs the mode. With limitMs the last tick is the first one at or past that
// many milliseconds after the first (so 0 gives one tick); without it the
// ticks go on until a signal.
int RunLinkLoop(RunMode& mode, ConsoleLink& console, RuntimeState& runtime, const Clock& clock,
                std::optional<std::int64_t> limitMs);

}  // namespace lumicast::cli
