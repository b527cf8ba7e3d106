#pragma once
// The sixteen serial ports COM1..COM16 as the console holds them: an open
// port or none, the settings it was opened with, and the per-port marks of
// the direct display mode, which every reset of the link sets afresh.

#include <array>
#include <memory>

#include "lumicast/platform/serial_port.h"
#include "lumicast/platform/serial_port_names.h"

namespace lumicast {

struct PortEntry {
    std::unique_ptr<SerialPort> handle;
    SerialLineSettings settings;
    // Direct display mode: the units on this port need their reset sequence,
    // and the port's "not available" message was shown.
    bool resetNeeded = true;
    bool messageShown = false;
};

struct PortTable {
    std::array<PortEntry, kSerialPortCount> ports{};
    int directSearchPosition = 0;  // next port the direct mode tries
};

}  // namespace lumicast
