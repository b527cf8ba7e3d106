#pragma once
// A unit window: a frameless top-level window the size of one display unit
// in its view, painted as the real under-monitor display: the bezel, a row
// of 160 tri-colour LED columns seven LEDs high, the activity lamp and one
// position marker per unit the window holds. Until the tick hands it the
// first unit image, it shows the unit's name over unlit dots. Its mouse
// input is the unit window host's, which knows the sections and the modes.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "lumicast/display/render.h"
#include "lumicast/display/tick.h"
#include "lumicast/ui/led_artwork.h"

namespace lumicast::ui {

class UnitWindowWidget final : public QWidget {
    Q_OBJECT
public:
    // Without artwork the window draws its own.
    UnitWindowWidget(std::uint32_t view, const QString& unitName, std::shared_ptr<const LedArtwork> artwork = {});

    void setUnitName(const QString& name);
    [[nodiscard]] QString unitName() const { return name_; }
    [[nodiscard]] std::uint32_t view() const { return view_; }
    // The rectangle of the 160 x 7 dots, centred in the window.
    [[nodiscard]] QRect dotArea() const;
    // The rectangle of one dot column (one LED pitch wide).
    [[nodiscard]] QRect columnRect(int column) const;

    // The unit image to show; only the changed columns are repainted (none:
    // the image is kept for a roll, which repaints as it moves).
    void setImage(const UnitImage& image, const ColumnSet& changed);
    [[nodiscard]] const UnitImage& image() const { return image_; }
    [[nodiscard]] bool hasImage() const { return hasImage_; }

    // The roll to another unit: the image shown now rolls out (direction 0
    // up, 1 down) as the next rolls in; offset -1 ends the roll.
    void beginRoll(int direction);
    void setRollOffset(int offset);
    [[nodiscard]] int rollOffset() const { return rollOffset_; }

    // The active window stands out when more than one window exists.
    void setHighlighted(bool highlighted);
    void setActivityLit(bool lit);
    // Markers: one per unit of the window, the current one lit unless it
    // blinks off.
    void setMarkers(int count, int current, bool currentBlinkedOff);

    // A short note on the bezel below the dots (" (offline)" on the current
    // window); empty: none.
    void setBezelNote(const QString& note);
    [[nodiscard]] QString bezelNote() const { return note_; }

    [[nodiscard]] bool highlighted() const { return highlighted_; }
    [[nodiscard]] bool activityLit() const { return activityLit_; }

    // Closing a unit window closes the console; the console decides.
    std::function<void()> onCloseRequested;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void paintDots(QPainter& painter, const QRect& area);
    void paintImageAt(QPainter& painter, const UnitImage& image, int top, int firstColumn, int lastColumn);
    void paintBezel(QPainter& painter, const QRegion& region);

    std::uint32_t view_;
    QString name_;
    QString note_;
    std::shared_ptr<const LedArtwork> art_;
    UnitImage image_;
    UnitImage rollFrom_;
    bool hasImage_ = false;
    int rollOffset_ = -1;
    int rollDirection_ = 0;
    bool highlighted_ = false;
    bool activityLit_ = false;
    int markerCount_ = 1;
    int markerCurrent_ = 0;
    bool markerBlinkedOff_ = false;
};

}  // namespace lumicast::ui
