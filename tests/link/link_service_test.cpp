// The link service on a fake line, pass by pass: acknowledgement, retries,
// give-up, link up and down, offline, resynchronisation.
#include <gtest/gtest.h>

#include "link_test_support.h"
#include "lumicast/model/string_table.h"
#include "scripted_prompt.h"

namespace lumicast {
namespace {

using testing::Bytes;
using testing::LinkRig;
using testing::Text;

// Around the five bytes of HELLO stand "$", the length 005, the CRC 5377 in hex and ";\n\r", 16
// bytes in all. Tests that pick out single bytes on the line rely on this layout.
const std::string kHelloFrame = "$005HELLO5377;\n\r";
constexpr std::uint16_t kHelloCrc = 0x5377;
// The markers go out on the same line but outside any frame, without "$" or CRC, so written()
// returns them joined to the frames around them.
const std::string kLinkUp = "\a\a\r\n;11111111\r\n";
const std::string kFault3 = "\a\r\n;33333333\r\n";
const std::string kLost = "\a\r\n;00000000\r\n";

// An acknowledgement is itself framed: the CRC 0xBB3D becomes the payload @BB3D and goes out as
// $005@BB3DD297;\n\r, where D297 is the CRC of that payload.
std::string AckFrameFor(std::uint16_t crc) {
    return Text(BuildFrame(AcknowledgementMessage(crc))->bytes);
}

// Each test starts with a new rig: port open, online, link still down. Time moves only through the
// passes of the rig, so timeouts are counted in passes.
class LinkServiceTest : public ::testing::Test {
protected:
    // The interface speaks first: the link comes up, the download runs.
    void BringLinkUp() {
        // The frame leaves an acknowledgement and a marker on the line and one entry in
        // dispatched, so both are emptied below. The other hook records stay: linkChanges already
        // holds one true when the test goes on.
        rig.peerSends("ID");
        rig.pass();
        // A failed ASSERT returns from this helper only; the calling test would still run on with
        // the link down.
        ASSERT_TRUE(rig.link().LinkUp);
        rig.line->takeWritten();
        rig.hooks.dispatched.clear();
    }
    // Taking the bytes also removes them, so a call returns only what was written since the last
    // one. A bare call throws output away.
    std::string written() { return Text(rig.line->takeWritten()); }

