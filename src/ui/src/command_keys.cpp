/*
 * Turns key events of the console's windows into command strokes for a KeyOwner. The constructor
 * loads the accelerators into two hashes, one for normal use and one for while the section editor
 * is open, and commandFor looks keys up there. Qt sends a ShortcutOverride before the KeyPress of
 * the same key, so eventFilter claims the override for a known command and acts on the press that
 * follows. What the owner does not take goes on to the widget.
 */
#include "lumicast/ui/command_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

#include "lumicast/app/command_ids.h"
#include "lumicast/app/command_table.h"

namespace lumicast::ui {
namespace {

// Table entries and pressed keys must both pass through here, or a stray modifier bit such as the
// group switch would make equal keys differ in the hash.
QKeyCombination Normalised(QKeyCombination key) {
    return QKeyCombination(key.keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                      Qt::MetaModifier | Qt::KeypadModifier),
                           key.key());
}

bool IsCharacterSet(int command) {
    return command >= app::cmd::kCharSetFixed && command <= app::cmd::kCharSetBlock;
}

// The Latin-1 character a key types, 0 for none or a control character.
std::uint8_t TypedCharacter(const QKeyEvent* key) {
    const QString text = key->text();
    if (text.size() != 1) return 0;
    // An e with acute accent (0xE9) passes; the euro sign (0x20AC) lies beyond 0xFF and gives 0.
    const char16_t c = text.at(0).unicode();
    return c >= 0x20 && c != 0x7F && c <= 0xFF ? static_cast<std::uint8_t>(c) : 0;
}

// Whether the line edit would change its text with the key; the caret and
// selection keys only move.
bool EditsText(const QKeyEvent* key, std::uint8_t character) {
    if (character != 0 || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return true;
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) || key->matches(QKeySequence::Cut) ||
           key->matches(QKeySequence::Paste);
}

}  // namespace

CommandKeys::CommandKeys(KeyOwner& owner) : owner_(owner) {
    for (const app::Accelerator& a : app::Accelerators()) {
        const QKeySequence seq = QKeySequence::fromString(QString::fromLatin1(a.key), QKeySequence::PortableText);
        if (seq.isEmpty()) continue;
        QKeyCombination key = seq[0];
        if (a.keypad) key = QKeyCombination(key.keyboardModifiers() | Qt::KeypadModifier, key.key());
        normal_.insert(Normalised(key), a.command);
        // A normalOnly key has no command while editing, so the line edit can have it.
        if (!a.normalOnly) editingTable_.insert(Normalised(key), a.command);
    }
}

int CommandKeys::commandFor(QKeyCombination key, bool editing, bool* shifted) const {
    const QHash<QKeyCombination, int>& table = editing ? editingTable_ : normal_;
    key = Normalised(key);
    if (shifted) *shifted = false;
    if (const auto it = table.find(key); it != table.end()) return *it;
    // Keypad digits and Enter also count as the main keys.
    const Qt::KeyboardModifiers mods = key.keyboardModifiers();
    // Tried only after the exact match, so an accelerator meant for the keypad alone wins over the
    // main key's.
    if (mods & Qt::KeypadModifier) {
        const QKeyCombination plain(mods & ~Qt::KeypadModifier, key.key());
        if (const auto it = table.find(plain); it != table.end()) return *it;
    }
    // Ctrl+Shift+F .. K: the reversed character sets.
    if ((mods & Qt::ShiftModifier) && (mods & Qt::ControlModifier)) {
        const QKeyCombination unshifted(mods & ~Qt::ShiftModifier, key.key());
        if (const auto it = table.find(unshifted); it != table.end() && IsCharacterSet(*it)) {
            if (shifted) *shifted = true;
            return *it;
        }
    }
    return 0;
}

bool CommandKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    // Menus and modal dialogs keep their own keys.
    if (QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr) return false;
    if (!owner_.handles(watched)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool toEditor = owner_.editing() && qobject_cast<QLineEdit*>(watched) != nullptr;
    bool shifted = false;
    const int command = commandFor(key->keyCombination(), toEditor, &shifted);
    if (type == QEvent::ShortcutOverride) {
        // Ours: no widget shortcut may take it, the press comes to us.
        if (command == 0) return false;
        // Accepting the override makes Qt deliver the key as a plain KeyPress instead of firing a
        // shortcut.
        event->accept();
        return true;
    }
    app::KeyStroke stroke;
    stroke.command = command;
    stroke.extra = shifted ? 1 : 0;
    stroke.character = TypedCharacter(key);
    stroke.toEditor = toEditor;
    stroke.editsText = EditsText(key, stroke.character);
    // False lets the press travel on, which is how typed text still reaches the line edit.
    return owner_.route(stroke) == app::KeyOutcome::Taken;
}

}  // namespace lumicast::ui
