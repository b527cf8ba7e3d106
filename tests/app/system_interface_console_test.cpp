// Configure System Interface and Set Date & Time in the console as the
// program assembles it, with the interface simulator on a pseudo-terminal
// as its console port and a clock the test steps: what the dialogs set must
// reach the line.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/model/string_table.h"
#include "lumicast/ui/console_assembly.h"
#include "qt_test_support.h"

namespace lumicast::ui {
namespace {

using testing::OfKind;

QWidget* ModalNamed(const char* name) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal->objectName() == QString::fromLatin1(name) ? modal : nullptr;
}

class LinkDialogConsole : public testing::OnlineConsole {
protected:
    // Runs the command; drive works the dialog it opens once it is up. While
    // a dialog waits for the link, time goes on as the console's timer
    // would move it.
    void RunDialog(int command, const char* name, const std::function<void(QWidget&)>& drive) {
        QTimer stepper;
        QObject::connect(&stepper, &QTimer::timeout, [this] { Step(); });
        bool driven = false;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(testing::SpinUntil([&] { return ModalNamed(name) != nullptr; }));
            stepper.start(1);
            drive(*ModalNamed(name));
            driven = true;
        });
        (void)console->commands().run(command);
        stepper.stop();
        EXPECT_TRUE(driven);
    }
};

// Fills the change dialog the button opens and presses its OK.
void ChangeThrough(QWidget& dialog, const char* button, const QString& number, const QString& address) {
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(testing::SpinUntil([] { return ModalNamed("ChangeDlg") != nullptr; }));
        QWidget* change = ModalNamed("ChangeDlg");
        if (!number.isEmpty()) change->findChild<QLineEdit*>(QStringLiteral("NewNumber"))->setText(number);
        if (!address.isEmpty()) change->findChild<QLineEdit*>(QStringLiteral("NewAddress"))->setText(address);
        change->findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

TEST_F(LinkDialogConsole, InterfacesAddedChangedAndRemovedInTheDialogReachTheInterfaceUnit) {
    const std::size_t before = sim.messages.size();
    const int questionsBefore = prompt.questions();
    QStringList afterAdd, afterRemove;
    bool windowsDisabled = false;
    prompt.script({Answer::Yes});  // every connected unit takes number 3
    RunDialog(app::cmd::kSystemInterface, "SystemInterfaceDlg", [&](QWidget& dialog) {
        windowsDisabled = !console->windows().unitWindow(0)->isEnabled();
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Interfaces"));
        const auto lines = [list] {
            QStringList out;
            for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
            return out;
        };
        ChangeThrough(dialog, "Add", QStringLiteral("7"), QStringLiteral("10.0.0.9"));
        ChangeThrough(dialog, "Add", QStringLiteral("3"), QStringLiteral("0.0.0.0"));
        afterAdd = lines();
        list->setCurrentRow(static_cast<int>(afterAdd.indexOf(QStringLiteral("# 7 - 10.0.0.9"))));
        ChangeThrough(dialog, "Remove", {}, {});
        afterRemove = lines();
        dialog.findChild<QPushButton*>(QStringLiteral("Close"))->click();
    });
    EXPECT_TRUE(windowsDisabled);
    EXPECT_TRUE(console->windows().unitWindow(0)->isEnabled());
    EXPECT_TRUE(afterAdd.contains(QStringLiteral("# 7 - 10.0.0.9"))) << afterAdd.join(',').toStdString();
    EXPECT_FALSE(afterRemove.contains(QStringLiteral("# 7 - 10.0.0.9")));
    // Each went out while the dialog waited for it, in the order given.
    const std::vector<std::string> sent = OfKind(sim.messages, "DI", before);
    const std::vector<std::string> ai = OfKind(sim.messages, "AI", before);
    EXPECT_EQ(ai, std::vector<std::string>{"AI2"});
    const auto has = [&sent](const std::string& m) { return std::find(sent.begin(), sent.end(), m) != sent.end(); };
    EXPECT_TRUE(has("DI60A00000900000000")) << "added as number 7";
    EXPECT_TRUE(has("DI6000000000A000009")) << "removed again";
    // The port stayed: nothing was asked beyond the confirmation.
    EXPECT_EQ(prompt.questions(), questionsBefore + 1);
    EXPECT_EQ(console->config().runtime.ConsolePort, 0);
}

TEST_F(LinkDialogConsole, SetDateAndTimeSendsTheClockCommands) {
    const std::size_t before = sim.messages.size();
    RunDialog(app::cmd::kDateTime, "SetClockDlg", [&](QWidget& dialog) {
        // Synchronized, neither compensated nor held, whatever the interface reported.
        for (const auto& [name, on] : {std::pair{"Synchronize", true}, {"Compensate", false}, {"Hold", false}}) {
            auto* box = dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
            if (box->isChecked() != on) box->click();
        }
        dialog.findChild<QComboBox*>(QStringLiteral("DateFollows"))->setCurrentIndex(2);
        auto* frames = dialog.findChild<QLineEdit*>(QStringLiteral("FramesPerSecond"));
        frames->setText(QStringLiteral("25"));
        dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    StepUntilQuiet();
    // The pickers were not touched: only the options, frame rate and date source.
    EXPECT_EQ(OfKind(sim.messages, "TS", before), std::vector<std::string>{"TS1        24"});
    EXPECT_EQ(OfKind(sim.messages, "YS", before), std::vector<std::string>{"YS2         "});
    EXPECT_EQ(console->config().clock.framesPerSecond, 25);
}

TEST_F(LinkDialogConsole, ANewPortIsOpenedAndTheOperatorMayGoOffline) {
    const int questionsBefore = prompt.questions();
    prompt.script({Answer::No});
    RunDialog(app::cmd::kSystemInterface, "SystemInterfaceDlg", [&](QWidget& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("Port"))->setCurrentIndex(0);  // None
        dialog.findChild<QPushButton*>(QStringLiteral("Close"))->click();
    });
    EXPECT_EQ(console->config().runtime.ConsolePort, kNoConsolePort);
    EXPECT_EQ(prompt.questions(), questionsBefore) << "no port: nothing to ask";

    RunDialog(app::cmd::kSystemInterface, "SystemInterfaceDlg", [&](QWidget& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("Port"))->setCurrentIndex(1);  // COM1 again
        dialog.findChild<QPushButton*>(QStringLiteral("Close"))->click();
    });
    EXPECT_EQ(console->config().runtime.ConsolePort, 0);
    ASSERT_EQ(prompt.questions(), questionsBefore + 1);
    EXPECT_EQ(prompt.asked().end()[-2].text, std::string(str::Text(str::kPortChangeOnline)));
    EXPECT_EQ(prompt.texts().back(), std::string(str::Text(str::kNowOffline)));
    EXPECT_EQ(console->config().runtime.WorkOffline, 1);
    UnitWindowWidget* current = console->windows().unitWindow(console->config().runtime.currentUnitWindow);
    EXPECT_TRUE(current->windowTitle().startsWith(QStringLiteral("Lumicast (offline)")))
        << current->windowTitle().toStdString();
}

}  // namespace
}  // namespace lumicast::ui
