#pragma once
// Reading message text as a number: after optional white space, an optional
// sign and at least one decimal digit; whatever follows the digits is
// ignored. Values beyond the range wrap (modulo 2^32 or 2^64), so unsigned
// results such as BN(0) read back as the same bits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumicast::language {

std::optional<std::int32_t> ReadNumber(std::string_view text);
std::optional<std::uint64_t> ReadUnsigned64(std::string_view text);
// Hexadecimal digits (0-9, a-f, A-F) after the same white space and sign.
std::optional<std::uint32_t> ReadHex(std::string_view text);
// The number, or fallback when the text is not numeric.
std::int32_t NumberOr(std::string_view text, std::int32_t fallback);

std::string FormatSigned(std::int32_t value);
std::string FormatUnsigned(std::uint64_t value);

}  // namespace lumicast::language
