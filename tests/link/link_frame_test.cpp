/*
 * Pins down the wire format of a frame: a dollar sign, three length digits, the escaped payload,
 * the CRC digits and the line end. Fixed strings and captured frames check BuildFrame() against
 * known output, while sweeps over many payloads check the number of CRC digits and the length
 * limits. The remaining tests cover acknowledgements, line markers and UnescapeInPlace(), which
 * has to reverse EncodePayload() for every byte value.
 */
#include "lumicast/link/link_frame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fake_serial_port.h"

namespace lumicast {
namespace {

using testing::Bytes;
using testing::Text;

// A lone "-" stands for an empty message, because a field read with >> cannot be empty. An odd
// digit at the end is ignored.
LinkBytes FromHex(const std::string& hex) {
    LinkBytes out;
    if (hex == "-") return out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(LinkFrame, TheEdgeCasesOfTheFormat) {
    // An empty payload: length 000 and the CRC of those three digits.
    EXPECT_EQ(Text(BuildFrame({})->bytes), "$0001B14;\n\r");
    // The same value is returned as a number, which the sender needs to match an acknowledgement.
    EXPECT_EQ(BuildFrame({})->crc, 0x1B14);
    // Dollar, semicolon and backslash travel escaped: nine characters.
    EXPECT_EQ(Text(BuildFrame(Bytes("$;\\"))->bytes), "$009\\24\\3B\\5CCEBB;\n\r");
    // The CRC covers the length digits and the payload, here "005HELLO", but not the dollar sign.
    EXPECT_EQ(Text(BuildFrame(Bytes("HELLO"))->bytes), "$005HELLO5377;\n\r");
    // NUL passes unchanged; bytes from 0x80 are escaped in upper-case hexadecimal.
    const LinkBytes fields = {'S', 'R', 0x00, 0x80, 0xFF, 'a', 'b', 'c'};
    // Three plain bytes, two escapes of three characters and "abc" make 12, hence length 00C. The
    // explicit 23 keeps the string from ending at its NUL.
    EXPECT_EQ(Text(BuildFrame(fields)->bytes), std::string("$00CSR\0\\80\\FFabc6406;\n\r", 23));
}

TEST(LinkFrame, MatchesTheIndependentCaptures) {
    std::ifstream file(std::string(LUMICAST_FIXTURES) + "/link_frames.hex");
    ASSERT_TRUE(file) << "fixture missing";
    std::string line;
    int cases = 0;
    while (std::getline(file, line)) {
        // Blank lines and those starting with # hold no case; the others give a name, the message
        // and the expected frame, both in hexadecimal.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string name, message, frame;
        in >> name >> message >> frame;
        SCOPED_TRACE(name);
        const auto built = BuildFrame(FromHex(message));
        ASSERT_TRUE(built.has_value());
        EXPECT_EQ(built->bytes, FromHex(frame));
        ++cases;
    }
    // Without a minimum, a fixture with no cases in it would pass.
    EXPECT_GE(cases, 7);
}

TEST(LinkFrame, CrcDigitsHaveNoLeadingZeros) {
    // Search for payloads whose CRC is small, and check the digit count.
    int seen[5] = {};
    for (int i = 0; i < 20000; ++i) {
        const LinkBytes message = Bytes(std::to_string(i));
        const auto frame = BuildFrame(message);
        const std::string text = Text(frame->bytes);
        // Four characters precede the payload and three follow the CRC. Decimal digits are not
        // escaped, so the message counts at its own size: "$005HELLO5377" with its line end has 16
        // characters, and 16 - 4 - 5 - 3 leaves 4.
        const std::size_t digits = text.size() - 4 - message.size() - 3;
        const std::size_t expected = frame->crc >= 0x1000 ? 4 : frame->crc >= 0x100 ? 3 : frame->crc >= 0x10 ? 2 : 1;
        ASSERT_EQ(digits, expected) << text;
        ++seen[digits];
    }
    // Shows that the sweep did meet short CRCs; if all had four digits, the check above would
    // prove nothing about leading zeros.
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

// The cases fit a limit tested before each byte is added: up to 343 encoded characters, one more
// byte may follow, even if its escape ends at 346. From 344 on, another byte makes the message too
// long.
TEST(LinkFrame, LengthLimits) {
    struct Case {
        const char* what;
        std::size_t plain;
        std::size_t escaped;  // bytes of 0xFF, three characters each, after the plain ones
        bool framed;
    };
    const Case cases[] = {
        {"344 plain characters fit", 344, 0, true},
        {"345 plain characters are too many", 345, 0, false},
        {"343 plain and one escape end at 346", 343, 1, true},
        {"342 plain and one escape end at 345", 342, 1, true},
        {"341 plain and two escapes go on past 344", 341, 2, false},
        {"349 bytes are too many", 349, 0, false},
        {"350 bytes are never framed", 350, 0, false},
        {"114 escapes make 342, the 115th 345", 0, 115, true},
        {"116 escapes are too many", 0, 116, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkBytes message(c.plain, 'x');
        message.insert(message.end(), c.escaped, 0xFF);
        const auto frame = BuildFrame(message);
        ASSERT_EQ(frame.has_value(), c.framed);
        if (frame) {
            // The longest payload accepted here has 346 characters, so with 4 before it, up to 4
            // CRC digits and 3 at the end a frame reaches at most 357 bytes.
            EXPECT_LE(frame->bytes.size(), link_limits::kFrameArea - 3);
        }
    }
}

TEST(LinkFrame, AcknowledgementsAndMarkers) {
    EXPECT_EQ(Text(AcknowledgementMessage(0xBB3D)), "@BB3D");
    EXPECT_EQ(Text(AcknowledgementMessage(0x000A)), "@A");
    EXPECT_EQ(Text(AcknowledgementMessage(0)), "@0");
    EXPECT_TRUE(IsImmediateAcknowledgement(Bytes("@BB3D")));
    EXPECT_FALSE(IsImmediateAcknowledgement(Bytes("@BB3D0")));
    EXPECT_FALSE(IsImmediateAcknowledgement(Bytes("BB3D")));
    EXPECT_FALSE(IsImmediateAcknowledgement({}));
    // An acknowledgement travels as an ordinary frame with its own length and CRC.
    EXPECT_EQ(Text(BuildFrame(Bytes("@BB3D"))->bytes), "$005@BB3DD297;\n\r");

    EXPECT_EQ(Text(LineMarkerBytes(LineMarker::LinkUp)), "\a\a\r\n;11111111\r\n");
    // Two bells and a line end, the semicolon with eight digits, and another line end: 4 + 9 + 2.
    // The other two markers have a single bell.
    EXPECT_EQ(LineMarkerBytes(LineMarker::LinkUp).size(), 15u);
    EXPECT_EQ(Text(LineMarkerBytes(LineMarker::LinkFault3)), "\a\r\n;33333333\r\n");
    EXPECT_EQ(Text(LineMarkerBytes(LineMarker::LinkLost)), "\a\r\n;00000000\r\n");
}

TEST(LinkFrame, UnescapeUndoesEscapingAndLeavesShortTails) {
    const std::pair<std::string, std::string> cases[] = {
        {"\\24\\3B\\5C", "$;\\"},
        {"a\\ffb",
         "a\xff"
         "b"},
        {"ab\\4", "ab\\4"},  // one character after the backslash: kept
        {"ab\\", "ab\\"},
        {"\\5C41", "\\41"},  // an escaped backslash is not read again
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        LinkBytes bytes = Bytes(in);
        // UnescapeInPlace() returns the new length but leaves the vector's size alone, so the
        // stale tail has to be cut off.
        bytes.resize(UnescapeInPlace(bytes));
        EXPECT_EQ(Text(bytes), out);
    }
    // Every byte value survives a round trip through the encoder.
    LinkBytes all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    // The values go in parts of at most 100, because the 128 from 0x80 up would alone take 384
    // characters when escaped, more than a frame holds.
    for (std::size_t start = 0; start < 256; start += 100) {
        LinkBytes part(all.begin() + static_cast<std::ptrdiff_t>(start),
                       all.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(start + 100, 256)));
        LinkBytes encoded = *EncodePayload(part);
        encoded.resize(UnescapeInPlace(encoded));
        EXPECT_EQ(encoded, part);
    }
}

}  // namespace
}  // namespace lumicast
