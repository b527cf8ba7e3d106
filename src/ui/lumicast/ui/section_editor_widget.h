#pragma once
// The section editor: a single-line edit that floats over a unit window and
// holds the section's control message as Latin-1 bytes. Every edit and
// every caret move is reported at once, so the dots follow each keystroke.
// Its keys come through the console's key route first (Enter, Esc and Tab
// are commands there); it only edits its text.

#include <QLineEdit>
#include <functional>
#include <string>

namespace lumicast::ui {

class SectionEditorWidget final : public QLineEdit {
    Q_OBJECT
public:
    explicit SectionEditorWidget(QWidget* owner);

    // Shows the text and selection without reporting them back.
    void setState(const std::string& latin1, int caret, int selectionStart, int selectionEnd);
    [[nodiscard]] std::string latin1Text() const;

    // The text changed (typed, cut, pasted), with caret and selection.
    std::function<void(const std::string& text, int caret, int selectionStart, int selectionEnd)> onEdited;
    std::function<void(int caret, int selectionStart, int selectionEnd)> onSelection;

private:
    void report();
    void reportSelection();
    bool quiet_ = false;
};

}  // namespace lumicast::ui
