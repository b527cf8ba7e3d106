/*
 * Keeps the layout window's title, cell size and scroll position in step with the console's state,
 * and decides which commands the window takes for itself. The current layout and the cursor are
 * read from the configuration; the window adds the cell size and the first column and row shown.
 * After a change the cell size must be worked out before the scroll position, which divides by it.
 * Commands enter through dispatch() or offer(): offer() carries out, holds or declines a command,
 * and dispatch() passes a declined one to the command runner.
 */
#include "lumicast/ui/layout_window.h"

#include <QCloseEvent>
#include <QMenu>
#include <algorithm>

#include "dialog_text.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/app/command_table.h"
#include "lumicast/model/limits.h"

namespace lumicast::ui {

LayoutWindow::LayoutWindow(app::CommandContext& ctx, app::LayoutView& view, app::UnitNameMemory& names,
                           CommandRunner& commands, QWidget* owner)
    : QWidget(owner, Qt::Tool), ctx_(ctx), view_(view), names_(names), commands_(commands) {
    setObjectName(QStringLiteral("LMCLayoutWC"));
    // Qt no longer clears the background before a paint, so painting has to cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    follow();
}

LayoutWindow::~LayoutWindow() {
    delete menu_.data();
}

int LayoutWindow::currentLayout() const {
    const SystemConfig& config = ctx_.console.config;
    // Must come before the clamp: with no layouts the upper bound would be -1, below the lower
    // one, which std::clamp does not allow. Callers test for the negative value before they index.
    if (config.layouts.empty()) return -1;
    return std::clamp(config.runtime.currentLayout, 0, static_cast<int>(config.layouts.size()) - 1);
}

void LayoutWindow::follow() {
    const int layout = currentLayout();
    setWindowTitle(layout < 0
                       ? QString()
                       : dialog::Latin1(ctx_.console.config.layouts[static_cast<std::size_t>(layout)].Name.view()));
    updateCellSize();
    scrollToCursor();
    update();
}

void LayoutWindow::updateCellSize() {
    const int layout = currentLayout();
    // Without a layout the previous cell size stays in use.
    if (layout < 0) return;
    const app::LayoutCellSize size =
        app::CellSizeFor(ctx_.console.config.layouts[static_cast<std::size_t>(layout)], height());
    // At least one pixel each way, because scrollToCursor() and cellAt() divide by these.
    cell_ = QSize(std::max(size.columnWidth, 1), std::max(size.rowHeight, 1));
}

// The grid is larger than the window can be: the columns and rows shown
// follow the cursor so that it always stays in sight.
namespace {

// Moves the first shown cell no further than the cursor needs. With 10 of 40 cells visible from 0,
// cursor 12 gives 12 - 10 + 1 = 3, so 3 to 12 are shown. The final clamp leaves no empty space
// after the last cell: a first of 35 becomes 30. If everything fits, the result is 0.
int Scrolled(int first, int cursor, int visible, int cells) {
    visible = std::max(visible, 1);
    if (cursor < first) first = cursor;
    if (cursor >= first + visible) first = cursor - visible + 1;
    return std::clamp(first, 0, std::max(cells - visible, 0));
}

}  // namespace

void LayoutWindow::scrollToCursor() {
    const app::LayoutCell cursor = app::LayoutCursor(ctx_.console.config);
    // The divisions round down, so a column or row cut off at the edge does not count as visible
    // and the cursor is not left in it.
    firstColumn_ = Scrolled(firstColumn_, cursor.column, width() / cell_.width(), limits::kLayoutColumns);
    firstRow_ = Scrolled(firstRow_, cursor.row, height() / cell_.height(), limits::kLayoutRows);
}

QRect LayoutWindow::cellRect(int column, int row) const {
    // A cell scrolled out to the left or above gets negative coordinates.
    return {(column - firstColumn_) * cell_.width(), (row - firstRow_) * cell_.height(), cell_.width(), cell_.height()};
}

QPoint LayoutWindow::cellAt(QPoint local) const {
    // Division rounds toward zero, so -5 / 20 would name the first shown column. The explicit -1
    // names the one before it instead, and the clamp below keeps the result on the grid.
    const int column = firstColumn_ + (local.x() < 0 ? -1 : local.x() / cell_.width());
    const int row = firstRow_ + (local.y() < 0 ? -1 : local.y() / cell_.height());
    return {std::clamp(column, 0, limits::kLayoutColumns - 1), std::clamp(row, 0, limits::kLayoutRows - 1)};
}

void LayoutWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateCellSize();
    scrollToCursor();
    update();
}

void LayoutWindow::closeEvent(QCloseEvent* event) {
    // The window's own close box is Hide.
    event->ignore();
    hideWindow(true);
}

void LayoutWindow::hideWindow(bool selectUnitWindow) {
    if (menu_) menu_->close();
    hide();
    const int window = app::CurrentWindow(ctx_.console.config);
    // Goes back to the current unit window if asked and if there is one; otherwise the console as
    // a whole is activated.
    if (selectUnitWindow && window >= 0) {
        (void)app::SelectUnitWindow(ctx_.editor, window);
    } else {
        ctx_.host.activateConsole();
    }
}

