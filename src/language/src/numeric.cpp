#include "lumicast/language/numeric.h"

#include <charconv>
#include <cstdio>
#include <iterator>

namespace lumicast::language {
namespace {

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The value of a digit in Base (10 or 16), or -1; a template so that the
// decimal reading every evaluation does is no slower than it must be.
template <unsigned Base>
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if constexpr (Base == 16) {
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    }
    return -1;
}

// white space, optional sign, digits -> the value modulo 2^64
template <unsigned Base>
std::optional<std::uint64_t> ReadDigits(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsWhite(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || DigitValue<Base>(text[i]) < 0) return std::nullopt;
    std::uint64_t value = 0;
    for (int d = 0; i < text.size() && (d = DigitValue<Base>(text[i])) >= 0; ++i)
        value = value * Base + static_cast<std::uint64_t>(d);
    return negative ? (~value + 1) : value;
}

}  // namespace

std::optional<std::int32_t> ReadNumber(std::string_view text) {
    const auto value = ReadDigits<10>(text);
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

std::optional<std::uint64_t> ReadUnsigned64(std::string_view text) {
    return ReadDigits<10>(text);
}

std::optional<std::uint32_t> ReadHex(std::string_view text) {
    const auto value = ReadDigits<16>(text);
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::int32_t NumberOr(std::string_view text, std::int32_t fallback) {
    return ReadNumber(text).value_or(fallback);
}

// to_chars rather than printf: numbers are formatted on every evaluation.
std::string FormatSigned(std::int32_t value) {
    // The longest value, "-2147483648", takes 11 characters, so to_chars cannot run out of room.
    char buffer[16];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string FormatUnsigned(std::uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace lumicast::language
