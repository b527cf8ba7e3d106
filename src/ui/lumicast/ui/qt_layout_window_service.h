#pragma once
// The layout window on Qt as the console's LayoutWindowService: View Layout
// opens it (at the rectangle from the "Layout" setting, at the place it had
// when it was last closed, or beside the current unit window at its
// computed size) or activates it; the close reports its rectangle for the
// setting and destroys it. It is also the LayoutView the layout editing
// tells of its changes, and follows the unit windows: a changed unit, a
// new current unit or a new file redraw it, and while it has the keyboard
// the unit windows leave the focus with it.

#include <QPointer>
#include <QRect>
#include <optional>

#include "lumicast/app/commands.h"
#include "lumicast/app/layout_editing.h"
#include "lumicast/app/services.h"
#include "lumicast/ui/layout_window.h"
#include "lumicast/ui/qt_console_windows.h"
#include "lumicast/ui/qt_unit_window_host.h"

namespace lumicast::ui {

class QtLayoutWindowService final : public app::LayoutWindowService, public app::LayoutView, public UnitWindowFollower {
public:
    // ctx: the command table's context the window's keys and mouse act in;
    // names: the console's memory of the last unit name and serial used;
    // commands: where the commands go that the window does not take.
    QtLayoutWindowService(QtConsoleWindows& windows, app::CommandContext& ctx, app::UnitNameMemory& names,
                          CommandRunner& commands);
    ~QtLayoutWindowService() override;
    QtLayoutWindowService(const QtLayoutWindowService&) = delete;
    QtLayoutWindowService& operator=(const QtLayoutWindowService&) = delete;

    // LayoutWindowService: start-up opens the window at the setting's rectangle.
    void viewLayout(const app::LayoutRect& rect) override;
    [[nodiscard]] std::optional<app::LayoutRect> windowRect() const override;
    void destroyLayoutWindow() override;

    // LayoutView
    void layoutChanged() override;

    // UnitWindowFollower
    void unitsChanged() override { layoutChanged(); }
    [[nodiscard]] bool holdsFocus() const override { return focused(); }

    // View Layout (2161): opens the window or activates it.
    void view();
    // The window is shown and has the keyboard.
    [[nodiscard]] bool focused() const;
    // A command goes first to the window while it has the focus: true when
    // the window took it.
    bool offer(int command);

    // The window while it exists (shown or hidden), none before View Layout.
    [[nodiscard]] LayoutWindow* window() const { return window_.data(); }

private:
    // Where a window opening now goes: the remembered rectangle when it
    // lies on the screen, else beside the current unit window.
    [[nodiscard]] QRect openingGeometry() const;
    void show(const QRect& geometry);

    QtConsoleWindows& windows_;
    app::CommandContext& ctx_;
    app::UnitNameMemory& names_;
    CommandRunner& commands_;
    QPointer<LayoutWindow> window_;
    // From the "Layout" setting or the window's last place; none until then.
    std::optional<QRect> remembered_;
};

}  // namespace lumicast::ui
