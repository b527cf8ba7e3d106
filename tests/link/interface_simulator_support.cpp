/*
 * Plays the far end of the console's serial line for tests, either without a line or over a
 * pseudo-terminal. Without a line, a send pass fills transmit slots, whose payloads are then
 * decoded and the slots freed. Over a terminal, bytes from the console go through take() into the
 * receiver; each completed data frame is recorded and handed to answer(), whose replies leave
 * through send() and writeAll(). The byte counter shared by CountingOpener and its ports tells
 * pump() how far to read, so both totals have to count from the same start.
 */
#include "interface_simulator_support.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fake_serial_port.h"
#include "lumicast/link/interface_messages.h"
#include "lumicast/link/link_frame.h"
#include "lumicast/link/link_receiver.h"
#include "lumicast/model/text_format.h"
#include "lumicast/platform/serial_port_system.h"
#include "pty_wait.h"

namespace lumicast::testing {

// QueueTap -------------------------------------------------------------------

QueueTap::QueueTap() {
    ResetSystemConfig(config);
    config.runtime.WorkOffline = 0;
    config.runtime.ConsolePort = kNoConsolePort;  // no line: frames stay in their slots
}

// Characters 1 to 3 of a frame give the payload length in hexadecimal, counted in escaped form,
// and the payload starts at index 4. For "$009\24\3B\5C" the length is 9, and unescaping shrinks
// those nine characters to three bytes.
std::string SlotPayload(const TxSlot& slot) {
    std::uint32_t length = 0;
    for (int i = 1; i <= 3; ++i) length = ShiftHexDigit(length, slot.text[static_cast<std::size_t>(i)]);
    std::vector<std::uint8_t> payload(slot.text.begin() + 4, slot.text.begin() + 4 + length);
    payload.resize(UnescapeInPlace(payload));
    return std::string(payload.begin(), payload.end());
}

// Whatever slot is not Free counts as queued, so a placeholder from occupy() that is still in its
// slot comes back too, as "XX".
std::vector<std::string> QueueTap::pass() {
    InterfaceSender s = sender();
    SendInterfaceRecords(s);
    std::vector<std::string> out;
    for (TxSlot& slot : console.link.TxQueue) {
        if (slot.state == TxState::Free) continue;
        out.push_back(SlotPayload(slot));
        slot.state = TxState::Free;
    }
    // A slot that was partly written has just been freed, so the write position must not go on
    // pointing into it at the next pass.
    console.link.currentSlot = kNoSlot;
    console.link.written = 0;
    return out;
}

// Reaching maxPasses is not reported: the messages gathered so far are returned as if the queue
// had run dry.
std::vector<std::string> QueueTap::drain(int maxPasses) {
    std::vector<std::string> all;
    for (int i = 0; i < maxPasses; ++i) {
        const std::vector<std::string> got = pass();
        if (got.empty()) break;
        all.insert(all.end(), got.begin(), got.end());
    }
    return all;
}

// Slots already in use are skipped and not counted in n. If fewer than n are free, all of them are
// taken and the rest of n is dropped.
void QueueTap::occupy(int n) {
    for (TxSlot& slot : console.link.TxQueue) {
        if (n == 0) break;
        if (slot.state != TxState::Free) continue;
        const auto frame = BuildFrame(Bytes("XX"));
        std::copy(frame->bytes.begin(), frame->bytes.end(), slot.text.begin());
        slot.length = static_cast<std::uint32_t>(frame->bytes.size());
        slot.state = TxState::Sent;
        --n;
    }
}

// A message shorter than two characters is returned whole, and an empty one gives an empty
// keyword.
std::vector<std::string> Keywords(const std::vector<std::string>& messages) {
    std::vector<std::string> out;
    for (const std::string& m : messages) out.push_back(m.substr(0, 2));
    return out;
}

// CountingOpener ---------------------------------------------------------------

namespace {

// Forwards each call to the real port and adds up the written bytes. The counter is shared with
// the opener, so it outlives the port and goes on counting when a port is opened again.
class CountingPort final : public SerialPort {
public:
    CountingPort(std::unique_ptr<SerialPort> port, std::shared_ptr<std::uint64_t> written)
        : port_(std::move(port)), written_(std::move(written)) {}
    [[nodiscard]] const std::string& device() const override { return port_->device(); }
    [[nodiscard]] bool isOpen() const override { return port_->isOpen(); }
    [[nodiscard]] bool modemControlApplicable() const override { return port_->modemControlApplicable(); }
    SerialCount read(std::span<std::uint8_t> buffer) override { return port_->read(buffer); }
    SerialCount write(std::span<const std::uint8_t> bytes) override {
        // The count the port returns is added, not the size asked for: after a short write, pump()
        // would otherwise wait for bytes that never left.
        SerialCount n = port_->write(bytes);
        *written_ += n.count;
        return n;
    }
    SerialCount bytesWaitingIn() override { return port_->bytesWaitingIn(); }
    SerialCount bytesWaitingOut() override { return port_->bytesWaitingOut(); }
    SerialError purge(SerialPurge which) override { return port_->purge(which); }
    void close() override { port_->close(); }

private:
    std::unique_ptr<SerialPort> port_;
    std::shared_ptr<std::uint64_t> written_;
};

}  // namespace

// On failure the system opener's error stays in `error` and no counting port is made.
std::unique_ptr<SerialPort> CountingOpener::open(const std::string& device, const SerialLineSettings& settings,
                                                 SerialAccess access, SerialError& error) {
    SystemSerialPortOpener system;
    std::unique_ptr<SerialPort> port = system.open(device, settings, access, error);
    if (!port) return nullptr;
    return std::make_unique<CountingPort>(std::move(port), written_);
}

// InterfaceSimulator -------------------------------------------------------------

InterfaceSimulator::InterfaceSimulator() {
    char name[128] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        // With both descriptors at -1, ready() is false and the destructor closes nothing.
        master_ = slave_ = -1;
        return;
    }
    // Raw from the start, so nothing the simulator sends is echoed or
    // translated before the console has opened its side.
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    // The read loops run until nothing is left, so a blocking master would hang them. The flags
    // already set are kept.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    path_ = name;
}

