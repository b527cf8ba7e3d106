/*
 * Carries out the commands that need windows, dialogs or the clipboard. It looks up the current
 * unit window in the records at each call, so the target follows the operator and may be absent.
 * The modal dialogs run through RunWithToolWindowsDisabled, which blocks the other console windows
 * meanwhile, and afterwards the keyboard goes back to the window the operator was using. The
 * dialogs that edit through the editor pointer do nothing until it is set.
 */
#include "lumicast/ui/qt_command_host.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QWindow>

#include "lumicast/app/command_ids.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/string_table.h"
#include "lumicast/ui/gpi_dialog.h"
#include "lumicast/ui/interconnections_dialog.h"
#include "lumicast/ui/layout_dialogs.h"
#include "lumicast/ui/resource_devices_dialog.h"
#include "lumicast/ui/resource_item_dialog.h"
#include "lumicast/ui/select_dialogs.h"
#include "lumicast/ui/set_clock_dialog.h"
#include "lumicast/ui/system_interface_dialog.h"
#include "lumicast/ui/unit_config_dialog.h"

namespace lumicast::ui {
namespace {

QString QText(int id) {
    const std::string_view t = str::Text(id);
    return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size()));
}

// The popup opens five pixels in from the left and up from the bottom.
constexpr int kPopupInset = 5;

}  // namespace

QtCommandHost::QtCommandHost(QtConsoleWindows& windows, CommandMenu& menu, const SystemConfig& config,
                             app::LinkService& link, CommandConsole& console)
    : windows_(windows), menu_(menu), config_(config), link_(link), console_(console) {}

QtCommandHost::~QtCommandHost() = default;

// Null when no window is current, so callers test the result or pass it on as an optional parent.
QWidget* QtCommandHost::currentUnitWindow() const {
    const int w = app::CurrentWindow(config_);
    return w < 0 ? nullptr : windows_.unitWindow(w);
}

void QtCommandHost::setTitle(std::string_view text) {
    title_ = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    if (QWidget* main = windows_.mainWindow()) main->setWindowTitle(title_);
    // The hidden main window shows in no task bar: the unit windows carry
    // the title, and the current one says when the console works offline.
    const QString offline = QText(str::kOfflineTitle);
    const int current = app::CurrentWindow(config_);
    for (int i = 0; i < limits::kUnitWindows; ++i) {
        UnitWindowWidget* w = windows_.unitWindow(i);
        if (w == nullptr) continue;
        w->setWindowTitle(title_);
        // Every window gets a note on each call, an empty one if it is not current or the console
        // is online. That takes the offline note off a window that has stopped being current.
        w->setBezelNote(i == current && config_.runtime.WorkOffline != 0 ? offline : QString());
    }
}

void QtCommandHost::showHelp(int topic) {
    // Built at the first request and then kept, so later topics open in the same window.
    if (!help_) help_ = std::make_unique<HelpWindow>();
    help_->showTopic(topic);
}

