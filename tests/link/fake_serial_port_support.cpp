/*
 * Simulates the serial line that link tests talk over, and picks frames out of a byte stream. The
 * opener hands out ports that share one FakeLine per device name, so the test and the port work on
 * the same queues, switches and counters. Far-end bytes enter through send(), wait in flight while
 * advance() counts their passes down, then become readable for read() to take. Console bytes pile
 * up in written until takeWritten() empties it, and FramesIn() can split such a stream into
 * frames.
 */
#include <algorithm>
#include <cerrno>

#include "fake_serial_port.h"

namespace lumicast::testing {

LinkBytes Bytes(std::string_view text) {
    return LinkBytes(text.begin(), text.end());
}
std::string Text(const LinkBytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Offsets run over the whole stream, across calls, and a dropped byte still uses one up. With
// dropAt holding 1, sending "abc" delivers "ac" and the next send starts at offset 3.
void FakeLine::send(const LinkBytes& bytes, int passes) {
    LinkBytes arriving;
    for (std::uint8_t b : bytes) {
        const std::size_t offset = streamOffset++;
        if (dropAt.count(offset)) continue;
        const auto corrupt = corruptAt.find(offset);
        arriving.push_back(corrupt == corruptAt.end() ? b : static_cast<std::uint8_t>(b ^ corrupt->second));
    }
    // Undelayed bytes go straight to the driver and so overtake bytes still in flight.
    if (passes <= 0)
        readable.insert(readable.end(), arriving.begin(), arriving.end());
    else
        inFlight.emplace_back(passes, std::move(arriving));
}

void FakeLine::advance() {
    for (auto& [passes, bytes] : inFlight) {
        if (--passes == 0) readable.insert(readable.end(), bytes.begin(), bytes.end());
    }
    inFlight.erase(std::remove_if(inFlight.begin(), inFlight.end(), [](const auto& f) { return f.first <= 0; }),
                   inFlight.end());
}

LinkBytes FakeLine::takeWritten() {
    LinkBytes out;
    out.swap(written);
    return out;
}

SerialCount FakeSerialPort::read(std::span<std::uint8_t> buffer) {
    SerialCount result;
    if (!line_->open || line_->failReads) {
        result.error.kind = SerialErrorKind::SystemError;
        result.error.osError = EIO;
        result.error.reason = "fake read failure";
        return result;
    }
    const std::size_t n = std::min(buffer.size(), line_->readable.size());
    std::copy_n(line_->readable.begin(), n, buffer.begin());
    line_->readable.erase(line_->readable.begin(), line_->readable.begin() + static_cast<std::ptrdiff_t>(n));
    result.count = n;
    return result;
}

SerialCount FakeSerialPort::write(std::span<const std::uint8_t> bytes) {
    SerialCount result;
    // Counted before the failure check, so refused calls count too.
    ++line_->writeCalls;
    if (!line_->open || line_->failWrites) {
        result.error.kind = SerialErrorKind::SystemError;
        result.error.osError = EIO;
        result.error.reason = "fake write failure";
        return result;
    }
    // The budget applies afresh to each call: with 3, a write of 8 bytes takes 3 and reports 3,
    // leaving the caller to offer the rest again.
    const std::size_t n = std::min(bytes.size(), line_->writeBudget);
    line_->written.insert(line_->written.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    result.count = n;
    return result;
}

SerialCount FakeSerialPort::bytesWaitingIn() {
    SerialCount result;
    result.count = line_->readable.size();
    return result;
}

SerialCount FakeSerialPort::bytesWaitingOut() {
    return {};
}

SerialError FakeSerialPort::purge(SerialPurge which) {
    ++line_->purges;
    // Bytes in flight survive a purge and still arrive later.
    if (which != SerialPurge::Output) line_->readable.clear();
    return {};
}

std::shared_ptr<FakeLine> FakeSerialOpener::addDevice(const std::string& device) {
    auto line = std::make_shared<FakeLine>();
    // Adding a name again replaces its line; ports already open keep the old one.
    lines_[device] = line;
    return line;
}

std::unique_ptr<SerialPort> FakeSerialOpener::open(const std::string& device, const SerialLineSettings& settings,
                                                   SerialAccess, SerialError& error) {
    ++opens;
    lastSettings = settings;
    const auto it = lines_.find(device);
    if (it == lines_.end()) {
        error.kind = SerialErrorKind::SystemError;
        error.osError = ENOENT;
        error.reason = "Opening " + device + ": No such file or directory";
        return nullptr;
    }
    error = {};
    // Lets a closed device be opened again. Unread bytes and failure switches on the line carry
    // over.
    it->second->open = true;
    return std::make_unique<FakeSerialPort>(device, it->second);
}

// Example: "$002AB1F;" gives length digits "002", payload "AB" and CRC digits "1F". The CRC is
// copied, not checked, and a frame cut off by the end of the stream is left out.
std::vector<SeenFrame> FramesIn(const LinkBytes& stream) {
    std::vector<SeenFrame> frames;
    std::size_t i = 0;
    while (i < stream.size()) {
        if (stream[i] != '$') {
            ++i;
            continue;
        }
        if (i + 4 > stream.size()) break;
        SeenFrame f;
        f.lengthDigits.assign(stream.begin() + static_cast<std::ptrdiff_t>(i + 1),
                              stream.begin() + static_cast<std::ptrdiff_t>(i + 4));
        const std::size_t length = std::stoul(f.lengthDigits, nullptr, 16);
        const std::size_t payloadStart = i + 4;
        if (payloadStart + length > stream.size()) break;
        f.payload.assign(stream.begin() + static_cast<std::ptrdiff_t>(payloadStart),
                         stream.begin() + static_cast<std::ptrdiff_t>(payloadStart + length));
        std::size_t j = payloadStart + length;
        while (j < stream.size() && stream[j] != ';') f.crcDigits.push_back(static_cast<char>(stream[j++]));
        if (j >= stream.size()) break;
        frames.push_back(f);
        i = j + 1;
    }
    return frames;
}

}  // namespace lumicast::testing
