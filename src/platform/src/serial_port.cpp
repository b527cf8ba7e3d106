#include "lumicast/platform/serial_port.h"

#include <algorithm>
#include <thread>

namespace lumicast {

// Bits of the console port's line format.
namespace console_format {
constexpr std::uint8_t kOddParity = 1u << 0;
constexpr std::uint8_t kEightDataBits = 1u << 1;
constexpr std::uint8_t kFast = 1u << 2;  // 38400 baud instead of 9600
}  // namespace console_format

SerialLineSettings LineSettingsFromConsoleFormat(std::uint8_t consoleLineFormat) {
    SerialLineSettings settings;
    settings.parity = (consoleLineFormat & console_format::kOddParity) ? SerialParity::Odd : SerialParity::Even;
    settings.dataBits = (consoleLineFormat & console_format::kEightDataBits) ? 8 : 7;
    settings.baudRate = (consoleLineFormat & console_format::kFast) ? 38400 : 9600;
    settings.stopBits = 1;
    return settings;
}

SerialCount SerialPort::drainOutput(std::chrono::milliseconds timeout) {
    using std::chrono::steady_clock;
    // About ten characters at 9600 baud: fine enough not to add to the wait.
    constexpr std::chrono::milliseconds kStep{10};
    const steady_clock::time_point deadline = steady_clock::now() + timeout;
    for (;;) {
        const SerialCount waiting = bytesWaitingOut();
        if (!waiting.ok() || waiting.count == 0) return waiting;
        const steady_clock::time_point now = steady_clock::now();
        if (now >= deadline) return waiting;
        std::this_thread::sleep_for(std::min<steady_clock::duration>(kStep, deadline - now));
    }
}

}  // namespace lumicast
