#pragma once
// The glyphs the console defines in the units below the printable range, and
// the "%%%uL" glyph table that defines them.
//
// With g user graphic characters: user character k (1..g) is code 32 - k,
// then the one-column block 31 - g, the five-column block 30 - g, the one-,
// two- and three-column hatches 29 - g, 28 - g, 27 - g and the preview of a
// graphic character being edited 26 - g. Codes 1 .. 26 - g are the
// variable-character slots. A code below 1 does not exist: with many user
// characters the fixed glyphs that would fall below it are not defined and
// not used, and there are no slots.

#include <cstdint>
#include <string>

#include "lumicast/model/graphic_characters.h"

namespace lumicast::direct {

inline constexpr int kNoGlyph = 0;  // a fixed glyph that has no code

struct GlyphCodes {
    int userCount = 0;  // g, 0..31
    int block1 = kNoGlyph;
    int block5 = kNoGlyph;
    int hatch1 = kNoGlyph;
    int hatch2 = kNoGlyph;
    int hatch3 = kNoGlyph;
    int preview = kNoGlyph;
    int slotCount = 0;  // variable-character slots, codes 1..slotCount
};

GlyphCodes GlyphCodesFor(const GraphicCharacterSet& set);

// The column pattern of the hatches, from the left.
inline constexpr std::uint8_t kHatchColumns[3] = {0x49, 0x24, 0x12};
inline constexpr std::uint8_t kFullColumn = 0x7F;
inline constexpr std::size_t kGlyphTableLimit = 80;  // definition bytes stay below this

// A graphic character being edited: its preview glyph, with the selected
// rows (bit r = row r) inverted.
struct GlyphPreview {
    int character = -1;  // 0-based user graphic character, -1 = none
    std::uint8_t selectedRows = 0;
};

// Appends "%%%uL", the definition bytes in "%02X" and the check byte, and
// returns the number of characters appended. Definitions are taken from the
// end of the list (user character 1 first) while the list stays below 80
// bytes, so every definition sent keeps the code the console uses.
std::size_t FormatGlyphTable(const GraphicCharacterSet& set, const GlyphPreview& preview, std::string& out);

}  // namespace lumicast::direct