InterfaceSimulator::~InterfaceSimulator() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
}

// consoleWritten is a running total, like bytesRead, not the size of one burst. If that many bytes
// were already read, nothing is read and lastRaw stays empty. Silence ends the loop too: 2000
// rounds of 50 ms are about 100 seconds.
void InterfaceSimulator::pump(std::uint64_t consoleWritten) {
    lastRaw.clear();
    for (int round = 0; round < 2000 && bytesRead < consoleWritten; ++round) {
        std::uint8_t buffer[1024];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) {
            pollfd p{master_, POLLIN, 0};
            poll(&p, 1, 50);  // the terminal hands the bytes over a moment later
            continue;
        }
        take(buffer, static_cast<std::size_t>(n));
    }
}

void InterfaceSimulator::pumpAvailable(int waitMs) {
    lastRaw.clear();
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return;
    std::uint8_t buffer[1024];
    // After the first wait, this reads until the non-blocking master has no more; later bytes are
    // left for the next call.
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) take(buffer, static_cast<std::size_t>(n));
}

void InterfaceSimulator::take(const std::uint8_t* bytes, std::size_t n) {
    bytesRead += n;
    lastRaw.append(reinterpret_cast<const char*>(bytes), n);
    for (std::size_t i = 0; i < n; ++i) {
        // A slot number comes back only for the byte that completes a valid frame, so one buffer
        // may hold several frames or just part of one.
        const int slot = FeedReceiver(receiver_, slots_, bytes[i]);
        if (slot == kNoSlot) continue;
        const RxSlot& rx = slots_[static_cast<std::size_t>(slot)];
        const std::string payload(rx.payload.begin(), rx.payload.begin() + rx.length);
        // Acknowledgements are counted but not answered, or the two sides would acknowledge each
        // other without end.
        if (!payload.empty() && payload[0] == '@') {
            ++acknowledgements;
            continue;
        }
        messages.push_back(payload);
        // receivedCrc belongs to the frame just completed, so it has to be used before the next
        // byte is fed.
        answer(payload, receiver_.receivedCrc);
    }
}

