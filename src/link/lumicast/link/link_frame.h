#pragma once
// The byte streams of the interface link, built by pure functions:
//
//   frame   = "$" LLL payload CRC ";" LF CR
//   LLL     = encoded payload length, "%03X"
//   payload = the message with every byte >= 0x80 and "$", ";", "\" written
//             as "\%02X"; other bytes, NUL included, pass unchanged
//   CRC     = CRC-16/ARC over LLL and the payload, "%X" (1..4 digits)
//
// An acknowledgement is the frame of "@" followed by the acknowledged frame's
// CRC in "%X". Line markers stand between frames, outside them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lumicast {

using LinkBytes = std::vector<std::uint8_t>;

namespace link_limits {
inline constexpr std::uint8_t kAckMark = '@';
inline constexpr std::size_t kAckMaxBytes = 5;          // "@" + at most four CRC digits
inline constexpr std::size_t kMessageTooLong = 350;     // messages of this size or more are not framed
inline constexpr std::size_t kEncodeLimit = 344;        // encoding stops at this many characters
inline constexpr std::size_t kFrameArea = 360;          // room for one frame (at most 357 bytes)
inline constexpr std::size_t kMaxDeclaredLength = 358;  // longer declared payloads are dropped
}  // namespace link_limits

// The escaped payload, or nothing when the message cannot be framed (350
// bytes or more, or input left over once 344 characters were produced).
std::optional<LinkBytes> EncodePayload(std::span<const std::uint8_t> message);

struct LinkFrame {
    LinkBytes bytes;
    std::uint16_t crc = 0;
};

// Wraps an already encoded payload: header, CRC and terminator.
LinkFrame FrameEncodedPayload(std::span<const std::uint8_t> encoded);
// Escapes and frames a message; nothing when it cannot be framed.
std::optional<LinkFrame> BuildFrame(std::span<const std::uint8_t> message);

// "@" + the CRC in upper-case hexadecimal without leading zeros.
LinkBytes AcknowledgementMessage(std::uint16_t crc);
// A message that goes out at once, bypassing the queue: "@" and at most 5 bytes.
bool IsImmediateAcknowledgement(std::span<const std::uint8_t> message);

// Undoes the escaping in place: "\" with at least two more characters becomes
// the byte of those two hexadecimal digits. Returns the new length.
std::size_t UnescapeInPlace(std::span<std::uint8_t> payload);

// Shifts one hexadecimal digit (either case) into a value; any other byte
// leaves the value unchanged. The receiver reads every number this way.
std::uint32_t ShiftHexDigit(std::uint32_t value, std::uint8_t byte);

enum class LineMarker { LinkUp, LinkFault3, LinkLost };
// BEL CR LF ";" and eight identical digits, CR LF; the link-up marker starts
// with a second BEL.
LinkBytes LineMarkerBytes(LineMarker marker);

}  // namespace lumicast
