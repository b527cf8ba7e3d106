#pragma once
// POSIX pieces shared by the serial port implementations: errno-carrying
// errors, exclusive use of a device, and the termios port used for terminals
// that libserialport does not drive.

#include <memory>
#include <string>

#include "lumicast/platform/serial_port.h"

namespace lumicast::serial_posix {

// An error with the system's text of `err` after `what`.
SerialError SystemError(const std::string& what, int err);
SerialError InvalidArgument(const std::string& what);

// Refuses further opens (TIOCEXCL) and takes an advisory lock, so that a
// second open by any process of this program fails even for root.
bool LockExclusive(int fd, const std::string& device, SerialError& error);

// True when the device has modem-control lines; false when the terminal
// answers modem-control requests with ENOTTY or EINVAL (pseudo-terminals).
bool HasModemControl(int fd);

// Baud rates the console uses; false for any other rate.
bool IsSupportedBaudRate(std::uint32_t baudRate);
SerialError CheckSettings(const SerialLineSettings& settings);

// Opens a terminal device through termios: raw, the given settings, no flow
// control, DTR and RTS dropped where the device has them, both queues purged.
std::unique_ptr<SerialPort> OpenTermiosPort(const std::string& device, const SerialLineSettings& settings,
                                            SerialAccess access, SerialError& error);

}  // namespace lumicast::serial_posix
