#pragma once
// Glyph lookup for the renderer: the six sets, the user's graphic
// characters (codes 1..31), variable characters (codes 128..196) and the
// vertical and dot-reverse attributes.

#include <array>
#include <cstdint>
#include <span>

#include "lumicast/display/character_sets.h"
#include "lumicast/model/graphic_characters.h"
#include "lumicast/model/limits.h"

namespace lumicast {

// Columns of a character, not owned: they point into the set tables or
// into the GraphicCharacterSet given to the lookup.
struct Glyph {
    int width = 0;                          // columns it occupies, 0 = none
    std::span<const std::uint8_t> columns;  // exactly `width` column bytes
    bool graphic = false;                   // a user graphic character
};

// Glyph of code 32..255 in set 0..5; width 0 for anything else.
Glyph SetGlyph(int set, int code);

// Graphic character code c (31 - k is character k): defined only when
// c >= 32 - count. Width 255 ("undefined") is 0; widths are at most 80.
bool IsGraphicCode(const GraphicCharacterSet& graphics, int code);
Glyph GraphicGlyph(const GraphicCharacterSet& graphics, int code);

// The glyph a cell code draws: a graphic character below 32, else the set
// the attribute selects. Codes outside 0..255 draw nothing. Variable
// characters must be resolved first (ResolveVariableCharacter).
Glyph LookupGlyph(int code, std::uint8_t attribute, const GraphicCharacterSet& graphics);

// Columns the glyph takes with this attribute: 8 when vertical (and the
// glyph has any width), else its width.
inline constexpr int kVerticalCellWidth = 8;
int CharacterWidth(const Glyph& glyph, std::uint8_t attribute);

// A glyph turned a quarter counter-clockwise: column r holds glyph row r,
// centred in the seven dots and reading from bottom to top; column 7 blank.
std::array<std::uint8_t, kVerticalCellWidth> VerticalColumns(const Glyph& glyph);

// Writes the columns of the glyph as drawn with the attribute (vertical,
// then dot reverse for the six sets only) into out, clipped to out's size.
// Returns the number of columns written.
int DrawGlyph(const Glyph& glyph, std::uint8_t attribute, std::span<std::uint8_t> out);

// A character of the six sets as it is drawn under an attribute (its set,
// vertical and dot-reverse bits): DrawGlyph's result, made once for every
// code and attribute, so that drawing a line copies columns.
struct DrawnGlyph {
    std::uint8_t width = 0;  // CharacterWidth: the columns it takes, 0 = none
    std::array<std::uint8_t, kVerticalCellWidth> columns{};
};

// Code 32..255 (anything else draws nothing) under the attribute.
const DrawnGlyph& DrawnSetGlyph(int code, std::uint8_t attribute);

// Variable characters 1..69 are the cell codes 128..196.
inline constexpr int kFirstVariableCode = 128;
inline constexpr int kLastVariableCode = kFirstVariableCode + limits::kVariableCharacters - 1;
inline constexpr int kIdentityUnitsVariable = 67;  // shows the section's number

bool IsVariableCode(int code);

// The character a cell code stands for: for a variable character, the
// unit's current one from its 69-character table, except that variable
// character 67 shows the section's own number (section 0..2 shows 1..3);
// every other code is returned unchanged.
int ResolveVariableCharacter(int code, std::span<const std::uint8_t, limits::kVariableCharacters> table, int section);

}  // namespace lumicast
