// Configure Display Units through its real widgets on the offscreen
// platform; the naming and port dialogs are answered as they open.

#include "lumicast/ui/unit_config_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "editor_fixture.h"
#include "lumicast/model/create.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/string_table.h"
#include "qt_test_support.h"

namespace lumicast::ui {
namespace {

using testing::Child;
using testing::HelpHost;
using testing::WhenModal;

// The click runs the dialog's OK handler before it returns, so callers can test isVisible()
// straight away: hidden means the entry was accepted, still visible means it was refused.
void PressOk(QDialog* d) {
    d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// Units "Display Unit 1" (three sections) and "Display Unit 2" (one), both
// in layout 0; a second layout "Untitled 2" is empty.
class UnitDialogTest : public app::testing::EditorFixture {
protected:
    // The marks are cleared after CreateLayout, so a pending bit or change flag seen later comes
    // from the test's own steps and not from building the fixture.
    void SetUp() override {
        CreateLayout(config);
        for (DisplayUnit& u : config.units) u.PendingMask = 0;
        config.runtime.changes.clearAll();
    }
    // A test arranges units, windows and ports before calling this, because the dialog reads the
    // configuration as it opens. The wait matters: hasFocus() and the key-driven steps depend on
    // an active window.
    void Open() {
        dialog = std::make_unique<UnitConfigDialog>(ctx, help, memory);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    void Close() { Child<QPushButton>(dialog.get(), "Close")->click(); }
    QString Text(const char* name) { return Child<QLineEdit>(dialog.get(), name)->text(); }
    QComboBox* Box(const char* name) { return Child<QComboBox>(dialog.get(), name); }
    // Filters on the caption, so notices and questions in the same prompt log don't count. The
    // texts keep the order in which they were raised.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& q : prompt.asked())
            if (q.caption == Caption::Error) out.push_back(q.text);
        return out;
    }

    // The dialog is constructed with help and memory. Members are destroyed in reverse order of
    // declaration, so keeping the dialog last makes it go before the two objects it was given.
    HelpHost help;
    app::UnitNameMemory memory;
    std::unique_ptr<UnitConfigDialog> dialog;
};

TEST_F(UnitDialogTest, OpensOnTheCurrentUnitAndSelectsByNameOrSerial) {
    // The first position of window 0 decides which unit the dialog opens on, here index 1 in place
    // of the default 0.
    config.windows[0].units[0] = 1;
    // The radio buttons follow the chosen code, not MonitorCode, which changes only at Close. Code
    // 4 is the one that checks MonitorDual.
    unit(1).chosenMonitorCode = 4;
    Open();
    EXPECT_EQ(dialog->unit(), 1);
    EXPECT_EQ(Box("Name")->currentText(), QStringLiteral("Display Unit 2"));
    EXPECT_EQ(Box("Serial")->currentText(), QStringLiteral("000002"));
    EXPECT_TRUE(Child<QRadioButton>(dialog.get(), "Size17")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog.get(), "MonitorDual")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog.get(), "Below")->isChecked());
    EXPECT_TRUE(Box("Format1")->isEnabled());
    EXPECT_FALSE(Box("Format2")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog.get(), "Details3")->isEnabled());

    // Choosing the other serial shows that unit, all three sections of it.
    QComboBox* serial = Box("Serial");
    // A real key press makes the combo box emit activated, as a user's choice does;
    // setCurrentIndex alone would not. Up goes from 000002 to 000001.
    serial->setFocus();
    QTest::keyClick(serial, Qt::Key_Up);
    EXPECT_EQ(dialog->unit(), 0);
    EXPECT_EQ(Box("Name")->currentText(), QStringLiteral("Display Unit 1"));
    EXPECT_TRUE(Box("Format3")->isEnabled());
    // Typing a name offers Add and withdraws Remove.
    EXPECT_TRUE(Child<QPushButton>(dialog.get(), "Remove")->isEnabled());
    // With the extra letter the box no longer matches an existing unit, so there is nothing to
    // remove but a possible name to add.
    QTest::keyClicks(Box("Name")->lineEdit(), "x");
    EXPECT_FALSE(Child<QPushButton>(dialog.get(), "Remove")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(dialog.get(), "Add")->isEnabled());

