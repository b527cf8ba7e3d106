#pragma once
// The serial port of the direct display mode and the writer that feeds it.
//
// Port: the first of COM1..COM16 that opens (each tried once per reset of the
// link), 9600 baud, 7 data bits, even parity, 2 stop bits, write-only.
//
// Writer: a message is accepted once the port has taken some of its bytes;
// the rest is held and goes out before any other byte, so nothing is lost or
// sent twice. A message the port takes nothing of is refused: its marks stay
// set and it is built again later. Should the held rest fail for good, the
// marks the message cleared are set again and the units' command readers are
// reset before the next command.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lumicast/link/interface_link.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"
#include "lumicast/platform/serial_port.h"
#include "lumicast/platform/serial_port_names.h"

namespace lumicast::direct {

SerialLineSettings DirectLineSettings();

// Whether a device stands for a port that is really there. The default
// (DevicePresent) rules out a /dev/ttyS* whose driver reports no hardware.
using PortPresence = std::function<bool(const std::string& device)>;
bool DevicePresent(const std::string& device);

// Marks a held message restores should it never get out.
struct HeldMarks {
    int unit = -1;
    std::uint32_t unitBits = 0;
    std::uint32_t systemBits = 0;
};

struct DirectStatistics {
    std::uint64_t messages = 0;  // messages written in full
    std::uint64_t bytes = 0;     // bytes the port took
    std::uint64_t refused = 0;   // writes the port took nothing of
    std::uint64_t partial = 0;   // messages the port took only part of at first
};

struct DirectWriter {
    std::vector<std::uint8_t> held;  // rest of an accepted message
    int heldPort = -1;
    HeldMarks heldMarks;
    DirectStatistics stats;
};

// The open direct port, trying the next untried ports (never the console
// port, never a device that is not really there) while none is open. Null
// when every port was tried; portIndex tells which one is open.
SerialPort* FindDirectPort(ConsoleLink& console, const RuntimeState& runtime, SerialPortOpener& opener,
                           const SerialPortNames& names, const PortPresence& present, int& portIndex);

enum class WriteOutcome { Written, Held, Refused };

// Sends the held rest first; then the bytes. Written: all of them are on the
// port; Held: the port took part, the rest waits in the writer; Refused: the
// port took nothing (or the held rest is still waiting). Zero bytes count as
// written.
WriteOutcome WriteBytes(SerialPort& port, int portIndex, DirectWriter& writer, std::string_view bytes);

// `WritePort`: true when the message was accepted (written or held).
bool WritePort(SerialPort& port, int portIndex, DirectWriter& writer, std::string_view bytes);

// Forgets a held message and sets its marks again (the port it was going to
// was closed, or failed).
void DropHeld(DirectWriter& writer, SystemConfig& config);

// Tries to finish a held message. True when nothing is held any more. On a
// port error the rest is dropped and the marks in `restore` set again.
bool FlushHeld(SerialPort& port, DirectWriter& writer, SystemConfig& config, PortTable& ports);

}  // namespace lumicast::direct
