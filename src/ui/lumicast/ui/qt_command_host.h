#pragma once
// The command table's window-system side on Qt: the title, the help window,
// the About box, the pop-up command menu at the current unit window, the
// desktop states of the (hidden) main window, the editor's clipboard, and
// the event loop and the database of the console it belongs to.

#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "lumicast/app/command_host.h"
#include "lumicast/app/layout_editing.h"
#include "lumicast/app/services.h"
#include "lumicast/app/unit_config.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/ui/command_menu.h"
#include "lumicast/ui/help_window.h"
#include "lumicast/ui/qt_console_windows.h"

namespace lumicast::ui {

// The parts of the running console the commands reach beyond the windows;
// the console assembly provides them.
class CommandConsole {
public:
    virtual ~CommandConsole() = default;
    // The close path, after the key or menu event that asked for it.
    virtual void requestClose() = 0;
    virtual void requestSend() = 0;
    [[nodiscard]] virtual bool databaseAvailable() const = 0;
    virtual void runDatabase(bool forExport) = 0;
    // Mode, serials or test unit changed: the windows' picture follows.
    virtual void stateChanged() = 0;
    // The section editor's line; none: the focused line edit.
    [[nodiscard]] virtual QWidget* editorWidget() const = 0;
    // The layout window: View Layout opens or activates it; while it has the
    // keyboard a command is offered to it first (true: it took it).
    virtual void viewLayout() = 0;
    [[nodiscard]] virtual bool layoutWindowFocused() const = 0;
    virtual bool offerToLayoutWindow(int command) = 0;
    [[nodiscard]] virtual app::LayoutView& layoutView() = 0;
};

// A console without an event loop of its own, a database, an editor widget
// or a layout window.
class NoCommandConsole final : public CommandConsole {
public:
    void requestClose() override {}
    void requestSend() override {}
    [[nodiscard]] bool databaseAvailable() const override { return false; }
    void runDatabase(bool) override {}
    void stateChanged() override {}
    [[nodiscard]] QWidget* editorWidget() const override { return nullptr; }
    void viewLayout() override {}
    [[nodiscard]] bool layoutWindowFocused() const override { return false; }
    bool offerToLayoutWindow(int) override { return false; }
    [[nodiscard]] app::LayoutView& layoutView() override { return hiddenLayout_; }

private:
    app::HiddenLayoutView hiddenLayout_;
};

class QtCommandHost final : public app::CommandHost {
public:
    // link: a dialog closing during a full download asks for it again.
    QtCommandHost(QtConsoleWindows& windows, CommandMenu& menu, const SystemConfig& config, app::LinkService& link,
                  CommandConsole& console);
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
    void requestSend() override { console_.requestSend(); }
    // The function assistant has no list window yet, so there is none to close.
    void closeAssistant() override {}
    [[nodiscard]] bool databaseAvailable() const override { return console_.databaseAvailable(); }
    void runDatabase(bool forExport) override { console_.runDatabase(forExport); }
    void runSelectUnit() override;
    void runSelectMessage() override;
    void runResourceDialog(app::ResourceDialogKind kind) override;
    void runUnitDialog() override;
    void runLinkDialog(app::LinkDialogKind kind, app::Console& console) override;
    void stateChanged() override { console_.stateChanged(); }
    [[nodiscard]] bool layoutWindowFocused() const override { return console_.layoutWindowFocused(); }
    void viewLayout() override { console_.viewLayout(); }
    [[nodiscard]] app::LayoutView& layoutView() override { return console_.layoutView(); }
    void runLayoutDialog(app::LayoutDialogKind kind) override;
    // A menu or accelerator command goes first to the layout window while it
    // has the keyboard: true when the window took it.
    bool offerToLayoutWindow(int command) { return console_.offerToLayoutWindow(command); }

    // The unit window logic, for the selection dialogs; none: they beep.
    app::EditorContext* editor = nullptr;

    [[nodiscard]] HelpWindow* helpWindow() const { return help_.get(); }
    [[nodiscard]] const QString& title() const { return title_; }
    // The last unit name and serial used, shared with the layout window's New Unit.
    [[nodiscard]] app::UnitNameMemory& unitNames() { return unitNames_; }

private:
    [[nodiscard]] QWidget* currentUnitWindow() const;

    QtConsoleWindows& windows_;
    CommandMenu& menu_;
    const SystemConfig& config_;
    app::LinkService& link_;
    CommandConsole& console_;
    std::unique_ptr<HelpWindow> help_;
    QString title_;
    bool minimised_ = false;
    bool showAllUnits_ = false;      // "Show All" of Select Display Unit, for the run
    app::UnitNameMemory unitNames_;  // the last name and serial Configure Display Units added, for the run
};

// Runs a configuration dialog with the console's tool windows (every unit
// window and the layout window) disabled; when the dialog closes during a
// full download, the download is asked for again so the interface gets the
// edited data.
void RunWithToolWindowsDisabled(QtConsoleWindows& windows, const std::function<void()>& dialog, app::LinkService& link);

}  // namespace lumicast::ui
