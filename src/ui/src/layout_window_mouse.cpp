// The layout window's mouse: a press places the cursor, a left drag carries
// the unit under the press along, a right drag marks a range, a right
// release without one opens the pop-up menu, a double click opens a unit
// window on a unit or adds a unit on an empty cell.

#include <QMouseEvent>

#include "lumicast/app/command_ids.h"
#include "lumicast/ui/layout_window.h"

namespace lumicast::ui {
namespace {

app::LayoutCell Cell(QPoint p) {
    return {p.x(), p.y()};
}

}  // namespace

void LayoutWindow::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press clears the keyboard lock without asking.
    ctx_.console.config.runtime.keyboardLock = 0;
    const QPoint cell = cellAt(event->position().toPoint());
    (void)app::PlaceLayoutCursor(ctx_.editor, view_, Cell(cell));
    drag_ = button == Qt::LeftButton ? Drag::Left : Drag::Right;
    lastCell_ = cell;
    ranged_ = false;
}

void LayoutWindow::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ == Drag::None) return;
    const QPoint cell = cellAt(event->position().toPoint());
    if (cell == lastCell_) return;
    lastCell_ = cell;
    if (drag_ == Drag::Left) {
        (void)app::DragLayoutUnit(ctx_.editor, view_, Cell(cell));
        ctx_.host.requestSend();  // a moved unit's placement goes to the interface
    } else {
        (void)app::MarkLayoutRange(ctx_.editor, view_, Cell(cell));
        ranged_ = true;
    }
}

void LayoutWindow::mouseReleaseEvent(QMouseEvent* event) {
    const Drag drag = drag_;
    if ((drag == Drag::Left && event->button() != Qt::LeftButton) ||
        (drag == Drag::Right && event->button() != Qt::RightButton))
        return;
    drag_ = Drag::None;
    if (drag == Drag::Right && !ranged_) openMenu(event->globalPosition().toPoint());
}

void LayoutWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // On the cell clicked, whatever the press before it did.
    const QPoint cell = cellAt(event->position().toPoint());
    (void)app::PlaceLayoutCursor(ctx_.editor, view_, Cell(cell));
    const int unit = app::UnitAtCell(ctx_.console.config, currentLayout(), Cell(cell));
    drag_ = Drag::None;
    dispatch(unit >= 0 ? app::cmd::kWindowNew : app::cmd::kWindowDuplicate);
}

}  // namespace lumicast::ui
