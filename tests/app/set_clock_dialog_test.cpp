// Set Date & Time through its widgets, with the real refresh tick moving the
// tally system clock a quarter of a second per refresh.

#include "lumicast/ui/set_clock_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "lumicast/display/tick.h"
#include "lumicast/model/create.h"
#include "lumicast/model/marks.h"
#include "lumicast/platform/clock.h"
#include "scripted_prompt.h"

namespace lumicast::ui {
namespace {

// Drives the dialog as an operator would, with keys, clicks and button presses, and compares what
// its widgets show with what lands in config.clock. The fixture itself acts as the periodic tick
// and the help pages: a refresh or an accepted OK comes back into runTick, which steps the manual
// clock and moves the tally system clock in config, so no test waits for real time. Tests prepare
// config first and then call Open, because the dialog takes its opening values from there. The
// starting time, 23:59:59.500, lies two ticks before midnight.
class SetClockDialogTest : public ::testing::Test, private app::PeriodicTick, private app::HelpPages {
protected:
    SetClockDialogTest() : host(config) {
        ResetSystemConfig(config);
        config.runtime.ConsolePort = 0;
        SystemClock& c = config.clock;
        c.year = 2026, c.month = 12, c.day = 5, c.dayOfWeek = 6;
        c.hour = 23, c.minute = 59, c.second = 59, c.milliseconds = 500;
        c.framesPerSecond = 25;
        c.options = 1;  // synchronized
        c.dateSource = 0;
        // Starts at zero so that tests can compare the whole command mask after OK or Cancel.
        c.pendingCommands = 0;
        (void)Tick(tickState, config, clock.nowMs(), host);
    }
    // Destroys the dialog while the whole fixture is alive; ticks and helpTopics are declared
    // after it and would otherwise be gone first.
    void TearDown() override { dialog.reset(); }

