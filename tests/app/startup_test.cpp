/*
 * Drives StartConsole and ShowMainWindows against ConsoleRig, whose fakes record events, created
 * windows, opened files and questions asked. A test first prepares settings, command line and fake
 * results, then starts the console and reads back the records and the configuration. Together the
 * tests fix where the system comes from, in the order command line file, start file, opening
 * dialog, and what may be shown at which moment. Some call NewSystem or ShowMainWindows without a
 * start, to set the state themselves.
 */
#include "lumicast/app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "console_fakes.h"
#include "lumicast/model/string_table.h"

namespace lumicast::app {
namespace {

using testing::ConsoleRig;
using testing::LoadSystem;

// Gives the index of the first match, or -1 when the event is not in the log. The tests use it
// both for the order of two events and, against 0 or -1, for whether something happened.
int IndexOf(const std::vector<std::string>& events, const std::string& e) {
    const auto it = std::find(events.begin(), events.end(), e);
    return it == events.end() ? -1 : static_cast<int>(it - events.begin());
}

TEST(ConsoleStartup, WithoutAnyFileTheOpeningDialogMakesASystemOfOneUnit) {
    ConsoleRig rig;
    ASSERT_TRUE(StartConsole(rig.console, CommandLine{}));

    EXPECT_EQ(rig.windows.dialogPreselections, std::vector<bool>{false});  // new system preselected
    ASSERT_EQ(rig.config.units.size(), 1u);
    ASSERT_EQ(rig.config.windows.size(), 1u);
    EXPECT_EQ(rig.config.units[0].Size, 160);
    ASSERT_EQ(rig.windows.created.size(), 1u);
    EXPECT_EQ(rig.windows.created[0].x, (1280 - 852) / 2);
    EXPECT_EQ(rig.windows.created[0].y, 100);
    EXPECT_EQ(rig.config.runtime.currentUnitWindow, 0);
    EXPECT_GE(rig.windows.showCount, 1);
    EXPECT_TRUE(rig.prompt.asked().empty());  // no configuration warning
    // A system just made by the dialog has no unsaved changes, so closing at once has nothing to
    // offer for saving.
    EXPECT_FALSE(rig.config.runtime.changes.any());
    EXPECT_TRUE(rig.console.state.running);
    EXPECT_EQ(rig.config.clock.year, 2026);
    EXPECT_EQ(rig.config.clock.pendingCommands, pending_clock::kQueries);
    // The opening dialog runs with the console port already open.
    EXPECT_LT(IndexOf(rig.log.events, "openConsolePort"), IndexOf(rig.log.events, "openingDialog"));
    // Comes last because it needs a system to have been chosen: leaving through the dialog's exit
    // must not get this far.
    EXPECT_EQ(rig.log.events.back(), "loadDriverManager");
}

TEST(ConsoleStartup, NewSystemViewAndPositionFollowTheScreen) {
    struct Case {
        int screenWidth;
        std::uint32_t view;
        int x;
    };
    // View 0 is 852 pixels wide and is taken from a screen width of 800 on; below that comes view
    // 1, 521 wide. The window is centred, so 1280 gives (1280 - 852) / 2 = 214 and 799 gives (799
    // - 521) / 2 = 139. Where centring would go negative, as with 800 - 852 or 500 - 521, x
    // becomes 10 instead. An exact fit gives 0.
    const Case cases[] = {
        {1280, 0, 214}, {800, 0, 10}, {852, 0, 0}, {799, 1, 139}, {521, 1, 0}, {500, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        EXPECT_EQ(NewSystemView({c.screenWidth, 600}), c.view);
        const WindowPosition pos = NewWindowPosition({c.screenWidth, 600}, c.view);
        EXPECT_EQ(pos.x, c.x);
        EXPECT_EQ(pos.y, 100);

        ConsoleRig rig;
        rig.windows.screen = {c.screenWidth, 600};
        // The same view and x must reach the window that NewSystem creates, not just come out of
        // the two helpers.
        ASSERT_GE(NewSystem(rig.console), 0);
        ASSERT_EQ(rig.windows.created.size(), 1u);
        EXPECT_EQ(rig.windows.created[0].view, c.view);
        EXPECT_EQ(rig.windows.created[0].x, c.x);
    }
}

TEST(ConsoleStartup, SelectedWindowComesFromTheSettingsWithinTheWindowCount) {
    struct Case {
        const char* select;
        int current;
    };
    // The setting counts from one and the index from zero, so "2" selects window 1. With three
    // windows "3" is the last valid value; a larger number, zero, text that is no number and a
    // missing setting fall back to window 0.
    const Case cases[] = {{"2", 1}, {"3", 2}, {"4", 0}, {"100", 0}, {"0", 0}, {"abc", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select ? c.select : "(missing)");
        ConsoleRig rig;
        if (c.select) rig.settings.write("Select", c.select);
        // Stands in for reading a file: it fills the configuration with three units and returns 1
        // for success. Without it an open loads nothing.
        rig.files.effect = [](SystemConfig& config, OpenMode, const std::optional<std::string>&) {
            LoadSystem(config, 3, ConfigurationWarning::None);
            return 1;
        };
        CommandLine line;
        line.files = {"/srv/show.lmf"};
        ASSERT_TRUE(StartConsole(rig.console, line));
        EXPECT_EQ(rig.config.runtime.currentUnitWindow, c.current);
        EXPECT_EQ(rig.windows.activated, c.current);
        // A file that loads makes the opening dialog unnecessary.
        EXPECT_TRUE(rig.windows.dialogPreselections.empty());
    }
}

TEST(ConsoleStartup, TheClockIsSetBeforeAnyFileIsOpened) {
    ConsoleRig rig;
    rig.settings.write("", "/srv/start.lmf");
    CommandLine line;
    line.files = {"/srv/a.lmf"};
    ASSERT_TRUE(StartConsole(rig.console, line));
    // No effect is set, so the command line file loads nothing and the start goes on to the start
    // file. That gives two opens, and the clock year must already be there at both.
    ASSERT_EQ(rig.files.opens.size(), 2u);
    for (const auto& open : rig.files.opens) EXPECT_EQ(open.clockYear, 2026);
}

TEST(ConsoleStartup, WhereTheSystemComesFrom) {
    // command-line file result, start file, store available -> opens, warning shown, system-created flag
    struct Case {
        const char* what;
        bool commandLineFile;
        bool commandLineLoads;
        const char* startFile;
        bool startLoads;
        bool storeAvailable;
        std::vector<std::string> opened;
        bool dialog;
        bool openPreselected;
        bool commandLineFileTold;  // a failed command-line file is named; the start file says nothing itself
    };
    // A source is tried when those before it are absent or have failed. In the third row
    // /srv/a.lmf returns 0 and is named in a warning, then /srv/start.lmf returns 1 and the dialog
    // stays away. When the dialog does come up, opening a file is preselected if some file has
    // failed, and a new system if there was none to try.
    const Case cases[] = {
        {"command line file", true, true, "/srv/start.lmf", true, true, {"/srv/a.lmf"}, false, false, false},
        {"start file", false, false, "/srv/start.lmf", true, true, {"/srv/start.lmf"}, false, false, false},
        {"failed file, then start file",
         true,
         false,
         "/srv/start.lmf",
         true,
         true,
         {"/srv/a.lmf", "/srv/start.lmf"},
         false,
         false,
         true},
        {"failed start file", false, false, "/srv/start.lmf", false, true, {"/srv/start.lmf"}, true, true, false},
        {"failed command line file", true, false, nullptr, false, true, {"/srv/a.lmf"}, true, true, true},
        {"nothing at all", false, false, nullptr, false, true, {}, true, false, false},
        {"no settings store", false, false, nullptr, false, false, {}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConsoleRig rig(c.storeAvailable);
        if (c.startFile) rig.settings.write("", c.startFile);
        rig.files.effect = [&c](SystemConfig& config, OpenMode, const std::optional<std::string>& name) {
            // The name can be dereferenced because the opens in these rows come from the command
            // line or the start file. The dialog, which would open without a name, is answered
            // here with a new system.
            const bool loads = *name == "/srv/a.lmf" ? c.commandLineLoads : c.startLoads;
            // Set before loading, so that a failed open leaves a warning in the configuration, as
            // a bad file would. A successful one passes None to LoadSystem.
            config.runtime.configurationWarning = ConfigurationWarning::MissingOrInvalid;
            if (loads) LoadSystem(config, 1, ConfigurationWarning::None);
            return loads ? 1 : 0;
        };
        CommandLine line;
        if (c.commandLineFile) line.files = {"/srv/a.lmf"};
        ASSERT_TRUE(StartConsole(rig.console, line));
        std::vector<std::string> opened;
        // An open without a name would appear as "<dialog>" and fail the comparison, instead of
        // throwing on the missing value.
        for (const auto& o : rig.files.opens) opened.push_back(o.name.value_or("<dialog>"));
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(!rig.windows.dialogPreselections.empty(), c.dialog);
        if (c.dialog) {
            EXPECT_EQ(rig.windows.dialogPreselections[0], c.openPreselected);
        }
        for (const auto& o : rig.files.opens) EXPECT_EQ(o.mode, OpenMode::Open);
        std::vector<std::string> warnings;
        // Filtered by caption, so that the configuration warning, which has a caption of its own,
        // does not count as a report about a file.
        for (const auto& q : rig.prompt.asked())
            if (q.caption == Caption::Warning) warnings.push_back(q.text);
        EXPECT_EQ(warnings, c.commandLineFileTold
                                ? std::vector<std::string>{"Error encountered while opening file:\n\n/srv/a.lmf"}
                                : std::vector<std::string>{});
        // Holds for all rows: either the fake has loaded one unit or the dialog has made a system
        // of one.
        EXPECT_EQ(rig.config.units.size(), 1u);
        // The console knows which file opens at start, whatever it opened.
        EXPECT_EQ(rig.config.runtime.startFile, c.startFile && c.storeAvailable ? c.startFile : "");
    }
}

TEST(ConsoleStartup, AStartFileWithWarningsShowsThemOnceAndCountsAsCreated) {
    ConsoleRig rig;
    rig.settings.write("", "/srv/start.lmf");
    rig.files.effect = [](SystemConfig& config, OpenMode, const std::optional<std::string>&) {
        // The open succeeds although nothing in the file was used, so the start goes on and has a
        // warning to show.
        LoadSystem(config, 1, ConfigurationWarning::NothingUsed);
        return 1;
    };
    ASSERT_TRUE(StartConsole(rig.console, CommandLine{}));
    ASSERT_EQ(rig.prompt.asked().size(), 1u);
    EXPECT_EQ(rig.prompt.asked()[0].caption, Caption::ConfigurationWarning);
    EXPECT_EQ(rig.prompt.asked()[0].text, "No items from configuration file were used.");
    // With a change recorded, CloseConsole will offer to save.
    EXPECT_TRUE(rig.config.runtime.changes.test(Change::SystemCreated));
    // Reset once shown, which leaves the second ShowMainWindows below with nothing to tell.
    EXPECT_EQ(rig.config.runtime.configurationWarning, ConfigurationWarning::None);
    ShowMainWindows(rig.console);
    EXPECT_EQ(rig.prompt.asked().size(), 1u);  // once
}

TEST(ConsoleStartup, OpeningDialogChoices) {
    struct Case {
        const char* what;
        std::deque<OpeningChoice> choices;
        bool started;
        int dialogs;
        int fileDialogOpens;
    };
    // The choices are taken in order, one for each time the dialog appears. No effect is set, so
    // OpenFile loads nothing and the dialog returns: OpenFile followed by NewSystem makes two
    // dialogs and one open.
    const Case cases[] = {
        {"new system", {OpeningChoice::NewSystem}, true, 1, 0},
        {"open finds nothing, then new", {OpeningChoice::OpenFile, OpeningChoice::NewSystem}, true, 2, 1},
        {"exit", {OpeningChoice::Exit}, false, 1, 0},
        {"open finds nothing, then exit", {OpeningChoice::OpenFile, OpeningChoice::Exit}, false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConsoleRig rig;
        rig.windows.choices = c.choices;
        EXPECT_EQ(StartConsole(rig.console, CommandLine{}), c.started);
        EXPECT_EQ(static_cast<int>(rig.windows.dialogPreselections.size()), c.dialogs);
        EXPECT_EQ(static_cast<int>(rig.files.opens.size()), c.fileDialogOpens);
        // An open without a name is how the dialog's choice asks for the file to be picked.
        for (const auto& o : rig.files.opens) EXPECT_FALSE(o.name.has_value());
        // Leaving from the dialog must undo what was already set up, namely the open ports and the
        // main window, although the console has never been running.
        if (!c.started) {
            EXPECT_GE(IndexOf(rig.log.events, "closePorts"), 0);
            EXPECT_GE(IndexOf(rig.log.events, "destroyMainWindow"), 0);
            EXPECT_EQ(IndexOf(rig.log.events, "loadDriverManager"), -1);
            EXPECT_FALSE(rig.console.state.running);
        }
    }
}

TEST(ConsoleStartup, OpeningAFileFromTheDialogShowsTheWindows) {
    ConsoleRig rig;
    rig.windows.choices = {OpeningChoice::OpenFile};
    rig.files.effect = [](SystemConfig& config, OpenMode, const std::optional<std::string>& name) {
        // The name must be empty here too, since the file was not given beforehand.
        EXPECT_FALSE(name.has_value());
        LoadSystem(config, 2, ConfigurationWarning::None);
        return 1;
    };
    ASSERT_TRUE(StartConsole(rig.console, CommandLine{}));
    EXPECT_EQ(rig.config.units.size(), 2u);
    EXPECT_TRUE(rig.windows.created.empty());  // no new system
    EXPECT_GE(rig.windows.showCount, 1);
}

TEST(ConsoleStartup, IntroductionOrShift) {
    struct Case {
        bool shift;
        bool introCanShow;
        bool introCreated;
        bool windowsShown;
    };
    // Without Shift the introduction is created, and if it can show, the windows wait for its end.
    // If it cannot, the start has to show them itself, or the screen would stay empty. Shift skips
    // the introduction even when it could show.
    const Case cases[] = {
        {false, true, true, false},  // the introduction shows them when it ends
        {false, false, true, true},  // nothing else would
        {true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.shift) + ::testing::PrintToString(c.introCanShow));
        ConsoleRig rig;
        rig.windows.shift = c.shift;
        rig.intro.canShow = c.introCanShow;
        rig.files.effect = [](SystemConfig& config, OpenMode, const std::optional<std::string>&) {
            LoadSystem(config, 1, ConfigurationWarning::None);
            return 1;
        };
        CommandLine line;
        line.files = {"/srv/a.lmf"};
        ASSERT_TRUE(StartConsole(rig.console, line));
        EXPECT_EQ(IndexOf(rig.log.events, "createIntro") >= 0, c.introCreated);
        EXPECT_EQ(rig.windows.showCount > 0, c.windowsShown);
    }
}

TEST(ConsoleStartup, PortFromTheCommandLineOrTheSettings) {
    struct Case {
        std::optional<std::uint8_t> commandLine;
        const char* stored;
        std::uint8_t port;
    };
    // The command line wins over the setting, so 2 beats "9". With neither, the port is 255. The
    // last row shows why the value is optional: 0 is a port given on purpose and must not be taken
    // for a missing one.
    const Case cases[] = {{2, "9", 2}, {std::nullopt, "9", 9}, {std::nullopt, nullptr, 255}, {0, nullptr, 0}};
    for (const Case& c : cases) {
        ConsoleRig rig;
        if (c.stored) rig.settings.write("Port", c.stored);
        CommandLine line;
        line.consolePort = c.commandLine;
        ASSERT_TRUE(StartConsole(rig.console, line));
        // Read at the moment of opening, so the port has to be settled before the console port is
        // opened, not afterwards.
        EXPECT_EQ(rig.link.portAtOpen, c.port);
    }
}

TEST(ConsoleStartup, TooLongNamesAreToldAndNeverOpened) {
    ConsoleRig rig;
    CommandLine line;
    // Such names come in a list apart from files, so the start can report them without trying to
    // open them.
    line.tooLong = {std::string(300, 'x')};
    ASSERT_TRUE(StartConsole(rig.console, line));
    ASSERT_FALSE(rig.prompt.asked().empty());
    EXPECT_EQ(rig.prompt.asked()[0].caption, Caption::Warning);
    // The warning shortens the name: of 300 characters 80 remain, followed by three dots. Finding
    // no run of 81 on the next line proves that the cut is exact.
    EXPECT_NE(rig.prompt.asked()[0].text.find(std::string(80, 'x') + "..."), std::string::npos);
    EXPECT_EQ(rig.prompt.asked()[0].text.find(std::string(81, 'x')), std::string::npos);
    EXPECT_TRUE(rig.files.opens.empty());
}

TEST(ConsoleStartup, LayoutSettingOpensTheLayoutWindowOnce) {
    struct Case {
        const char* stored;
        int views;
    };
    // Four numbers are needed for a window to open; three, an empty setting or none leave it
    // closed.
    const Case cases[] = {{"10 20 300 400", 1}, {"1 2 3", 0}, {"", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        ConsoleRig rig;
        if (c.stored) rig.settings.write("Layout", c.stored);
        ASSERT_TRUE(StartConsole(rig.console, CommandLine{}));
        // The start has already shown the windows once. A second call must not open another layout
        // window, so the first row still expects one view.
        ShowMainWindows(rig.console);
        EXPECT_EQ(static_cast<int>(rig.layoutWindow.views.size()), c.views);
    }
}

TEST(ConsoleStartup, FirmwareCheckOnlyWhenDue) {
    struct Case {
        std::uint8_t port;
        std::uint8_t offline;
        bool pending;
        int checks;
    };
    // A check needs three things together: a port other than 255, working online and a check
    // pending. The first row has them all, and each of the others lacks exactly one.
    const Case cases[] = {{2, 0, true, 1}, {255, 0, true, 0}, {2, 1, true, 0}, {2, 0, false, 0}};
    for (const Case& c : cases) {
        ConsoleRig rig;
        rig.config.runtime.ConsolePort = c.port;
        rig.config.runtime.WorkOffline = c.offline;
        rig.link.checkPending = c.pending;
        // Called without StartConsole, which would pick the port itself and overwrite the value
        // under test.
        ShowMainWindows(rig.console);
        EXPECT_EQ(rig.link.firmwareChecks, c.checks);
    }
}

TEST(ConsoleStartup, NothingShowsWhileTheIntroductionDoes) {
    ConsoleRig rig;
    // Makes ShowMainWindows believe the introduction is still up, in which case it must do nothing
    // at all.
    rig.intro.exists = true;
    rig.config.runtime.configurationWarning = ConfigurationWarning::MissingOrInvalid;
    ShowMainWindows(rig.console);
    EXPECT_EQ(rig.windows.showCount, 0);
    EXPECT_TRUE(rig.prompt.asked().empty());
    // The warning has to stay in place, so that a call after the introduction can still show it.
    EXPECT_EQ(rig.config.runtime.configurationWarning, ConfigurationWarning::MissingOrInvalid);
}

TEST(ConsoleStartup, NoMainWindowNoStart) {
    ConsoleRig rig;
    rig.windows.mainWindowOk = false;
    EXPECT_FALSE(StartConsole(rig.console, CommandLine{}));
    // The start gives up before the port is opened, so there is no port to close again.
    EXPECT_EQ(IndexOf(rig.log.events, "openConsolePort"), -1);
}

}  // namespace
}  // namespace lumicast::app
