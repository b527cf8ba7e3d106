#pragma once
// The section editor: a single-line edit that floats over a unit window and
// holds the section's control message as Latin-1 bytes. Every edit and
// every caret move is reported at once, so the dots follow each keystroke.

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

    // Enter, Esc, Tab and Shift+Tab when no command table took them first.
    std::function<void(int command)> onCommand;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void report();
    void reportSelection();
    bool quiet_ = false;
};

}  // namespace lumicast::ui
