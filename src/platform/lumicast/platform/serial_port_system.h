#pragma once
// The machine's serial ports. Real ports go through libserialport. A
// terminal device that libserialport does not drive (a pseudo-terminal: no
// entry under /sys/class/tty, no modem-control lines) is opened with the same
// raw settings directly through termios, without the modem-control and
// character-framing settings that mean nothing there, and reports
// modemControlApplicable() == false.

#include "lumicast/platform/serial_port.h"

namespace lumicast {

class SystemSerialPortOpener final : public SerialPortOpener {
public:
    std::unique_ptr<SerialPort> open(const std::string& device, const SerialLineSettings& settings, SerialAccess access,
                                     SerialError& error) override;
};

}  // namespace lumicast
