/*
 * Takes a console from StartConsole through CloseConsole, and in one test on to FinishConsole,
 * against the recording fakes of ConsoleRig. The rig's event log gives the order of the teardown
 * steps, its settings show what was written, and console.state tells whether the console counts as
 * closed. The order of calls matters: a console is started before it is closed, and closed before
 * it is finished.
 */
#include "lumicast/app/shutdown.h"

#include <gtest/gtest.h>

#include "console_fakes.h"
#include "lumicast/app/startup.h"

namespace lumicast::app {
namespace {

using testing::ConsoleRig;

// Leaves out what start-up logged, so that a whole list can be compared. The index must not exceed
// the size of the log.
std::vector<std::string> After(const std::vector<std::string>& events, std::size_t from) {
    return std::vector<std::string>(events.begin() + static_cast<std::ptrdiff_t>(from), events.end());
}

TEST(ConsoleShutdown, CloseOffersToSaveOnlyWhenSomethingChanged) {
    struct Case {
        const char* what;
        bool changed;
        bool saveSucceeds;
        bool closed;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"nothing changed",
         false,
         true,
         true,
         {"endDemo", "closePorts", "destroyUnitWindows", "destroyIntro", "destroyMainWindow"}},
        {"saved",
         true,
         true,
         true,
         {"endDemo", "save", "closePorts", "destroyUnitWindows", "destroyIntro", "destroyMainWindow"}},
        {"save cancelled", true, false, false, {"endDemo", "save"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConsoleRig rig;
        ASSERT_TRUE(StartConsole(rig.console, CommandLine{}));
        // Set after the start, because StartConsole picks the current window and the port itself.
        // Window 0 is stored one-based, as Select "1".
        rig.config.runtime.currentUnitWindow = 0;
        rig.config.runtime.WorkOffline = 0;
        rig.config.runtime.ConsolePort = 4;
        if (c.changed) rig.config.runtime.changes.set(Change::SystemCreated);
        rig.files.saveResult = c.saveSucceeds;
        const std::size_t mark = rig.log.events.size();

        EXPECT_EQ(CloseConsole(rig.console), c.closed);
        EXPECT_EQ(After(rig.log.events, mark), c.events);
        // A cancelled save must leave the console usable: closing stays false and running stays
        // true.
        EXPECT_EQ(rig.console.state.closing, c.closed);
        EXPECT_EQ(rig.console.state.running, !c.closed);
        if (c.closed) {
            EXPECT_EQ(rig.settings.values().at("Select"), "1");
            EXPECT_EQ(rig.settings.values().at("WorkOffline"), "0");
            EXPECT_EQ(rig.settings.values().at("FunctionAssist"), "1");
            EXPECT_EQ(rig.settings.values().at("Port"), "4");
            EXPECT_EQ(rig.settings.values().at("Layout"), "");
        } else {
            // Settings are not stored on a cancelled close. The key is counted because at() would
            // throw on a missing one.
            EXPECT_EQ(rig.settings.values().count("Select"), 0u);
        }
    }
}

TEST(ConsoleShutdown, TheLayoutSettingSurvivesARun) {
    ConsoleRig rig;
    rig.settings.write("Layout", "5 6 700 800");
    ASSERT_TRUE(StartConsole(rig.console, CommandLine{}));
    ASSERT_TRUE(CloseConsole(rig.console));
    EXPECT_EQ(rig.settings.values().at("Layout"), "5 6 700 800");
}

TEST(ConsoleShutdown, AStoreThatCannotBeWrittenDoesNotStopTheClose) {
    // The argument makes the settings store unavailable, so nothing can be written to it.
    ConsoleRig rig(false);
    ASSERT_TRUE(StartConsole(rig.console, CommandLine{}));
    EXPECT_TRUE(CloseConsole(rig.console));
    EXPECT_TRUE(rig.settings.values().empty());
}

TEST(ConsoleShutdown, FinishReleasesTheDriverManagerAndEveryRecord) {
    ConsoleRig rig;
    ASSERT_TRUE(StartConsole(rig.console, CommandLine{}));
    ASSERT_TRUE(CloseConsole(rig.console));
    FinishConsole(rig.console);
    EXPECT_EQ(rig.log.events.back(), "releaseDriverManager");
    EXPECT_TRUE(rig.config.units.empty());
    EXPECT_TRUE(rig.config.windows.empty());
    EXPECT_TRUE(rig.config.layouts.empty());
}

}  // namespace
}  // namespace lumicast::app
