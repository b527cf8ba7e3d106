/*
 * Wraps a one-line text field in its own frameless tool window and keeps it in step with edit
 * state held elsewhere. setState pushes text, caret and selection in; typing and caret moves go
 * out through onEdited and onSelection. quiet_ serves both directions: while it is set, nothing is
 * reported.
 */
#include "lumicast/ui/section_editor_widget.h"

#include "lumicast/app/unit_window_commands.h"

namespace lumicast::ui {

SectionEditorWidget::SectionEditorWidget(QWidget* owner) : QLineEdit(owner) {
    setObjectName(QStringLiteral("SectionEditor"));
    // A window of its own so it can hang below the unit window's edge.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setMaxLength(app::kEditorTextLimit);
    setFrame(true);
    connect(this, &QLineEdit::textEdited, this, [this](const QString&) { report(); });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int) { reportSelection(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { reportSelection(); });
}

void SectionEditorWidget::setState(const std::string& latin1, int caret, int selectionStart, int selectionEnd) {
    // The setters below emit cursor and selection signals before they return, so without quiet_ a
    // pushed state would come straight back as a user's move.
    quiet_ = true;
    const QString text = QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
    // setText also clears the undo history and moves the cursor to the end, so equal text is left
    // alone.
    if (text != this->text()) setText(text);
    // Selection 2 to 5 with caret 2 becomes setSelection(5, -3), whose negative length leaves the
    // caret at 2.
    if (selectionStart != selectionEnd) {
        // The caret ends where the selection's moving end is.
        if (caret == selectionStart)
            setSelection(selectionEnd, selectionStart - selectionEnd);
        else
            setSelection(selectionStart, selectionEnd - selectionStart);
    } else {
        setCursorPosition(caret);
    }
    quiet_ = false;
}

std::string SectionEditorWidget::latin1Text() const {
    const QByteArray bytes = text().toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void SectionEditorWidget::report() {
    if (quiet_ || !onEdited) return;
    // Without a selection both bounds equal the caret, the same form setState takes for none.
    int start = cursorPosition();
    int end = start;
    if (hasSelectedText()) {
        start = selectionStart();
        end = selectionEnd();
    }
    onEdited(latin1Text(), cursorPosition(), start, end);
}

void SectionEditorWidget::reportSelection() {
    if (quiet_ || !onSelection) return;
    int start = cursorPosition();
    int end = start;
    if (hasSelectedText()) {
        start = selectionStart();
        end = selectionEnd();
    }
    onSelection(cursorPosition(), start, end);
}

}  // namespace lumicast::ui
