#pragma once
// The console's keys on Qt: one application event filter takes every key
// press meant for the console's own windows and hands it to the key route
// (app::DispatchKey) with its command from the accelerator tables: the
// Editing table for a key typed into the section editor, the Normal table
// for a unit window, which takes the caret keys itself while the editor
// waits for a second key or edits a graphic. It sees a key before the
// focused widget does, so the editor's control keys reach the command
// table before QLineEdit's own shortcuts (Ctrl+A, Ctrl+V, ...), and a
// window has no key handling of its own.

#include <QHash>
#include <QKeyCombination>
#include <QObject>

#include "lumicast/app/key_route.h"

namespace lumicast::ui {

// Where the console's keys go: the console's command side.
class KeyOwner {
public:
    virtual ~KeyOwner() = default;
    // A section editor is open (keys typed into it use the Editing table).
    [[nodiscard]] virtual bool editing() const = 0;
    // Whether keys sent to this object are the console's (unit windows, the
    // editor, the main window); dialogs and menus keep their keys.
    [[nodiscard]] virtual bool handles(QObject* receiver) const = 0;
    virtual app::KeyOutcome route(const app::KeyStroke& key) = 0;
};

class CommandKeys final : public QObject {
    Q_OBJECT
public:
    explicit CommandKeys(KeyOwner& owner);

    // The command of a key in one table; 0 for none. *shifted is set for a
    // character set key held with Shift (Ctrl+Shift+F .. Ctrl+Shift+K).
    [[nodiscard]] int commandFor(QKeyCombination key, bool editing, bool* shifted = nullptr) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyOwner& owner_;
    QHash<QKeyCombination, int> normal_;
    QHash<QKeyCombination, int> editingTable_;
};

}  // namespace lumicast::ui
