/*
 * Finds and opens the serial port for direct sending and writes messages to it, even when it takes
 * just part of one. What the port does not take is held in the DirectWriter, and WriteBytes
 * refuses new messages until FlushHeld or DropHeld has emptied it, which keeps two commands from
 * being mixed. The marks stored with the rest let DropHeld put the work back if those bytes are
 * given up.
 */
#include "lumicast/link/direct_port.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace lumicast::direct {

// With start, parity and two stop bits a character takes 11 bits, so about 872 go out each second,
// and the 7 data bits carry values up to 127.
SerialLineSettings DirectLineSettings() {
    SerialLineSettings settings;
    settings.baudRate = 9600;
    settings.dataBits = 7;
    settings.parity = SerialParity::Even;
    settings.stopBits = 2;
    return settings;
}

bool DevicePresent(const std::string& device) {
    if (device.rfind("/dev/ttyS", 0) != 0) return true;
    // The kernel creates every /dev/ttyS* whether or not a UART answers; a
    // port without one reports the type "unknown".
    const int fd = ::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    serial_struct info{};
    const bool known = ::ioctl(fd, TIOCGSERIAL, &info) != 0 || info.type != PORT_UNKNOWN;
    ::close(fd);
    return known;
}

// An open port is used again; otherwise the search goes on from directSearchPosition, which moves
// on before each try. A port that failed is therefore not tried again until the position is set
// back. The table owns the port, so the returned pointer lasts as long as the entry keeps its
// handle.
SerialPort* FindDirectPort(ConsoleLink& console, const RuntimeState& runtime, SerialPortOpener& opener,
                           const SerialPortNames& names, const PortPresence& present, int& portIndex) {
    PortTable& table = console.ports;
    for (int i = 0; i < kSerialPortCount; ++i) {
        PortEntry& entry = table.ports[static_cast<std::size_t>(i)];
        if (entry.handle != nullptr && entry.handle->isOpen()) {
            portIndex = i;
            return entry.handle.get();
        }
    }
    while (table.directSearchPosition < kSerialPortCount) {
        const int i = table.directSearchPosition++;
        if (i == runtime.ConsolePort) continue;
        const std::string device = names.device(i);
        if (device.empty() || (present && !present(device))) continue;
        SerialError error;
        const SerialLineSettings settings = DirectLineSettings();
        std::unique_ptr<SerialPort> port = opener.open(device, settings, SerialAccess::WriteOnly, error);
        if (port == nullptr) continue;
        PortEntry& entry = table.ports[static_cast<std::size_t>(i)];
        entry.handle = std::move(port);
        entry.settings = settings;
        portIndex = i;
        return entry.handle.get();
    }
    portIndex = -1;
    return nullptr;
}

namespace {

// Writes as much as the port takes; -1 on a port error.
long WriteSome(SerialPort& port, DirectWriter& writer, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const SerialCount r = port.write(std::span<const std::uint8_t>(data + done, size - done));
        // An error after some bytes still returns their count, so the caller holds the rest
        // instead of sending the whole message again.
        if (!r.ok()) return done == 0 ? -1 : static_cast<long>(done);
        if (r.count == 0) break;
        done += r.count;
    }
    writer.stats.bytes += done;
    return static_cast<long>(done);
}

}  // namespace

WriteOutcome WriteBytes(SerialPort& port, int portIndex, DirectWriter& writer, std::string_view bytes) {
    if (!writer.held.empty()) {
        ++writer.stats.refused;
        return WriteOutcome::Refused;
    }
    if (bytes.empty()) return WriteOutcome::Written;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const long done = WriteSome(port, writer, data, bytes.size());
    if (done <= 0) {
        ++writer.stats.refused;
        return WriteOutcome::Refused;
    }
    if (static_cast<std::size_t>(done) < bytes.size()) {
        // If 60 of 100 bytes went out, the last 40 are held.
        writer.held.assign(data + done, data + bytes.size());
        writer.heldPort = portIndex;
        writer.heldMarks = {};
        ++writer.stats.partial;
        return WriteOutcome::Held;
    }
    ++writer.stats.messages;
    return WriteOutcome::Written;
}

bool WritePort(SerialPort& port, int portIndex, DirectWriter& writer, std::string_view bytes) {
    return WriteBytes(port, portIndex, writer, bytes) != WriteOutcome::Refused;
}

void DropHeld(DirectWriter& writer, SystemConfig& config) {
    const HeldMarks& marks = writer.heldMarks;
    // The index dates from the send, and the unit list may be shorter by now; -1 stands for a
    // message without a unit.
    if (marks.unit >= 0 && marks.unit < static_cast<int>(config.units.size()))
        config.units[static_cast<std::size_t>(marks.unit)].PendingMask |= marks.unitBits;
    config.runtime.systemMarks |= marks.systemBits;
    writer.held.clear();
    writer.heldPort = -1;
    writer.heldMarks = {};
}

// True means that nothing is held and new messages may go, also after a failure, where the marks
// are set again and the port is flagged for a reset. The flag needs heldPort, so it is set before
// DropHeld clears it.
bool FlushHeld(SerialPort& port, DirectWriter& writer, SystemConfig& config, PortTable& ports) {
    if (writer.held.empty()) return true;
    const long done = WriteSome(port, writer, writer.held.data(), writer.held.size());
    if (done < 0) {
        // The port failed with part of a command out: the readers are reset
        // before anything else goes out.
        if (writer.heldPort >= 0 && writer.heldPort < kSerialPortCount)
            ports.ports[static_cast<std::size_t>(writer.heldPort)].resetNeeded = true;
        DropHeld(writer, config);
        return true;
    }
    writer.held.erase(writer.held.begin(), writer.held.begin() + done);
    if (!writer.held.empty()) return false;
    writer.heldMarks = {};
    ++writer.stats.messages;
    return true;
}

}  // namespace lumicast::direct
