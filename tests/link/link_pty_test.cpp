// The link on a real pseudo-terminal: the test holds the master side and
// plays the interface unit, byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstring>

#include "fake_serial_port.h"
#include "link_test_support.h"
#include "lumicast/platform/serial_port_system.h"
#include "pty_wait.h"

namespace lumicast {
namespace {

using testing::Bytes;
using testing::RecordingHooks;
using testing::Text;

// The console opens the slave side by its name, as it would a real port. The test keeps its own
// slave descriptor as well, to see when bytes have arrived there.
class LinkPtyTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[128] = {};
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0) << std::strerror(errno);
        // With a non-blocking master, missing console output cannot hang a read.
        ASSERT_EQ(fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK), 0);
        names_.setDevice(4, name);  // COM5
        // Has to be the index that was given the device name above.
        runtime_.ConsolePort = 4;
        runtime_.WorkOffline = 0;
        const ConsolePortResult result = OpenConsolePort(console_, runtime_, opener_, names_);
        ASSERT_EQ(result.outcome, ConsolePortOutcome::Opened) << result.error.reason;
    }
    void TearDown() override {
        ClosePorts(console_, runtime_);
        close(slave_);
        close(master_);
    }

    std::string ReadFromConsole(std::size_t count) { return test_support::ReadPtyBytes(master_, count); }
    // The wait counts from zero, so the console must have read all earlier bytes. A failed
    // assertion leaves only this helper, not the test that called it.
    void InterfaceSends(const LinkBytes& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        // Let the bytes reach the console's side before the next pass.
        ASSERT_TRUE(test_support::WaitForPtyBytes(slave_, bytes.size())) << "bytes never arrived";
    }
    void Pass() { LinkTick(console_, runtime_, hooks_); }

    SystemSerialPortOpener opener_;
    SerialPortNames names_;
    ConsoleLink console_;
    RuntimeState runtime_;
    RecordingHooks hooks_;
    int master_ = -1;
    int slave_ = -1;
};

TEST_F(LinkPtyTest, AFrameGoesOutAcknowledgementComesBackAndTheLinkComesUp) {
    // Ten characters, the NUL, seven more and the byte 0xE9 make 19; the length is given because
    // of the NUL.
    const std::string message("SC21000123\0Camera \xE9", 19);
    ASSERT_TRUE(QueueInterfaceMessage(console_, runtime_, hooks_, Bytes(message)));
    const LinkFrame frame = *BuildFrame(Bytes(message));
    EXPECT_EQ(ReadFromConsole(frame.bytes.size()), Text(frame.bytes));
    // Being written does not free the slot: it stays taken until the acknowledgement arrives.
    EXPECT_EQ(console_.link.TxQueue[0].state, TxState::Sent);

    // The interface acknowledges and reports a section text in one burst.
    LinkBytes burst = BuildFrame(AcknowledgementMessage(frame.crc))->bytes;
    const std::string report("SR0001231\0LIVE", 14);
    const LinkFrame reportFrame = *BuildFrame(Bytes(report));
    burst.insert(burst.end(), reportFrame.bytes.begin(), reportFrame.bytes.end());
    InterfaceSends(burst);
    Pass();

    // A single pass handles both frames of the burst: the acknowledgement frees the slot and
    // brings the link up, which asks for one full download.
    EXPECT_EQ(BusyTxSlots(console_.link), 0);
    EXPECT_TRUE(console_.link.LinkUp);
    EXPECT_EQ(hooks_.fullDownloads, 1);
    // The acknowledgement is used up by the link itself; only the report reaches the hooks.
    ASSERT_EQ(hooks_.dispatched.size(), 1u);
    EXPECT_EQ(hooks_.dispatched[0], report);
    const std::string ack = Text(BuildFrame(AcknowledgementMessage(reportFrame.crc))->bytes);
    const std::string marker = Text(LineMarkerBytes(LineMarker::LinkUp));
    // The acknowledgement was the first valid frame: the marker comes first.
    EXPECT_EQ(ReadFromConsole(ack.size() + marker.size()), marker + ack);
}

TEST_F(LinkPtyTest, LineNoiseBeforeAFrameIsSkipped) {
    LinkBytes noise = Bytes("\x07\r\n;00000000\r\n$1");
    // Leaves two unfinished frame starts, "$1" and "$00". Each is given up at the next dollar
    // sign, the last one at that of the good frame.
    noise.insert(noise.end(), {0x00, 0xFF, 0x80, '$', '0', '0'});
    const LinkFrame good = *BuildFrame(Bytes("ID"));
    noise.insert(noise.end(), good.bytes.begin(), good.bytes.end());
    InterfaceSends(noise);
    Pass();
    EXPECT_EQ(hooks_.dispatched, std::vector<std::string>{"ID"});
    const std::string ack = Text(BuildFrame(AcknowledgementMessage(good.crc))->bytes);
    // The link-up marker does not come first here, unlike after an acknowledgement.
    EXPECT_EQ(ReadFromConsole(ack.size()), ack);
}

}  // namespace
}  // namespace lumicast
