#pragma once
// The glyph records of the six character sets, generated from fonts/set*.txt.

#include <cstdint>

namespace lumicast::font_data {

// 224 records each (codes 32..255): a width byte, then the column bytes.
extern const std::uint8_t kSet0[224 * 8];
extern const std::uint8_t kSet1[224 * 8];
extern const std::uint8_t kSet2[224 * 7];
extern const std::uint8_t kSet3[224 * 7];
extern const std::uint8_t kSet4[224 * 9];
extern const std::uint8_t kSet5[224 * 8];

}  // namespace lumicast::font_data
