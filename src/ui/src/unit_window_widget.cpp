/*
 * Draws one display unit as a frameless window: a field of dots inside a bezel that carries a
 * lamp, position markers, the unit's name and a note. The setters store state and ask for a
 * repaint of the part it affects; paintEvent then draws dots and bezel separately from that state.
 * Until the first setImage the unit's name stands over unlit dots. A roll needs beginRoll before
 * the new image is set, then rising offsets through setRollOffset.
 */
#include "lumicast/ui/unit_window_widget.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "lumicast/model/layout.h"
#include "lumicast/model/limits.h"

namespace lumicast::ui {
namespace {

constexpr int kDotRows = 7;
const QColor kBlack(0, 0, 0);
const QColor kNameText(0xff, 0xb4, 0x3c);   // amber, as the units show text
const QColor kLabelText(0x8e, 0x94, 0x9d);  // the unit's name engraved in the bezel

}  // namespace

// A view outside kViewSizes falls back to 0. Shared artwork is used if it was made for that same
// view; otherwise the window builds its own, so sizes and pixmaps always agree.
UnitWindowWidget::UnitWindowWidget(std::uint32_t view, const QString& unitName,
                                   std::shared_ptr<const LedArtwork> artwork)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      view_(view < kViewSizes.size() ? view : 0),
      name_(unitName),
      art_(artwork && artwork->view() == view_ ? std::move(artwork) : std::make_shared<const LedArtwork>(view_)) {
    // image_ starts with every dot unlit: the field under the name.
    setObjectName(QStringLiteral("LMCUnitWC"));
    // Qt no longer clears the background, so paintEvent has to cover every pixel of the region:
    // dots inside dotArea, bezel everywhere else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(art_->windowSize());
    setWindowTitle(name_);
}

void UnitWindowWidget::setUnitName(const QString& name) {
    if (name == name_) return;
    name_ = name;
    setWindowTitle(name_);
    update();
}

QRect UnitWindowWidget::dotArea() const {
    return art_->dotArea();
}

QRect UnitWindowWidget::columnRect(int column) const {
    const QRect dots = dotArea();
    const int p = art_->pitch();
    return QRect(dots.left() + column * p, dots.top(), p, dots.height());
}

// Stores the whole image but repaints just the changed columns. The first image repaints the full
// window, since the name may lie outside the dot area and the bezel gains its engraved name.
void UnitWindowWidget::setImage(const UnitImage& image, const ColumnSet& changed) {
    image_ = image;
    if (!hasImage_) {
        hasImage_ = true;
        update();  // the name goes, the dots come
        return;
    }
    // During a roll setRollOffset repaints the whole dot area at each step, so the new image is
    // picked up there.
    if (rollOffset_ >= 0) return;
    // One rectangle per run of changed columns.
    for (int i = 0; i < limits::kUnitDots;) {
        if (!changed.test(static_cast<std::size_t>(i))) {
            ++i;
            continue;
        }
        const int first = i;
        while (i < limits::kUnitDots && changed.test(static_cast<std::size_t>(i))) ++i;
        // Changed columns 3, 4 and 5 give a single update from the left of 3 to the right of 5.
        update(columnRect(first).united(columnRect(i - 1)));
    }
}

// Copies the current image as the one rolling out, so it must run before setImage replaces it. An
// offset of 0 or more means rolling; a negative one passed to setRollOffset ends it.
void UnitWindowWidget::beginRoll(int direction) {
    rollFrom_ = image_;
    rollDirection_ = direction ? 1 : 0;
    rollOffset_ = 0;
}

void UnitWindowWidget::setRollOffset(int offset) {
    if (offset == rollOffset_) return;
    rollOffset_ = offset;
    update(dotArea());
}

void UnitWindowWidget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    update();
}

void UnitWindowWidget::setActivityLit(bool lit) {
    if (lit == activityLit_) return;
    activityLit_ = lit;
    update(art_->lampRect());
}

void UnitWindowWidget::setMarkers(int count, int current, bool currentBlinkedOff) {
    // Clamped before the comparison, so a count of 0 is treated as 1 with marker 0 current, and
    // repeating it causes no repaint.
    count = std::clamp(count, 1, limits::kUnitsPerWindow);
    current = std::clamp(current, 0, count - 1);
    if (count == markerCount_ && current == markerCurrent_ && currentBlinkedOff == markerBlinkedOff_) return;
    // A marker's place depends on the count, so the area joins the strips of the old and the new
    // count; otherwise markers of the old layout could remain.
    QRect area = art_->markerRect(0, std::max(count, markerCount_));
    area = area.united(art_->markerRect(std::max(count, markerCount_) - 1, std::max(count, markerCount_)));
    area = area.united(art_->markerRect(0, markerCount_));
    markerCount_ = count;
    markerCurrent_ = current;
    markerBlinkedOff_ = currentBlinkedOff;
    update(area.united(art_->markerRect(0, count)));
}