    LinkRig rig;
};

TEST_F(LinkServiceTest, AQueuedMessageIsWrittenAtOnceAndFreedByItsAcknowledgement) {
    ASSERT_TRUE(rig.queue("HELLO"));
    // No pass has run yet: the queue call itself wrote the frame. The slot stays taken as Sent,
    // because a retry needs the frame and the acknowledgement is matched by its CRC.
    EXPECT_EQ(written(), kHelloFrame);
    EXPECT_EQ(BusyTxSlots(rig.link()), 1);
    EXPECT_EQ(rig.link().TxQueue[0].state, TxState::Sent);
    EXPECT_EQ(rig.link().TxQueue[0].crc, kHelloCrc);
    EXPECT_EQ(rig.link().AckTimer, kAckTimeoutPasses);
    EXPECT_EQ(rig.hooks.queued, 1);

    rig.peerAcknowledges(kHelloCrc);
    rig.pass();
    EXPECT_EQ(BusyTxSlots(rig.link()), 0);
    EXPECT_EQ(rig.link().AckTimer, 0);
    // The first valid frame after silence: link up, marker, full download.
    EXPECT_TRUE(rig.link().LinkUp);
    EXPECT_EQ(written(), kLinkUp);  // an acknowledgement is never acknowledged
    EXPECT_EQ(rig.hooks.linkChanges, std::vector<bool>{true});
    EXPECT_EQ(rig.hooks.fullDownloads, 1);
    EXPECT_FALSE(rig.link().FullDownloadRequest);
    // The recording hook queues nothing when it is told of a full download, so there is nothing to
    // send and the download completes within the same pass.
    EXPECT_EQ(rig.hooks.downloadsComplete, 1);
    EXPECT_FALSE(rig.link().DownloadInProgress);
    EXPECT_TRUE(rig.hooks.dispatched.empty());
    EXPECT_EQ(rig.link().stats.acknowledged, 1u);
}

TEST_F(LinkServiceTest, ReceivedFramesAreDispatchedAndAcknowledgedAtOnce) {
    // The length is given because the payload holds a NUL: 9 bytes, the NUL and 8 more make 18.
    // Without it the string would end after SR0001231.
    const std::string message("SR0001231\0Camera 1", 18);
    rig.peerSends(message);
    rig.pass();
    ASSERT_EQ(rig.hooks.dispatched.size(), 1u);
    EXPECT_EQ(rig.hooks.dispatched[0], message);
    const std::uint16_t crc = BuildFrame(Bytes(message))->crc;
    // The acknowledgement goes ahead of the marker, although this same frame is what brings the
    // link up.
    EXPECT_EQ(written(), AckFrameFor(crc) + kLinkUp);
    // Only the first frame after silence writes the marker.
    rig.peerSends("SECOND");
    rig.pass();
    EXPECT_EQ(written(), AckFrameFor(BuildFrame(Bytes("SECOND"))->crc));
    EXPECT_EQ(rig.link().stats.received, 2u);
    for (const RxSlot& slot : rig.link().RxSlots) EXPECT_EQ(slot.state, 0);
}

TEST_F(LinkServiceTest, WhileTheLinkIsDownAMessageGetsOneAttempt) {
    ASSERT_TRUE(rig.queue("HELLO"));
    written();
    // The timer starts at kAckTimeoutPasses when the frame is written, so one pass fewer must
    // change nothing and the next one ends the wait. With the link up that would bring a retry
    // instead of a loss.
    rig.passes(kAckTimeoutPasses - 1);
    EXPECT_EQ(written(), "");
    EXPECT_EQ(BusyTxSlots(rig.link()), 1);
    rig.pass();
    EXPECT_EQ(BusyTxSlots(rig.link()), 0);
    EXPECT_EQ(rig.link().FailureCount, 1);
    EXPECT_EQ(written(), "");  // no fault marker while the link is down
    EXPECT_EQ(rig.link().stats.givenUp, 1u);
}

// With T for kAckTimeoutPasses, a message is written when queued, again at passes T and 2T, and
// given up at 3T with the fault marker. Eight messages make 8 x 2 = 16 retries and 8 give-ups. The
// eighth loss also writes the lost marker, takes the link down and sets FailureCount back to 0.
TEST_F(LinkServiceTest, ASilentInterfaceGetsThreeAttemptsFortyPassesApartThenTheLinkIsLost) {
    BringLinkUp();
    for (int loss = 1; loss <= 8; ++loss) {
        SCOPED_TRACE(loss);
        ASSERT_TRUE(rig.queue("HELLO"));
        EXPECT_EQ(written(), kHelloFrame);
        std::vector<int> resentAt;
        for (int p = 1; p <= 3 * kAckTimeoutPasses; ++p) {
            rig.pass();
            // Output is taken after every pass, so a resend can be tied to its pass number and
            // stray bytes in between are noticed.
            const std::string out = written();
            if (out == kHelloFrame) resentAt.push_back(p);
            if (p == 3 * kAckTimeoutPasses) {
                EXPECT_EQ(out, loss < 8 ? kFault3 : kFault3 + kLost);
            } else if (out != kHelloFrame) {
                EXPECT_EQ(out, "") << "pass " << p;
            }
        }
        EXPECT_EQ(resentAt, (std::vector<int>{kAckTimeoutPasses, 2 * kAckTimeoutPasses}));
        EXPECT_EQ(BusyTxSlots(rig.link()), 0);
        EXPECT_EQ(rig.link().LinkUp, loss < 8);
        EXPECT_EQ(rig.link().FailureCount, loss < 8 ? loss : 0);
    }
    EXPECT_EQ(rig.hooks.undone, 1);
    // The leading true comes from BringLinkUp; only the false belongs to the eight losses.
    EXPECT_EQ(rig.hooks.linkChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(rig.link().stats.retried, 16u);
    EXPECT_EQ(rig.link().stats.givenUp, 8u);
}

TEST_F(LinkServiceTest, AfterEightLossesWithTheLinkDownEachMessageWaitsOnePass) {
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(rig.queue("HELLO"));
        rig.passes(kAckTimeoutPasses);
    }
    // The count stays at its maximum here, whereas the eighth loss on a live link sets it back to
    // 0 as the link goes down.
    EXPECT_EQ(rig.link().FailureCount, kMaxFailureCount);
    EXPECT_FALSE(rig.link().LinkUp);
    written();
    ASSERT_TRUE(rig.queue("HELLO"));
    EXPECT_EQ(written(), kHelloFrame);
    // At the maximum the timer starts at 1 instead of kAckTimeoutPasses. The frame is still
    // written, but it holds its slot for a single pass.
    EXPECT_EQ(rig.link().AckTimer, 1);
    rig.pass();
    EXPECT_EQ(BusyTxSlots(rig.link()), 0);
    EXPECT_EQ(rig.link().FailureCount, kMaxFailureCount);
    // Any valid frame brings it back.
    rig.peerAcknowledges(0x1234);
    // The CRC 0x1234 matches no slot, but the frame carrying it is valid, and that is enough to
    // raise the link and clear the count.
    rig.pass();
    EXPECT_TRUE(rig.link().LinkUp);
    EXPECT_EQ(rig.link().FailureCount, 0);
}

TEST_F(LinkServiceTest, ALostAcknowledgementIsRecoveredByTheRetry) {
    BringLinkUp();
    ASSERT_TRUE(rig.queue("HELLO"));
    written();
    // The first acknowledgement is cut on the way: its CRC digit is lost.
    rig.line->dropAt.insert(rig.line->streamOffset + 6);
    rig.peerAcknowledges(kHelloCrc);
    rig.passes(kAckTimeoutPasses);
    EXPECT_EQ(written(), kHelloFrame);
    // The frame has been written twice by now, so attempts leaves out the first write.
    EXPECT_EQ(rig.link().TxQueue[0].attempts, 1);
    rig.peerAcknowledges(kHelloCrc, 2);
    rig.passes(2);
    EXPECT_EQ(BusyTxSlots(rig.link()), 0);
    EXPECT_EQ(rig.link().FailureCount, 0);
    EXPECT_EQ(rig.link().stats.retried, 1u);
    EXPECT_EQ(rig.link().stats.acknowledged, 1u);
}

TEST_F(LinkServiceTest, AnAcknowledgementFreesOnlyTheSlotsItMatches) {
    BringLinkUp();
    ASSERT_TRUE(rig.queue("A"));
    ASSERT_TRUE(rig.queue("B"));
    const std::uint16_t crcA = rig.link().TxQueue[0].crc;
    const std::uint16_t crcB = rig.link().TxQueue[1].crc;
    // Matching goes by CRC and not by order: B in slot 1 may be acknowledged before A in slot 0.
    rig.peerAcknowledges(crcB);
    rig.peerAcknowledges(0xFFFF);  // matches nothing: ignored
    rig.pass();
    EXPECT_EQ(rig.link().TxQueue[0].state, TxState::Sent);
    EXPECT_EQ(rig.link().TxQueue[1].state, TxState::Free);
    // One timer serves the whole queue. It must keep running while A is unanswered and stop only
    // when no sent message is left.
    EXPECT_NE(rig.link().AckTimer, 0);
    rig.peerAcknowledges(crcA);
    rig.pass();
    EXPECT_EQ(BusyTxSlots(rig.link()), 0);
    EXPECT_EQ(rig.link().AckTimer, 0);
}

TEST_F(LinkServiceTest, AFullQueueRefusesAndTakesTheMessageLater) {
    BringLinkUp();
    for (const char* m : {"M0", "M1", "M2", "M3"}) ASSERT_TRUE(rig.queue(m));
    EXPECT_EQ(BusyTxSlots(rig.link()), 4);
    // False tells the caller to keep the message and offer it again. Once M2 is acknowledged, slot
    // 2 is free and M4 takes exactly that slot.
    EXPECT_FALSE(rig.queue("M4"));
    EXPECT_EQ(testing::FramesIn(rig.line->takeWritten()).size(), 4u);
    rig.peerAcknowledges(rig.link().TxQueue[2].crc);
    rig.pass();
    EXPECT_TRUE(rig.queue("M4"));
    EXPECT_EQ(rig.link().TxQueue[2].state, TxState::Sent);
    EXPECT_EQ(written(), LinkRig::FrameText("M4"));
}

TEST_F(LinkServiceTest, MessagesTooLongToFrameAreDiscardedAsAccepted) {
    for (std::size_t size : {std::size_t{350}, std::size_t{345}, std::size_t{2000}}) {
        SCOPED_TRACE(size);
        // True here means the caller is done with the message, not that it was sent. A refusal
        // would make the caller offer again a message that can never fit into a frame.
        EXPECT_TRUE(rig.queue(std::string(size, 'x')));
        EXPECT_EQ(BusyTxSlots(rig.link()), 0);
    }
    EXPECT_EQ(written(), "");
    EXPECT_EQ(rig.link().stats.discarded, 3u);
    EXPECT_EQ(rig.hooks.queued, 0);
}

TEST_F(LinkServiceTest, ASlowLineTakesTheFrameOverSeveralPassesAndAcknowledgementsWaitForItsEnd) {
    // HELLO, the acknowledgement and the marker take 16 + 16 + 15 = 47 bytes. At five bytes a turn
    // that needs ten turns; the queue call and the 13 passes give 14.
    rig.line->writeBudget = 5;
    ASSERT_TRUE(rig.queue("HELLO"));
    EXPECT_EQ(rig.link().written, 5u);
    // A frame arrives while ours is half on the line.
    rig.peerSends("PING");
    rig.pass();
    EXPECT_EQ(rig.link().TxQueue[0].state, TxState::Waiting);
    rig.passes(12);
    // The acknowledgement for PING must wait until HELLO is complete, since bytes put in the
    // middle of a frame would spoil both.
    const std::string expected = kHelloFrame + AckFrameFor(BuildFrame(Bytes("PING"))->crc) + kLinkUp;
    EXPECT_EQ(written(), expected);
    EXPECT_EQ(rig.link().TxQueue[0].state, TxState::Sent);
    EXPECT_EQ(rig.hooks.dispatched, std::vector<std::string>{"PING"});
}

TEST_F(LinkServiceTest, GarbageAndCorruptedFramesAreSkippedSilently) {
    const std::size_t start = rig.line->streamOffset;
    rig.line->send("\x01\xFFnoise;;$$$12");
    const LinkBytes first = BuildFrame(Bytes("FIRST"))->bytes;
    // The noise is 14 bytes long, so index 6 of the frame behind it is the R of FIRST. The changed
    // byte no longer fits the CRC.
    rig.line->corruptAt[start + 14 + 6] = 0x40;  // a payload byte of FIRST
    rig.line->send(first);
    // The next "$" arrives where a third length digit is due. The receiver has to start over at
    // that very byte, or GOOD would be lost as well.
    rig.line->send("$00");  // cut short
    rig.peerSends("GOOD");
    rig.pass();
    EXPECT_EQ(rig.hooks.dispatched, std::vector<std::string>{"GOOD"});
    // No acknowledgement for FIRST appears here; its absence is what lets the peer know to send it
    // again.
    EXPECT_EQ(written(), AckFrameFor(BuildFrame(Bytes("GOOD"))->crc) + kLinkUp);
    // The interface retransmits the lost frame; it arrives now.
    rig.peerSends("FIRST");
    rig.pass();
    EXPECT_EQ(rig.hooks.dispatched.back(), "FIRST");
}

TEST_F(LinkServiceTest, AFrameSpreadOverPassesIsAssembled) {
    const LinkBytes frame = BuildFrame(Bytes("SLOW FRAME"))->bytes;
    rig.line->send(LinkBytes(frame.begin(), frame.begin() + 6));
    // The first part ends after "$", three length digits and SL. The rest is due on the third
    // pass, so the receiver must keep its place between ticks.
    rig.line->send(LinkBytes(frame.begin() + 6, frame.end()), 3);
    rig.passes(2);
    EXPECT_TRUE(rig.hooks.dispatched.empty());
    rig.pass();
    EXPECT_EQ(rig.hooks.dispatched, std::vector<std::string>{"SLOW FRAME"});
}

TEST_F(LinkServiceTest, OfflineFramesAreReceivedAndAcknowledgedButQueuedOnesWait) {
    rig.runtime.WorkOffline = 1;
    ASSERT_TRUE(rig.queue("HELLO"));
    rig.peerSends("STATUS");
    rig.pass();
    EXPECT_EQ(rig.hooks.dispatched, std::vector<std::string>{"STATUS"});
    EXPECT_EQ(written(), AckFrameFor(BuildFrame(Bytes("STATUS"))->crc) + kLinkUp);
    rig.passes(5);
    EXPECT_EQ(written(), "");
    EXPECT_EQ(rig.link().TxQueue[0].state, TxState::Waiting);
    rig.runtime.WorkOffline = 0;
    // Going online needs no new queue call: the slot was kept as Waiting and the next pass writes
    // it.
    rig.pass();
    EXPECT_EQ(written(), kHelloFrame);
}

TEST_F(LinkServiceTest, ADispatcherThatRepliesIsNotCalledTwice) {
    // The reply is queued while the frame is still being handled, so link code runs inside link
    // code. The frame must not be handed out again, and the reply must follow the acknowledgement
    // and the marker.
    rig.hooks.onDispatch = [this](const std::string&) { EXPECT_TRUE(rig.queue("REPLY")); };
    rig.peerSends("ASK");
    rig.pass();
    EXPECT_EQ(rig.hooks.dispatched.size(), 1u);
    EXPECT_EQ(written(), AckFrameFor(BuildFrame(Bytes("ASK"))->crc) + kLinkUp + LinkRig::FrameText("REPLY"));
}

TEST_F(LinkServiceTest, TheFirmwareTransferOwnsThePort) {
    rig.link().FirmwareTransferActive = true;
    ASSERT_TRUE(rig.queue("HELLO"));
    rig.peerSends("STATUS");
    rig.passes(3);
    EXPECT_EQ(written(), "");
    // The bytes must stay unread on the line, not just undispatched, because they may belong to
    // the transfer. STATUS is picked up on the first pass after the flag is cleared.
    EXPECT_FALSE(rig.line->readable.empty());
    EXPECT_TRUE(rig.hooks.dispatched.empty());
    rig.link().FirmwareTransferActive = false;
    rig.pass();
    EXPECT_EQ(rig.hooks.dispatched, std::vector<std::string>{"STATUS"});
}

TEST_F(LinkServiceTest, ThePendingStartupCheckRunsBeforeTheDownloadAndHoldsFrames) {
    rig.link().StartupCheckPending = true;
    rig.link().FullDownloadRequest = true;  // going online with the link down
    ASSERT_TRUE(rig.queue("HELLO"));
    // The hook only counts the call and leaves StartupCheckPending set, which is why HELLO is
    // still held afterwards.
    EXPECT_EQ(rig.hooks.firmwareChecks, 1);
    EXPECT_FALSE(rig.link().FullDownloadRequest);
    EXPECT_EQ(written(), "");
    // The check is still pending when the interface answers: the download
    // clears it, and the held frame goes out.
    rig.peerSends("ID");
    rig.pass();
    EXPECT_EQ(rig.hooks.fullDownloads, 1);
    EXPECT_FALSE(rig.link().StartupCheckPending);
    EXPECT_EQ(written(), AckFrameFor(BuildFrame(Bytes("ID"))->crc) + kLinkUp + kHelloFrame);
}

TEST_F(LinkServiceTest, AFailingPortLosesNothingQueued) {
    rig.line->failWrites = true;
    ASSERT_TRUE(rig.queue("HELLO"));
    rig.passes(3);
    // A failed write must not count as progress: the slot stays Waiting, and the first working
    // pass sends the whole frame from its first byte.
    EXPECT_EQ(rig.link().TxQueue[0].state, TxState::Waiting);
    rig.line->failWrites = false;
    rig.pass();
    EXPECT_EQ(written(), kHelloFrame);
}

TEST_F(LinkServiceTest, ALongAcknowledgementLikeMessageIsQueuedButAwaitsNoAcknowledgement) {
    ASSERT_TRUE(rig.queue("@123456"));  // six bytes: not the immediate path
    EXPECT_EQ(written(), LinkRig::FrameText("@123456"));
    // Messages of this kind are never answered, so the slot is freed once the frame is out and no
    // timer starts.
    EXPECT_EQ(BusyTxSlots(rig.link()), 0);
    EXPECT_EQ(rig.link().AckTimer, 0);
    // A short one bypasses the queue and goes out at once, even offline.
    rig.runtime.WorkOffline = 1;
    ASSERT_TRUE(rig.queue("@BB3D"));
    EXPECT_EQ(written(), "$005@BB3DD297;\n\r");
    EXPECT_EQ(BusyTxSlots(rig.link()), 0);
}

TEST_F(LinkServiceTest, ReopeningThePortForgetsAHalfReceivedFrame) {
    const LinkBytes frame = BuildFrame(Bytes("SPLIT"))->bytes;
    // These five bytes are "$005S". The rest holds no "$", so after the reopening it can only be
    // noise; a receiver that kept its place would complete SPLIT.
    rig.line->send(LinkBytes(frame.begin(), frame.begin() + 5));
    rig.pass();
    ClosePorts(rig.console, rig.runtime);
    // ClosePorts has set ConsolePort to kNoConsolePort, so the port must be chosen again before
    // opening.
    rig.runtime.ConsolePort = 0;
    OpenConsolePort(rig.console, rig.runtime, rig.opener, rig.names);
    rig.line->send(LinkBytes(frame.begin() + 5, frame.end()));
    rig.pass();
    EXPECT_TRUE(rig.hooks.dispatched.empty());
    EXPECT_EQ(rig.link().receiver.state, FrameState::Idle);
}

// Opening and closing -------------------------------------------------------

using test_support::ScriptedPrompt;

TEST(ConsolePort, OpensWithTheLineFormatAndResetsTheLink) {
    LinkRig rig;
    EXPECT_EQ(rig.opener.lastSettings.baudRate, 38400u);
    EXPECT_EQ(rig.opener.lastSettings.dataBits, 7);
    EXPECT_EQ(rig.opener.lastSettings.parity, SerialParity::Even);
    EXPECT_EQ(rig.opener.lastSettings.stopBits, 1);
    ASSERT_NE(ConsolePortHandle(rig.console, rig.runtime), nullptr);

    // From here to the close the state is set to the opposite of what an opening leaves, so the
    // checks below cannot pass on values that were never touched.
    rig.queue("HELLO");
    rig.link().LinkUp = true;
    rig.runtime.systemMarks = pending::kLineSync | pending::kBrightness;
    rig.console.ports.ports[3].resetNeeded = false;
    rig.console.ports.ports[3].messageShown = true;
    ClosePorts(rig.console, rig.runtime);
    EXPECT_EQ(rig.runtime.ConsolePort, kNoConsolePort);
    EXPECT_FALSE(rig.line->open);
    EXPECT_EQ(rig.line->purges, 1);

    rig.runtime.ConsolePort = 0;
    rig.runtime.ConsoleLineFormat = 3;
    const ConsolePortResult result = OpenConsolePort(rig.console, rig.runtime, rig.opener, rig.names);
    EXPECT_EQ(result.outcome, ConsolePortOutcome::Opened);
    EXPECT_EQ(rig.opener.lastSettings.baudRate, 9600u);
    EXPECT_EQ(rig.opener.lastSettings.dataBits, 8);
    EXPECT_EQ(rig.opener.lastSettings.parity, SerialParity::Odd);
    EXPECT_EQ(BusyTxSlots(rig.link()), 0);
    EXPECT_EQ(rig.runtime.systemMarks, 0u);
    EXPECT_TRUE(rig.console.ports.ports[3].resetNeeded);
    EXPECT_FALSE(rig.console.ports.ports[3].messageShown);
    EXPECT_EQ(rig.link().FailureCount, 0);
    EXPECT_TRUE(rig.link().LinkUp);  // only eight losses take the link down
}

TEST(ConsolePort, AMissingPortShowsMessage92AndLeavesNoConsolePort) {
    LinkRig rig;
    ClosePorts(rig.console, rig.runtime);
    rig.runtime.ConsolePort = 2;  // COM3, standing for a device that is not there
    rig.names.setDevice(2, "/dev/fake-missing");
    const ConsolePortResult result = OpenConsolePort(rig.console, rig.runtime, rig.opener, rig.names);
    EXPECT_EQ(result.outcome, ConsolePortOutcome::Unavailable);
    EXPECT_EQ(result.portIndex, 2);
    EXPECT_EQ(result.device, "/dev/fake-missing");
    EXPECT_NE(result.error.reason.find("No such file or directory"), std::string::npos);
    // The failed opening clears the chosen port, so the result has to carry index 2 itself. The
    // message counts from 1 and turns it into COM3.
    EXPECT_EQ(rig.runtime.ConsolePort, kNoConsolePort);
    EXPECT_EQ(ConsolePortHandle(rig.console, rig.runtime), nullptr);

    ScriptedPrompt prompt;
    ReportConsolePortUnavailable(prompt, result);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].caption, Caption::Error);
    EXPECT_EQ(prompt.asked()[0].text,
              "Communication port COM3 not available for connection to the Tally System.\n"
              "Select System Interface from the Resource menu to choose another port.");
    // The tick does nothing without a console port.
    rig.queue("HELLO");
    LinkTick(rig.console, rig.runtime, rig.hooks);
    EXPECT_TRUE(rig.line->written.empty());
}

TEST(ConsolePort, NoPortChosenOpensNothing) {
    LinkRig rig;
    ClosePorts(rig.console, rig.runtime);
    const int opens = rig.opener.opens;
    // Closing left no port chosen. That is a normal state and not an error: the opener is not
    // called and the user is told nothing.
    const ConsolePortResult result = OpenConsolePort(rig.console, rig.runtime, rig.opener, rig.names);
    EXPECT_EQ(result.outcome, ConsolePortOutcome::NoPort);
    EXPECT_EQ(rig.opener.opens, opens);
    ScriptedPrompt prompt;
    ReportConsolePortUnavailable(prompt, result);
    EXPECT_TRUE(prompt.asked().empty());
}

}  // namespace
}  // namespace lumicast
