// The direct mode on a real pseudo-terminal: the test holds the master side
// and reads what the display units on the line would receive.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "direct_test_support.h"
#include "lumicast/model/create.h"
#include "lumicast/platform/serial_port_system.h"
#include "pty_wait.h"

namespace lumicast::direct {
namespace {

using testing::DirectRig;
using testing::Visible;

DisplayLine TextLine(std::string_view text, int duration = 0) {
    DisplayLine line;
    for (char c : text) line.cells[static_cast<std::size_t>(line.count++)] = static_cast<std::uint8_t>(c);
    line.duration = duration;
    return line;
}

// A small studio: a two-section camera display and a one-section clock
// display showing a timer through a variable character.
void LoadSample(SystemConfig& config) {
    ResetSystemConfig(config);
    config.runtime.WorkOffline = 0;
    CreateLayout(config);
    const int cam = CreateDisplayUnit(config, 160, 2, 0);
    const int clock = CreateDisplayUnit(config, 80, 1, 0);
    DisplayUnit& a = config.units[static_cast<std::size_t>(cam)];
    a.Name = "CAM 1";
    a.Intensity = 4;
    a.sections[0].lines[0] = TextLine("CAM 1");
    a.sections[1].lines[0] = TextLine("100% ISO");
    DisplayUnit& b = config.units[static_cast<std::size_t>(clock)];
    b.sections[0].lines[0] = TextLine("T ");
    b.sections[0].lines[0].cells[2] = 128;
    b.sections[0].lines[0].count = 3;
    b.timerSlots[0] = {10, 20, 30, 0, 25, 3, 0, 1, {}, {}};
    for (DisplayUnit& unit : config.units) unit.PendingMask = pending::kCreated & ~(1U << 21);
    config.runtime.systemMarks = 1U << 17;
}

class DirectPtyTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[128] = {};
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0) << std::strerror(errno);
        ASSERT_EQ(fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK), 0);
        device_ = name;
    }
    void TearDown() override {
        close(slave_);
        close(master_);
    }
    std::string Read(std::size_t count) { return test_support::ReadPtyBytes(master_, count); }
    // Whatever is there already, without waiting.
    std::string ReadNow() {
        std::string got;
        char buffer[512];
        for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;)
            got.append(buffer, static_cast<std::size_t>(n));
        return got;
    }

    int master_ = -1;
    int slave_ = -1;
    std::string device_;
};

TEST_F(DirectPtyTest, TheUnitsReceiveTheSampleSystemsStream) {
    // The same system over an in-memory line gives the stream to expect.
    DirectRig reference;
    auto referenceLine = reference.addPort(2);
    LoadSample(reference.config);
    for (int pass = 0; pass < 10; ++pass) reference.pass();
    reference.config.units[1].PendingMask |= pending::kTimerSlot;  // the tick sends the timer again
    reference.pass();
    const std::string expected = referenceLine->take();

    SystemConfig config;
    ConsoleLink console;
    ResetLink(console, config.runtime);
    LoadSample(config);
    DirectState state;
    FixedConsoleView shown;
    SystemSerialPortOpener opener;
    SerialPortNames names;
    for (int i = 0; i < kSerialPortCount; ++i) names.setDevice(i, "/nonexistent/lumicast-direct-" + std::to_string(i));
    names.setDevice(2, device_);  // COM3
    testing::ScriptedPrompt prompt;
    DirectContext context{config, console, state, shown, opener, names, prompt};
    std::string got;
    for (int pass = 0; pass < 10; ++pass) {
        DirectSendStep(context, false);
        got += ReadNow();
    }
    config.units[1].PendingMask |= pending::kTimerSlot;
    DirectSendStep(context, false);
    got += Read(expected.size() - std::min(expected.size(), got.size()));
    EXPECT_TRUE(prompt.texts().empty());
    EXPECT_EQ(Visible(got), Visible(expected));
    for (const DisplayUnit& unit : config.units) EXPECT_EQ(unit.PendingMask, 0u);

    // What the stream holds, in order.
    const char* pieces[] = {
        "\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B\x1B",  // readers reset
        "%D%Y",                                                                              // line sync
        "%6U000001%1N%-1N%111W%-111W",                                                       // unit 1 registers
        "%1D%1S%0FCAM 1%2S%0F%4S%0F%6S%0F %2D%1S%0F100%% ISO%2S%0F%4S%0F%6S%0F %Z",          // unit 1 contents
        "%6U000002%3N%-3N%111W%-111W",                                                       // unit 2 registers
        "%3D%1S%0FT \x01%2S%0F%4S%0F%6S%0F %Z%3D%52Q01",                                     // contents and slot table
        "%D%1V1020300124900",                                                                // its timer, one step on
    };
    std::size_t at = 0;
    for (const char* piece : pieces) {
        SCOPED_TRACE(Visible(piece));
        const std::size_t found = got.find(piece, at);
        ASSERT_NE(found, std::string::npos);
        at = found + std::strlen(piece);
    }
}

}  // namespace
}  // namespace lumicast::direct
