#pragma once
// The nine ways the message editor can insert a timer/counter: AT(name)
// followed by the SP calls that spell its digits.

#include <string>
#include <string_view>

namespace lumicast::language {

inline constexpr int kTimerFormats = 9;

// Name of format 0..8 as the editor lists it; empty for any other number.
std::string_view TimerFormatName(int format);

// The message text that shows timer/counter `name` in format 0..8; empty for
// any other format.
std::string TimerFormatText(int format, std::string_view name);

}  // namespace lumicast::language
