/*
 * Carries menu choices and keystrokes to the console's commands and brings the title up to date
 * afterwards. Both paths offer a command to the layout window first; what it declines goes on to
 * DoCommand for the current window or, for a key, to DispatchKey. Two event filters on the
 * application object belong to this: install() puts them on once the application exists, and the
 * destructor takes them off.
 */
#include "lumicast/ui/console_commands.h"

#include <QApplication>
#include <QContextMenuEvent>

#include "lumicast/app/command_ids.h"
#include "lumicast/ui/unit_window_widget.h"

namespace lumicast::ui {

ConsoleCommands::ConsoleCommands(app::Console& console, app::EditorContext& editor, QtConsoleWindows& windows,
                                 CommandConsole& parts)
    : console_(console),
      editor_(editor),
      windows_(windows),
      keys_(*this),
      host_(windows, menu_, console.config, console.services.link, parts),
      context_{console, editor, host_} {
    host_.editor = &editor_;
    menu_.stateOf = [this](int command) { return app::CommandMenuState(context_, command); };
    // A menu command, too, goes first to the layout window while it has the keyboard.
    menu_.run = [this](int command) {
        if (host_.offerToLayoutWindow(command)) {
            app::SetTitle(context_);
            return;
        }
        (void)run(command);
    };
    // Read on each call, so the menu follows a graphics count that changes after construction.
    menu_.graphicCount = [this] { return static_cast<int>(console_.config.graphics.count); };
}

ConsoleCommands::~ConsoleCommands() {
    // The application object can be gone by now. If install() never ran, Qt ignores the removals.
    if (qApp != nullptr) {
        qApp->removeEventFilter(&keys_);
        qApp->removeEventFilter(this);
    }
}

void ConsoleCommands::install() {
    qApp->installEventFilter(&keys_);
    // Qt asks the filter installed last first, so this one sees a right click before keys_.
    qApp->installEventFilter(this);
}

app::Outcome ConsoleCommands::run(int command, int extra) {
    const app::Outcome result = app::DoCommand(context_, app::CurrentWindow(console_.config), command, extra);
    app::SetTitle(context_);
    return result;
}

app::KeyOutcome ConsoleCommands::route(const app::KeyStroke& key) {
    // A stroke without a command (0) is not offered and goes straight to DispatchKey.
    if (key.command != 0 && host_.offerToLayoutWindow(key.command)) {
        app::SetTitle(context_);
        return app::KeyOutcome::Taken;
    }
    const app::KeyOutcome outcome = app::DispatchKey(context_, key);
    if (outcome == app::KeyOutcome::Taken) app::SetTitle(context_);
    return outcome;
}

bool ConsoleCommands::editing() const {
    return app::EditorOpen(editor_.ui);
}

bool ConsoleCommands::handles(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    // Walks up the parents, so a child deep inside a unit window or the main window counts too. An
    // object that is no widget ends as false.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<UnitWindowWidget*>(w) != nullptr) return true;
        if (w == windows_.mainWindow()) return true;
    }
    return false;
}

bool ConsoleCommands::eventFilter(QObject* watched, QEvent* event) {
    // A right click on a unit window opens the command menu at the click.
    if (event->type() != QEvent::ContextMenu || qobject_cast<UnitWindowWidget*>(watched) == nullptr) return false;
    if (app::PickListOpen(editor_.ui)) app::ClosePickList(editor_);
    menu_.openAt(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

}  // namespace lumicast::ui