// Returns whether the command is a cursor command, not whether the cursor moved: the results of
// the moves are dropped.
bool LayoutWindow::cursorKey(int command) {
    using app::LayoutMoveMode;
    namespace cmd = app::cmd;
    struct Step {
        int command;
        int columns;
        int rows;
        LayoutMoveMode mode;
    };
    // Plain, Shift and Ctrl arrows differ only in the mode; kShiftUp, for example, is no columns
    // and -1 row with Mark. Home and End have functions of their own and follow in the switch.
    static constexpr Step kSteps[] = {
        {cmd::kLeft, -1, 0, LayoutMoveMode::Plain},     {cmd::kRight, 1, 0, LayoutMoveMode::Plain},
        {cmd::kUp, 0, -1, LayoutMoveMode::Plain},       {cmd::kDown, 0, 1, LayoutMoveMode::Plain},
        {cmd::kShiftLeft, -1, 0, LayoutMoveMode::Mark}, {cmd::kShiftRight, 1, 0, LayoutMoveMode::Mark},
        {cmd::kShiftUp, 0, -1, LayoutMoveMode::Mark},   {cmd::kShiftDown, 0, 1, LayoutMoveMode::Mark},
        {cmd::kCtrlLeft, -1, 0, LayoutMoveMode::Carry}, {cmd::kCtrlRight, 1, 0, LayoutMoveMode::Carry},
        {cmd::kCtrlUp, 0, -1, LayoutMoveMode::Carry},   {cmd::kCtrlDown, 0, 1, LayoutMoveMode::Carry},
    };
    for (const Step& s : kSteps) {
        if (s.command != command) continue;
        (void)app::MoveLayoutCursor(ctx_.editor, view_, s.columns, s.rows, s.mode);
        return true;
    }
    switch (command) {
        case cmd::kHome: (void)app::LayoutCursorHome(ctx_.editor, view_, LayoutMoveMode::Plain); return true;
        case cmd::kShiftHome: (void)app::LayoutCursorHome(ctx_.editor, view_, LayoutMoveMode::Mark); return true;
        case cmd::kCtrlHome: (void)app::LayoutCursorHome(ctx_.editor, view_, LayoutMoveMode::Carry); return true;
        case cmd::kEnd: (void)app::LayoutCursorEnd(ctx_.editor, view_, LayoutMoveMode::Plain); return true;
        case cmd::kShiftEnd: (void)app::LayoutCursorEnd(ctx_.editor, view_, LayoutMoveMode::Mark); return true;
        case cmd::kCtrlEnd: (void)app::LayoutCursorEnd(ctx_.editor, view_, LayoutMoveMode::Carry); return true;
        default: return false;
    }
}

namespace {

// The commands the layout window takes while it has the focus; every other
// one goes on to the command table for the current unit window.
bool LayoutWindowTakes(int command) {
    namespace cmd = app::cmd;
    // Keep this list in step with cursorKey() and the switch in offer(). A command handled there
    // but missing here never gets that far, and one listed only here is taken without effect.
    switch (command) {
        case cmd::kLeft:
        case cmd::kRight:
        case cmd::kCtrlLeft:
        case cmd::kCtrlRight:
        case cmd::kShiftLeft:
        case cmd::kShiftRight:
        case cmd::kUp:
        case cmd::kDown:
        case cmd::kShiftUp:
        case cmd::kShiftDown:
        case cmd::kCtrlUp:
        case cmd::kCtrlDown:
        case cmd::kHome:
        case cmd::kEnd:
        case cmd::kShiftHome:
        case cmd::kShiftEnd:
        case cmd::kCtrlHome:
        case cmd::kCtrlEnd:
        case cmd::kCommit:
        case cmd::kCancel:
        case cmd::kViewLayout:
        case cmd::kPopupMenu:
        case cmd::kDelete:
        case cmd::kWindowDuplicate: return true;
        default: return false;
    }
}

}  // namespace

// True means the command is finished with, even if it was only held back; false leaves it to the
// caller. While the introduction exists the answer is false even for the window's own commands.
bool LayoutWindow::offer(int command) {
    namespace cmd = app::cmd;
    if (!LayoutWindowTakes(command)) return false;
    // The steps every command takes: the introduction ends with it, a
    // pending two-key command is dropped, the demonstration and the
    // keyboard lock hold it.
    if (ctx_.console.services.intro.introExists()) return false;
    // Done before the two checks below, so a pending prefix is dropped even when the command is
    // then held.
    if (app::IsPrefixState(ctx_.editor.ui.editState)) app::CancelPrefix(ctx_.editor);
    const app::CommandEntry* entry = app::FindCommand(command);
    // A demoStep of -1 means no demonstration is running. During one, a command without an entry
    // or without the kDuringDemo flag stops here, and true keeps it from running elsewhere.
    if (ctx_.editor.ui.demoStep != -1 && (entry == nullptr || (entry->flags & app::command_flag::kDuringDemo) == 0))
        return true;
    if (!app::KeyboardLockPasses(ctx_)) return true;
    // Moves, removals and new units mark records for the interface.
    if (cursorKey(command)) {
        // Requested after every cursor command, whether or not the cursor could move.
        ctx_.host.requestSend();
        return true;
    }
    switch (command) {
        case cmd::kCommit: hideWindow(false); break;  // the unit under the cursor stays current
        case cmd::kCancel:
        // Here View Layout acts as Cancel does: the window goes and the current unit window is
        // selected.
        case cmd::kViewLayout: hideWindow(true); break;
        case cmd::kPopupMenu: openMenuAtCursor(); break;
        case cmd::kDelete:
            (void)app::RemoveMarkedUnits(ctx_.editor, view_);
            ctx_.host.requestSend();
            break;
        case cmd::kWindowDuplicate:
            (void)app::NewUnitAtCursor(ctx_.editor, view_, names_);
            ctx_.host.requestSend();
            break;
        // The other commands in LayoutWindowTakes() are cursor commands, which have returned
        // above.
        default: break;
    }
    return true;
}

void LayoutWindow::dispatch(int command) {
    // A command held by the demonstration or the keyboard lock counts as taken, so it does not
    // reach the runner.
    if (!offer(command)) commands_.runCommand(command);
}

}  // namespace lumicast::ui
