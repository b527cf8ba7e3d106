/*
 * Turns a set number and a character code into a view of glyph bytes without copying them. The set
 * number indexes both the shape list and the table list, so the two must keep the same order.
 */
#include "lumicast/display/character_sets.h"

#include <array>

#include "character_set_data.h"
#include "lumicast/model/string_table.h"

namespace lumicast {
namespace {

// The record size is also the stride through the set's table, so it must match that table's
// layout, one width byte more than the columns.
constexpr std::array<CharacterSetShape, kCharacterSets> kShapes{{
    {8, 7, 6, 6},
    {8, 7, 2, 6},
    {7, 6, 2, 6},
    {7, 6, 1, 6},
    {9, 8, 4, 8},
    {8, 7, 2, 6},
}};

constexpr std::array<const std::uint8_t*, kCharacterSets> kTables{
    font_data::kSet0, font_data::kSet1, font_data::kSet2, font_data::kSet3, font_data::kSet4, font_data::kSet5,
};

static_assert(sizeof font_data::kSet0 == kSetGlyphs * 8);
static_assert(sizeof font_data::kSet2 == kSetGlyphs * 7);
static_assert(sizeof font_data::kSet4 == kSetGlyphs * 9);

bool IsSet(int set) {
    return set >= 0 && set < kCharacterSets;
}

}  // namespace

CharacterSetShape SetShape(int set) {
    return kShapes[static_cast<std::size_t>(IsSet(set) ? set : 0)];
}

int SetOfAttribute(std::uint8_t attribute) {
    const int set = attribute & char_attr::kSetMask;
    return IsSet(set) ? set : 0;
}

std::string_view CharacterSetName(int set) {
    if (!IsSet(set)) return {};
    return str::Text(str::kCharacterSetFixed + set);
}

std::span<const std::uint8_t> GlyphRecord(int set, int code) {
    if (!IsSet(set) || code < kFirstSetCode || code > kLastSetCode) return {};
    const auto size = static_cast<std::size_t>(kShapes[static_cast<std::size_t>(set)].recordSize);
    // Set 2, code 65: (65 - 32) * 7 = 231, so the view covers bytes 231..237.
    return {kTables[static_cast<std::size_t>(set)] + static_cast<std::size_t>(code - kFirstSetCode) * size, size};
}

}  // namespace lumicast