    Child<QPushButton>(dialog.get(), "Help")->click();
    EXPECT_EQ(help.topics, std::vector<int>{5100});
    Close();
}

TEST_F(UnitDialogTest, AWidthOutsideTheRangeIsReportedOnLeavingAndRestored) {
    Open();
    auto* width = Child<QLineEdit>(dialog.get(), "Width");
    width->setFocus();
    width->selectAll();
    // The text passes through 1, 12 and 120, all within range, and the unit's widthDots already
    // holds 120 before the field loses focus.
    QTest::keyClicks(width, "120");
    EXPECT_EQ(unit(0).widthDots, 120);
    EXPECT_TRUE(Child<QRadioButton>(dialog.get(), "Size13")->isChecked());
    Child<QRadioButton>(dialog.get(), "Size8")->click();
    EXPECT_EQ(width->text(), QStringLiteral("80"));
    EXPECT_EQ(unit(0).widthDots, 80);

    width->setFocus();
    width->selectAll();
    // A lone 0 is out of range, so the unit keeps its 80 while the box shows 0. The size buttons
    // follow the typed text, which is why Size8 goes off.
    QTest::keyClick(width, Qt::Key_0);
    EXPECT_FALSE(Child<QRadioButton>(dialog.get(), "Size8")->isChecked());
    EXPECT_TRUE(Errors().empty());  // nothing said while typing
    QTest::keyClick(width, Qt::Key_Tab);
    // The test runs the event loop until the message arrives instead of expecting it as soon as
    // the Tab key returns. Afterwards the box is refilled from the unit's 80, focused and
    // selected, so new typing replaces it.
    ASSERT_TRUE(testing::SpinUntil([&] { return !Errors().empty(); }));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Display unit width must be from 1 to 160 dots."});
    EXPECT_EQ(width->text(), QStringLiteral("80"));
    EXPECT_TRUE(width->hasFocus());
    EXPECT_EQ(width->selectedText(), QStringLiteral("80"));
    EXPECT_EQ(unit(0).widthDots, 80);
    EXPECT_EQ(unit(0).Size, 160);  // only Close applies it

    Close();
    // Still one error: the restored 80 is valid, so Close adds no second complaint. The third
    // section then ends exactly at the new width.
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(unit(0).Size, 80);
    EXPECT_EQ(unit(0).sections[2].Start + unit(0).sections[2].Width, 80);
}

// WhenModal is armed before the click because the click does not return until the naming dialog
// has closed. The callback therefore runs while the captured locals are still alive, and the
// checks on them come after the click.
TEST_F(UnitDialogTest, AddProposesChecksAndCreates) {
    Open();
    std::vector<std::string> proposed;
    std::vector<std::string> refusals;
    // The empty name, the taken name, the taken serial, then a good pair.
    WhenModal("UnitNameDlg", [&](QDialog* d) {
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("Name"));
        auto* serial = d->findChild<QLineEdit*>(QStringLiteral("Serial"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Add Display Unit"));
        // Read before the loop overwrites the fields. Display Unit 1 and 2 are taken, so the
        // proposal counts on to 3, and 000001 likewise becomes 000003.
        proposed = {name->text().toStdString(), serial->text().toStdString()};
        const std::pair<const char*, const char*> tries[] = {
            {"", "S1"}, {"Display Unit 2", "S1"}, {"Camera", "000002"}, {"Camera", "CAM001"}};
        for (const auto& [n, s] : tries) {
            name->setText(QString::fromLatin1(n));
            serial->setText(QString::fromLatin1(s));
            PressOk(d);
            // An accepted pair hides the dialog, and the loop ends before asking for its focus.
            // That leaves refusals with one entry for each refused pair, naming the field that the
            // focus was put on.
            if (!d->isVisible()) break;
            refusals.push_back(d->focusWidget() == name ? "name" : d->focusWidget() == serial ? "serial" : "none");
        }
        // Lets the modal loop end if the last pair is refused as well, so the test fails on its
        // checks instead of hanging.
        if (d->isVisible()) d->reject();
    });
    Child<QPushButton>(dialog.get(), "Add")->click();
    EXPECT_EQ(proposed, (std::vector<std::string>{"Display Unit 3", "000003"}));
    EXPECT_EQ(refusals, (std::vector<std::string>{"name", "name", "serial"}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Please supply a name for the display unit.",
                                                  "Please supply a unique name for the display unit.",
                                                  "Please supply a unique serial number for the display unit."}));
    ASSERT_EQ(config.units.size(), 3u);
    EXPECT_EQ(unit(2).Name.str(), "Camera");
    EXPECT_EQ(NonEmptySections(unit(2)), 3);  // as many as the unit shown had
    EXPECT_EQ(dialog->unit(), 2);
    EXPECT_EQ(Box("Name")->count(), 3);
    EXPECT_EQ(Box("Serial")->currentText(), QStringLiteral("CAM001"));
    EXPECT_EQ(config.windows[0].units[0], 2u);

    // The next Add goes on from the names just taken.
    WhenModal("UnitNameDlg", [&](QDialog* d) {
        // Camera carries no number and gets a 1, while CAM001 counts up to CAM002 with its zeros
        // kept. Rejecting the dialog leaves the list at three units.
        proposed = {d->findChild<QLineEdit*>(QStringLiteral("Name"))->text().toStdString(),
                    d->findChild<QLineEdit*>(QStringLiteral("Serial"))->text().toStdString()};
        d->reject();
    });
    Child<QPushButton>(dialog.get(), "Add")->click();
    EXPECT_EQ(proposed, (std::vector<std::string>{"Camera1", "CAM002"}));
    EXPECT_EQ(config.units.size(), 3u);
    Close();
}

