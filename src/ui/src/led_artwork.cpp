/*
 * Draws the pixmaps a unit window is painted from, once per view size, and works out the
 * rectangles that go with them. The constructor renders four LED samples first, because the strip
 * of all dot columns is composed from them, and then the plain bezel, because the highlighted one
 * starts as its copy. stripColumn gives the source rectangle of a column within the strip, while
 * lampRect and markerRect give places in the window. Dot area and markers take their geometry from
 * the hit test code, so drawing and mouse agree. From shares one finished object per view through
 * the caller's cache.
 */
#include "lumicast/ui/led_artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "lumicast/app/unit_window_hit_test.h"
#include "lumicast/model/layout.h"

namespace lumicast::ui {
namespace {

constexpr int kDotRows = 7;
// Seven dots that are each lit or unlit give 2^7 = 128 patterns, one strip column for each.
constexpr int kPatterns = 128;

struct Lamp {
    int x, y, halfWidth;
};
// Indexed by view, so the order must match kViewSizes. x is the centre, y the top edge, and
// halfWidth doubles as the height: {29, 69, 13} becomes a lamp at left 16, top 69, 26 wide and 13
// high.
constexpr std::array<Lamp, 3> kLamps{{{29, 69, 13}, {18, 42, 8}, {5, 13, 4}}};

// Lit LED colours, chosen so that red, green and amber stay apart at a
// glance (amber is both chips of a tri-colour LED at once).
const std::array<QColor, 4> kLed{QColor(0x2a, 0x26, 0x23), QColor(0xff, 0x2a, 0x1c), QColor(0x3c, 0xf0, 0x46),
                                 QColor(0xff, 0xae, 0x12)};
const QColor kDotField(0x07, 0x07, 0x08);

// Blends each channel linearly: 100 and 200 at t = 0.25 give 125. The clamp lets callers pass a
// factor that may exceed 1. Alpha is not blended; the result is opaque.
QColor Mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

// A round LED in a p x p cell: an anti-aliased disc, brighter at its core
// when lit, with a faint glow into the gap; an unlit LED is a dim disc.
QImage DrawSample(int pitch, int colour) {
    QImage image(pitch, pitch, QImage::Format_RGB32);
    const QColor base = kLed[static_cast<std::size_t>(colour)];
    // One pixel has no room for shading, so it takes the flat colour; an unlit dot is a little
    // darker here than kLed[0].
    if (pitch <= 1) {
        image.setPixelColor(0, 0, colour == 0 ? QColor(0x24, 0x21, 0x1f) : base);
        return image;
    }
    if (pitch == 3) {
        // Too few pixels for a disc: a bright centre, softer sides and dark
        // corners read as round, and the unlit grid stays a grid of dots.
        const QColor core = colour == 0 ? base : Mix(base, Qt::white, 0.18);
        const double side = colour == 0 ? 0.32 : 0.62;
        const double corner = colour == 0 ? 0.0 : 0.14;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Counts the axes on which the pixel is off centre: 0 is the middle, 1 a side, 2 a
                // corner.
                const int away = (x != 1) + (y != 1);
                const double t = away == 0 ? 1.0 : away == 1 ? side : corner;
                image.setPixelColor(x, y, Mix(kDotField, away == 0 ? core : base, t));
            }
        }
        return image;
    }
    const double centre = pitch / 2.0;
    // Leaves a tenth of the pitch free on each side: at pitch 10 the disc spans 1 to 9, so
    // neighbouring dots stay apart.
    const double radius = pitch * 0.40;
    const QColor core = colour == 0 ? Mix(base, QColor(0x60, 0x5a, 0x55), 0.25) : Mix(base, Qt::white, 0.22);
    // Each pixel is tested at 6 x 6 = 36 points, which is what smooths the rim of the disc.
    constexpr int kSub = 6;
    for (int y = 0; y < pitch; ++y) {
        for (int x = 0; x < pitch; ++x) {
            double cover = 0, light = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const double px = x + (sx + 0.5) / kSub, py = y + (sy + 0.5) / kSub;
                    const double d = std::hypot(px - centre, py - centre) / radius;
                    if (d <= 1.0) {
                        cover += 1;
                        light += 1.0 - d;
                    }
                }
            }
            cover /= kSub * kSub;
            // Averages the light over the covered points alone; otherwise a rim pixel would be
            // darkened here and again by cover below. With 18 points inside and a light sum of 9,
            // cover is 0.5 and core_t is 9 / 36 / 0.5 = 0.5. A pixel wholly outside would divide
            // by zero, hence the test.
            const double core_t = cover > 0 ? light / (kSub * kSub) / cover : 0;
            QColor dot = Mix(base, core, core_t * 1.2);
            QColor pixel = Mix(kDotField, dot, cover);
            if (colour != 0 && cover < 1.0) pixel = Mix(pixel, base, 0.12 * (1.0 - cover));  // glow
            image.setPixelColor(x, y, pixel);
        }
    }
    return image;
}

