/*
 * Converts a graphic character set to and from hex text, in which each character is a width pair
 * followed by one pair per column. An undefined character is its width mark alone, and a width of
 * 0 ends the set. Encoding and decoding keep to the same text limit, so what is written can be
 * read back whole. The set is loaded from the text of one named global message.
 */
#include "lumicast/model/graphic_characters.h"

#include "lumicast/model/text_format.h"

namespace lumicast {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;  // anything else reads as 0
}

// Reads one hex pair at pos; false when the text has no whole pair left.
bool ReadPair(std::string_view text, std::size_t& pos, std::uint8_t& value) {
    // On failure pos stays where it is, so a single digit left at the end is ignored.
    if (pos + 2 > text.size()) return false;
    // The high digit comes first: "1f" gives 1 * 16 + 15 = 31.
    value = static_cast<std::uint8_t>(HexDigit(text[pos]) * 16 + HexDigit(text[pos + 1]));
    pos += 2;
    return true;
}

}  // namespace

std::string EncodeGraphicCharacters(const GraphicCharacterSet& set) {
    std::string out;
    const int count = set.count > limits::kGraphicCharacters ? limits::kGraphicCharacters : set.count;
    for (int k = 0; k < count; ++k) {
        const std::uint8_t width = set.widths[static_cast<std::size_t>(k)];
        if (width == 0) break;  // a width of 0 would end the set anyway
        std::string character = Printf("%02x", width);
        if (width != kUndefinedGraphic) {
            const int columns = width > limits::kGraphicColumns ? limits::kGraphicColumns : width;
            for (int c = 0; c < columns; ++c)
                character += Printf("%02x", set.columns[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
            // The width pair must match the columns that follow, or the decoder would read the
            // next character's digits as columns. A width of 90 cut to 80 columns changes "5a" to
            // "50".
            if (columns != width) character.replace(0, 2, Printf("%02x", columns));
        }
        // Whole characters only: a reload decodes no more than this.
        if (out.size() + character.size() > kGraphicsTextLimit) break;
        out += character;
    }
    return out;
}

GraphicCharacterSet DecodeGraphicCharacters(std::string_view text) {
    GraphicCharacterSet set;
    if (text.size() > kGraphicsTextLimit) text = text.substr(0, kGraphicsTextLimit);
    std::size_t pos = 0;
    while (set.count < limits::kGraphicCharacters) {
        std::uint8_t width = 0;
        if (!ReadPair(text, pos, width) || width == 0) break;
        const std::size_t k = set.count;
        // Counted before its columns are read, so a character cut short by the end of the text
        // still belongs to the set with its full width.
        ++set.count;
        if (width == kUndefinedGraphic) {
            set.widths[k] = width;
            continue;
        }
        // Consume every column the text claims, keep the 80 a character holds.
        for (int c = 0; c < width; ++c) {
            std::uint8_t column = 0;
            if (!ReadPair(text, pos, column)) break;
            if (c < limits::kGraphicColumns) set.columns[k][static_cast<std::size_t>(c)] = column;
        }
        set.widths[k] = width > limits::kGraphicColumns ? limits::kGraphicColumns : width;
    }
    return set;
}

GraphicCharacterSet GraphicsFromGlobalMessages(const MessageList& globals) {
    const int at = FindMessageIn(globals, kGraphicsMessageName);
    // Without that message the text is empty and no character is decoded.
    return DecodeGraphicCharacters(at >= 0 ? globals[static_cast<std::size_t>(at)].text.view() : std::string_view());
}

}  // namespace lumicast
