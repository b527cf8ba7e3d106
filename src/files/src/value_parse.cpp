/*
 * Parses the numbers in configuration values without exceptions or wrapping. TakeInteger and
 * TakeHex each read one number and move a shared position past it, and the list functions repeat
 * them until they have enough or one fails. Callers must check the size of the result, which may
 * be shorter than requested.
 */
#include "lumicast/files/value_parse.h"

#include <limits>

namespace lumicast::files {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// integer -> [sign] digits; pos moves past it. Nothing when no digit.
std::optional<std::int64_t> TakeInteger(std::string_view text, std::size_t& pos) {
    // Works on a copy, so a failed read leaves pos where it was.
    std::size_t p = pos;
    while (p < text.size() && IsBlank(text[p])) ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    if (p >= text.size() || !IsDigit(text[p])) return std::nullopt;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; p < text.size() && IsDigit(text[p]); ++p) {
        const int digit = text[p] - '0';
        // Tests before multiplying: after 922337203685477580 a digit 7 still fits and gives the
        // maximum, while an 8 saturates.
        if (value > (kMax - digit) / 10) {
            value = kMax;  // saturated; the rest of the digits still belong to it
        } else {
            value = value * 10 + digit;
        }
    }
    pos = p;
    // Negating is always possible, since value never exceeds the maximum.
    return negative ? -value : value;
}

// hex -> hexdigits; saturates at 2^32.
std::optional<std::uint64_t> TakeHex(std::string_view text, std::size_t& pos) {
    std::size_t p = pos;
    while (p < text.size() && IsBlank(text[p])) ++p;
    if (p >= text.size() || HexValue(text[p]) < 0) return std::nullopt;
    std::uint64_t value = 0;
    for (; p < text.size() && HexValue(text[p]) >= 0; ++p) {
        // Growth stops once the value passes 32 bits, but the remaining digits are still consumed.
        // The excess tells the caller that the number was too large.
        if (value <= 0xFFFFFFFFull) value = value * 16 + static_cast<std::uint64_t>(HexValue(text[p]));
    }
    pos = p;
    return value;
}

}  // namespace

std::int64_t ParseLeadingInteger(std::string_view text) {
    std::size_t pos = 0;
    return TakeInteger(text, pos).value_or(0);
}

std::vector<std::int64_t> ParseIntegers(std::string_view text, std::size_t count) {
    std::vector<std::int64_t> out;
    std::size_t pos = 0;
    while (out.size() < count) {
        // Parsing stops at the first thing that is not a number: "4 x 5" gives only 4.
        const auto value = TakeInteger(text, pos);
        if (!value) break;
        out.push_back(*value);
    }
    return out;
}

std::vector<std::uint32_t> ParseHexNumbers(std::string_view text, std::size_t count) {
    std::vector<std::uint32_t> out;
    std::size_t pos = 0;
    while (out.size() < count) {
        const auto value = TakeHex(text, pos);
        // A number over 32 bits ends the list instead of being cut. There is no prefix handling:
        // "0x1F" gives 0 and stops at the x.
        if (!value || *value > 0xFFFFFFFFull) break;
        out.push_back(static_cast<std::uint32_t>(*value));
    }
    return out;
}

}  // namespace lumicast::files