// The acknowledgement goes out before any report. A silent unit returns before
// dropAcknowledgements is touched, and a dropped acknowledgement still lets the report through.
void InterfaceSimulator::answer(const std::string& payload, std::uint16_t crc) {
    if (silent) return;
    if (dropAcknowledgements > 0) {
        --dropAcknowledgements;
    } else {
        send(std::string(Printf("@%X", static_cast<unsigned>(crc))));
    }
    const std::string_view p = payload;
    if (p.substr(0, 2) == "SC" && reportSections) {
        // SC <iface><port><serial><section> NUL <text> NUL <values>
        const std::size_t addressEnd = p.find('\0', 2);
        // Without both NULs there is no complete text to report, and the frame is only
        // acknowledged. With them, "SC21000123", NUL, "Camera", NUL becomes "SR21000123", NUL,
        // "LIVE Camera", NUL.
        if (addressEnd == std::string_view::npos) return;
        const std::size_t textEnd = p.find('\0', addressEnd + 1);
        if (textEnd == std::string_view::npos) return;
        std::string report = "SR";
        report.append(p.substr(2, addressEnd - 2));
        report.push_back('\0');
        report += reportPrefix;
        report.append(p.substr(addressEnd + 1, textEnd - addressEnd - 1));
        report.push_back('\0');
        send(report);
    } else if (p == "QT") {
        send(
            "TR01123456"
            "2429");
    } else if (p == "QY") {
        send("YR0202612185");
    } else if (p == "DI" + std::string(17, '0')) {
        // The reply has the query's length: one digit, eight for the address and eight zeros make
        // 17 characters after "DI".
        send(Printf("DI%c%08X00000000", InterfaceDigit(number), static_cast<unsigned>(address)));
    }
}

void InterfaceSimulator::writeAll(const LinkBytes& bytes) {
    int before = 0;
    // Bytes the console has not read yet are counted before writing. With 10 waiting and 14 sent,
    // the wait below is for 24.
    ioctl(slave_, FIONREAD, &before);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else {
            // The terminal's buffer is full: wait for room and go on from the first unsent byte.
            pollfd p{master_, POLLOUT, 0};
            poll(&p, 1, 50);
        }
    }
    if (!awaitDelivery) return;
    test_support::WaitForPtyBytes(slave_, static_cast<std::size_t>(before) + bytes.size(), 5000);
}

void InterfaceSimulator::send(std::string_view message) {
    auto frame = BuildFrame(Bytes(message));
    // A message too long to be framed is dropped without a sign to the caller.
    if (!frame) return;
    if (corruptFrames > 0 && frame->bytes.size() > 5) {
        // Acknowledgements pass through here as well and use up the count. "$005HELLO5377" would
        // go out as "$005IELLO5377".
        --corruptFrames;
        frame->bytes[4] ^= 0x01;  // the first payload byte (or a CRC digit): the CRC no longer matches
    }
    writeAll(frame->bytes);
}

void InterfaceSimulator::sendRaw(std::string_view bytes) {
    writeAll(Bytes(bytes));
}

void InterfaceSimulator::sendNoise(std::size_t count, std::uint32_t seed) {
    std::string noise;
    // The shifts and XORs would keep a zero state at zero for good, so seed 0 becomes 1. Seed 1
    // gives 0x42021 after one round, hence 0x21 as the first byte; the same seed repeats the same
    // noise.
    std::uint32_t x = seed ? seed : 1;
    for (std::size_t i = 0; i < count; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        noise.push_back(static_cast<char>(x & 0xFF));
    }
    sendRaw(noise);
}

// bytesRead is kept, since pump() compares it with the console's running total. Pending
// corruptFrames also stay, so the announcement itself can go out damaged.
void InterfaceSimulator::restart() {
    receiver_ = ReceiverState{};
    for (RxSlot& s : slots_) s.state = 0;
    silent = false;
    send(Printf("DI%c%08X00000000", InterfaceDigit(number), static_cast<unsigned>(address)));
}

}  // namespace lumicast::testing
