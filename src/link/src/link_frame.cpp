/*
 * Turns messages into line frames and supplies the hexadecimal and escape helpers that the
 * receiving side shares. A frame is "$", three length digits, the escaped payload, the CRC, ";"
 * and a line end. BuildFrame runs EncodePayload and then FrameEncodedPayload. Length and CRC both
 * refer to the escaped bytes, so a receiver has to check them before it unescapes.
 */
#include "lumicast/link/link_frame.h"

#include "lumicast/link/crc16.h"

namespace lumicast {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// With these bytes escaped, "$" and ";" can only be frame boundaries, and the payload stays within
// seven bits.
bool NeedsEscape(std::uint8_t b) {
    return b >= 0x80 || b == '$' || b == ';' || b == '\\';
}

// Digits come out lowest first and are then written in reverse. The loop runs at least once, so 0
// gives "0"; 0x0A3F gives "A3F".
void AppendHexNoLeadingZeros(LinkBytes& out, std::uint32_t value) {
    std::uint8_t digits[8];
    int n = 0;
    do {
        digits[n++] = static_cast<std::uint8_t>(kHex[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    while (n > 0) out.push_back(digits[--n]);
}

}  // namespace

std::optional<LinkBytes> EncodePayload(std::span<const std::uint8_t> message) {
    using namespace link_limits;
    if (message.size() >= kMessageTooLong) return std::nullopt;
    LinkBytes out;
    // The limit is tested before each byte, so a last escape can pass it by two.
    out.reserve(kEncodeLimit + 3);
    std::size_t used = 0;
    while (used < message.size() && out.size() < kEncodeLimit) {
        const std::uint8_t b = message[used++];
        if (NeedsEscape(b)) {
            out.push_back('\\');
            out.push_back(static_cast<std::uint8_t>(kHex[b >> 4]));
            out.push_back(static_cast<std::uint8_t>(kHex[b & 0xF]));
        } else {
            out.push_back(b);
        }
    }
    // A message that does not fit is refused whole instead of being cut short.
    if (used < message.size()) return std::nullopt;
    return out;
}

LinkFrame FrameEncodedPayload(std::span<const std::uint8_t> encoded) {
    LinkFrame frame;
    // The 11 extra bytes are "$", three length digits, up to four CRC digits and three closing
    // bytes.
    frame.bytes.reserve(encoded.size() + 11);
    const std::size_t length = encoded.size() & 0xFFF;
    frame.bytes.push_back('$');
    frame.bytes.push_back(static_cast<std::uint8_t>(kHex[(length >> 8) & 0xF]));
    frame.bytes.push_back(static_cast<std::uint8_t>(kHex[(length >> 4) & 0xF]));
    frame.bytes.push_back(static_cast<std::uint8_t>(kHex[length & 0xF]));
    frame.bytes.insert(frame.bytes.end(), encoded.begin(), encoded.end());
    // The start character is not covered.
    frame.crc = Crc16Arc(std::span(frame.bytes).subspan(1));
    AppendHexNoLeadingZeros(frame.bytes, frame.crc);
    frame.bytes.push_back(';');
    frame.bytes.push_back('\n');
    frame.bytes.push_back('\r');
    return frame;
}

std::optional<LinkFrame> BuildFrame(std::span<const std::uint8_t> message) {
    const auto encoded = EncodePayload(message);
    if (!encoded) return std::nullopt;
    return FrameEncodedPayload(*encoded);
}

LinkBytes AcknowledgementMessage(std::uint16_t crc) {
    LinkBytes out{link_limits::kAckMark};
    AppendHexNoLeadingZeros(out, crc);
    return out;
}

// A longer message that begins with the mark is not taken for an acknowledgement and goes through
// the normal queue.
bool IsImmediateAcknowledgement(std::span<const std::uint8_t> message) {
    return !message.empty() && message[0] == link_limits::kAckMark && message.size() <= link_limits::kAckMaxBytes;
}

// Any other byte leaves the value unchanged, so callers get no sign of a bad digit.
std::uint32_t ShiftHexDigit(std::uint32_t value, std::uint8_t byte) {
    if (byte >= '0' && byte <= '9') return (value << 4) | static_cast<std::uint32_t>(byte - '0');
    if (byte >= 'A' && byte <= 'F') return (value << 4) | static_cast<std::uint32_t>(byte - 'A' + 10);
    if (byte >= 'a' && byte <= 'f') return (value << 4) | static_cast<std::uint32_t>(byte - 'a' + 10);
    return value;
}

// Writing never overtakes reading, because three bytes shrink to one: "\24" becomes "$". A
// backslash without two bytes after it is copied as it is. The caller must use the returned
// length, since old bytes remain behind it.
std::size_t UnescapeInPlace(std::span<std::uint8_t> payload) {
    std::size_t out = 0;
    for (std::size_t in = 0; in < payload.size(); ++in) {
        if (payload[in] == '\\' && in + 2 < payload.size()) {
            std::uint32_t value = ShiftHexDigit(0, payload[in + 1]);
            value = ShiftHexDigit(value, payload[in + 2]);
            payload[out++] = static_cast<std::uint8_t>(value);
            in += 2;
        } else {
            payload[out++] = payload[in];
        }
    }
    return out;
}

LinkBytes LineMarkerBytes(LineMarker marker) {
    const std::uint8_t digit = marker == LineMarker::LinkUp ? '1' : marker == LineMarker::LinkFault3 ? '3' : '0';
    LinkBytes out;
    // Only the link-up marker gets a second bell character. No marker contains "$", so none can
    // start a frame.
    if (marker == LineMarker::LinkUp) out.push_back(0x07);
    out.insert(out.end(), {0x07, 0x0D, 0x0A, ';'});
    out.insert(out.end(), 8, digit);
    out.insert(out.end(), {0x0D, 0x0A});
    return out;
}

}  // namespace lumicast
