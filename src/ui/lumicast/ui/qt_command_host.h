#pragma once
// The command table's window-system side on Qt: the title, the help window,
// the About box, the pop-up command menu at the current unit window, the
// desktop states of the (hidden) main window, the editor's clipboard, and
// hooks into the link and the database that main fills in.

#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "lumicast/app/command_host.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/ui/command_menu.h"
#include "lumicast/ui/help_window.h"
#include "lumicast/ui/qt_console_windows.h"

namespace lumicast::ui {

class QtCommandHost final : public app::CommandHost {
public:
    QtCommandHost(QtConsoleWindows& windows, CommandMenu& menu, const SystemConfig& config);
    ~QtCommandHost() override;

    void setTitle(std::string_view text) override;
    void showHelp(int topic) override;
    void showAbout() override;
    void openPopupMenu() override;
    void requestClose() override;
    void minimise() override;
    void showDesktop() override;
    void hideDesktop() override;
    void startKeyboardMove() override;
    [[nodiscard]] bool mainMinimised() const override { return minimised_; }
    [[nodiscard]] bool mainMaximised() const override;
    void activateConsole() override;
    [[nodiscard]] bool editorHasSelection() const override;
    [[nodiscard]] bool clipboardHasText() const override;
    void editorClipboard(int command) override;
    void closeAssistant() override {
        if (onCloseAssistant) onCloseAssistant();
    }
    void requestFullDownload() override {
        if (onFullDownload) onFullDownload();
    }
    [[nodiscard]] bool linkUp() const override { return isLinkUp && isLinkUp(); }
    std::string& remoteKeys() override { return remoteKeyBuffer ? remoteKeyBuffer() : CommandHost::remoteKeys(); }
    void requestSend() override {
        if (onRequestSend) onRequestSend();
    }
    [[nodiscard]] bool databaseAvailable() const override { return isDatabaseAvailable && isDatabaseAvailable(); }
    void runDatabase(bool forExport) override {
        if (onDatabase) onDatabase(forExport);
    }
    void runSelectUnit() override;
    void runSelectMessage() override;
    void stateChanged() override {
        if (onStateChanged) onStateChanged();
    }

    std::function<void()> onClose;
    std::function<void()> onFullDownload;
    std::function<bool()> isLinkUp;
    std::function<std::string&()> remoteKeyBuffer;
    std::function<void()> onRequestSend;
    std::function<bool()> isDatabaseAvailable;
    std::function<void(bool)> onDatabase;
    std::function<void()> onStateChanged;
    std::function<void()> onCloseAssistant;
    // The unit window logic, for the selection dialogs; none: they beep.
    app::EditorContext* editor = nullptr;
    // A full download to the interface unit is still going on.
    std::function<bool()> isDownloading;
    // The section editor widget; none: the focused line edit.
    std::function<QWidget*()> editorWidget;

    [[nodiscard]] HelpWindow* helpWindow() const { return help_.get(); }
    [[nodiscard]] const QString& title() const { return title_; }

private:
    [[nodiscard]] QWidget* currentUnitWindow() const;

    QtConsoleWindows& windows_;
    CommandMenu& menu_;
    const SystemConfig& config_;
    std::unique_ptr<HelpWindow> help_;
    QString title_;
    bool minimised_ = false;
    bool showAllUnits_ = false;  // "Show All" of Select Display Unit, for the run
};

// Runs a configuration dialog with the console's tool windows (every unit
// window) disabled; when the dialog closes during a full download, the
// download is asked for again so the interface gets the edited data.
void RunWithToolWindowsDisabled(QtConsoleWindows& windows, const std::function<void()>& dialog,
                                const std::function<bool()>& downloadInProgress = {},
                                const std::function<void()>& requestFullDownload = {});

}  // namespace lumicast::ui
