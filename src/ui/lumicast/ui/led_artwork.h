#pragma once
// The LED artwork of one unit window view: the four LED samples (unlit,
// red, green, amber) at the view's pitch, the LED strip built from them (128
// column patterns x 3 colours), and the bezel pictures around the dot area.
// Drawn by our own code, once per view, and shared by every window of it.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>

namespace lumicast::ui {

class LedArtwork {
public:
    explicit LedArtwork(std::uint32_t view);

    [[nodiscard]] std::uint32_t view() const { return view_; }
    [[nodiscard]] int pitch() const { return pitch_; }
    [[nodiscard]] QSize windowSize() const;
    // The 160 x 7 dots, centred in the window.
    [[nodiscard]] QRect dotArea() const;
    // One p x p LED: 0 unlit, 1 red, 2 green, 3 amber.
    [[nodiscard]] const QImage& sample(int colour) const { return samples_[static_cast<std::size_t>(colour & 3)]; }
    // 128 p by 21 p: column pattern v at x = v p, colour c (0 red, 1 green,
    // 2 amber) in LED rows 7c .. 7c + 6.
    [[nodiscard]] const QPixmap& strip() const { return strip_; }
    // The source rectangle in the strip for a dot byte and colour code.
    [[nodiscard]] QRect stripColumn(std::uint8_t dots, std::uint8_t colour) const;
    // The window without its dots; the highlighted one marks the active window.
    [[nodiscard]] const QPixmap& bezel(bool highlighted) const { return highlighted ? bezelActive_ : bezel_; }
    // The activity lamp (lit or not) and a position marker (current or not).
    [[nodiscard]] QRect lampRect() const;
    [[nodiscard]] const QPixmap& lamp(bool lit) const { return lit ? lampLit_ : lampUnlit_; }
    [[nodiscard]] QRect markerRect(int index, int count) const;
    [[nodiscard]] const QPixmap& marker(bool current) const { return current ? markerCurrent_ : markerPlain_; }

    // One artwork per view, made on first use by whoever holds the cache.
    using Cache = std::array<std::shared_ptr<const LedArtwork>, 3>;
    static std::shared_ptr<const LedArtwork> From(Cache& cache, std::uint32_t view);

private:
    std::uint32_t view_;
    int pitch_;
    std::array<QImage, 4> samples_;
    QPixmap strip_;
    QPixmap bezel_;
    QPixmap bezelActive_;
    QPixmap lampLit_, lampUnlit_;
    QPixmap markerCurrent_, markerPlain_;
};

}  // namespace lumicast::ui
