// Configure Display Units in the console as the program assembles it, with
// the interface simulator on a pseudo-terminal as its console port and a
// clock the test steps: what the dialog changes must reach the interface.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "dialog_test_support.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/app/unit_config.h"
#include "lumicast/link/interface_messages.h"
#include "lumicast/model/lookups.h"
#include "lumicast/ui/console_assembly.h"
#include "qt_test_support.h"

namespace lumicast::ui {
namespace {

using testing::WhenModal;

QPushButton* ButtonOf(QDialog* d, const char* name) {
    return d->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The sample system opened on the console port, the link up and every
// first download sent.
class UnitDialogConsole : public testing::OnlineConsole {
protected:
    // Runs Configure Display Units with act on its dialog, then lets the link
    // send; the messages sent meanwhile.
    std::vector<std::string> Configure(const std::function<void(QDialog*)>& act) {
        const std::size_t before = sim.messages.size();
        WhenModal("UnitConfigureDlg", act);
        (void)console->commands().run(app::cmd::kConfigureUnits);
        StepUntilQuiet();
        return SentSince(before);
    }
    // Shows the unit of that name in the open dialog, as choosing it does.
    static void Choose(QDialog* d, const char* name) {
        auto* box = d->findChild<QComboBox*>(QStringLiteral("Name"));
        const int row = box->findText(QString::fromLatin1(name));
        ASSERT_GE(row, 0) << name;
        box->setCurrentIndex(row);
        QMetaObject::invokeMethod(box, "activated", Q_ARG(int, row));
    }
    // The section definition address of the unit's section 1 as it stands now.
    std::string Address(const char* name) {
        const int u = FindDisplayUnit(console->config(), name, false);
        std::string a;
        if (u >= 0) FormatUnitAddress(a, "SD", console->config().units[static_cast<std::size_t>(u)], 0);
        return a;
    }
};

bool AnyStarts(const std::vector<std::string>& messages, const std::string& start, const std::string& also = {}) {
    return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
        return m.rfind(start, 0) == 0 && m.find(also) != std::string::npos;
    });
}

TEST_F(UnitDialogConsole, CtrlF10OnAUnitWindowOpensTheDialogOverDisabledWindows) {
    bool opened = false;
    bool windowsDisabled = false;
    QString shown;
    WhenModal("UnitConfigureDlg", [&](QDialog* d) {
        opened = true;
        windowsDisabled = !Window(0)->isEnabled() && !Window(1)->isEnabled();
        shown = d->findChild<QComboBox*>(QStringLiteral("Name"))->currentText();
        ButtonOf(d, "Close")->click();
    });
    QTest::keyClick(Window(0), Qt::Key_F10, Qt::ControlModifier);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(windowsDisabled);
    EXPECT_EQ(shown, QStringLiteral("Studio A Camera 1"));  // the current window's unit
    EXPECT_TRUE(Window(0)->isEnabled());
    EXPECT_TRUE(Window(1)->isEnabled());
}

TEST_F(UnitDialogConsole, ARenamedUnitOfANewTypeIsDefinedAgain) {
    const std::vector<std::string> sent = Configure([&](QDialog* d) {
        WhenModal("UnitNameDlg", [](QDialog* n) {
            n->findChild<QLineEdit*>(QStringLiteral("Name"))->setText(QStringLiteral("Studio A Cam One"));
            n->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        ButtonOf(d, "Rename")->click();
        auto* type = d->findChild<QComboBox*>(QStringLiteral("Type"));
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Down);  // type 1 becomes type 2, single-colour
        ButtonOf(d, "Close")->click();
    });
    const DisplayUnit& unit = console->config().units[0];
    EXPECT_EQ(unit.Name.str(), "Studio A Cam One");
    EXPECT_EQ(unit.Type, 2);
    // The section definition carries the new type character and the new name.
    const std::string address = Address("Studio A Cam One");
    EXPECT_TRUE(AnyStarts(sent, address + "2", "Studio A Cam One"));
}

TEST_F(UnitDialogConsole, ARemovedUnitIsRemovedFromTheInterface) {
    const std::string address = Address("MCR Line 2");
    ASSERT_FALSE(address.empty());
    const std::vector<std::string> sent = Configure([&](QDialog* d) {
        Choose(d, "MCR Line 2");
        ButtonOf(d, "Remove")->click();
        ButtonOf(d, "Close")->click();
    });
    EXPECT_LT(FindDisplayUnit(console->config(), "MCR Line 2", false), 0);
    // Its one section goes, named as it was.
    EXPECT_TRUE(AnyStarts(sent, address, std::string("0000") + "MCR Line 2"));
    EXPECT_TRUE(console->config().retired.units.empty());  // the copy has served
}

TEST_F(UnitDialogConsole, AUnitAddedInTheDialogIsSent) {
    std::string name;
    const std::vector<std::string> sent = Configure([&](QDialog* d) {
        WhenModal("UnitNameDlg", [&](QDialog* n) {
            name = n->findChild<QLineEdit*>(QStringLiteral("Name"))->text().toStdString();
            n->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        ButtonOf(d, "Add")->click();
        ButtonOf(d, "Close")->click();
    });
    EXPECT_EQ(name, "Studio A Camera 3");
    ASSERT_GE(FindDisplayUnit(console->config(), name, false), 0);
    EXPECT_TRUE(AnyStarts(sent, Address(name.c_str()), name));
    // The new unit is shown where the current window showed the first one.
    EXPECT_EQ(console->config().units[console->config().windows[0].units[0]].Name.str(), name);
}

}  // namespace
}  // namespace lumicast::ui
