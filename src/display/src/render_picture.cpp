/*
 * Turns a finished unit image into something to look at: seven strings of text with one character
 * per dot, or an RGB picture of round LEDs. Both read the same pair of arrays, row bits and a
 * colour code per column, and leave the image unchanged. The picture is painted back to front,
 * bezel, dark window, then LEDs, and every pixel goes through Canvas, which does the clipping.
 */
#include "lumicast/display/render_picture.h"

#include <algorithm>
#include <cmath>

#include "lumicast/display/character_sets.h"
#include "lumicast/model/layout.h"

namespace lumicast {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// Lit LEDs, and the faint glow of an unlit one, per colour code 1..3.
constexpr Rgb kLit[4] = {{0, 0, 0}, {255, 40, 24}, {40, 235, 60}, {255, 176, 0}};
constexpr Rgb kUnlit = {46, 40, 36};
constexpr Rgb kBezel = {58, 60, 66};
constexpr Rgb kDotArea = {10, 10, 10};

// Each channel is blended and rounded to nearest: from 10 to 255 at t = 0.5 gives 132.5, stored as
// 133.
Rgb Mix(Rgb a, Rgb b, double t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0, 1.0)));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

class Canvas {
public:
    Canvas(RgbPicture& picture) : p_(picture) {}
    void set(int x, int y, Rgb c) {
        // Pixels outside the picture are dropped here, so fill and DrawLed need no bounds checks
        // of their own.
        if (x < 0 || y < 0 || x >= p_.width || y >= p_.height) return;
        const auto i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(p_.width) + static_cast<std::size_t>(x)) * 3;
        p_.rgb[i] = c.r;
        p_.rgb[i + 1] = c.g;
        p_.rgb[i + 2] = c.b;
    }
    void fill(int x0, int y0, int w, int h, Rgb c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) set(x, y, c);
    }

private:
    RgbPicture& p_;
};

// One LED in a pitch x pitch square: a round dot with a soft edge; at a
// pitch of one pixel the dot is the pixel.
void DrawLed(Canvas& canvas, int x0, int y0, int pitch, Rgb colour) {
    if (pitch <= 1) {
        canvas.set(x0, y0, colour);
        return;
    }
    // With a pitch of 4 the centre is 1.5 and the radius 1.84: the inner pixels get full cover, a
    // corner pixel at distance 2.12 only about 0.22.
    const double centre = (pitch - 1) / 2.0;
    const double radius = pitch * 0.46;
    for (int y = 0; y < pitch; ++y) {
        for (int x = 0; x < pitch; ++x) {
            const double d = std::hypot(x - centre, y - centre);
            const double cover = std::clamp(radius + 0.5 - d, 0.0, 1.0);
            // The edge is blended against kDotArea, not against what the canvas holds, so the
            // window must be filled with that colour beforehand.
            canvas.set(x0 + x, y0 + y, Mix(kDotArea, colour, cover));
        }
    }
}

}  // namespace

std::array<std::string, 7> UnitImageRows(const UnitImage& image) {
    std::array<std::string, 7> rows;
    for (int r = 0; r < kGlyphRows; ++r) {
        std::string& row = rows[static_cast<std::size_t>(r)];
        row.resize(limits::kUnitDots);
        for (std::size_t c = 0; c < limits::kUnitDots; ++c) {
            const std::uint8_t dots = image.dots[c];
            // The outside flag shares the byte with the row bits, so it is tested before they are
            // read; bit 0 is the top row.
            if (dots & kOutsideSection) {
                row[c] = ' ';
            } else if (((dots >> r) & 1) == 0 || image.colours[c] == led_colour::kOff) {
                row[c] = '.';
            } else {
                // The question mark appears only for a colour code that is not kOff but has its
                // low two bits clear.
                row[c] = "?RGA"[image.colours[c] & 3];
            }
        }
    }
    return rows;
}

RgbPicture DrawLedPicture(const UnitImage& image, int view) {
    const ViewSize size = kViewSizes[static_cast<std::size_t>(std::clamp(view, 0, 2))];
    RgbPicture picture;
    picture.width = size.width;
    picture.height = size.height;
    picture.rgb.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 3);
    Canvas canvas(picture);
    canvas.fill(0, 0, size.width, size.height, kBezel);
    const int p = size.dotPitch;
    const int areaWidth = limits::kUnitDots * p;
    const int areaHeight = kGlyphRows * p;
    // Goes negative when the dots are wider than the picture; the overhang is then clipped evenly
    // at both sides.
    const int left = (size.width - areaWidth) / 2;
    const int top = (size.height - areaHeight) / 2;
    // A dark frame around the dots, as the window of the real unit.
    const int margin = std::max(1, p);
    canvas.fill(left - margin, top - margin, areaWidth + 2 * margin, areaHeight + 2 * margin, kDotArea);
    for (int c = 0; c < limits::kUnitDots; ++c) {
        const std::uint8_t dots = image.dots[static_cast<std::size_t>(c)];
        if (dots & kOutsideSection) continue;  // black
        // The mask keeps the index inside the four entries of kLit.
        const std::uint8_t colour = image.colours[static_cast<std::size_t>(c)] & 3;
        for (int r = 0; r < kGlyphRows; ++r) {
            const bool lit = colour != led_colour::kOff && ((dots >> r) & 1) != 0;
            DrawLed(canvas, left + c * p, top + r * p, p, lit ? kLit[colour] : kUnlit);
        }
    }
    return picture;
}

}  // namespace lumicast
