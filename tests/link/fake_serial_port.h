#pragma once
// A serial line in memory for link tests. The test plays the far end: what it
// sends can be delayed by link passes, have bytes dropped or corrupted on the
// way, and the driver can take only part of each write.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lumicast/link/link_frame.h"
#include "lumicast/platform/serial_port.h"

namespace lumicast::testing {

LinkBytes Bytes(std::string_view text);
std::string Text(const LinkBytes& bytes);

struct FakeLine {
    // Far end -> console.
    LinkBytes readable;                               // held by the driver now
    std::vector<std::pair<int, LinkBytes>> inFlight;  // passes left, bytes
    std::set<std::size_t> dropAt;                     // stream offsets lost on the way
    std::map<std::size_t, std::uint8_t> corruptAt;    // stream offset -> xor mask
    std::size_t streamOffset = 0;                     // bytes the far end has sent so far

    // Console -> far end.
    LinkBytes written;                   // everything the driver took, in order
    std::size_t writeBudget = SIZE_MAX;  // bytes taken per write call
    bool failWrites = false;
    bool failReads = false;
    int writeCalls = 0;
    int purges = 0;
    bool open = true;

    // The far end sends bytes; they arrive after `passes` calls of advance().
    void send(const LinkBytes& bytes, int passes = 0);
    void send(std::string_view text, int passes = 0) { send(Bytes(text), passes); }
    // One link pass of line time.
    void advance();
    // What the console wrote since the last call.
    LinkBytes takeWritten();
};

class FakeSerialPort final : public SerialPort {
public:
    FakeSerialPort(std::string device, std::shared_ptr<FakeLine> line)
        : device_(std::move(device)), line_(std::move(line)) {}
    [[nodiscard]] const std::string& device() const override { return device_; }
    [[nodiscard]] bool isOpen() const override { return line_->open; }
    [[nodiscard]] bool modemControlApplicable() const override { return true; }
    SerialCount read(std::span<std::uint8_t> buffer) override;
    SerialCount write(std::span<const std::uint8_t> bytes) override;
    SerialCount bytesWaitingIn() override;
    SerialCount bytesWaitingOut() override;
    SerialError purge(SerialPurge which) override;
    void close() override { line_->open = false; }

private:
    std::string device_;
    std::shared_ptr<FakeLine> line_;
};

// Opens fake lines by device name; any other name is missing.
class FakeSerialOpener final : public SerialPortOpener {
public:
    std::shared_ptr<FakeLine> addDevice(const std::string& device);
    std::unique_ptr<SerialPort> open(const std::string& device, const SerialLineSettings& settings, SerialAccess access,
                                     SerialError& error) override;
    SerialLineSettings lastSettings;
    int opens = 0;

private:
    std::map<std::string, std::shared_ptr<FakeLine>> lines_;
};

// A frame seen on the line, parsed independently of the link code.
struct SeenFrame {
    std::string lengthDigits;
    LinkBytes payload;  // as on the line, still escaped
    std::string crcDigits;
};
// Every complete frame in a byte stream, ignoring bytes outside frames.
std::vector<SeenFrame> FramesIn(const LinkBytes& stream);

}  // namespace lumicast::testing
