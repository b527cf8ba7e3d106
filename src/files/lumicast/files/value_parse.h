#pragma once
// Numbers in configuration file values. Parsing saturates instead of
// wrapping, so "4294967297" never reads as 1.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lumicast::files {

// A signed decimal number at the start of text (after blanks); 0 when the
// text does not start with one.
std::int64_t ParseLeadingInteger(std::string_view text);

// Up to count decimal numbers separated by blanks; stops at the first that
// is not there. Trailing text after the last number is ignored.
std::vector<std::int64_t> ParseIntegers(std::string_view text, std::size_t count);

// Up to count hexadecimal numbers separated by blanks (no prefix); a number
// above 0xFFFFFFFF ends the list as a malformed one does.
std::vector<std::uint32_t> ParseHexNumbers(std::string_view text, std::size_t count);

}  // namespace lumicast::files
