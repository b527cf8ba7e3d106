/*
 * Feeds byte streams to the frame receiver and checks which payloads come out. The receiver keeps
 * its state between bytes, so a frame may be split over several calls, and damage is followed by a
 * good frame to show that reception recovers. The tests cover noise, flipped and missing bytes,
 * excessive lengths, loosely written digits and a shortage of free slots.
 */
#include "lumicast/link/link_receiver.h"

#include <gtest/gtest.h>

#include "fake_serial_port.h"
#include "lumicast/link/crc16.h"

namespace lumicast {
namespace {

using testing::Bytes;
using testing::Text;

// Keeps the receiver's state and slots across feed() calls, while accepted payloads are copied out
// in order of arrival.
struct Receiver {
    ReceiverState state;
    std::array<RxSlot, kRxSlotCount> slots{};
    std::vector<std::string> accepted;

    // Feeds bytes; accepted frames are taken out of their slot at once.
    void feed(const LinkBytes& bytes) {
        for (std::uint8_t b : bytes) {
            const int slot = FeedReceiver(state, slots, b);
            if (slot == kNoSlot) continue;
            const RxSlot& s = slots[static_cast<std::size_t>(slot)];
            accepted.emplace_back(s.payload.begin(), s.payload.begin() + s.length);
        }
    }
    void feed(std::string_view text) { feed(Bytes(text)); }
};

LinkBytes FrameOf(std::string_view message) {
    return BuildFrame(Bytes(message))->bytes;
}

TEST(LinkReceiver, AcceptsFramesAmongNoiseAndMarkers) {
    Receiver r;
    LinkBytes stream = Bytes("garbage\r\n");
    const auto add = [&](const LinkBytes& b) { stream.insert(stream.end(), b.begin(), b.end()); };
    add(FrameOf("HELLO"));
    add(LineMarkerBytes(LineMarker::LinkUp));
    add(FrameOf(""));
    add(Bytes("\x01\x02zz"));
    // Four of these seven bytes are special or reach 0x80, or are NUL, which passes as it is; the
    // explicit length keeps what follows the NUL.
    add(FrameOf(std::string_view("SR\0$;\\\xE9", 7)));
    r.feed(stream);
    ASSERT_EQ(r.accepted.size(), 3u);
    EXPECT_EQ(r.accepted[0], "HELLO");
    EXPECT_EQ(r.accepted[1], "");
    EXPECT_EQ(r.accepted[2], std::string("SR\0$;\\\xE9", 7));
    // The CRC of the last accepted frame stays available, as an acknowledgement needs it.
    EXPECT_EQ(r.state.receivedCrc, BuildFrame(Bytes(std::string_view("SR\0$;\\\xE9", 7)))->crc);
}

TEST(LinkReceiver, ASecondDollarRestartsReception) {
    Receiver r;
    // Declares ten characters but brings four. A dollar sign inside a payload travels escaped, so
    // a bare one can only be a new start.
    r.feed("$00AHALF");
    r.feed(FrameOf("WHOLE"));
    ASSERT_EQ(r.accepted.size(), 1u);
    EXPECT_EQ(r.accepted[0], "WHOLE");
}

TEST(LinkReceiver, AnyCorruptedByteLosesTheFrameAndTheNextOneArrives) {
    const LinkBytes good = FrameOf("SC2100012310Camera");
    // The last three bytes are the terminator and line end; from ";" on
    // nothing is covered.
    for (std::size_t i = 0; i + 2 < good.size(); ++i) {
        SCOPED_TRACE(i);
        Receiver r;
        LinkBytes bad = good;
        bad[i] ^= 0x01;
        r.feed(bad);
        EXPECT_TRUE(r.accepted.empty());
        r.feed(FrameOf("next"));
        ASSERT_EQ(r.accepted.size(), 1u);
        EXPECT_EQ(r.accepted[0], "next");
    }
}

TEST(LinkReceiver, DroppedBytesLoseOnlyTheirFrame) {
    const LinkBytes good = FrameOf("payload");
    for (std::size_t i = 0; i + 2 < good.size(); ++i) {
        SCOPED_TRACE(i);
        Receiver r;
        LinkBytes bad = good;
        // With a payload byte gone, the declared seven characters take in the first CRC digit, so
        // the check fails.
        bad.erase(bad.begin() + static_cast<std::ptrdiff_t>(i));
        r.feed(bad);
        r.feed(FrameOf("after"));
        ASSERT_FALSE(r.accepted.empty());
        EXPECT_EQ(r.accepted.back(), "after");
        EXPECT_EQ(r.accepted.size(), 1u);
    }
}

TEST(LinkReceiver, DeclaredLengthsAboveTheLimitAreDropped) {
    // 358 payload characters (none escaped) are taken, 359 are not.
    const LinkBytes most(358, 'a');
    Receiver r;
    // FrameEncodedPayload() is used because BuildFrame() refuses plain payloads of more than 344
    // characters.
    r.feed(FrameEncodedPayload(most).bytes);
    ASSERT_EQ(r.accepted.size(), 1u);
    EXPECT_EQ(r.accepted[0].size(), 358u);
    r.feed(FrameEncodedPayload(LinkBytes(359, 'a')).bytes);
    // Declares 4095 characters, of which 400 follow.
    LinkBytes huge = Bytes("$FFF");
    huge.insert(huge.end(), 400, 'a');
    huge.push_back(';');
    r.feed(huge);
    EXPECT_EQ(r.accepted.size(), 1u);
}

TEST(LinkReceiver, LowerCaseDigitsAndStrayCharactersInNumbers) {
    Receiver r;
    // "$005HELLO5377;" with lower-case / interleaved non-hex digits still matches.
    r.feed("$005HELLO5377;");
    r.feed("$005HELLOx53 77;");
    // The frame stays open here; its CRC digits and semicolon come with the next feed().
    r.feed("$00aHELLOWORLD");  // lower-case length digit
    // The CRC covers the digits as sent.
    const std::uint16_t crc = Crc16Arc(Bytes("00aHELLOWORLD"));
    char digits[8];
    // Prints the CRC in lower case too, without leading zeros. Four digits, the semicolon and the
    // final NUL fit in the eight bytes.
    std::snprintf(digits, sizeof digits, "%x;", crc);
    r.feed(digits);
    ASSERT_EQ(r.accepted.size(), 3u);
    EXPECT_EQ(r.accepted[2], "HELLOWORLD");
}

TEST(LinkReceiver, FramesAreDroppedWhileEverySlotIsFull) {
    Receiver r;
    for (RxSlot& s : r.slots) s.state = 1;
    r.feed(FrameOf("lost"));
    EXPECT_TRUE(r.accepted.empty());
    // One free slot is enough, wherever it lies. The frame dropped before is not delivered later.
    r.slots[5].state = 0;
    r.feed(FrameOf("kept"));
    ASSERT_EQ(r.accepted.size(), 1u);
    EXPECT_EQ(r.accepted[0], "kept");
}

}  // namespace
}  // namespace lumicast
