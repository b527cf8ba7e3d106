#pragma once
// Candidate names for copies: "Unit 9" -> "Unit 10", "Layout" -> "Layout1".

#include <cstddef>
#include <string>

namespace lumicast {

// Advances text to the next candidate; false (text unchanged) when the
// result would be longer than maxLength.
bool MakeUniqueName(std::string& text, std::size_t maxLength);

}  // namespace lumicast
