/*
 * Converts text between Latin-1 and UTF-8 and trims a UTF-8 text that ends inside a character. The
 * validity check and the conversion to Latin-1 both walk the text with Decode, which also supplies
 * the step to the next character. Text that is not valid UTF-8 throughout is taken over byte by
 * byte, as if it were Latin-1 already.
 */
#include "lumicast/files/latin1_utf8.h"

#include <optional>

namespace lumicast::files {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the sequence a lead byte starts, 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only code points past
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The code point of the well-formed sequence at text[at], with its length;
// nothing for an overlong form, a surrogate or anything past U+10FFFF.
std::optional<char32_t> Decode(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = SequenceLength(lead);
    if (length == 0 || at + length > text.size()) return std::nullopt;
    if (length == 1) return lead;
    // Keeps the payload bits of the lead: the mask is 0x1F for length 2, 0x0F for 3 and 0x07 for
    // 4.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(c)) return std::nullopt;
        code = (code << 6) | (c & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return code;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); at += length)
        if (!Decode(text, at, length)) return false;
    return true;
}

}  // namespace

std::string Latin1ToUtf8(std::string_view latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (const char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            utf8 += ch;
        } else {
            // 0xE9 becomes 0xC3 0xA9: the top two bits go into the lead, the low six into the
            // continuation.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

Latin1Text Utf8ToLatin1(std::string_view utf8, std::size_t maxChars) {
    Latin1Text out;
    if (!IsValidUtf8(utf8)) {
        out.cut = utf8.size() > maxChars;
        out.text.assign(utf8.substr(0, maxChars));
        return out;
    }
    std::size_t length = 0;
    for (std::size_t at = 0; at < utf8.size(); at += length) {
        // Tested before decoding, so a text of exactly maxChars characters does not count as cut.
        if (out.text.size() == maxChars) {
            out.cut = true;
            break;
        }
        const char32_t code = *Decode(utf8, at, length);
        if (code <= 0xFF) {
            out.text += static_cast<char>(code);
        } else {
            out.text += '?';
            ++out.unconvertible;
        }
    }
    return out;
}

std::string_view WithoutCutCharacter(std::string_view utf8) {
    // A sequence is at most four bytes: look back that far for its lead.
    for (std::size_t back = 1; back <= 4 && back <= utf8.size(); ++back) {
        const auto c = static_cast<unsigned char>(utf8[utf8.size() - back]);
        if (IsContinuation(c)) continue;
        const std::size_t length = SequenceLength(c);
        // With 0xE2 0x82 at the end, the lead is found at back 2 but announces three bytes, so
        // both are dropped.
        if (length > back) return utf8.substr(0, utf8.size() - back);
        break;
    }
    return utf8;
}

}  // namespace lumicast::files
