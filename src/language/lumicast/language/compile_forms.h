#pragma once
// The attribute forms an evaluated message carries for the section compiler:
// LIN(n), DUR(n), AC(n), AF(n), AJ(n), AT(), AT(name), SP(n), CH(n), GC(n).
// The scanner reads exactly one form at a position and never past the text;
// anything that is not a whole form is literal text to the caller.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lumicast::language {

enum class FormKind : std::uint8_t {
    None,          // no form here: the character is literal
    Lines,         // LIN(n)  line mask
    Duration,      // DUR(n)  ticks for the selected lines
    Colour,        // AC(n)
    CharacterSet,  // AF(n)
    Justify,       // AJ(n)
    TimerNone,     // AT()
    TimerName,     // AT(name), name of 1..26 characters without ')'
    TimerDigit,    // SP(n)
    Variable,      // CH(n)   0-based variable character
    Graphic,       // GC(n)   0-based graphic character
};

inline constexpr std::size_t kFormNameLength = 26;

struct Form {
    FormKind kind = FormKind::None;
    std::int32_t number = 0;  // saturated to the 32-bit range
    std::string_view name;    // TimerName only, a view into the scanned text
    std::size_t length = 0;   // characters the form takes, 0 for None
};

// A number as the forms write it: white space, an optional sign and at least
// one decimal digit. Values beyond the 32-bit range saturate. Returns the
// characters read, 0 when there is no number at text[pos].
std::size_t ReadFormNumber(std::string_view text, std::size_t pos, std::int32_t& value);

// The form that starts at text[pos], or kind None.
Form ScanForm(std::string_view text, std::size_t pos);

}  // namespace lumicast::language
