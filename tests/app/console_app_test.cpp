/*
 * Runs ConsoleApp on real Qt windows with faked services, from start-up through timer ticks,
 * queued sends and handed-over files to closing. Each test builds its own rig, changes the shared
 * configuration or a fake, and reads the outcome from the windows, the console state or what the
 * fakes recorded. Start-up has to succeed before ticks and handed-over files have any effect.
 * Queued work runs only when the event loop is processed, so the tests pump it explicitly.
 */
#include "lumicast/ui/console_app.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "console_fakes.h"
#include "qt_test_support.h"

namespace lumicast::ui {
namespace {

using app::testing::EventLog;
using app::testing::FakeFiles;
using app::testing::FakeLink;
using testing::SpinUntil;

// The console on real Qt windows, with the services faked.
struct GuiRig {
    GuiRig()
        : clock(app::testing::TestTime()),
          files(log),
          link(log),
          console{config,
                  app::ConsoleServices{prompt,
                                       settings,
                                       clock,
                                       windows,
                                       files,
                                       link,
                                       defaults.database,
                                       defaults.intro,
                                       defaults.layoutWindow,
                                       {}},
                  {}},
          consoleApp(console, windows) {
        // Answers the opening question at once; a real dialog would wait for an operator during
        // start-up.
        windows.openingDialogRunner = [](bool) { return app::OpeningChoice::NewSystem; };
    }

    // Declaration order matters: members are built in this order, so the log exists before the
    // fakes that take it, and everything the console refers to exists before the console.
    // Destruction runs in reverse, with consoleApp going first.
    EventLog log;
    SystemConfig config;
    test_support::ScriptedPrompt prompt;
    MemorySettingsStore settings;
    ManualClock clock;
    QtConsoleWindows windows;
    FakeFiles files;
    FakeLink link;
    app::DefaultServices defaults;
    app::Console console;
    ConsoleApp consoleApp;
};

TEST(ConsoleApp, StartsWithAUnitWindowAndTheTick) {
    GuiRig rig;
    ASSERT_TRUE(rig.consoleApp.start(app::CommandLine{}));
    UnitWindowWidget* w = rig.windows.unitWindow(0);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->unitName(), QStringLiteral("Display Unit 1"));
    // The offscreen screen is 800 wide: not narrow, but narrower than the window.
    EXPECT_EQ(w->size(), QSize(852, 85));
    EXPECT_EQ(w->pos(), QPoint(10, 100));

    EXPECT_TRUE(rig.consoleApp.timer().isActive());
    EXPECT_EQ(rig.consoleApp.timer().interval(), 50);
    // Qt's default coarse timers may drift by about 5 percent; the precise type keeps the 50 ms
    // interval.
    EXPECT_EQ(rig.consoleApp.timer().timerType(), Qt::PreciseTimer);
    rig.consoleApp.finish();
    EXPECT_FALSE(rig.consoleApp.timer().isActive());
}

TEST(ConsoleApp, SendRequestsCollapseIntoOneStep) {
    GuiRig rig;
    int ticks = 0;  // the timer's own send steps, on a slow machine
    // The timer may fire while events are processed, and each tick adds a send step of its own.
    // Subtracting the ticks leaves the requested ones: one stray tick gives 2 steps minus 1 tick,
    // still 1.
    rig.console.services.tick = [&](SystemConfig&) { ++ticks; };
    ASSERT_TRUE(rig.consoleApp.start(app::CommandLine{}));
    rig.config.runtime.WorkOffline = 0;
    rig.consoleApp.requestSend();
    rig.consoleApp.requestSend();
    rig.consoleApp.requestSend();
    EXPECT_EQ(rig.link.directSteps, 0);  // never inside the caller
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.link.directSteps - ticks, 1);
    // A request made after the queued step has run must queue a new one, so the collapsing lasts
    // only while a step is pending.
    rig.consoleApp.requestSend();
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.link.directSteps - ticks, 2);
}

TEST(ConsoleApp, TheTickRunsTheRefreshAndTheSendStep) {
    GuiRig rig;
    int ticks = 0;
    rig.console.services.tick = [&](SystemConfig&) { ++ticks; };
    rig.consoleApp.tick();  // before start-up: nothing
    EXPECT_EQ(ticks, 0);
    ASSERT_TRUE(rig.consoleApp.start(app::CommandLine{}));
    rig.config.runtime.WorkOffline = 0;
    // Called directly, without pumping events first, so exactly one refresh and one send step are
    // expected.
    rig.consoleApp.tick();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(rig.link.directSteps, 1);
    ASSERT_TRUE(SpinUntil([&] { return ticks >= 3; }));  // and the timer drives it
}

TEST(ConsoleApp, AHandOverWaitsForStartUp) {
    GuiRig rig;
    // Before start-up the file is only kept in the queue: even with events processed, no question
    // is asked.
    rig.consoleApp.handOver({"/srv/a.lmf"});
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.prompt.asked().empty());
    EXPECT_EQ(rig.consoleApp.pendingHandOvers(), 1u);

    ASSERT_TRUE(rig.consoleApp.start(app::CommandLine{}));
    ASSERT_TRUE(SpinUntil([&] { return rig.consoleApp.pendingHandOvers() == 0; }));
    ASSERT_EQ(rig.prompt.asked().size(), 1u);
    EXPECT_EQ(rig.prompt.asked()[0].text, "Merge file:\n/srv/a.lmf ?");
    ASSERT_EQ(rig.files.opens.size(), 1u);
    EXPECT_EQ(rig.files.opens[0].mode, OpenMode::MergeMessages);
}

TEST(ConsoleApp, ClosingAUnitWindowClosesTheConsoleAndWritesTheSettings) {
    GuiRig rig;
    ASSERT_TRUE(rig.consoleApp.start(app::CommandLine{}));
    rig.config.runtime.WorkOffline = 0;
    UnitWindowWidget* w = rig.windows.unitWindow(0);
    ASSERT_NE(w, nullptr);
    w->close();
    EXPECT_FALSE(rig.console.state.running);
    EXPECT_FALSE(rig.consoleApp.timer().isActive());
    EXPECT_EQ(rig.settings.values().at("Select"), "1");
    EXPECT_EQ(rig.settings.values().at("WorkOffline"), "0");
    EXPECT_EQ(rig.settings.values().at("Port"), "255");
    // The window is looked up again because w may no longer be valid after the close.
    EXPECT_EQ(rig.windows.unitWindow(0), nullptr);
    EXPECT_EQ(rig.windows.mainWindow(), nullptr);
    // Finishing after the close has already stopped everything must do no harm.
    rig.consoleApp.finish();
}

TEST(ConsoleApp, ACancelledSaveKeepsTheConsoleRunning) {
    GuiRig rig;
    ASSERT_TRUE(rig.consoleApp.start(app::CommandLine{}));
    // A recorded change gives the close something to save; the fake then reports that the save did
    // not happen. The close must stop there, before the timer, the windows or the settings are
    // touched.
    rig.config.runtime.changes.set(Change::Units);
    rig.files.saveResult = false;
    EXPECT_FALSE(rig.consoleApp.requestClose());
    EXPECT_TRUE(rig.console.state.running);
    EXPECT_TRUE(rig.consoleApp.timer().isActive());
    EXPECT_NE(rig.windows.unitWindow(0), nullptr);
    EXPECT_TRUE(rig.settings.values().empty());
}

}  // namespace
}  // namespace lumicast::ui
