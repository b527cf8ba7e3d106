/*
 * Recognizes one attribute form at a position by comparing letters in place, without keeping state
 * between calls. ScanForm picks the single candidate from the first letter, or the first two after
 * 'A', and NumberForm or TimerForm then checks the prefix, the operand and the closing
 * parenthesis. A mismatch at any step gives a default Form of length 0, so a caller must step over
 * that literal character itself.
 */
#include "lumicast/language/compile_forms.h"

#include <limits>

namespace lumicast::language {
namespace {

bool IsFormSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Needs pos <= text.size(), or the unsigned subtraction wraps; ScanForm's first check ensures it.
bool StartsWith(std::string_view text, std::size_t pos, std::string_view prefix) {
    return text.size() - pos >= prefix.size() && text.compare(pos, prefix.size(), prefix) == 0;
}

// prefix "(" number ")" at text[pos]; prefix includes the "(".
Form NumberForm(std::string_view text, std::size_t pos, std::string_view prefix, FormKind kind) {
    if (!StartsWith(text, pos, prefix)) return {};
    std::size_t at = pos + prefix.size();
    std::int32_t value = 0;
    const std::size_t digits = ReadFormNumber(text, at, value);
    if (digits == 0) return {};
    at += digits;
    // The parenthesis must follow the last digit directly: "LIN( 7)" is a form of length 7, "LIN(7
    // )" is literal text.
    if (at >= text.size() || text[at] != ')') return {};
    return {kind, value, {}, at + 1 - pos};
}

// "AT()" or "AT(" 1..26 characters other than ')' ")".
Form TimerForm(std::string_view text, std::size_t pos) {
    if (!StartsWith(text, pos, "AT(")) return {};
    const std::size_t first = pos + 3;
    std::size_t at = first;
    while (at < text.size() && text[at] != ')' && at - first < kFormNameLength) ++at;
    // A 26-character name stops the loop exactly on its ')'; with a 27th character the loop stops
    // on that instead.
    if (at >= text.size() || text[at] != ')') return {};  // unclosed, or a name too long
    if (at == first) return {FormKind::TimerNone, 0, {}, 4};
    return {FormKind::TimerName, 0, text.substr(first, at - first), at + 1 - pos};
}

}  // namespace

std::size_t ReadFormNumber(std::string_view text, std::size_t pos, std::int32_t& value) {
    std::size_t at = pos;
    while (at < text.size() && IsFormSpace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // value is left unwritten here, so callers must test the result first.
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return 0;
    // Accumulated as a negative number so that the lowest value fits too.
    constexpr std::int64_t kLimit = -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
    std::int64_t magnitude = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Past 2^31 digits are consumed but no longer added, so the product cannot overflow 64
        // bits: 99999999999 stops at 9999999999 and saturates to 2147483647.
        if (magnitude <= kLimit) magnitude = magnitude * 10 + (text[at] - '0');
        ++at;
    }
    if (negative) {
        value = magnitude >= kLimit ? std::numeric_limits<std::int32_t>::min() : static_cast<std::int32_t>(-magnitude);
    } else {
        value =
            magnitude >= kLimit - 1 ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(magnitude);
    }
    return at - pos;
}

Form ScanForm(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return {};
    switch (text[pos]) {
        case 'L': return NumberForm(text, pos, "LIN(", FormKind::Lines);
        case 'D': return NumberForm(text, pos, "DUR(", FormKind::Duration);
        case 'S': return NumberForm(text, pos, "SP(", FormKind::TimerDigit);
        case 'C': return NumberForm(text, pos, "CH(", FormKind::Variable);
        case 'G': return NumberForm(text, pos, "GC(", FormKind::Graphic);
        case 'A':
            if (pos + 1 >= text.size()) return {};
            switch (text[pos + 1]) {
                case 'C': return NumberForm(text, pos, "AC(", FormKind::Colour);
                case 'F': return NumberForm(text, pos, "AF(", FormKind::CharacterSet);
                case 'J': return NumberForm(text, pos, "AJ(", FormKind::Justify);
                case 'T': return TimerForm(text, pos);
                default: return {};
            }
        default: return {};
    }
}

}  // namespace lumicast::language
