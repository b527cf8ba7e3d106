// The real serial layer against pseudo-terminals: the test holds the master
// side and plays the far end of the line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "lumicast/platform/serial_port_system.h"
#include "pty_wait.h"

namespace lumicast {
namespace {

// Creates a fresh pseudo-terminal for each test. The port under test opens the slave by its path,
// while the fixture keeps its own slave descriptor open, so the line stays up after the port
// closes and the waiting input can be counted from outside the port.
class PtyTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[128] = {};
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0) << std::strerror(errno);
        path_ = name;
        // DrainMaster() relies on this: a blocking read would hang once the line is empty.
        ASSERT_EQ(fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK), 0);
    }
    void TearDown() override {
        // The descriptors start at -1, so a failed openpty closes nothing here.
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }

    // The ASSERT macros need a function returning void, so a failed open is only recorded here and
    // null comes back. Callers must check the pointer before using it.
    std::unique_ptr<SerialPort> Open(std::uint8_t format = 6, SerialAccess access = SerialAccess::ReadWrite) {
        SerialError error;
        auto port = opener_.open(path_, LineSettingsFromConsoleFormat(format), access, error);
        EXPECT_TRUE(error.ok()) << error.reason;
        return port;
    }

    static bool WaitForInput(int fd, std::size_t count) { return test_support::WaitForPtyBytes(fd, count); }
    bool WaitForConsoleInput(std::size_t count) { return WaitForInput(slave_, count); }

    // Everything the master side can read now.
    std::vector<std::uint8_t> DrainMaster() {
        std::vector<std::uint8_t> bytes;
        std::uint8_t buffer[4096];
        for (;;) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            // Ends on an empty line, where read gives -1, as well as on end of file.
            if (n <= 0) break;
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }

    SystemSerialPortOpener opener_;
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

TEST_F(PtyTest, OpensRawWithTheConsoleLineSettings) {
    struct Case {
        std::uint8_t format;
        speed_t speed;
    };
    // The speeds alternate. The terminal keeps its settings between opens, so a speed left over
    // from the previous case would show.
    const Case cases[] = {{4, B38400}, {1, B9600}, {6, B38400}, {3, B9600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        auto port = Open(c.format);
        ASSERT_NE(port, nullptr);
        EXPECT_TRUE(port->isOpen());
        EXPECT_EQ(port->device(), path_);
        // A pseudo-terminal has no DTR or RTS to hold inactive.
        EXPECT_FALSE(port->modemControlApplicable());

        termios t{};
        ASSERT_EQ(tcgetattr(master_, &t), 0);  // the master reports the slave's settings
        // Any of these input and output modes would echo, translate or act on bytes that have to
        // pass as plain data.
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT), 0u);
        EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
        EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), CLOCAL | CREAD);
        // Data bits and parity do not apply to a pseudo-terminal: 8 bits, no parity.
        EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(t.c_cflag & PARENB, 0u);
        EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
        // With both at zero, read returns at once with whatever is there, even nothing.
        EXPECT_EQ(t.c_cc[VMIN], 0);
        EXPECT_EQ(t.c_cc[VTIME], 0);
        EXPECT_EQ(cfgetospeed(&t), c.speed);
        // Has to close before the next case opens the same path, since a port is held exclusively.
        port->close();
        EXPECT_FALSE(port->isOpen());
    }
}

TEST_F(PtyTest, EveryByteValuePassesBothWaysUnchanged) {
    auto port = Open();
    ASSERT_NE(port, nullptr);
    // All 256 values, among them the control codes a terminal would otherwise act on, such as
    // interrupt, XON, XOFF and carriage return.
    std::vector<std::uint8_t> all(256);
    std::iota(all.begin(), all.end(), 0);

    const SerialCount written = port->write(all);
    ASSERT_TRUE(written.ok()) << written.error.reason;
    EXPECT_EQ(written.count, all.size());
    ASSERT_TRUE(WaitForInput(master_, all.size()));
    EXPECT_EQ(DrainMaster(), all);

    ASSERT_EQ(write(master_, all.data(), all.size()), 256);
    ASSERT_TRUE(WaitForConsoleInput(256));
    const SerialCount waiting = port->bytesWaitingIn();
    ASSERT_TRUE(waiting.ok()) << waiting.error.reason;
    EXPECT_EQ(waiting.count, 256u);
    // Larger than what was sent: read must return the 256 bytes and not wait for 300. The filler
    // would show up if the count were too high.
    std::vector<std::uint8_t> received(300, 0xEE);
    const SerialCount got = port->read(received);
    ASSERT_TRUE(got.ok()) << got.error.reason;
    ASSERT_EQ(got.count, 256u);
    received.resize(got.count);
    EXPECT_EQ(received, all);
}

