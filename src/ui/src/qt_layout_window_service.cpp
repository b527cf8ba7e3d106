/*
 * Manages the single layout window: creates it on first need, chooses its place, brings it forward
 * and offers it commands. view opens it only when it is not already visible, and show records the
 * place used, so a window created again later can return there.
 */
#include "lumicast/ui/qt_layout_window_service.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace lumicast::ui {
namespace {

QRect ToQRect(const app::LayoutRect& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

app::LayoutRect ToLayoutRect(const QRect& r) {
    // The right and bottom edges lie one past the last pixel, unlike QRect::right(). A rectangle
    // at left 10 with width 100 gives 110 here, where QRect::right() says 109.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect ScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 1280, 1024);
}

}  // namespace

QtLayoutWindowService::QtLayoutWindowService(QtConsoleWindows& windows, app::CommandContext& ctx,
                                             app::UnitNameMemory& names, CommandRunner& commands)
    : windows_(windows), ctx_(ctx), names_(names), commands_(commands) {}

QtLayoutWindowService::~QtLayoutWindowService() {
    delete window_.data();
}

void QtLayoutWindowService::viewLayout(const app::LayoutRect& rect) {
    // Stored before view runs, because a window not yet created takes its opening place from here.
    remembered_ = ToQRect(rect);
    if (window_) window_->setGeometry(*remembered_);
    view();
}

std::optional<app::LayoutRect> QtLayoutWindowService::windowRect() const {
    if (!window_ || !window_->isVisible()) return std::nullopt;
    return ToLayoutRect(window_->geometry());
}

void QtLayoutWindowService::destroyLayoutWindow() {
    delete window_.data();
}

void QtLayoutWindowService::layoutChanged() {
    if (window_) window_->follow();
}

QRect QtLayoutWindowService::openingGeometry() const {
    const QRect screen = ScreenGeometry();
    // A hidden window keeps the place it had when it was closed.
    const std::optional<QRect> last = window_ ? std::optional<QRect>(window_->geometry()) : remembered_;
    if (last && last->isValid() && screen.intersects(*last)) return *last;
    const SystemConfig& config = ctx_.console.config;
    const int layout =
        std::clamp(config.runtime.currentLayout, 0, std::max(static_cast<int>(config.layouts.size()) - 1, 0));
    // A last place off the screen still supplies its size; only the position is worked out anew.
    app::LayoutRect size = last ? app::LayoutRect{0, 0, last->width(), last->height()} : app::LayoutRect{};
    if (!last && !config.layouts.empty())
        size = app::LayoutWindowSize(config.layouts[static_cast<std::size_t>(layout)], screen.width(), screen.height());
    QRect unit;
    if (const QWidget* w = windows_.unitWindow(app::CurrentWindow(config))) unit = w->frameGeometry();
    return ToQRect(app::PlaceLayoutWindow(size, ToLayoutRect(unit), ToLayoutRect(screen)));
}

void QtLayoutWindowService::show(const QRect& geometry) {
    // The main window is the parent and may delete the window first, so window_ is tested before
    // use.
    if (!window_) window_ = new LayoutWindow(ctx_, *this, names_, commands_, windows_.mainWindow());
    window_->setGeometry(geometry);
    remembered_ = geometry;
    window_->follow();
    window_->show();
}

void QtLayoutWindowService::view() {
    if (!window_ || !window_->isVisible()) show(openingGeometry());
    window_->raise();
    window_->activateWindow();
    window_->setFocus();
}

bool QtLayoutWindowService::focused() const {
    return window_ && window_->isVisible() && window_->isActiveWindow();
}

bool QtLayoutWindowService::offer(int command) {
    // focused() is false without a window, so the pointer is followed only when there is one.
    return focused() && window_->offer(command);
}

}  // namespace lumicast::ui