    void Open() {
        // HelpPages is a private base, so the conversion has to happen inside this class;
        // make_unique could not perform it.
        app::HelpPages& help = *this;
        dialog = std::make_unique<SetClockDialog>(ctx, help);
        dialog->show();
    }
    template <typename T>
    T* Child(const char* name) {
        return testing::Child<T>(dialog.get(), name);
    }
    // Uses key events rather than setText, so the field handles the text as typed input. An empty
    // text leaves only the deletion, and so a blank field.
    void Frames(const QString& text) {
        auto* e = Child<QLineEdit>("FramesPerSecond");
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    void Ok() { Child<QPushButton>("OK")->click(); }
    // On the box itself: a check box takes clicks on its indicator and text only.
    void ClickBox(const char* name) {
        QCheckBox* box = Child<QCheckBox>(name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    }

    // The clock moves before Tick reads it, so each call carries the tally system clock one
    // refresh period further.
    void runTick() override {
        ++ticks;
        clock.advanceMs(app::kClockRefreshMs);
        (void)Tick(tickState, config, clock.nowMs(), host);
    }
    void showHelp(int topic) override { helpTopics.push_back(topic); }

    SystemConfig config;
    test_support::ScriptedPrompt prompt;
    ManualClock clock{LocalTime{}, 1000};
    TickState tickState;
    HeadlessTickHost host;
    // Must stay after config and prompt, which it is built from, since members are initialized in
    // the order of declaration.
    app::SetClockContext ctx{config, prompt, *this};
    std::unique_ptr<SetClockDialog> dialog;
    int ticks = 0;
    std::vector<int> helpTopics;
};

TEST_F(SetClockDialogTest, OpensWithTheClockAndRefreshesFourTimesASecond) {
    Open();
    EXPECT_EQ(dialog->objectName(), QStringLiteral("SetClockDlg"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Set Date & Time"));
    EXPECT_EQ(Child<QCheckBox>("Synchronize")->text(), QStringLiteral("&Synchronize to Time Code Port"));
    EXPECT_TRUE(Child<QCheckBox>("Synchronize")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("Compensate")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("Hold")->isChecked());
    auto* follows = Child<QComboBox>("DateFollows");
    ASSERT_EQ(follows->count(), 3);
    EXPECT_EQ(follows->itemText(1), QStringLiteral("Leitch CSD-5300 coding"));
    EXPECT_EQ(follows->itemText(2), QStringLiteral("SMPTE 309M coding"));
    EXPECT_EQ(follows->currentIndex(), 0);
    auto* date = Child<QDateEdit>("Date");
    auto* time = Child<QTimeEdit>("Time");
    EXPECT_EQ(date->text(), QStringLiteral("Sat,Dec 5,2026"));
    EXPECT_EQ(time->text(), QStringLiteral("11:59:59 PM"));
    EXPECT_EQ(Child<QLineEdit>("FramesPerSecond")->text(), QStringLiteral("25"));
    auto* timer = Child<QTimer>("Refresh");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 250);

    // Two refreshes: past midnight.
    dialog->refresh();
    // The first refresh brings 23:59:59.500 to 23:59:59.750, the second to 00:00:00.000, so date
    // and weekday roll over together with the time.
    dialog->refresh();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(date->text(), QStringLiteral("Sun,Dec 6,2026"));
    EXPECT_EQ(time->text(), QStringLiteral("12:00:00 AM"));

    Child<QPushButton>("Help")->click();
    EXPECT_EQ(helpTopics, std::vector<int>{5900});
}

// Without a port only the date and time can be set. With one, Synchronize is available, and it in
// turn opens Compensate, Hold and the date source. Hold then locks the time, and locks the date
// too unless the source is 0, the local date.
TEST_F(SetClockDialogTest, TheBoxesAndTheListDecideWhatCanBeSet) {
    struct Case {
        const char* name;
        bool port, synchronize, hold;
        int source;
        bool compensate, dateFollows, date, time;
    } const cases[] = {
        {"no port", false, true, true, 2, false, false, true, true},
        {"free running", true, false, false, 0, false, false, true, true},
        {"synchronized", true, true, false, 2, true, true, true, true},
        {"held, local date", true, true, true, 0, true, true, true, false},
        {"held, coded date", true, true, true, 2, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.runtime.ConsolePort = c.port ? 0 : kNoConsolePort;
        // Options start at zero in every round, so a single click is sure to switch a box on.
        config.clock.options = 0;
        config.clock.dateSource = 0;
        Open();
        // As the operator clicks them.
        if (c.port) {
            // Synchronize has to be clicked first, because Hold is disabled and ignores the mouse
            // until it is on.
            if (c.synchronize) ClickBox("Synchronize");
            if (c.hold) ClickBox("Hold");
            Child<QComboBox>("DateFollows")->setCurrentIndex(c.source);
        }
        EXPECT_EQ(Child<QCheckBox>("Synchronize")->isEnabled(), c.port);
        EXPECT_EQ(Child<QCheckBox>("Compensate")->isEnabled(), c.compensate);
        EXPECT_EQ(Child<QCheckBox>("Hold")->isEnabled(), c.compensate);
        EXPECT_EQ(Child<QComboBox>("DateFollows")->isEnabled(), c.dateFollows);
        EXPECT_EQ(Child<QLabel>("DateFollowsLabel")->isEnabled(), c.dateFollows);
        EXPECT_EQ(Child<QDateEdit>("Date")->isEnabled(), c.date);
        EXPECT_EQ(Child<QLabel>("DateLabel")->isEnabled(), c.date);
        // The frame rate is locked and released together with the time, so one column covers all
        // four widgets.
        for (const char* name : {"Time", "TimeLabel", "FramesPerSecond", "FramesLabel"})
            EXPECT_EQ(Child<QWidget>(name)->isEnabled(), c.time) << name;
    }
}

TEST_F(SetClockDialogTest, AnEditedTimeIsKeptAndSentWithTheDate) {
    Open();
    auto* time = Child<QTimeEdit>("Time");
    time->setFocus();
    time->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClick(time, Qt::Key_Down);  // 23:59:59 -> 22:59:59
    dialog->refresh();
    dialog->refresh();
    EXPECT_EQ(time->text(), QStringLiteral("10:59:59 PM")) << "the edit stands against the clock";
    Ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(Child<QTimer>("Refresh")->isActive());
    const SystemClock& c = config.clock;
    // Editing the time alone sends the date as well. By now the running clock has passed midnight
    // into December 6, but the edit froze both pickers, so day 5 and weekday 6 are what OK stores,
    // with the milliseconds set to zero.
    EXPECT_EQ(c.pendingCommands, pending_clock::kOptions | pending_clock::kTime | pending_clock::kDate);
    EXPECT_EQ(c.hour, 22);
    EXPECT_EQ(c.minute, 59);
    EXPECT_EQ(c.second, 59);
    EXPECT_EQ(c.milliseconds, 0);
    EXPECT_EQ(c.day, 5);
    EXPECT_EQ(c.dayOfWeek, 6);
    EXPECT_EQ(c.options, 1);
    EXPECT_EQ(ticks, 3) << "two refreshes and OK";
}

// Clicking a box drops an edit that was not yet accepted: the year 2027 disappears at the next
// refresh, and OK stores neither picker.
TEST_F(SetClockDialogTest, AClickedBoxLetsThePickersFollowTheClockAgain) {
    Open();
    auto* date = Child<QDateEdit>("Date");
    date->setFocus();
    date->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClick(date, Qt::Key_Up);
    EXPECT_EQ(date->text(), QStringLiteral("Sun,Dec 5,2027"));
    ClickBox("Compensate");
    dialog->refresh();
    dialog->refresh();
    EXPECT_EQ(date->text(), QStringLiteral("Sun,Dec 6,2026"));
    Ok();
    // Only the options go out: "TS" without the time, "YS" without the date.
    EXPECT_EQ(config.clock.pendingCommands, pending_clock::kOptions);
    EXPECT_EQ(config.clock.options, 1 | 4);
    EXPECT_EQ(config.clock.year, 2026);
}

// One dialog instance goes through all the rounds: each refusal costs one beep and leaves config
// untouched, and the same dialog still accepts 30 afterwards.
TEST_F(SetClockDialogTest, AFrameRateOutsideOneToAHundredKeepsTheDialogOpen) {
    Open();
    for (const char* text : {"0", "256", "101", ""}) {
        SCOPED_TRACE(text);
        Frames(QString::fromLatin1(text));
        Ok();
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(prompt.beeps(), 4);
    EXPECT_EQ(config.clock.pendingCommands, 0);
    EXPECT_EQ(config.clock.framesPerSecond, 25);
    Frames(QStringLiteral("30"));
    Ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(config.clock.framesPerSecond, 30);
}

// The click and the typed rate live only in the dialog; config would read options 3 and rate 50 if
// they were written through before OK.
TEST_F(SetClockDialogTest, CancelChangesNothing) {
    Open();
    ClickBox("Hold");
    Frames(QStringLiteral("50"));
    Child<QPushButton>("Cancel")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(Child<QTimer>("Refresh")->isActive());
    EXPECT_EQ(config.clock.options, 1);
    EXPECT_EQ(config.clock.framesPerSecond, 25);
    EXPECT_EQ(config.clock.pendingCommands, 0);
}

}  // namespace
}  // namespace lumicast::ui
