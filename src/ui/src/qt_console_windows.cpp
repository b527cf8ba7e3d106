/*
 * Creates, places, shows and destroys the unit windows and the hidden main window. units_ holds
 * the widgets by index, matching config.windows, and each record's handle mirrors its widget's
 * address, so the two must change together. createUnitWindow builds a window without showing it;
 * showUnitWindows later applies the final names and positions. The slots are QPointers, so a
 * widget destroyed elsewhere reads as null, which the loops allow for.
 */
#include "lumicast/ui/qt_console_windows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "lumicast/model/string_table.h"
#include "lumicast/ui/opening_dialog.h"

namespace lumicast::ui {
namespace {

// A position past the unit count falls back to the first unit: position 3 of 2 reads units[0]. A
// unit number outside the configuration gives an empty name.
QString UnitName(const SystemConfig& config, const lumicast::UnitWindow& record) {
    const std::uint32_t position = record.position < record.unitCount ? record.position : 0;
    const std::uint32_t unit = record.units[position];
    if (unit >= config.units.size()) return {};
    return QString::fromLocal8Bit(config.units[unit].Name.c_str());
}

}  // namespace

QtConsoleWindows::QtConsoleWindows() = default;

QtConsoleWindows::~QtConsoleWindows() {
    // A slot whose widget is already gone yields null, and deleting null does nothing.
    for (QPointer<UnitWindowWidget>& w : units_) delete w.data();
}

app::ScreenSize QtConsoleWindows::screenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect g = screen->geometry();
    return {g.width(), g.height()};
}

bool QtConsoleWindows::modalDialogOpen() const {
    return QApplication::activeModalWidget() != nullptr;
}

bool QtConsoleWindows::shiftHeld() const {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool QtConsoleWindows::createMainWindow() {
    // Never shown: the unit windows are the console's face; this one will
    // own the menus and take the commands.
    main_ = std::make_unique<QWidget>();
    main_->setObjectName(QStringLiteral("LMCMainWC"));
    const std::string_view title = str::Text(str::kProductName);
    main_->setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    return true;
}

void QtConsoleWindows::destroyMainWindow() {
    main_.reset();
}

app::OpeningChoice QtConsoleWindows::runOpeningDialog(bool openPreselected) {
    // An installed runner answers in place of the dialog, so no window opens.
    if (openingDialogRunner) return openingDialogRunner(openPreselected);
    OpeningDialog dialog(openPreselected);
    dialog.exec();
    return dialog.choice();
}

// Returns null for an index out of range and for an empty slot alike, so callers can pass an index
// unchecked.
UnitWindowWidget* QtConsoleWindows::unitWindow(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= units_.size()) return nullptr;
    return units_[static_cast<std::size_t>(index)].data();
}

bool QtConsoleWindows::createUnitWindow(SystemConfig& config, int index, int x, int y) {
    if (index < 0 || static_cast<std::size_t>(index) >= config.windows.size()) return false;
    lumicast::UnitWindow& record = config.windows[static_cast<std::size_t>(index)];
    auto* window = new UnitWindowWidget(record.view, UnitName(config, record), LedArtwork::From(artwork_, record.view));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    // Positions count from the primary screen's corner, which need not be (0, 0): with the corner
    // at x = 1920, an x of 10 lands at 1930.
    window->move(origin + QPoint(x, y));
    // The callback is looked up when the close happens, so it may be set after the window was
    // made.
    window->onCloseRequested = [this] {
        if (onUnitWindowClosed) onUnitWindowClosed();
    };
    // Windows may be created in any order; slots skipped by growing stay null.
    if (units_.size() <= static_cast<std::size_t>(index)) units_.resize(static_cast<std::size_t>(index) + 1);
    // Creating an index twice replaces the earlier window instead of leaking it.
    delete units_[static_cast<std::size_t>(index)].data();
    units_[static_cast<std::size_t>(index)] = window;
    record.handle = reinterpret_cast<std::uintptr_t>(window);
    // Runs last, so the handler already finds the window through unitWindow() and its handle in
    // the record.
    if (onUnitWindowCreated) onUnitWindowCreated(index, window);
    return true;
}

void QtConsoleWindows::destroyUnitWindows(SystemConfig& config) {
    for (QPointer<UnitWindowWidget>& w : units_) {
        if (!w) continue;
        // The widget lives on until the event loop deletes it; without its callback it can no
        // longer report a close in that time.
        w->onCloseRequested = nullptr;
        w->hide();
        // Later: the close may have come from this very window's event.
        w->deleteLater();
    }
    // From here unitWindow() returns null, even though the widgets are still waiting for deletion.
    units_.clear();
    for (lumicast::UnitWindow& record : config.windows) record.handle = 0;
}

void QtConsoleWindows::showUnitWindows(const SystemConfig& config) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    for (std::size_t i = 0; i < units_.size(); ++i) {
        UnitWindowWidget* w = units_[i].data();
        if (!w) continue;
        // A window without a record is still shown, but keeps its old name and place.
        if (i < config.windows.size()) {
            const lumicast::UnitWindow& record = config.windows[i];
            w->setUnitName(UnitName(config, record));
            // Where grouping put it, which may differ from where it was made.
            w->move(origin + QPoint(record.PosH, record.PosV));
        }
        w->show();
        w->update();
    }
    if (UnitWindowWidget* current = unitWindow(config.runtime.currentUnitWindow)) {
        current->raise();
        current->activateWindow();
    }
}

void QtConsoleWindows::activateUnitWindow(SystemConfig& config, int index) {
    // Recorded even when the window is missing or hidden, so that showUnitWindows can bring the
    // right one forward later.
    config.runtime.currentUnitWindow = index;
    UnitWindowWidget* w = unitWindow(index);
    if (!w || !w->isVisible()) return;
    w->raise();
    w->activateWindow();
}

void QtConsoleWindows::raiseConsole(const SystemConfig& config) {
    // An open modal dialog blocks input to the other windows, so it alone is brought forward;
    // raising the unit windows could bury it.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    for (QPointer<UnitWindowWidget>& w : units_) {
        if (!w) continue;
        // Raising does not restore a minimised window, so that is done first.
        if (w->isMinimized()) w->showNormal();
        w->raise();
    }
    // Comes after the loop so that the keyboard ends up with the current window.
    if (UnitWindowWidget* current = unitWindow(config.runtime.currentUnitWindow)) current->activateWindow();
}

}  // namespace lumicast::ui
