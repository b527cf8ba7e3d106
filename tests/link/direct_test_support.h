#pragma once
// A rig for the direct display mode: a system, fake ports the test can fill
// up or break, and a prompt that records what it was asked to show.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lumicast/link/direct_mode.h"
#include "lumicast/platform/serial_port.h"
#include "scripted_prompt.h"

namespace lumicast::testing {

// What a display unit line receives. The driver takes at most `room` bytes
// until the test makes room again.
struct DirectLine {
    std::string received;
    std::size_t room = SIZE_MAX;
    bool broken = false;   // every write fails with a system error
    std::set<int> refuse;  // write calls (1-based) that take nothing
    int writeCalls = 0;
    std::string take() { return std::exchange(received, {}); }
};

class DirectFakePort final : public SerialPort {
public:
    DirectFakePort(std::string device, std::shared_ptr<DirectLine> line)
        : device_(std::move(device)), line_(std::move(line)) {}
    [[nodiscard]] const std::string& device() const override { return device_; }
    [[nodiscard]] bool isOpen() const override { return open_; }
    [[nodiscard]] bool modemControlApplicable() const override { return true; }
    SerialCount read(std::span<std::uint8_t> buffer) override;
    SerialCount write(std::span<const std::uint8_t> bytes) override;
    SerialCount bytesWaitingIn() override { return {}; }
    SerialCount bytesWaitingOut() override { return {}; }
    SerialError purge(SerialPurge) override { return {}; }
    void close() override { open_ = false; }

private:
    std::string device_;
    std::shared_ptr<DirectLine> line_;
    bool open_ = true;
};

class DirectFakeOpener final : public SerialPortOpener {
public:
    std::shared_ptr<DirectLine> addDevice(const std::string& device);
    std::unique_ptr<SerialPort> open(const std::string& device, const SerialLineSettings& settings, SerialAccess access,
                                     SerialError& error) override;
    std::vector<std::string> tried;
    SerialLineSettings lastSettings;
    SerialAccess lastAccess = SerialAccess::ReadWrite;

private:
    std::map<std::string, std::shared_ptr<DirectLine>> lines_;
};

using test_support::ScriptedPrompt;

// Every port stands for "fake:COMn"; a test adds the lines that exist.
struct DirectRig {
    DirectRig();
    // A unit of the given width and sections with no marks set.
    int addUnit(int width, int sections);
    // Adds the line of COM(index + 1).
    std::shared_ptr<DirectLine> addPort(int index);
    void pass() { direct::SendDisplayCommands(context); }

    SystemConfig config;
    ConsoleLink console;
    direct::DirectState state;
    FixedConsoleView shown;  // what the operator's console shows
    DirectFakeOpener opener;
    SerialPortNames names;
    ScriptedPrompt prompt;
    direct::DirectContext context;
};

// Readable form of a stream: ESC as "<ESC>", bytes below 32 as "<nn>".
std::string Visible(const std::string& bytes);

}  // namespace lumicast::testing
