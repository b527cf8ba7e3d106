/*
 * Opens real message boxes through the prompt and compares what they show and what the call
 * returns. Since asking blocks until the box closes, each case first arms a helper that presses
 * the button from inside the box's own event loop. The helper keeps what it saw, and the test
 * compares that after the call has returned.
 */
#include "lumicast/ui/qt_prompt.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace lumicast::ui {
namespace {

// Answers the message box that is about to open by pressing one button,
// and notes what it showed.
struct Answerer {
    QMessageBox::StandardButton press;
    QString title, text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

    void arm() {
        // A zero timeout fires once an event loop runs, here the one the box starts. The callback
        // uses this, so the helper must live until then.
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failed assertion leaves only this callback, not the test that armed it.
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            buttons = box->standardButtons();
            icon = box->icon();
            // Comes last because the click closes the box; its properties are noted before that.
            box->button(press)->click();
        });
    }
};

TEST(QtPrompt, ShowsCaptionTextAndButtonsAndReturnsTheAnswer) {
    struct Case {
        Caption caption;
        Buttons buttons;
        QMessageBox::StandardButton press;
        const char* title;
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon icon;
        Answer answer;
    };
    // The icon follows the caption, not the buttons: Error and ConfigurationWarning both show a
    // lone OK but differ in icon.
    const Case cases[] = {
        {Caption::Confirm, Buttons::YesNo, QMessageBox::No, "Confirm", QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question, Answer::No},
        {Caption::Confirm, Buttons::YesNoCancel, QMessageBox::Cancel, "Confirm",
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question, Answer::Cancel},
        {Caption::Error, Buttons::Ok, QMessageBox::Ok, "Error", QMessageBox::Ok, QMessageBox::Critical, Answer::Ok},
        {Caption::Product, Buttons::YesNo, QMessageBox::Yes, "Lumicast", QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question, Answer::Yes},
        {Caption::ConfigurationWarning, Buttons::Ok, QMessageBox::Ok, "Configuration File Warning", QMessageBox::Ok,
         QMessageBox::Warning, Answer::Ok},
        {Caption::Notice, Buttons::OkCancel, QMessageBox::Cancel, "Notice", QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Information, Answer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QtPrompt prompt;
        Answerer answerer{c.press, {}, {}, {}};
        // Has to precede ask(), which does not return before a button is pressed.
        answerer.arm();
        EXPECT_EQ(prompt.ask(c.caption, "Merge file:\n/srv/a.lmf ?", c.buttons), c.answer);
        EXPECT_EQ(answerer.title, QString::fromUtf8(c.title));
        EXPECT_EQ(answerer.text, QStringLiteral("Merge file:\n/srv/a.lmf ?"));
        EXPECT_EQ(answerer.buttons, c.shown);
        EXPECT_EQ(answerer.icon, c.icon);
    }
}

}  // namespace
}  // namespace lumicast::ui
