#pragma once
// The six built-in dot-matrix character sets: 224 glyph records each, for
// the codes 32..255. A glyph is a run of dot columns, bit 0 the top dot and
// bit 6 the bottom one; its width counts its blank spacing column(s).

#include <cstdint>
#include <span>
#include <string_view>

namespace lumicast {

inline constexpr int kCharacterSets = 6;
inline constexpr int kFirstSetCode = 32;
inline constexpr int kLastSetCode = 255;
inline constexpr int kSetGlyphs = 224;
inline constexpr int kGlyphRows = 7;
inline constexpr std::uint8_t kGlyphDots = 0x7F;  // the seven dots of a column

// The character-set attribute byte of a line (AF): set, vertical, reversed.
namespace char_attr {
inline constexpr std::uint8_t kSetMask = 0x07;     // 6 and 7 draw like set 0
inline constexpr std::uint8_t kVertical = 0x08;    // quarter turn into 8 columns
inline constexpr std::uint8_t kDotReverse = 0x10;  // dark on a lit block
}  // namespace char_attr

// Record layout and width range of one set.
struct CharacterSetShape {
    int recordSize = 0;  // width byte plus the column bytes
    int columns = 0;     // column bytes of a record
    int minWidth = 0;
    int maxWidth = 0;
};

// Shape of set 0..5; any other number gets set 0's.
CharacterSetShape SetShape(int set);

// The set an attribute byte selects (its low three bits, 6 and 7 as 0).
int SetOfAttribute(std::uint8_t attribute);

// Help-text name of set 0..5; empty for any other number.
std::string_view CharacterSetName(int set);

// The raw record of a code: width byte then SetShape(set).columns column
// bytes. Empty for a set outside 0..5 or a code outside 32..255.
std::span<const std::uint8_t> GlyphRecord(int set, int code);

}  // namespace lumicast