QPixmap DrawStrip(const std::array<QImage, 4>& samples, int pitch) {
    // Patterns run left to right and the three lit colours lie below each other in blocks of seven
    // rows; pitch 3 gives 384 x 63 pixels. stripColumn relies on this layout.
    QImage strip(kPatterns * pitch, 3 * kDotRows * pitch, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int v = 0; v < kPatterns; ++v) {
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < kDotRows; ++r) {
                // Bit r is row r counted from the top, so pattern 5 lights rows 0 and 2. A clear
                // bit takes the unlit sample in every colour block.
                const QImage& led = samples[static_cast<std::size_t>((v >> r) & 1 ? c + 1 : 0)];
                painter.drawImage(v * pitch, (kDotRows * c + r) * pitch, led);
            }
        }
    }
    painter.end();
    return QPixmap::fromImage(strip);
}

QImage DrawBezel(QSize size, QRect dots, int pitch) {
    QImage bezel(size, QImage::Format_RGB32);
    QPainter painter(&bezel);
    QLinearGradient face(0, 0, 0, size.height());
    face.setColorAt(0.0, QColor(0x34, 0x38, 0x3e));
    face.setColorAt(0.5, QColor(0x26, 0x29, 0x2e));
    face.setColorAt(1.0, QColor(0x17, 0x19, 0x1c));
    painter.fillRect(bezel.rect(), face);
    // A bevelled edge, light from above.
    painter.setPen(QColor(0x5a, 0x5f, 0x68));
    painter.drawLine(0, 0, size.width() - 1, 0);
    painter.drawLine(0, 0, 0, size.height() - 1);
    painter.setPen(QColor(0x0a, 0x0b, 0x0c));
    painter.drawLine(0, size.height() - 1, size.width() - 1, size.height() - 1);
    painter.drawLine(size.width() - 1, 0, size.width() - 1, size.height() - 1);
    // The recessed black window the LEDs sit in.
    const int margin = std::max(1, pitch);
    // One dot pitch of black surrounds the dots. HighlightBezel repeats this margin, so change
    // both together.
    const QRect recess = dots.adjusted(-margin, -margin, margin, margin);
    painter.fillRect(recess, kDotField);
    if (pitch > 1) {
        painter.setPen(QColor(0x0b, 0x0c, 0x0d));
        // Dark above and left, light below and right: the reverse of the outer edge, which makes
        // the window look sunken. The lines run one pixel outside the recess.
        painter.drawLine(recess.topLeft() - QPoint(1, 1), recess.topRight() + QPoint(1, -1));
        painter.drawLine(recess.topLeft() - QPoint(1, 1), recess.bottomLeft() + QPoint(-1, 1));
        painter.setPen(QColor(0x4c, 0x50, 0x57));
        painter.drawLine(recess.bottomLeft() + QPoint(-1, 1), recess.bottomRight() + QPoint(1, 1));
        painter.drawLine(recess.topRight() + QPoint(1, -1), recess.bottomRight() + QPoint(1, 1));
    }
    return bezel;
}