void QtCommandHost::showAbout() {
    QMessageBox box(currentUnitWindow());
    box.setWindowTitle(QText(str::kAboutTitle));
    box.setIcon(QMessageBox::Information);
    box.setText(QStringLiteral("<center><b>%1</b><br>%2<br>%3</center>")
                    .arg(QText(str::kProductName), QText(str::kMakerName), QText(str::kReleaseText)));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void QtCommandHost::openPopupMenu() {
    QWidget* w = currentUnitWindow();
    if (w == nullptr) return;
    // For a window 300 pixels high the point is (5, 295) in its own coordinates, which mapToGlobal
    // turns into a screen position.
    menu_.openAt(w->mapToGlobal(QPoint(kPopupInset, w->height() - kPopupInset)));
}

void QtCommandHost::requestClose() {
    console_.requestClose();
}

void QtCommandHost::minimise() {
    // Remembered so that showDesktop restores the unit windows only after a minimise. Without the
    // flag each showDesktop would call showNormal, which also takes a window out of the maximised
    // state.
    minimised_ = true;
    for (int i = 0; i < static_cast<int>(config_.windows.size()); ++i)
        if (QWidget* w = windows_.unitWindow(i)) w->showMinimized();
}

void QtCommandHost::showDesktop() {
    if (QWidget* main = windows_.mainWindow()) main->hide();  // back off screen
    if (minimised_) {
        minimised_ = false;
        for (int i = 0; i < static_cast<int>(config_.windows.size()); ++i)
            if (QWidget* w = windows_.unitWindow(i)) w->showNormal();
    }
    activateConsole();
}

bool QtCommandHost::mainMaximised() const {
    const QWidget* main = windows_.mainWindow();
    // A hidden widget can keep its maximised state, so visibility is tested too. Otherwise the
    // cover could still count as maximised after showDesktop has hidden it.
    return main != nullptr && main->isVisible() && main->isMaximized();
}

void QtCommandHost::hideDesktop() {
    QWidget* main = windows_.mainWindow();
    if (main == nullptr) return;
    // The order matters: the cover comes up first, the unit windows are raised above it, and
    // activateConsole comes last so that the current one ends on top with the keyboard.
    main->showMaximized();
    // The unit windows stay in front of the cover.
    for (int i = 0; i < static_cast<int>(config_.windows.size()); ++i)
        if (QWidget* w = windows_.unitWindow(i)) w->raise();
    activateConsole();
}

void QtCommandHost::startKeyboardMove() {
    QWidget* w = currentUnitWindow();
    // A widget has no window handle until its native window exists, and a system move needs one.
    if (w != nullptr && w->windowHandle() != nullptr) w->windowHandle()->startSystemMove();
}

void QtCommandHost::activateConsole() {
    if (QWidget* w = currentUnitWindow()) {
        w->raise();
        w->activateWindow();
    }
}

// Prefers the console's own editor widget and falls back to whatever has the focus. The cast gives
// null when that is not a line edit, or when nothing has the focus, so both callers test for null.
static QLineEdit* EditorLine(const CommandConsole& console) {
    QWidget* w = console.editorWidget();
    return qobject_cast<QLineEdit*>(w != nullptr ? w : QApplication::focusWidget());
}

bool QtCommandHost::editorHasSelection() const {
    const QLineEdit* line = EditorLine(console_);
    return line != nullptr && line->hasSelectedText();
}

bool QtCommandHost::clipboardHasText() const {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // A clipboard can offer the text format and still hold an empty string, which counts here as
    // no text.
    return data != nullptr && data->hasText() && !data->text().isEmpty();
}

void QtCommandHost::editorClipboard(int command) {
    QLineEdit* line = EditorLine(console_);
    if (line == nullptr) return;
    if (command == app::cmd::kCut) line->cut();
    if (command == app::cmd::kCopy) line->copy();
    if (command == app::cmd::kPaste) line->paste();
}

void QtCommandHost::runSelectUnit() {
    if (editor == nullptr) return;
    // The call returns only when the dialog has closed, so the lambda can use this object directly
    // and activateConsole runs after the tool windows are enabled again.
    RunWithToolWindowsDisabled(
        windows_,
        [this] {
            SelectUnitDialog dialog(*editor, showAllUnits_, windows_.mainWindow());
            dialog.exec();
        },
        link_);
    activateConsole();
}

void QtCommandHost::runSelectMessage() {
    if (editor == nullptr) return;
    RunWithToolWindowsDisabled(
        windows_,
        [this] {
            SelectMessageDialog dialog(*editor, windows_.mainWindow());
            dialog.exec();
        },
        link_);
    activateConsole();
}

// Each kind has its own run function, and all of them get this host, so a dialog can call back
// into it while it is open.
void QtCommandHost::runResourceDialog(app::ResourceDialogKind kind) {
    if (editor == nullptr) return;
    RunWithToolWindowsDisabled(
        windows_,
        [this, kind] {
            QWidget* parent = windows_.mainWindow();
            switch (kind) {
                case app::ResourceDialogKind::Devices: RunResourceDevicesDialog(*editor, *this, parent); break;
                case app::ResourceDialogKind::Item: RunResourceItemDialog(*editor, *this, parent); break;
                case app::ResourceDialogKind::Interconnections:
                    RunInterconnectionsDialog(*editor, *this, parent);
                    break;
                case app::ResourceDialogKind::GPIs: RunGPIDialog(*editor, *this, parent); break;
            }
        },
        link_);
    // What the dialog marked goes out now, not at the next edit.
    requestSend();
    activateConsole();
}

void QtCommandHost::runUnitDialog() {
    if (editor == nullptr) return;
    RunWithToolWindowsDisabled(
        windows_, [this] { RunUnitConfigDialog(*editor, *this, unitNames_, windows_.mainWindow()); }, link_);
    // What the dialog marked goes out now, not at the next edit.
    requestSend();
    activateConsole();
}

// Works on the console passed in rather than on the editor, so it needs no test for a missing
// editor. Capturing that console by reference is sound because the lambda finishes before this
// method returns.
void QtCommandHost::runLinkDialog(app::LinkDialogKind kind, app::Console& console) {
    RunWithToolWindowsDisabled(
        windows_,
        [this, kind, &console] {
            // The clock belongs to the unit window the operator works in.
            if (kind == app::LinkDialogKind::SetClock) {
                QWidget* owner = currentUnitWindow();
                // With no current unit window the main window stands in as parent.
                RunSetClockDialog(console, *this, owner != nullptr ? owner : windows_.mainWindow());
            } else {
                RunSystemInterfaceDialog(console, *this, windows_.mainWindow());
            }
        },
        link_);
    // What the dialog marked goes out now, not at the next edit.
    requestSend();
    activateConsole();
}

void QtCommandHost::runLayoutDialog(app::LayoutDialogKind kind) {
    if (editor == nullptr) return;
    // The layout window had the keyboard before the dialog took it.
    const bool focused = layoutWindowFocused();
    RunWithToolWindowsDisabled(
        windows_,
        [this, kind, focused] { RunLayoutDialog(kind, *editor, layoutView(), focused, windows_.mainWindow()); }, link_);
    requestSend();
    if (focused) {
        viewLayout();  // back to the layout window
    } else {
        activateConsole();
    }
}

// Disables the unit windows and the layout window, runs the dialog, then enables exactly those it
// disabled. The dialog function must block until the dialog is finished, because the windows come
// back as soon as it returns.
void RunWithToolWindowsDisabled(QtConsoleWindows& windows, const std::function<void()>& dialog,
                                app::LinkService& link) {
    std::vector<QPointer<QWidget>> disabled;
    const auto disable = [&disabled](QWidget* w) {
        // A window that is already disabled is left off the list. In a nested call the inner run
        // therefore enables nothing, and the windows stay blocked until the outer dialog closes.
        if (w == nullptr || !w->isEnabled()) return;
        w->setEnabled(false);
        disabled.emplace_back(w);
    };
    for (int i = 0; i < limits::kUnitWindows; ++i) disable(windows.unitWindow(i));
    // The layout window is a tool window of the main window.
    if (QWidget* main = windows.mainWindow())
        disable(main->findChild<QWidget*>(QStringLiteral("LMCLayoutWC"), Qt::FindDirectChildrenOnly));
    dialog();
    // A window may be destroyed while the dialog is open; its QPointer is then null and it is
    // skipped.
    for (const QPointer<QWidget>& w : disabled)
        if (w) w->setEnabled(true);
    // Tested after the dialog, so a download still running at that point is requested again in
    // full.
    if (link.downloadInProgress()) link.requestFullDownload();
}

}  // namespace lumicast::ui
