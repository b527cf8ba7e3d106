#include "lumicast/platform/serial_port.h"

namespace lumicast {

SerialLineSettings LineSettingsFromConsoleFormat(std::uint8_t consoleLineFormat) {
    SerialLineSettings settings;
    settings.parity = (consoleLineFormat & 0x01) ? SerialParity::Odd : SerialParity::Even;
    settings.dataBits = (consoleLineFormat & 0x02) ? 8 : 7;
    settings.baudRate = (consoleLineFormat & 0x04) ? 38400 : 9600;
    settings.stopBits = 1;
    return settings;
}

}  // namespace lumicast
