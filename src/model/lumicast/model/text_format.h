#pragma once
// printf-notation formatting into a std::string, sized to fit. The system's
// texts are given as printf formats, so this keeps them verbatim.

#include <string>
#include <string_view>

namespace lumicast {

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// For formats taken from the string table.
std::string PrintfDynamic(const char* format, ...);

// ASCII-only case folding, as device type names and function names compare.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace lumicast