TEST_F(UnitDialogTest, AddWithShiftKeepsTheTakenTextsAndOkSaysSo) {
    Open();
    std::vector<std::string> proposed;
    bool stayed = false;
    WhenModal("UnitNameDlg", [&](QDialog* d) {
        proposed = {d->findChild<QLineEdit*>(QStringLiteral("Name"))->text().toStdString(),
                    d->findChild<QLineEdit*>(QStringLiteral("Serial"))->text().toStdString()};
        // Both texts belong to the unit shown, yet only the name is reported, since its uniqueness
        // is checked before the serial's. The dialog stays open and has to be rejected by hand.
        PressOk(d);
        stayed = d->isVisible();
        d->reject();
    });
    // Sent as a mouse event because click() cannot carry the Shift modifier.
    QTest::mouseClick(Child<QPushButton>(dialog.get(), "Add"), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(proposed, (std::vector<std::string>{"Display Unit 1", "000001"}));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Please supply a unique name for the display unit."});
    EXPECT_EQ(config.units.size(), 2u);
    Close();
}

TEST_F(UnitDialogTest, RenameAndRemoveKeepTheListsInStep) {
    Open();
    // Only the name is replaced; the serial stays as proposed, which is the unit's own and so does
    // not count as taken.
    WhenModal("UnitNameDlg", [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Rename Display Unit"));
        d->findChild<QLineEdit*>(QStringLiteral("Name"))->setText(QStringLiteral("Studio"));
        PressOk(d);
    });
    Child<QPushButton>(dialog.get(), "Rename")->click();
    EXPECT_EQ(unit(0).Name.str(), "Studio");
    EXPECT_EQ(Box("Name")->itemText(0), QStringLiteral("Studio"));

    // Removing index 0 moves Display Unit 2 into its place. It is now the last unit, so Remove is
    // disabled.
    Child<QPushButton>(dialog.get(), "Remove")->click();
    ASSERT_EQ(config.units.size(), 1u);
    EXPECT_EQ(Box("Name")->count(), 1);
    EXPECT_EQ(Box("Name")->currentText(), QStringLiteral("Display Unit 2"));
    EXPECT_FALSE(Child<QPushButton>(dialog.get(), "Remove")->isEnabled());
    Close();
    // The removed unit goes to the link from the copy taken at opening.
    ASSERT_EQ(config.retired.units.size(), 2u);
    // The copy has three sections, hence the mark for all definitions. It still bears the name
    // from opening, although the unit was called Studio when it was removed.
    EXPECT_EQ(config.retired.units[0].PendingMask, pending::kRetired | pending::kAllDefinitions);
    EXPECT_EQ(config.retired.units[0].Name.str(), "Display Unit 1");
}

TEST_F(UnitDialogTest, PortRefusesABadAddressAndStoresAGoodOne) {
    // Type 12 is a network unit: its port dialog has an address field and no Port box, and Port
    // holds the address as one number. The initial 2 therefore reads 0.0.0.2.
    SetUnitType(unit(0), 12);
    config.runtime.ConsolePort = 0;  // no question about the interface
    Open();
    std::vector<bool> stayedOnAddress;
    WhenModal("UnitPortDlg", [&](QDialog* d) {
        auto* address = d->findChild<QLineEdit*>(QStringLiteral("IpAddress"));
        ASSERT_NE(address, nullptr);
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("Port")), nullptr);
        EXPECT_EQ(address->text(), QStringLiteral("0.0.0.2"));
        d->findChild<QComboBox*>(QStringLiteral("Interface"))->setCurrentIndex(3);
        for (const char* text : {"10.1.2", "10.1.2.300", "10.1.2.3"}) {
            address->setText(QString::fromLatin1(text));
            PressOk(d);
            if (!d->isVisible()) break;
            stayedOnAddress.push_back(d->focusWidget() == address);
        }
        if (d->isVisible()) d->reject();
    });
    Child<QPushButton>(dialog.get(), "Port")->click();
    EXPECT_EQ(stayedOnAddress, (std::vector<bool>{true, true}));
    EXPECT_EQ(Errors(),
              std::vector<std::string>(2, "Please specify a valid IP address with four numbers separated by dots."));
    EXPECT_EQ(unit(0).Port, 0x0A010203u);
    EXPECT_EQ(unit(0).Interface, 3);
    EXPECT_EQ(unit(0).PendingMask & pending::kPortChanged, pending::kPortChanged);

    // A type without a port of its own has no Port button.
    QComboBox* type = Box("Type");
    // Setting the index emits no activated signal; it only makes sure the box stands on type 12.
    // The Down key then makes the choice that the dialog reacts to.
    type->setCurrentIndex(app::TypeListPosition(12));
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);  // type 13, a window of a multi-viewer
    EXPECT_EQ(unit(0).Type, 13);
    EXPECT_FALSE(Child<QPushButton>(dialog.get(), "Port")->isEnabled());
    Close();
}

