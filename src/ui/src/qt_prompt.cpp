/*
 * Shows the program's questions and notices as modal Qt message boxes and turns the pressed button
 * into an Answer. Small mapping functions choose the buttons, the icon and the answer, and ask()
 * joins them around one blocking box.
 */
#include "lumicast/ui/qt_prompt.h"

#include <QApplication>

namespace lumicast::ui {

QMessageBox::StandardButtons StandardButtonsFor(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return QMessageBox::Ok;
        case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only by a value outside the enumeration; the box still gets a button to close it
    // with.
    return QMessageBox::Ok;
}

Answer AnswerFor(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Ok: return Answer::Ok;
        default: return Answer::Cancel;  // Cancel, or the box closed another way
    }
}

QMessageBox::Icon IconFor(Caption caption, Buttons buttons) {
    switch (caption) {
        case Caption::Error: return QMessageBox::Critical;
        case Caption::Confirm: return QMessageBox::Question;
        case Caption::Warning:
        case Caption::ConfigurationWarning: return QMessageBox::Warning;
        case Caption::Notice: return QMessageBox::Information;
        // This caption serves both statements and questions, so the buttons decide: a lone OK gets
        // the information icon, a choice gets the question mark.
        case Caption::Product: return buttons == Buttons::Ok ? QMessageBox::Information : QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

Answer QtPrompt::ask(Caption caption, std::string_view text, Buttons buttons) {
    const std::string_view title = CaptionText(caption);
    // Title and text differ in encoding: the caption is UTF-8, the message is in the local 8-bit
    // encoding. Swapping the conversions would garble accented letters.
    QMessageBox box(IconFor(caption, buttons), QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                    QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())),
                    StandardButtonsFor(buttons), QApplication::activeWindow());
    // Keeps Qt from reading a message with angle brackets in it as rich text.
    box.setTextFormat(Qt::PlainText);
    const int result = box.exec();
    return AnswerFor(static_cast<QMessageBox::StandardButton>(result));
}

void QtPrompt::beep() {
    QApplication::beep();
}

}  // namespace lumicast::ui
