#pragma once
// The two accelerator tables on Qt: an application event filter turns key
// presses meant for the console's own windows into commands, with the
// Editing table while a section editor is open. It sees a key before the
// focused widget does, so the editor's control keys reach the command
// table before QLineEdit's own shortcuts (Ctrl+A, Ctrl+V, ...).

#include <QHash>
#include <QKeyCombination>
#include <QObject>
#include <functional>

namespace lumicast::ui {

class CommandKeys final : public QObject {
    Q_OBJECT
public:
    CommandKeys();

    // The command of a key in one table; 0 for none. *shifted is set for a
    // character set key held with Shift (Ctrl+Shift+F .. Ctrl+Shift+K).
    [[nodiscard]] int commandFor(QKeyCombination key, bool editing, bool* shifted = nullptr) const;

    // A section editor is open (the Editing table applies).
    std::function<bool()> editing;
    // Whether keys sent to this object are the console's (unit windows, the
    // editor, the main window); dialogs and menus keep their keys.
    std::function<bool(QObject* receiver)> handles;
    std::function<void(int command, int extra)> run;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QKeyCombination, int> normal_;
    QHash<QKeyCombination, int> editingTable_;
};

}  // namespace lumicast::ui
