/*
 * Builds the message text that shows a timer/counter in a numbered layout: an AT call with the
 * timer's name, then SP calls mixed with literal separators. The layouts are assembled from shared
 * pieces, so changing one piece alters each format that appends it.
 */
#include "lumicast/language/timer_formats.h"

#include "lumicast/model/string_table.h"

namespace lumicast::language {

namespace {

constexpr std::string_view kHoursMinutes = "SP(1)SP(2):SP(3)SP(4)";
constexpr std::string_view kHoursMinutes12 = "SP(16)SP(17):SP(3)SP(4)";
constexpr std::string_view kColonSeconds = ":SP(5)SP(6)";
constexpr std::string_view kDotFrames = ".SP(7)SP(8)";
constexpr std::string_view kAmPm = " SP(18)M";
constexpr std::string_view kSixDigits = "SP(1)SP(2)SP(3)SP(4)SP(5)SP(6)";
constexpr std::string_view kLastTwoDigits = "SP(7)SP(8)";
constexpr std::string_view kFiveBlanked = "SP(9)SP(10)SP(11)SP(12)SP(13)";

}  // namespace

std::string_view TimerFormatName(int format) {
    if (format < 0 || format >= kTimerFormats) return {};
    // Names are consecutive string table entries, so their order has to match the cases in
    // TimerFormatText.
    return str::Text(str::kTimerFormat0 + format);
}

std::string TimerFormatText(int format, std::string_view name) {
    // An unknown format gives an empty text, not an AT call without digits.
    if (format < 0 || format >= kTimerFormats) return {};
    std::string text = "AT(";
    text.append(name);
    text.append(")");
    switch (format) {
        case 0: text.append(kHoursMinutes); break;
        // For the name "T1" this gives AT(T1)SP(1)SP(2):SP(3)SP(4):SP(5)SP(6).
        case 1: text.append(kHoursMinutes).append(kColonSeconds); break;
        case 2: text.append(kHoursMinutes).append(kColonSeconds).append(kDotFrames); break;
        case 3: text.append(kHoursMinutes12).append(kAmPm); break;
        case 4: text.append(kHoursMinutes12).append(kColonSeconds).append(kAmPm); break;
        case 5: text.append(kSixDigits); break;
        case 6: text.append(kSixDigits).append(kLastTwoDigits); break;
        case 7: text.append(kFiveBlanked).append("SP(6)"); break;
        case 8: text.append(kFiveBlanked).append("SP(14)SP(15)SP(8)"); break;
        default: break;
    }
    return text;
}

}  // namespace lumicast::language
