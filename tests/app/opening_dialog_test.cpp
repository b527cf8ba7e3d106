/*
 * Checks the start-up dialog's texts and the choice it reports after each way of leaving it. Every
 * test builds its own dialog, and the constructor argument decides which radio button starts
 * checked. The choice is read after the dialog has closed: Continue yields the checked button,
 * while Exit or a rejection yields Exit whatever is checked.
 */
#include "lumicast/ui/opening_dialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

namespace lumicast::ui {
namespace {

using app::OpeningChoice;

TEST(OpeningDialog, LooksAsNamed) {
    OpeningDialog dialog(false);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("OpeningDlg"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Lumicast"));
    EXPECT_EQ(dialog.openChoice()->text(), QStringLiteral("&Open an existing file"));
    EXPECT_EQ(dialog.newChoice()->text(), QStringLiteral("Make a &new tally system consisting of a single display"));
    EXPECT_EQ(dialog.continueButton()->text(), QStringLiteral("Continue"));
    EXPECT_EQ(dialog.exitButton()->text(), QStringLiteral("Exit"));
    EXPECT_TRUE(dialog.continueButton()->isDefault());
}

TEST(OpeningDialog, Choices) {
    struct Case {
        const char* what;
        bool openPreselected;
        bool pickOpen;  // the operator changes the choice
        bool pressExit;
        OpeningChoice choice;
    };
    // The exit row has the open button checked, which shows that pressing Exit wins over the
    // selection.
    const Case cases[] = {
        {"file pending: open", true, false, false, OpeningChoice::OpenFile},
        {"nothing pending: new", false, false, false, OpeningChoice::NewSystem},
        {"changed to open", false, true, false, OpeningChoice::OpenFile},
        {"exit", true, false, true, OpeningChoice::Exit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpeningDialog dialog(c.openPreselected);
        EXPECT_EQ(dialog.openChoice()->isChecked(), c.openPreselected);
        EXPECT_EQ(dialog.newChoice()->isChecked(), !c.openPreselected);
        // open() shows the dialog modally but returns at once, unlike exec(), so the clicks can
        // follow in plain sequence.
        dialog.open();
        if (c.pickOpen) dialog.openChoice()->click();
        (c.pressExit ? dialog.exitButton() : dialog.continueButton())->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.choice(), c.choice);
    }
}

TEST(OpeningDialog, ClosingIsExit) {
    OpeningDialog dialog(false);
    dialog.open();
    // Qt also calls reject() for the Escape key and for closing the window.
    dialog.reject();
    EXPECT_EQ(dialog.choice(), OpeningChoice::Exit);
}

}  // namespace
}  // namespace lumicast::ui
