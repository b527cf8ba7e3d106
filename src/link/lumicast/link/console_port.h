#pragma once
// Opening and closing the console port: the serial port that carries the
// interface link.

#include <string>

#include "lumicast/link/interface_link.h"
#include "lumicast/model/prompt.h"
#include "lumicast/platform/serial_port.h"
#include "lumicast/platform/serial_port_names.h"

namespace lumicast {

enum class ConsolePortOutcome { NoPort, Opened, Unavailable };

struct ConsolePortResult {
    ConsolePortOutcome outcome = ConsolePortOutcome::NoPort;
    int portIndex = -1;  // the port tried, 0..15
    std::string device;  // the device it stands for
    SerialError error;   // why it is unavailable
};

// Resets the link, then opens the ConsolePort (if one is chosen) with the
// ConsoleLineFormat for exclusive read and write. When the port is missing or
// cannot be configured the ConsolePort becomes none and the result says why;
// the caller shows ReportConsolePortUnavailable and carries on without one.
ConsolePortResult OpenConsolePort(ConsoleLink& console, RuntimeState& runtime, SerialPortOpener& opener,
                                  const SerialPortNames& names);

// Purges and closes every open port, then no console port is chosen.
void ClosePorts(ConsoleLink& console, RuntimeState& runtime);

// "Communication port COM%u not available ..." for port index 0..15.
std::string ConsolePortUnavailableText(int portIndex);
// Shows that text under the caption "Error".
void ReportConsolePortUnavailable(Prompt& prompt, const ConsolePortResult& result);

}  // namespace lumicast