TEST_F(PtyTest, ReadTakesOnlyWhatIsBufferedAndNeverWaits) {
    auto port = Open();
    ASSERT_NE(port, nullptr);
    std::uint8_t buffer[16];
    // An empty line is a success with count 0, not an error.
    SerialCount got = port->read(buffer);
    EXPECT_TRUE(got.ok()) << got.error.reason;
    EXPECT_EQ(got.count, 0u);

    ASSERT_EQ(write(master_, "abcdef", 6), 6);
    ASSERT_TRUE(WaitForConsoleInput(6));
    // A span shorter than the six waiting bytes: four are taken, and "ef" stays queued for the
    // next read.
    got = port->read(std::span<std::uint8_t>(buffer, 4));
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.count, 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "abcd");
    EXPECT_EQ(port->bytesWaitingIn().count, 2u);
    got = port->read(buffer);
    EXPECT_EQ(got.count, 2u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 2), "ef");
}

TEST_F(PtyTest, AFullLineTakesPartOfAWriteAndTheRestLater) {
    auto port = Open();
    ASSERT_NE(port, nullptr);
    // One megabyte, far more than the line can buffer, so it has to fill up on the way.
    std::vector<std::uint8_t> data(1 << 20);
    // The i / 256 term shifts the pattern from block to block: byte 0 is 0 but byte 256 is 1. A
    // lost or repeated block of 256 therefore changes the data.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + i / 256);

    std::vector<std::uint8_t> arrived;
    std::size_t offset = 0;
    bool sawPartial = false;
    bool sawZero = false;
    // The cap on rounds turns a line that stops moving into a failed check and not an endless
    // loop.
    for (int round = 0; round < 100000 && offset < data.size(); ++round) {
        const SerialCount n = port->write(std::span(data).subspan(offset));
        ASSERT_TRUE(n.ok()) << n.error.reason;
        if (n.count > 0 && n.count < data.size() - offset) sawPartial = true;
        if (n.count == 0) {
            sawZero = true;  // the line is full: nothing taken, no error
            // The master is read only when a write takes nothing; reading earlier could keep the
            // line from ever filling.
            const auto drained = DrainMaster();
            arrived.insert(arrived.end(), drained.begin(), drained.end());
        }
        offset += n.count;
    }
    // Collects what was still on its way after the last write, and stops when no further byte
    // arrives.
    while (arrived.size() < data.size() && WaitForInput(master_, 1)) {
        const auto rest = DrainMaster();
        arrived.insert(arrived.end(), rest.begin(), rest.end());
    }
    EXPECT_TRUE(sawPartial);
    EXPECT_TRUE(sawZero);
    EXPECT_EQ(offset, data.size());
    EXPECT_EQ(arrived, data);
}

TEST_F(PtyTest, PurgeDiscardsWhatWaits) {
    auto port = Open();
    ASSERT_NE(port, nullptr);
    ASSERT_EQ(write(master_, "stale bytes", 11), 11);
    ASSERT_TRUE(WaitForConsoleInput(11));
    ASSERT_EQ(port->bytesWaitingIn().count, 11u);
    SerialError error = port->purge(SerialPurge::Input);
    EXPECT_TRUE(error.ok()) << error.reason;
    EXPECT_EQ(port->bytesWaitingIn().count, 0u);
    std::uint8_t buffer[16];
    EXPECT_EQ(port->read(buffer).count, 0u);
    EXPECT_TRUE(port->purge(SerialPurge::Both).ok());
    // Checks that the output queue can be queried; the count itself is not compared.
    const SerialCount out = port->bytesWaitingOut();
    EXPECT_TRUE(out.ok()) << out.error.reason;
}

TEST_F(PtyTest, ADrainedPortClosedWithoutAPurgeLeavesThePeerEveryByte) {
    // More than the peer's side holds at once, so that part of it still sits
    // in the kernel's buffers between the two sides when the port closes.
    auto port = Open(4, SerialAccess::WriteOnly);
    ASSERT_NE(port, nullptr);
    std::vector<std::uint8_t> data(6000);
    // 251 is prime, so the pattern does not line up with buffer sizes: 4096 bytes on, the value
    // differs by 80, and a missing block shows.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i % 251);
    std::size_t offset = 0;
    for (int round = 0; round < 1000 && offset < data.size(); ++round) {
        const SerialCount n = port->write(std::span(data).subspan(offset));
        ASSERT_TRUE(n.ok()) << n.error.reason;
        offset += n.count;
        if (n.count == 0) usleep(1000);  // the kernel is still moving earlier bytes along
    }
    ASSERT_EQ(offset, data.size());
    // Nothing has read the master yet. The drain has to report an empty queue with the bytes still
    // on the peer's side.
    const SerialCount waiting = port->drainOutput(std::chrono::milliseconds(2000));
    ASSERT_TRUE(waiting.ok()) << waiting.error.reason;
    EXPECT_EQ(waiting.count, 0u);
    port->close();

    // Read after the close: a port that discarded its output on closing would lose the tail here.
    const std::string got = test_support::ReadPtyBytes(master_, data.size(), 5000);
    EXPECT_EQ(got, std::string(data.begin(), data.end()));
}

