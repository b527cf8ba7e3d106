/*
 * Reads decimal or hexadecimal integers from the start of a text and writes integers back as
 * decimal. The readers share one scan that accumulates modulo 2^64 and ends at the first character
 * that is no digit of the base; each then narrows the result to its own width. A text without a
 * leading number gives nullopt, which NumberOr replaces by its fallback.
 */
#include "lumicast/language/numeric.h"

#include <charconv>
#include <cstdio>
#include <iterator>

namespace lumicast::language {
namespace {

bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int DigitValue(char c, unsigned base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // Values at or above the base count as no digit: 'a' is 10 in hexadecimal but ends a decimal
    // number.
    return (v >= 0 && static_cast<unsigned>(v) < base) ? v : -1;
}

// white space, optional sign, digits -> the value modulo 2^64
std::optional<std::uint64_t> ReadDigits(std::string_view text, unsigned base) {
    std::size_t i = 0;
    while (i < text.size() && IsWhite(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A sign must be followed directly by a digit, so "-" and "- 5" are both refused.
    if (i >= text.size() || DigitValue(text[i], base) < 0) return std::nullopt;
    std::uint64_t value = 0;
    for (int d = 0; i < text.size() && (d = DigitValue(text[i], base)) >= 0; ++i)
        value = value * base + static_cast<std::uint64_t>(d);
    // Negation in unsigned arithmetic: "-1" becomes 2^64 - 1, whose low 32 bits ReadNumber turns
    // back into -1.
    return negative ? (~value + 1) : value;
}

}  // namespace

std::optional<std::int32_t> ReadNumber(std::string_view text) {
    const auto value = ReadDigits(text, 10);
    if (!value) return std::nullopt;
    // Keeps the low 32 bits, so an oversized number wraps instead of failing: "4294967297" reads
    // as 1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

std::optional<std::uint64_t> ReadUnsigned64(std::string_view text) {
    return ReadDigits(text, 10);
}

std::optional<std::uint32_t> ReadHex(std::string_view text) {
    const auto value = ReadDigits(text, 16);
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
