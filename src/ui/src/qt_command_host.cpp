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
#include "lumicast/ui/select_dialogs.h"

namespace lumicast::ui {
namespace {

QString QText(int id) {
    const std::string_view t = str::Text(id);
    return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size()));
}

// The popup opens five pixels in from the left and up from the bottom.
constexpr int kPopupInset = 5;

}  // namespace

QtCommandHost::QtCommandHost(QtConsoleWindows& windows, CommandMenu& menu, const SystemConfig& config)
    : windows_(windows), menu_(menu), config_(config) {}

QtCommandHost::~QtCommandHost() = default;

QWidget* QtCommandHost::currentUnitWindow() const {
    const int w = app::CurrentWindow(config_);
    return w < 0 ? nullptr : windows_.unitWindow(w);
}

void QtCommandHost::setTitle(std::string_view text) {
    title_ = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    if (QWidget* main = windows_.mainWindow()) main->setWindowTitle(title_);
}

void QtCommandHost::showHelp(int topic) {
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
    menu_.openAt(w->mapToGlobal(QPoint(kPopupInset, w->height() - kPopupInset)));
}

void QtCommandHost::requestClose() {
    if (onClose) onClose();
}

void QtCommandHost::minimise() {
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
    return main != nullptr && main->isVisible() && main->isMaximized();
}

void QtCommandHost::hideDesktop() {
    QWidget* main = windows_.mainWindow();
    if (main == nullptr) return;
    main->showMaximized();
    // The unit windows stay in front of the cover.
    for (int i = 0; i < static_cast<int>(config_.windows.size()); ++i)
        if (QWidget* w = windows_.unitWindow(i)) w->raise();
    activateConsole();
}

void QtCommandHost::startKeyboardMove() {
    QWidget* w = currentUnitWindow();
    if (w != nullptr && w->windowHandle() != nullptr) w->windowHandle()->startSystemMove();
}

void QtCommandHost::activateConsole() {
    if (QWidget* w = currentUnitWindow()) {
        w->raise();
        w->activateWindow();
    }
}

static QLineEdit* EditorLine(const std::function<QWidget*()>& editorWidget) {
    QWidget* w = editorWidget ? editorWidget() : QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(w);
}

bool QtCommandHost::editorHasSelection() const {
    const QLineEdit* line = EditorLine(editorWidget);
    return line != nullptr && line->hasSelectedText();
}

bool QtCommandHost::clipboardHasText() const {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText() && !data->text().isEmpty();
}

void QtCommandHost::editorClipboard(int command) {
    QLineEdit* line = EditorLine(editorWidget);
    if (line == nullptr) return;
    if (command == app::cmd::kCut) line->cut();
    if (command == app::cmd::kCopy) line->copy();
    if (command == app::cmd::kPaste) line->paste();
}

void QtCommandHost::runSelectUnit() {
    if (editor == nullptr) return;
    RunWithToolWindowsDisabled(
        windows_,
        [this] {
            SelectUnitDialog dialog(*editor, showAllUnits_, windows_.mainWindow());
            dialog.exec();
        },
        isDownloading, onFullDownload);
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
        isDownloading, onFullDownload);
    activateConsole();
}

void RunWithToolWindowsDisabled(QtConsoleWindows& windows, const std::function<void()>& dialog,
                                const std::function<bool()>& downloadInProgress,
                                const std::function<void()>& requestFullDownload) {
    std::vector<QPointer<QWidget>> disabled;
    for (int i = 0; i < limits::kUnitWindows; ++i) {
        QWidget* w = windows.unitWindow(i);
        if (w == nullptr || !w->isEnabled()) continue;
        w->setEnabled(false);
        disabled.emplace_back(w);
    }
    dialog();
    for (const QPointer<QWidget>& w : disabled)
        if (w) w->setEnabled(true);
    if (downloadInProgress && downloadInProgress() && requestFullDownload) requestFullDownload();
}

}  // namespace lumicast::ui