TEST_F(PtyTest, OpeningDiscardsBytesThatArrivedBefore) {
    // The far end chattered before the console took the port.
    termios t{};
    ASSERT_EQ(tcgetattr(slave_, &t), 0);
    // In the default line mode, five bytes without a newline would not become readable, and the
    // wait below would not see them.
    cfmakeraw(&t);
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &t), 0);
    ASSERT_EQ(write(master_, "noise", 5), 5);
    ASSERT_TRUE(WaitForConsoleInput(5));
    auto port = Open();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->bytesWaitingIn().count, 0u);
}

TEST_F(PtyTest, APortIsForExclusiveUse) {
    auto first = Open();
    ASSERT_NE(first, nullptr);
    SerialError error;
    // Calls the opener directly, because Open() would count the expected error as a failure.
    auto second = opener_.open(path_, LineSettingsFromConsoleFormat(4), SerialAccess::ReadWrite, error);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(error.kind, SerialErrorKind::SystemError);
    EXPECT_NE(error.reason.find(path_), std::string::npos) << error.reason;
    // Destroying the port is enough to release the line; no explicit close is needed before the
    // third open.
    first.reset();
    auto third = Open();
    EXPECT_NE(third, nullptr);
}

TEST_F(PtyTest, AClosedPortRefusesEveryCall) {
    auto port = Open();
    ASSERT_NE(port, nullptr);
    port->close();
    // A second close is allowed and changes nothing.
    port->close();
    std::uint8_t buffer[4] = {1, 2, 3, 4};
    EXPECT_EQ(port->read(buffer).error.kind, SerialErrorKind::InvalidArgument);
    EXPECT_EQ(port->write(buffer).error.kind, SerialErrorKind::InvalidArgument);
    EXPECT_EQ(port->bytesWaitingIn().error.kind, SerialErrorKind::InvalidArgument);
    EXPECT_EQ(port->purge(SerialPurge::Both).kind, SerialErrorKind::InvalidArgument);
    // A closed port yields an error, not a count of 0 that would look like a finished drain.
    EXPECT_EQ(port->drainOutput(std::chrono::milliseconds(100)).error.kind, SerialErrorKind::InvalidArgument);
}

TEST_F(PtyTest, WriteOnlyPortsWrite) {
    auto port = Open(4, SerialAccess::WriteOnly);
    ASSERT_NE(port, nullptr);
    // Holds a zero byte, so the length has to come from the array and not from a terminator.
    const std::uint8_t bytes[] = {0x1B, 'A', 0x00, 0xFF};
    EXPECT_EQ(port->write(bytes).count, 4u);
    ASSERT_TRUE(WaitForInput(master_, 4));
    EXPECT_EQ(DrainMaster(), std::vector<std::uint8_t>(std::begin(bytes), std::end(bytes)));
}

TEST(SerialPortOpen, AMissingDeviceReportsTheSystemReason) {
    SystemSerialPortOpener opener;
    SerialError error;
    auto port =
        opener.open("/dev/lumicast-no-such-port", LineSettingsFromConsoleFormat(4), SerialAccess::ReadWrite, error);
    EXPECT_EQ(port, nullptr);
    EXPECT_EQ(error.kind, SerialErrorKind::SystemError);
    // The caller gets the raw error number as well as a text that contains both the path and the
    // system's own wording.
    EXPECT_EQ(error.osError, ENOENT);
    EXPECT_NE(error.reason.find("/dev/lumicast-no-such-port"), std::string::npos) << error.reason;
    EXPECT_NE(error.reason.find(std::strerror(ENOENT)), std::string::npos) << error.reason;
}

TEST(SerialPortOpen, RefusesWhatIsNoSerialPortOrNoSetting) {
    SystemSerialPortOpener opener;
    SerialError error;
    // This device opens, but it is no terminal and has no line settings to apply. The kind of
    // error is left open here.
    EXPECT_EQ(opener.open("/dev/null", LineSettingsFromConsoleFormat(4), SerialAccess::ReadWrite, error), nullptr);
    EXPECT_FALSE(error.ok());
    EXPECT_EQ(opener.open("", LineSettingsFromConsoleFormat(4), SerialAccess::ReadWrite, error), nullptr);
    EXPECT_EQ(error.kind, SerialErrorKind::InvalidArgument);
    SerialLineSettings odd = LineSettingsFromConsoleFormat(4);
    // Not a standard line speed; it must be refused, not rounded to a nearby one.
    odd.baudRate = 12345;
    EXPECT_EQ(opener.open("/dev/null", odd, SerialAccess::ReadWrite, error), nullptr);
    EXPECT_EQ(error.kind, SerialErrorKind::InvalidArgument);
}

}  // namespace
}  // namespace lumicast