void UnitWindowWidget::paintImageAt(QPainter& painter, const UnitImage& image, int top, int firstColumn,
                                    int lastColumn) {
    const int p = art_->pitch();
    const int left = dotArea().left();
    const QPixmap& strip = art_->strip();
    for (int i = firstColumn; i <= lastColumn; ++i) {
        const auto c = static_cast<std::size_t>(i);
        const int x = left + i * p;
        if (image.dots[c] & kOutsideSection) {
            painter.fillRect(x, top, p, kDotRows * p, kBlack);
        } else {
            painter.drawPixmap(QPoint(x, top), strip, art_->stripColumn(image.dots[c], image.colours[c]));
        }
    }
}

void UnitWindowWidget::paintDots(QPainter& painter, const QRect& area) {
    const QRect dots = dotArea();
    const int p = art_->pitch();
    if (rollOffset_ >= 0) {
        // The old image rolls out and the new one follows one pitch behind.
        painter.save();
        painter.setClipRect(dots);
        painter.fillRect(dots, kBlack);
        // Seven dot rows plus a gap of one pitch. With p = 5 travel is 40: for direction 0 the old
        // image starts at the top and the new one 40 pixels below; at offset 40 the new one sits
        // at the top.
        const int travel = 8 * p;
        const int sign = rollDirection_ == 0 ? -1 : 1;
        paintImageAt(painter, rollFrom_, dots.top() + sign * rollOffset_, 0, limits::kUnitDots - 1);
        paintImageAt(painter, image_, dots.top() + sign * (rollOffset_ - travel), 0, limits::kUnitDots - 1);
        painter.restore();
        return;
    }
    // Turns pixels into columns. With p = 5, an area from 12 to 19 pixels right of the dots covers
    // columns 2 to 3; the clamp keeps the indexes inside the image.
    const int first = std::clamp((area.left() - dots.left()) / p, 0, limits::kUnitDots - 1);
    const int last = std::clamp((area.right() - dots.left()) / p, 0, limits::kUnitDots - 1);
    paintImageAt(painter, image_, dots.top(), first, last);
}

void UnitWindowWidget::paintBezel(QPainter& painter, const QRegion& region) {
    if (region.isEmpty()) return;
    painter.save();
    painter.setClipRegion(region);
    painter.drawPixmap(0, 0, art_->bezel(highlighted_));
    const int p = art_->pitch();
    // The name is left out at a pitch of 1, and before the first image, when paintEvent writes it
    // large instead.
    if (p > 1 && hasImage_ && !name_.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(p >= 5 ? 11 : 8);
        font.setBold(true);
        font.setLetterSpacing(QFont::AbsoluteSpacing, p >= 5 ? 1.0 : 0.5);
        painter.setFont(font);
        painter.setPen(highlighted_ ? QColor(0xc8, 0xdc, 0xff) : kLabelText);
        const QRect band(dotArea().left(), 1, dotArea().width(), dotArea().top() - p - 2);
        // Right-aligned: the position strip holds the left of the band.
        painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, name_);
    }
    painter.drawPixmap(art_->lampRect().topLeft(), art_->lamp(activityLit_));
    for (int i = 0; i < markerCount_; ++i) {
        const bool lit = i == markerCurrent_ && !markerBlinkedOff_;
        painter.drawPixmap(art_->markerRect(i, markerCount_).topLeft(), art_->marker(lit));
    }
    painter.restore();
}

void UnitWindowWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion region = event->region();
    const QRect dots = dotArea();
    for (const QRect& r : region) {
        const QRect inDots = r.intersected(dots);
        if (!inDots.isEmpty()) paintDots(painter, inDots);
    }
    // The dots are taken out of the region so the bezel pixmap does not paint over them.
    paintBezel(painter, region - QRegion(dots));
    // Drawn after the bezel because it lies on top of it, below the dots.
    if (!note_.isEmpty()) {
        const QRect below(0, dots.bottom() + 1, width() - 2 * dots.left() / 3, height() - dots.bottom() - 1);
        QFont small = painter.font();
        small.setPixelSize(std::max(7, below.height() * 2 / 3));
        painter.setFont(small);
        painter.setPen(kNameText);
        painter.drawText(below, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, note_.trimmed());
    }
    if (hasImage_) return;

    // Before the first image: the unit's name over the unlit dots.
    QFont font = painter.font();
    font.setPixelSize(std::max(9, dots.height() * 3 / 5));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kNameText);
    // The small view's dot row is only 7 pixels high: the name uses the whole window.
    painter.drawText(art_->pitch() >= 3 ? dots : rect(), Qt::AlignCenter | Qt::TextSingleLine, name_);
}

void UnitWindowWidget::setBezelNote(const QString& note) {
    if (note == note_) return;
    note_ = note;
    update();
}

void UnitWindowWidget::closeEvent(QCloseEvent* event) {
    // The window goes only with the whole console, after its close path.
    event->ignore();
    if (onCloseRequested) onCloseRequested();
}

}  // namespace lumicast::ui