TEST_F(UnitDialogTest, ClosingAfterMovingUnitsOntoTakenPlacesTellsOnce) {
    // Both units sit at the top of column 0 of layout 0, each in a place
    // that a unit of layout 1 takes.
    for (int u : {0, 1}) {
        unit(u).LayoutH = u;
        unit(u).LayoutV = 0;
    }
    for (int k = 0; k < 2; ++k) {
        const int o = CreateDisplayUnit(config, 160, 1, 1);
        unit(o).Name = "Other" + std::to_string(k);
        unit(o).Serial = "O" + std::to_string(k);
        unit(o).LayoutH = k;
        unit(o).LayoutV = 0;
    }
    Open();
    for (int u : {0, 1}) {
        Box("Name")->setCurrentIndex(u);
        // Emits by hand the signal a user's choice would send, since setCurrentIndex does not;
        // without it the dialog would keep showing the previous unit.
        QMetaObject::invokeMethod(Box("Name"), "activated", Q_ARG(int, u));
        ASSERT_EQ(dialog->unit(), u);
        QComboBox* layout = Box("Layout");
        layout->setFocus();
        QTest::keyClick(layout, Qt::Key_Down);
        EXPECT_EQ(unit(u).Layout, 1);
    }
    // Choosing a layout neither checks for overlap nor asks anything; that waits for Close.
    EXPECT_TRUE(prompt.asked().empty());
    Close();
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].caption, Caption::Notice);
    EXPECT_EQ(prompt.asked()[0].text, str::Text(str::kUnitsRelocated));
    // The occupied places start at row 0 and row 5 is the first free one below them, so both units
    // keep their columns. Two units moved, but only one notice appeared.
    EXPECT_EQ(unit(0).LayoutV, 5);
    EXPECT_EQ(unit(1).LayoutV, 5);
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace lumicast::ui
