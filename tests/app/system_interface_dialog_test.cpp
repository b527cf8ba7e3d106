// Configure System Interface and its change dialog through their widgets,
// with the real send step behind a link whose every frame is acknowledged
// at once.

#include "lumicast/ui/system_interface_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "interface_simulator_support.h"
#include "lumicast/link/send_step.h"
#include "lumicast/model/create.h"
#include "lumicast/model/string_table.h"
#include "lumicast/ui/interface_change_dialog.h"
#include "qt_test_support.h"
#include "scripted_prompt.h"

namespace lumicast::ui {
namespace {

constexpr std::uint32_t Address(unsigned a, unsigned b, unsigned c, unsigned d) {
    return a << 24 | b << 16 | c << 8 | d;
}

// The send step against transmit slots that empty as soon as they are read:
// what it queued is kept, as the interface unit would receive it.
class TapLink final : public app::LinkService {
public:
    // Payloads in the order sent, over the whole test; nothing here clears them.
    std::vector<std::string> messages;
    // Port closings and openings in call order, so a test can check that the old port was closed
    // first.
    std::vector<std::string> events;

    void openConsolePort(SystemConfig& config) override {
        // Records the port found in config at the moment of opening, which shows whether the new
        // choice was stored in time.
        events.push_back("open " + std::to_string(config.runtime.ConsolePort));
    }
    void closePorts(SystemConfig& config) override {
        events.emplace_back("close");
        // Closing also forgets the port, so a caller has to store the new number between closing
        // and opening.
        config.runtime.ConsolePort = kNoConsolePort;
    }
    void requestFullDownload() override {}
    // This and the fixed answers below describe a connected link with no transfer under way.
    [[nodiscard]] bool linkUp() const override { return true; }
    [[nodiscard]] bool downloadInProgress() const override { return false; }
    RemoteKeyBuffer& remoteKeys() override { return console_.remoteKeys; }
    [[nodiscard]] bool startupCheckPending() const override { return false; }
    [[nodiscard]] bool firmwareTransferActive() const override { return false; }
    void checkInterfaceFirmware(SystemConfig&) override {}
    void sendInterfaceRecords(SystemConfig& config) override { (void)sendDialogRecords(config); }
    // Lets the real sender fill the transmit queue, then collects every occupied slot and frees
    // it, as an acknowledgement would. Both ways of sending records end up here.
    int sendDialogRecords(SystemConfig& config) override {
        InterfaceSender sender{config, console_, hooks_, state_, view_};
        state_.modalDialogOpen = true;
        SendInterfaceRecords(sender);
        for (TxSlot& slot : console_.link.TxQueue) {
            // Free slots hold nothing new; reading them could report a payload that was collected
            // earlier.
            if (slot.state == TxState::Free) continue;
            messages.push_back(lumicast::testing::SlotPayload(slot));
            slot.state = TxState::Free;
        }
        // The slots are all free now, so the link must not go on pointing at one of them as
        // current.
        console_.link.currentSlot = kNoSlot;
        return 0;
    }
    void sendDirectCommands(SystemConfig&) override {}

private:
    ConsoleLink console_;
    NoLinkHooks hooks_;
    // Kept between calls, so the sender carries on from its earlier state as it does in a running
    // console.
    InterfaceSendState state_;
    FixedConsoleView view_;
};

class SystemInterfaceDialogTest : public ::testing::Test,
                                  private MessagePump,
                                  private app::TitleRefresh,
                                  private app::HelpPages {
protected:
    SystemInterfaceDialogTest() {
        ResetSystemConfig(config);
        // Nothing may be waiting to be sent at the start, or it would turn up among the messages a
        // test compares.
        for (InterfaceEntry& e : config.interfaces.entries) e.pending = 0;
        config.runtime.ConsolePort = 0;
        config.runtime.WorkOffline = 0;
        config.interfaces.consoleAddress = Address(192, 168, 1, 20);
    }
    // The counters and lists declared after dialog are destroyed before it, so the dialog is
    // released here first.
    void TearDown() override { dialog.reset(); }

    void Open() {
        // The private base can be converted only inside this class, not within make_unique.
        app::HelpPages& help = *this;
        dialog = std::make_unique<SystemInterfaceDialog>(ctx, help);
        dialog->show();
    }
    template <typename T>
    T* Child(const char* name) {
        return testing::Child<T>(dialog.get(), name);
    }
    QStringList Lines() {
        QStringList out;
        auto* list = Child<QListWidget>("Interfaces");
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Clicks the button; the change dialog it opens is handed to fill, which
    // presses its buttons itself.
    void WithChangeDialog(const char* button, const std::function<void(InterfaceChangeDialog&)>& fill) {
        bool opened = false;
        // The click below does not return until the change dialog closes, so this call must be
        // queued first; it then runs in the modal dialog's own event loop. Capturing by reference
        // works because the locals outlive that loop.
        QTimer::singleShot(0, [&] {
            auto* change = dynamic_cast<InterfaceChangeDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(change, nullptr);
            opened = true;
            fill(*change);
            // A dialog left open by fill would keep the click from ever returning.
            if (change->isVisible()) change->reject();
        });
        Child<QPushButton>(button)->click();
        // Fails when the button opened nothing, in which case the assertions in fill were never
        // reached.
        EXPECT_TRUE(opened);
    }
    static void Type(QWidget& dialog, const char* edit, const QString& text) {
        auto* e = dialog.findChild<QLineEdit*>(QString::fromLatin1(edit));
        ASSERT_NE(e, nullptr) << edit;
        // Clears the field first, since in a change it already holds the current value.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    static void PressOk(QWidget& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click(); }

    // Moves the manual clock by 10 ms instead of waiting, so a wait inside the dialog would make
    // progress; the count shows whether one took place.
    void pumpOne(int) override {
        ++pumps;
        clock.advanceMs(10);
    }
    // Stores how many prompts had been raised so far, which places the refresh among them.
    void refreshTitle() override { titleRefreshes.push_back(prompt.asked().size()); }
    void showHelp(int topic) override { helpTopics.push_back(topic); }

    SystemConfig config;
    test_support::ScriptedPrompt prompt;
    TapLink link;
    ManualClock clock;
    // Passes the fixture twice, as message pump and as title refresh. The members it is built from
    // have to be declared above it.
    app::SystemInterfaceContext ctx{config, link, prompt, clock, *this, *this};
    std::unique_ptr<SystemInterfaceDialog> dialog;
    int pumps = 0;
    std::vector<std::size_t> titleRefreshes;
    std::vector<int> helpTopics;
};

TEST_F(SystemInterfaceDialogTest, OpensWithThePortTheAddressAndTheInterfaces) {
    config.runtime.ConsolePort = 3;
    // Interface numbers are stored from zero and shown from one, so 4 appears as # 5 and 11 as #
    // 12. The position in the table is not shown: entries 2 and 5 become the first two lines.
    config.interfaces.entries[2] = {Address(10, 0, 0, 7), 0, 4, 255, 0};
    config.interfaces.entries[5] = {Address(10, 0, 0, 12), 0, 11, 255, 0};
    Open();
    EXPECT_EQ(dialog->objectName(), QStringLiteral("SystemInterfaceDlg"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Configure System Interface"));
    auto* port = Child<QComboBox>("Port");
    ASSERT_EQ(port->count(), 17);
    EXPECT_EQ(port->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(port->itemText(16), QStringLiteral("COM16"));
    // The list begins with None, so port 3 is found at index 4, which reads COM4.
    EXPECT_EQ(port->currentText(), QStringLiteral("COM4"));
    auto* address = Child<QLineEdit>("ConsoleAddress");
    EXPECT_EQ(address->text(), QStringLiteral("192.168.1.20"));
    EXPECT_FALSE(address->isEnabled());
    EXPECT_EQ(Lines(), (QStringList{"# 5 - 10.0.0.7", "# 12 - 10.0.0.12"}));
    EXPECT_EQ(Child<QListWidget>("Interfaces")->currentRow(), 0);
    EXPECT_TRUE(Child<QPushButton>("Change")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>("Remove")->isEnabled());

    Child<QPushButton>("Help")->click();
    EXPECT_EQ(helpTopics, std::vector<int>{5800});
}

TEST_F(SystemInterfaceDialogTest, WithoutInterfacesOnlyAddApplies) {
    config.runtime.ConsolePort = kNoConsolePort;
    Open();
    EXPECT_EQ(Child<QComboBox>("Port")->currentText(), QStringLiteral("None"));
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_FALSE(Child<QPushButton>("Change")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("Remove")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>("Add")->isEnabled());
}

TEST_F(SystemInterfaceDialogTest, AnAddedInterfaceGoesOutAndJoinsTheList) {
    config.interfaces.entries[0] = {Address(10, 0, 0, 7), 0, 4, 255, 0};
    Open();
    bool addressHidden = false;
    bool stayedOpen = false;
    QString title;
    WithChangeDialog("Add", [&](InterfaceChangeDialog& change) {
        title = change.windowTitle();
        addressHidden = !change.findChild<QLabel*>(QStringLiteral("Address"))->isVisible() &&
                        !change.findChild<QLabel*>(QStringLiteral("AddressLabel"))->isVisible();
        // The refusal leaves the typed address in place, so only the number is entered again
        // before the second OK.
        Type(change, "NewNumber", "57");  // out of range: a beep, and the dialog stays
        Type(change, "NewAddress", "10.0.0.9");
        PressOk(change);
        stayedOpen = change.isVisible();
        Type(change, "NewNumber", "3");
        PressOk(change);
    });
    EXPECT_EQ(title, QStringLiteral("Add System Interface"));
    EXPECT_TRUE(addressHidden);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(link.messages, std::vector<std::string>{"DI20A00000900000000"});
    // The new line comes last although 3 is less than 5, so the list is not sorted by number.
    EXPECT_EQ(Lines(), (QStringList{"# 5 - 10.0.0.7", "# 3 - 10.0.0.9"}));
    EXPECT_EQ(pumps, 0) << "acknowledged at once: nothing to wait for";
}

TEST_F(SystemInterfaceDialogTest, EveryInterfaceUnitTakesANumberOnlyWhenConfirmed) {
    Open();
    prompt.script({Answer::No, Answer::Yes});
    WithChangeDialog("Add", [&](InterfaceChangeDialog& change) {
        Type(change, "NewNumber", "3");
        Type(change, "NewAddress", "0.0.0.0");
        PressOk(change);  // No: still open
        EXPECT_TRUE(change.isVisible());
        PressOk(change);
    });
    EXPECT_EQ(prompt.questions(), 2);
    EXPECT_EQ(prompt.beeps(), 0);
    EXPECT_EQ(link.messages, std::vector<std::string>{"AI2"});
}

TEST_F(SystemInterfaceDialogTest, ChangeAndRemoveWorkOnTheSelectedLine) {
    config.interfaces.entries[0] = {Address(10, 0, 0, 7), 0, 4, 255, 0};
    config.interfaces.entries[1] = {Address(10, 0, 0, 8), 0, 5, 255, 0};
    Open();
    auto* list = Child<QListWidget>("Interfaces");
    list->setCurrentRow(1);
    QString number, address, shown;
    bool newFieldsHidden = false;
    WithChangeDialog("Remove", [&](InterfaceChangeDialog& change) {
        shown = change.findChild<QLabel*>(QStringLiteral("Address"))->text();
        newFieldsHidden = !change.findChild<QLineEdit*>(QStringLiteral("NewNumber"))->isVisible() &&
                          !change.findChild<QLineEdit*>(QStringLiteral("NewAddress"))->isVisible();
        EXPECT_EQ(change.windowTitle(), QStringLiteral("Remove System Interface"));
        PressOk(change);
    });
    EXPECT_EQ(shown, QStringLiteral("10.0.0.8"));
    EXPECT_TRUE(newFieldsHidden);
    EXPECT_EQ(Lines(), QStringList{"# 5 - 10.0.0.7"});

    // No line is selected again after the removal: the remaining one has taken over the selection,
    // which the fields read below confirm.
    WithChangeDialog("Change", [&](InterfaceChangeDialog& change) {
        number = change.findChild<QLineEdit*>(QStringLiteral("NewNumber"))->text();
        address = change.findChild<QLineEdit*>(QStringLiteral("NewAddress"))->text();
        EXPECT_EQ(change.windowTitle(), QStringLiteral("Change System Interface"));
        Type(change, "NewAddress", "0.0.0.0");  // every unit: only an add may do that
        PressOk(change);
        EXPECT_TRUE(change.isVisible());
        Type(change, "NewAddress", "10.0.0.70");
        PressOk(change);
    });
    EXPECT_EQ(number, QStringLiteral("5"));
    EXPECT_EQ(address, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(link.messages, (std::vector<std::string>{"DI5000000000A000008", "DI40A0000460A000007"}));
    EXPECT_EQ(Lines(), QStringList{"# 5 - 10.0.0.70"});

    // No line selected: a beep, and no dialog.
    list->clearSelection();
    Child<QPushButton>("Change")->click();
    EXPECT_EQ(prompt.beeps(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Every way out of the dialog applies the port, Escape included; there is no way to cancel the
// choice. Enter is sent to the list, since the key has to work from inside a child widget too.
TEST_F(SystemInterfaceDialogTest, ClosingAppliesThePortChosen) {
    struct Case {
        const char* name;
        std::function<void(QDialog&)> close;
    } const cases[] = {
        {"Close", [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("Close"))->click(); }},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"Enter", [](QDialog& d) { QTest::keyClick(d.findChild<QListWidget*>(), Qt::Key_Return); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.runtime.ConsolePort = 0;
        config.runtime.WorkOffline = 0;
        link.events.clear();
        // Assigned in place, because ctx was built with this object. It also resets the prompt
        // count that refreshTitle records.
        prompt = test_support::ScriptedPrompt();
        prompt.script({Answer::No});
        titleRefreshes.clear();
        Open();
        Child<QComboBox>("Port")->setCurrentIndex(2);
        c.close(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        // Index 2 is COM2, stored as port 1, and the old port is closed before the new one is
        // opened.
        EXPECT_EQ(link.events, (std::vector<std::string>{"close", "open 1"}));
        EXPECT_EQ(prompt.texts(), (std::vector<std::string>{std::string(str::Text(str::kPortChangeOnline)),
                                                            std::string(str::Text(str::kNowOffline))}));
        EXPECT_EQ(config.runtime.WorkOffline, 1);
        // One refresh, after the question and before the offline notice, so the title has already
        // changed when the notice appears.
        EXPECT_EQ(titleRefreshes, std::vector<std::size_t>{1});
    }
}

}  // namespace
}  // namespace lumicast::ui
