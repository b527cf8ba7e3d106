/*
 * Opens and closes the serial port of the interface link. OpenConsolePort resets the link,
 * resolves the configured index to a device and puts the opened handle into the console's port
 * table; ClosePorts empties that whole table. A failed open sets ConsolePort back to
 * kNoConsolePort, as closing does, so the result keeps the index for the message to the user.
 */
#include "lumicast/link/console_port.h"

#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast {

ConsolePortResult OpenConsolePort(ConsoleLink& console, RuntimeState& runtime, SerialPortOpener& opener,
                                  const SerialPortNames& names) {
    // The reset comes before the port choice is looked at, so the link is reset even when no port
    // is chosen.
    ResetLink(console, runtime);
    ConsolePortResult result;
    if (runtime.ConsolePort == kNoConsolePort) return result;

    result.portIndex = runtime.ConsolePort;
    result.device = names.device(runtime.ConsolePort);
    const SerialLineSettings settings = LineSettingsFromConsoleFormat(runtime.ConsoleLineFormat);
    std::unique_ptr<SerialPort> port;
    if (result.device.empty()) {
        result.error.kind = SerialErrorKind::InvalidArgument;
        result.error.reason = "No serial port " + ComPortName(result.portIndex);
    } else {
        port = opener.open(result.device, settings, SerialAccess::ReadWrite, result.error);
    }
    if (port == nullptr) {
        // An opener that returns no port and reports no error still has to leave callers an error
        // kind.
        if (result.error.ok()) result.error.kind = SerialErrorKind::SystemError;
        result.outcome = ConsolePortOutcome::Unavailable;
        runtime.ConsolePort = kNoConsolePort;
        return result;
    }
    PortEntry& entry = console.ports.ports[static_cast<std::size_t>(result.portIndex)];
    entry.handle = std::move(port);
    entry.settings = settings;
    result.outcome = ConsolePortOutcome::Opened;
    return result;
}

void ClosePorts(ConsoleLink& console, RuntimeState& runtime) {
    for (PortEntry& entry : console.ports.ports) {
        if (entry.handle == nullptr) continue;
        if (entry.handle->isOpen()) {
            entry.handle->purge(SerialPurge::Both);
            entry.handle->close();
        }
        entry.handle.reset();
    }
    runtime.ConsolePort = kNoConsolePort;
}

std::string ConsolePortUnavailableText(int portIndex) {
    // Indexes count from 0, shown numbers from 1: index 2 is passed on as 3.
    return PrintfDynamic(std::string(str::Text(str::kConsolePortUnavailable)).c_str(),
                         static_cast<unsigned>(portIndex + 1));
}

void ReportConsolePortUnavailable(Prompt& prompt, const ConsolePortResult& result) {
    if (result.outcome != ConsolePortOutcome::Unavailable) return;
    prompt.tell(Caption::Error, ConsolePortUnavailableText(result.portIndex));
}

}  // namespace lumicast
