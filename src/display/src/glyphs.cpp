/*
 * Turns a character code and attribute into column bytes, each holding seven dots. Set characters
 * come from the font tables and graphic characters from the caller's set, both as views that own
 * nothing. DrawGlyph then applies rotation and dot reverse while copying into the caller's buffer.
 * Set characters are also drawn once in all variants into a table that DrawnSetGlyph indexes,
 * while graphic characters, which vary with the set passed in, go through DrawGlyph each time.
 */
#include "lumicast/display/glyphs.h"

#include <algorithm>

namespace lumicast {

Glyph SetGlyph(int set, int code) {
    const auto record = GlyphRecord(set, code);
    if (record.empty()) return {};
    // The tables are checked at build time; the clamp keeps a bad width byte
    // from reaching past its record all the same.
    const int width = std::min<int>(record[0], static_cast<int>(record.size()) - 1);
    return {width, record.subspan(1, static_cast<std::size_t>(width)), false};
}

bool IsGraphicCode(const GraphicCharacterSet& graphics, int code) {
    // Clamping the count keeps the index GraphicGlyph derives from the code inside its arrays.
    // With a count of 3, codes 29, 30 and 31 are defined.
    const int count = std::min<int>(graphics.count, limits::kGraphicCharacters);
    return code >= 0 && code < kFirstSetCode && code >= kFirstSetCode - count;
}

Glyph GraphicGlyph(const GraphicCharacterSet& graphics, int code) {
    if (!IsGraphicCode(graphics, code)) return {};
    // Characters are stored from code 31 downwards: code 31 is entry 0, code 29 entry 2.
    const auto k = static_cast<std::size_t>(kFirstSetCode - 1 - code);
    const std::uint8_t stored = graphics.widths[k];
    const int width = stored == kUndefinedGraphic ? 0 : std::min<int>(stored, limits::kGraphicColumns);
    return {width, std::span<const std::uint8_t>(graphics.columns[k]).first(static_cast<std::size_t>(width)), true};
}

Glyph LookupGlyph(int code, std::uint8_t attribute, const GraphicCharacterSet& graphics) {
    // Negative codes also go this way and come back with width 0.
    if (code < kFirstSetCode) return GraphicGlyph(graphics, code);
    return SetGlyph(SetOfAttribute(attribute), code);
}

int CharacterWidth(const Glyph& glyph, std::uint8_t attribute) {
    if (glyph.width <= 0) return 0;
    return (attribute & char_attr::kVertical) ? kVerticalCellWidth : glyph.width;
}

std::array<std::uint8_t, kVerticalCellWidth> VerticalColumns(const Glyph& glyph) {
    std::array<std::uint8_t, kVerticalCellWidth> out{};
    // A glyph wider than seven columns loses its rightmost ones here, since each column becomes
    // one dot row.
    const int w = std::min<int>(glyph.width, kGlyphRows);
    const int offset = (kGlyphRows - w) / 2;
    for (int k = 0; k < w; ++k) {
        const std::uint8_t column = glyph.columns[static_cast<std::size_t>(k)];
        // The leftmost column lands lowest. For width 5 the offset is 1, so column 0 goes to bit 5
        // and column 4 to bit 1.
        const auto dot = static_cast<std::uint8_t>(1u << (w - 1 - k + offset));
        for (int r = 0; r < kGlyphRows; ++r)
            if (column & (1u << r)) out[static_cast<std::size_t>(r)] |= dot;
    }
    return out;
}

int DrawGlyph(const Glyph& glyph, std::uint8_t attribute, std::span<std::uint8_t> out) {
    const int width = std::min<int>(CharacterWidth(glyph, attribute), static_cast<int>(out.size()));
    if (width <= 0) return 0;
    if (attribute & char_attr::kVertical) {
        const auto turned = VerticalColumns(glyph);
        std::copy_n(turned.begin(), width, out.begin());
    } else {
        std::copy_n(glyph.columns.begin(), width, out.begin());
    }
    // Only the columns written are inverted, including the blank eighth column of a vertical
    // character, which becomes fully lit.
    if ((attribute & char_attr::kDotReverse) && !glyph.graphic)
        for (int c = 0; c < width; ++c) out[static_cast<std::size_t>(c)] ^= kGlyphDots;
    return width;
}

namespace {

// The drawn glyphs by set, attribute bits (vertical, dot reverse) and code.
constexpr std::size_t kDrawnVariants = 4;
using DrawnGlyphs = std::array<std::array<std::array<DrawnGlyph, kSetGlyphs>, kDrawnVariants>, kCharacterSets>;

// Bit 0 is vertical and bit 1 dot reverse; DrawAllGlyphs unpacks the variant number the same way,
// so change both together.
std::size_t VariantOf(std::uint8_t attribute) {
    return ((attribute & char_attr::kVertical) ? 1u : 0u) | ((attribute & char_attr::kDotReverse) ? 2u : 0u);
}

DrawnGlyphs DrawAllGlyphs() {
    DrawnGlyphs all{};
    for (int set = 0; set < kCharacterSets; ++set) {
        for (std::size_t variant = 0; variant < kDrawnVariants; ++variant) {
            const auto attribute = static_cast<std::uint8_t>(set | ((variant & 1u) ? char_attr::kVertical : 0) |
                                                             ((variant & 2u) ? char_attr::kDotReverse : 0));
            for (int k = 0; k < kSetGlyphs; ++k) {
                DrawnGlyph& drawn = all[static_cast<std::size_t>(set)][variant][static_cast<std::size_t>(k)];
                drawn.width = static_cast<std::uint8_t>(
                    DrawGlyph(SetGlyph(set, kFirstSetCode + k), attribute, std::span<std::uint8_t>(drawn.columns)));
            }
        }
    }
    return all;
}

}  // namespace

const DrawnGlyph& DrawnSetGlyph(int code, std::uint8_t attribute) {
    // Built on the first call and kept until the program ends, so returned references stay valid.
    static const DrawnGlyphs all = DrawAllGlyphs();
    static const DrawnGlyph none{};
    if (code < kFirstSetCode || code > kLastSetCode) return none;
    return all[static_cast<std::size_t>(SetOfAttribute(attribute))][VariantOf(attribute)]
              [static_cast<std::size_t>(code - kFirstSetCode)];
}

bool IsVariableCode(int code) {
    return code >= kFirstVariableCode && code <= kLastVariableCode;
}

int ResolveVariableCharacter(int code, std::span<const std::uint8_t, limits::kVariableCharacters> table, int section) {
    if (!IsVariableCode(code)) return code;
    const int variable = code - kFirstVariableCode + 1;
    // Code 194 is variable 67. A section outside 0..2 falls through to the table entry.
    if (variable == kIdentityUnitsVariable && section >= 0 && section < 3) return '1' + section;
    return table[static_cast<std::size_t>(variable - 1)];
}

}  // namespace lumicast
