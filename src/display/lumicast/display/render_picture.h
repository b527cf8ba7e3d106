#pragma once
// Pictures of a unit image for people: seven text rows, and the LED look of
// the unit window (round tri-colour LEDs on a dark bezel) as RGB pixels.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lumicast/display/render.h"

namespace lumicast {

// Seven rows of 160 characters, top dot row first: '.' a dark dot, 'R', 'G'
// or 'A' a dot lit red, green or amber, ' ' a column outside every section.
std::array<std::string, 7> UnitImageRows(const UnitImage& image);

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top first
};

// The unit window of view 0, 1 or 2 (852 x 85, 521 x 52, 170 x 17 pixels,
// an LED pitch of 5, 3 or 1 pixels). Columns outside every section are black.
RgbPicture DrawLedPicture(const UnitImage& image, int view);

}  // namespace lumicast