// The active window's bezel: the face ORed with a fine pattern, so it
// lights up in a cool blue stipple while the dots stay untouched.
QImage HighlightBezel(const QImage& bezel, QRect dots, int pitch) {
    QImage active = bezel.copy();
    QPainter painter(&active);
    const int margin = std::max(1, pitch);
    // Keeps the stipple off the dots and the black margin around them.
    painter.setClipRegion(QRegion(active.rect()) - QRegion(dots.adjusted(-margin, -margin, margin, margin)));
    // OR can set bits but not clear them, so the face gets lighter or stays as it is: a blue of
    // 0x2e with 0x7c becomes 0x7e.
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.fillRect(active.rect(), QBrush(QColor(0x10, 0x3c, 0x7c), Qt::Dense4Pattern));
    // The border needs its exact colour and the full area, so both the OR mode and the clip end
    // here.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipping(false);
    painter.setPen(QPen(QColor(0x4a, 0x9c, 0xff), pitch > 1 ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    const int inset = pitch > 1 ? 1 : 0;
    // A one pixel outline reaches one pixel past the rectangle's width and height, hence the extra
    // -1. The inset keeps the two pixel pen inside the image.
    painter.drawRect(active.rect().adjusted(inset, inset, -1 - inset, -1 - inset));
    return active;
}

QPixmap DrawPill(QSize size, const QColor& colour, bool lit, int pitch) {
    // Transparent ground lets the bezel show through around the rounded corners.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (pitch <= 1) {
        // The bottom row stays transparent: a size of 8 x 4 fills 8 x 3.
        painter.fillRect(image.rect().adjusted(0, 0, 0, -1), lit ? colour : Mix(colour, Qt::black, 0.75));
        return QPixmap::fromImage(image);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward puts the one pixel pen on pixel centres, so the outline stays sharp and
    // is not cut off.
    const QRectF body = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(0, 0, 0, size.height());
    if (lit) {
        g.setColorAt(0.0, Mix(colour, Qt::white, 0.5));
        g.setColorAt(1.0, colour);
    } else {
        g.setColorAt(0.0, Mix(colour, Qt::black, 0.62));
        g.setColorAt(1.0, Mix(colour, Qt::black, 0.82));
    }
    painter.setPen(QPen(QColor(0x08, 0x09, 0x0a), 1));
    painter.setBrush(g);
    const qreal round = std::min(size.width(), size.height()) / 2.5;
    painter.drawRoundedRect(body, round, round);
    return QPixmap::fromImage(image);
}

}  // namespace

// An unknown view falls back to view 0. pitch_ is computed from view_, so the class must declare
// view_ first.
LedArtwork::LedArtwork(std::uint32_t view)
    : view_(view < kViewSizes.size() ? view : 0), pitch_(kViewSizes[view_].dotPitch) {
    for (int c = 0; c < 4; ++c) samples_[static_cast<std::size_t>(c)] = DrawSample(pitch_, c);
    strip_ = DrawStrip(samples_, pitch_);
    const QImage bezel = DrawBezel(windowSize(), dotArea(), pitch_);
    bezel_ = QPixmap::fromImage(bezel);
    bezelActive_ = QPixmap::fromImage(HighlightBezel(bezel, dotArea(), pitch_));
    const QSize lampSize = lampRect().size();
    lampLit_ = DrawPill(lampSize, QColor(0x3c, 0xf0, 0x46), true, pitch_);
    lampUnlit_ = DrawPill(lampSize, QColor(0x3c, 0xf0, 0x46), false, pitch_);
    const QSize markerSize(4 * pitch_, 2 * pitch_);
    // The pill is one pitch narrower than four pitches: pitch 3 gives 9 x 6, pitch 1 gives 3 x 2.
    // Both markers share this size, which lets markerRect measure either one.
    const QSize pill = pitch_ > 1 ? markerSize - QSize(pitch_, 0) : markerSize - QSize(1, 0);
    markerCurrent_ = DrawPill(pill, QColor(0xff, 0xae, 0x12), true, pitch_);
    markerPlain_ = DrawPill(pill, QColor(0x8a, 0x90, 0x9a), false, pitch_);
}

QSize LedArtwork::windowSize() const {
    return {kViewSizes[view_].width, kViewSizes[view_].height};
}

QRect LedArtwork::dotArea() const {
    // The same rectangle the mouse is tested against.
    const app::PixelRect dots = app::DotArea(app::ViewGeometry(view_));
    return QRect(dots.left, dots.top, dots.width, dots.height);
}

// Bit 7 of dots is ignored. Colour 0 takes the all-dark first column whatever the dots say;
// colours 1 to 3 pick a block. At pitch 3, dots 5 in colour 2 lie at x = 15, y = 21, in a piece 3
// x 21.
QRect LedArtwork::stripColumn(std::uint8_t dots, std::uint8_t colour) const {
    const int x = (dots & 0x7F) * pitch_;
    const int y = colour == 0 ? 0 : ((colour & 3) - 1) * kDotRows * pitch_;
    return QRect(colour == 0 ? 0 : x, y, pitch_, kDotRows * pitch_);
}

QRect LedArtwork::lampRect() const {
    const Lamp& l = kLamps[view_];
    return QRect(l.x - l.halfWidth, l.y, 2 * l.halfWidth, l.halfWidth);
}

QRect LedArtwork::markerRect(int index, int count) const {
    // In the mark of the position strip that a click on it selects.
    app::UnitWindowGeometry g = app::ViewGeometry(view_);
    // The count of positions decides where each mark lies, so it must be set before PositionMark
    // is asked.
    g.positions = count;
    const app::PixelRect mark = app::PositionMark(g, index);
    const QSize size = marker(false).size();
    return QRect(mark.left + (mark.width - size.width()) / 2, mark.top, size.width(), size.height());
}

// Draws a view's artwork on first request and hands out the same object afterwards; an unknown
// view shares slot 0. The first call builds pixmaps, so it needs a running GUI application.
std::shared_ptr<const LedArtwork> LedArtwork::From(Cache& cache, std::uint32_t view) {
    const std::size_t v = view < cache.size() ? view : 0;
    if (!cache[v]) cache[v] = std::make_shared<const LedArtwork>(static_cast<std::uint32_t>(v));
    return cache[v];
}

}  // namespace lumicast::ui
