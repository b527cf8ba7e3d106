// The layout window's picture: the grid, the units with their monitors, the
// marked range, the current unit and the cursor, from the records alone.

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "dialog_text.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/model/limits.h"
#include "lumicast/ui/layout_window.h"

namespace lumicast::ui {
namespace {

const QColor kBackground(0x1b, 0x1f, 0x24);
const QColor kOffGrid(0x0e, 0x10, 0x13);  // beyond column 49 or row 35
const QColor kGridLine(0x2f, 0x35, 0x3d);
const QColor kGridMajor(0x3d, 0x45, 0x4f);  // every fifth line, to count cells by
const QColor kBezel(0x4a, 0x4f, 0x57);
const QColor kDisplayFace(0x08, 0x08, 0x08);
const QColor kDisplayText(0xff, 0xb4, 0x3c);  // amber, as the units show text
const QColor kMonitorFrame(0x5c, 0x62, 0x6b);
const QColor kMonitorScreen(0x2c, 0x4a, 0x66);
const QColor kMonitorGlare(0x3e, 0x63, 0x85);
const QColor kMarked(0x3d, 0x7e, 0xff);
const QColor kCurrent(0xff, 0xd2, 0x4a);
const QColor kCursor(0x38, 0xe0, 0xff);

// Monitors side by side under (or over) a unit of this code: Single one,
// Dual two, Triple three; None has no monitor rows.
int MonitorCount(int code) {
    switch (code) {
        case 5: return 1;
        case 4: return 2;
        case 3: return 3;
        default: return 0;
    }
}

void PaintMonitors(QPainter& p, const QRect& area, int count) {
    if (count <= 0 || area.height() < 3) return;
    const int gap = std::max(2, area.width() / 40);
    const int width = (area.width() - gap * (count + 1)) / count;
    const int height = area.height() - gap;
    if (width < 3 || height < 3) return;
    for (int i = 0; i < count; ++i) {
        const QRect frame(area.left() + gap + i * (width + gap), area.top() + gap / 2, width, height);
        p.setPen(Qt::NoPen);
        p.setBrush(kMonitorFrame);
        p.drawRect(frame);
        const int border = std::clamp(std::min(width, height) / 10, 1, 4);
        const QRect screen = frame.adjusted(border, border, -border, -border);
        p.setBrush(kMonitorScreen);
        p.drawRect(screen);
        // A soft reflection across the top left corner, so a screen reads as glass.
        QPainterPath glare;
        glare.moveTo(screen.topLeft());
        glare.lineTo(screen.left() + screen.width() / 2, screen.top());
        glare.lineTo(screen.left(), screen.top() + screen.height() / 2);
        glare.closeSubpath();
        p.setBrush(kMonitorGlare);
        p.drawPath(glare);
    }
}

void PaintDisplay(QPainter& p, const QRect& area, const QString& name) {
    p.setPen(QPen(kBezel, 1));
    p.setBrush(kDisplayFace);
    p.drawRect(area.adjusted(0, 0, -1, -1));
    if (area.height() < 5) return;
    QFont font = p.font();
    font.setPixelSize(std::max(area.height() - 4, 5));
    font.setBold(true);
    p.setFont(font);
    p.setPen(kDisplayText);
    const QRect text = area.adjusted(4, 0, -4, 0);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignHCenter,
               p.fontMetrics().elidedText(name, Qt::ElideRight, text.width()));
}

}  // namespace

void LayoutWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), kOffGrid);
    const int layout = currentLayout();
    if (layout < 0) return;
    const SystemConfig& config = ctx_.console.config;
    const Layout& record = config.layouts[static_cast<std::size_t>(layout)];
    const int columns = limits::kLayoutColumns - firstColumn_;
    const int rows = limits::kLayoutRows - firstRow_;
    const QRect grid(0, 0, columns * cell_.width(), rows * cell_.height());
    p.fillRect(grid.intersected(rect()), kBackground);

    // The grid lines, every fifth one brighter.
    for (int c = 0; c <= columns; ++c) {
        const int x = c * cell_.width();
        if (x > width()) break;
        p.setPen((c + firstColumn_) % 5 == 0 ? kGridMajor : kGridLine);
        p.drawLine(x, 0, x, grid.bottom());
    }
    for (int r = 0; r <= rows; ++r) {
        const int y = r * cell_.height();
        if (y > height()) break;
        p.setPen((r + firstRow_) % 5 == 0 ? kGridMajor : kGridLine);
        p.drawLine(0, y, grid.right(), y);
    }

    // The marked range runs from the anchor (the last placed position) to the cursor.
    const int left = std::min(record.lastPlacedColumn, record.nextColumn);
    const int right = std::max(record.lastPlacedColumn, record.nextColumn);
    const int top = std::min(record.lastPlacedRow, record.nextRow);
    const int bottom = std::max(record.lastPlacedRow, record.nextRow);
    if (left != right || top != bottom) {
        const QRect range = cellRect(left, top).united(cellRect(right, bottom));
        QColor fill = kMarked;
        fill.setAlpha(50);
        p.fillRect(range, fill);
        p.setPen(QPen(kMarked, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(range.adjusted(0, 0, -1, -1));
    }

    // The cursor's light fill goes under the units, its frame over them.
    const QRect cursor = cellRect(record.nextColumn, record.nextRow);
    QColor cursorFill = kCursor;
    cursorFill.setAlpha(60);
    p.fillRect(cursor, cursorFill);

    const int current = app::CurrentUnit(config);
    for (std::size_t u = 0; u < config.units.size(); ++u) {
        const DisplayUnit& unit = config.units[u];
        if (unit.Layout != layout) continue;
        const int unitRows = std::max<int>(unit.MonitorCode, 1);
        const QRect whole =
            cellRect(unit.LayoutH, unit.LayoutV).united(cellRect(unit.LayoutH, unit.LayoutV + unitRows - 1));
        if (!whole.intersects(event->rect())) continue;
        const QRect body = whole.adjusted(2, 1, -2, -1);
        // The display takes one row; the monitors the rest, below it (Under) or above it (Over).
        const int row = cell_.height();
        const bool over = unit.MonitorSide != 0;
        const QRect display(body.left(), over ? body.bottom() - row + 2 : body.top(), body.width(), row - 1);
        const QRect monitors = over ? QRect(body.left(), body.top(), body.width(), body.height() - row + 1)
                                    : QRect(body.left(), body.top() + row, body.width(), body.height() - row);
        PaintMonitors(p, monitors, unitRows > 1 ? MonitorCount(unit.MonitorCode) : 0);
        // A marked unit's monitors take the range's tint; its name stays as the display shows it.
        const bool marked = unit.layoutMark != 0;
        if (marked) {
            QColor fill = kMarked;
            fill.setAlpha(90);
            p.fillRect(body, fill);
        }
        PaintDisplay(p, display, dialog::Latin1(unit.Name.view()));
        if (marked) {
            p.setPen(QPen(kMarked, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(body.adjusted(1, 1, -1, -1));
        }
        if (static_cast<int>(u) == current) {
            p.setPen(QPen(kCurrent, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(whole.adjusted(1, 1, -1, -1));
        }
    }

    p.setPen(QPen(kCursor, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cursor.adjusted(1, 1, -1, -1));
}

}  // namespace lumicast::ui
