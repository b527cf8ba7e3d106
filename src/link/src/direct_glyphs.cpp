/*
 * Hands out the glyph codes from 31 downwards and writes the matching definitions as one hex
 * command. User characters come first, then the block, hatch and preview glyphs, so the codes of
 * the latter depend on how many user characters the set has. FormatGlyphTable builds on
 * GlyphCodesFor, and the two must keep the same order of glyphs.
 */
#include "lumicast/link/direct_glyphs.h"

#include <algorithm>
#include <vector>

#include "lumicast/model/text_format.h"

namespace lumicast::direct {
namespace {

int CodeOrNone(int code) {
    return code >= 1 ? code : kNoGlyph;
}

using Definition = std::vector<std::uint8_t>;  // width, then the columns

Definition Columns(std::initializer_list<std::uint8_t> columns) {
    // Sized once, then filled: growing the vector by insert after one
    // push_back trips a false bounds warning in GCC 12's optimiser.
    Definition d(columns.size() + 1);
    d[0] = static_cast<std::uint8_t>(columns.size());
    std::copy(columns.begin(), columns.end(), d.begin() + 1);
    return d;
}

// An undefined character becomes width 0 with no columns, so it still holds its place in the code
// order. Rows set in invertRows are flipped: column 0F with 03 gives 0C.
Definition UserCharacter(const GraphicCharacterSet& set, int k, std::uint8_t invertRows) {
    const std::size_t index = static_cast<std::size_t>(k);
    std::uint8_t width = set.widths[index];
    if (width == kUndefinedGraphic) width = 0;
    width = static_cast<std::uint8_t>(std::min<int>(width, limits::kGraphicColumns));
    Definition d;
    d.push_back(width);
    for (std::size_t c = 0; c < width; ++c)
        d.push_back(static_cast<std::uint8_t>((set.columns[index][c] ^ invertRows) & 0x7F));
    return d;
}

}  // namespace

// With 4 user characters block1 is 27 and hatch3 is 23; with 30, block1 is 1 and the glyphs after
// it have no code.
GlyphCodes GlyphCodesFor(const GraphicCharacterSet& set) {
    GlyphCodes codes;
    const int g = std::clamp<int>(set.count, 0, limits::kGraphicCharacters);
    codes.userCount = g;
    codes.block1 = CodeOrNone(31 - g);
    codes.block5 = CodeOrNone(30 - g);
    codes.hatch1 = CodeOrNone(29 - g);
    codes.hatch2 = CodeOrNone(28 - g);
    codes.hatch3 = CodeOrNone(27 - g);
    codes.preview = CodeOrNone(26 - g);
    codes.slotCount = std::max(0, 26 - g);
    return codes;
}

std::size_t FormatGlyphTable(const GraphicCharacterSet& set, const GlyphPreview& preview, std::string& out) {
    const GlyphCodes codes = GlyphCodesFor(set);
    const int g = codes.userCount;
    // The list in code order 31 downwards: user characters 1..g, then the
    // fixed glyphs; only codes from 1 up exist.
    std::vector<Definition> fromTheEnd;
    for (int k = 0; k < g; ++k) fromTheEnd.push_back(UserCharacter(set, k, 0));
    if (codes.block1 != kNoGlyph) fromTheEnd.push_back(Columns({kFullColumn}));
    if (codes.block5 != kNoGlyph)
        fromTheEnd.push_back(Columns({kFullColumn, kFullColumn, kFullColumn, kFullColumn, kFullColumn}));
    if (codes.hatch1 != kNoGlyph) fromTheEnd.push_back(Columns({kHatchColumns[0]}));
    if (codes.hatch2 != kNoGlyph) fromTheEnd.push_back(Columns({kHatchColumns[0], kHatchColumns[1]}));
    if (codes.hatch3 != kNoGlyph) fromTheEnd.push_back(Columns({kHatchColumns[0], kHatchColumns[1], kHatchColumns[2]}));
    if (codes.preview != kNoGlyph && preview.character >= 0 && preview.character < g)
        fromTheEnd.push_back(UserCharacter(set, preview.character, preview.selectedRows));

    std::size_t taken = 0;
    std::size_t bytes = 0;
    // Definitions are taken from code 31 downwards, so the lowest codes are the ones dropped at
    // the limit, and those kept do not move.
    while (taken < fromTheEnd.size() && bytes + fromTheEnd[taken].size() < kGlyphTableLimit) {
        bytes += fromTheEnd[taken].size();
        ++taken;
    }
    std::vector<std::uint8_t> list;
    for (std::size_t i = taken; i-- > 0;) list.insert(list.end(), fromTheEnd[i].begin(), fromTheEnd[i].end());

    const std::size_t before = out.size();
    out += Printf("%%%uL", static_cast<unsigned>(2 * list.size() + 2));
    unsigned sum = 0;
    for (std::uint8_t b : list) {
        out += Printf("%02X", static_cast<unsigned>(b));
        sum += b;
    }
    // The checksum brings the sum of the bytes to 0 modulo 256: a sum of 0x123 gives DD. The outer
    // mask turns 256 into 00 when the low byte is zero.
    out += Printf("%02X", (256U - (sum & 0xFFU)) & 0xFFU);
    return out.size() - before;
}

}  // namespace lumicast::direct
