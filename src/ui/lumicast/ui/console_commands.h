#pragma once
// The command table wired into the Qt console: the pop-up command menu and
// the right click on a unit window end in app::DoCommand for the current
// unit window, every key of the console's windows in app::DispatchKey, and
// the title follows.

#include <QObject>
#include <QPoint>

#include "lumicast/app/commands.h"
#include "lumicast/ui/command_keys.h"
#include "lumicast/ui/command_menu.h"
#include "lumicast/ui/qt_command_host.h"
#include "lumicast/ui/qt_console_windows.h"

namespace lumicast::ui {

class ConsoleCommands final : public QObject, private KeyOwner {
    Q_OBJECT
public:
    ConsoleCommands(app::Console& console, app::EditorContext& editor, QtConsoleWindows& windows,
                    CommandConsole& parts);
    ~ConsoleCommands() override;

    // Installs the key and right-click filters on the application.
    void install();
    // One command for the current unit window, then the title.
    app::Outcome run(int command, int extra = 0);
    // Every key of the console's windows comes here (the key filter).
    app::KeyOutcome route(const app::KeyStroke& key) override;

    [[nodiscard]] app::CommandContext& context() { return context_; }
    [[nodiscard]] QtCommandHost& host() { return host_; }
    [[nodiscard]] CommandMenu& menu() { return menu_; }
    [[nodiscard]] CommandKeys& keys() { return keys_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // KeyOwner
    [[nodiscard]] bool editing() const override;
    [[nodiscard]] bool handles(QObject* receiver) const override;

    app::Console& console_;
    app::EditorContext& editor_;
    QtConsoleWindows& windows_;
    CommandMenu menu_;
    CommandKeys keys_;
    QtCommandHost host_;
    app::CommandContext context_;
};

}  // namespace lumicast::ui
