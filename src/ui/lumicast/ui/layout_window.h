#pragma once
// The layout window: the current layout as a grid of 50 columns by 36 rows,
// every display unit of it drawn one column wide with its monitors below or
// above it, the cell cursor, the marked range and the current unit. It only
// draws the records and hands on what the operator does: its keys reach it
// through the console's one key route (offered to it first while it has the
// focus), its mouse input and its pop-up menu end in the layout editing
// logic or in the command table, and the console tells it when the records
// changed.

#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include "lumicast/app/commands.h"
#include "lumicast/app/layout_editing.h"
#include "lumicast/ui/qt_unit_window_host.h"

namespace lumicast::ui {

class LayoutWindow final : public QWidget {
    Q_OBJECT
public:
    // view: told of every change the layout editing makes (the service that
    // owns this window); names: the console's memory of the last unit name
    // and serial; commands: the command table, for the commands the window
    // does not take itself; owner: the console's main window, whose tool
    // window this is.
    LayoutWindow(app::CommandContext& ctx, app::LayoutView& view, app::UnitNameMemory& names, CommandRunner& commands,
                 QWidget* owner);
    ~LayoutWindow() override;

    // A command offered first while the window has the focus; true when the
    // layout window took it (ran, refused or dropped it).
    bool offer(int command);
    // A command of its own: offered first, else the command table's.
    void dispatch(int command);

    // The layout pop-up menu, at the cursor cell or at a point on the screen.
    void openMenuAtCursor();
    void openMenu(QPoint global);
    // The pop-up menu opened last (tests close it or trigger its items);
    // none before the first.
    [[nodiscard]] QMenu* openMenuWidget() const { return menu_.data(); }

    // The records changed: caption, cell size, scrolling and picture follow.
    void follow();

    // The grid as drawn: the cell size, a cell's rectangle in the window and
    // the cell under a point (clamped to the grid).
    [[nodiscard]] QSize cellSize() const { return cell_; }
    [[nodiscard]] QRect cellRect(int column, int row) const;
    [[nodiscard]] QPoint cellAt(QPoint local) const;
    // The first column and row shown at the left and top edges.
    [[nodiscard]] int firstColumn() const { return firstColumn_; }
    [[nodiscard]] int firstRow() const { return firstRow_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    [[nodiscard]] int currentLayout() const;
    void updateCellSize();
    void scrollToCursor();
    // Closes the window; Enter activates the console, Esc and F3 select the
    // current unit window again.
    void hideWindow(bool selectUnitWindow);

    // A key of the cursor: arrows, Home and End in their three modes.
    bool cursorKey(int command);
    void addMenuItem(QMenu* menu, const QString& text, int command, bool enabled, bool checked);

    app::CommandContext& ctx_;
    app::LayoutView& view_;
    app::UnitNameMemory& names_;
    CommandRunner& commands_;
    QSize cell_{180, 17};
    int firstColumn_ = 0;
    int firstRow_ = 0;
    QPointer<QMenu> menu_;

    // Between a press and its release.
    enum class Drag { None, Left, Right };
    Drag drag_ = Drag::None;
    QPoint lastCell_{-1, -1};  // the cell the drag last reached
    bool ranged_ = false;      // the right drag marked a range
};

}  // namespace lumicast::ui
