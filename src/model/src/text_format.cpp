/*
 * Formats printf-style text into a string of the exact size and compares strings without regard to
 * ASCII case.
 */
#include "lumicast/model/text_format.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace lumicast {
namespace {

std::string FormatV(const char* format, va_list args) {
    va_list measure;
    // Measuring consumes an argument list, so it works on a copy and leaves args for the real
    // output.
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // Covers both a formatting error and an empty result.
    if (needed <= 0) return {};
    // The measured length leaves out the closing NUL that vsnprintf writes, so one more byte is
    // reserved and then cut off.
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(needed));
    return out;
}

}  // namespace

std::string Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = FormatV(format, args);
    va_end(args);
    return out;
}

std::string PrintfDynamic(const char* format, ...) {
    va_list args;
    va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::string out = FormatV(format, args);
#pragma GCC diagnostic pop
    va_end(args);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Only a to z are folded, whatever the locale; other bytes must match exactly.
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace lumicast
