/*
 * Opens configuration files into a SystemConfig and checks three results: the model that was
 * built, the questions put to the user, and the calls made on the console. A test starts from
 * FreshSystem, makes a ScriptedPrompt that supplies the answers and a RecordingConsole that logs
 * calls, and joins the two in the FileContext passed to the open call. The input is either a file
 * on disk or text put together with Lines, which the Open helper feeds to OpenConfigReader without
 * touching the disk. A return of 1 means the open went through and 0 that it was given up, but 1
 * alone does not prove that anything was loaded, so the tests look at the model and the warning
 * too.
 */
#include "lumicast/files/open_config.h"

#include <gtest/gtest.h>

#include <set>

#include "files_support.h"
#include "lumicast/files/config_writer.h"
#include "lumicast/model/create.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/retire.h"
#include "lumicast/model/string_table.h"

namespace lumicast::files {
namespace {

using test::Lines;
using test::ScriptedPrompt;

// The sample lies outside the fixture directory, two levels up under examples, so moving either
// directory breaks this path and the tests that use it.
std::string ExamplePath() {
    return test::FixturePath("../../examples/studio-a.lmf");
}

// Parses text held in memory and opens it under the fixed name "show.lmf". The literal true is the
// argument that WorkingOnlineQuestions fills from its named field, so a test that needs the dialog
// case has to call OpenConfigReader itself.
int Open(SystemConfig& c, const std::string& text, FileContext& context, OpenMode mode = OpenMode::Open,
         ItemSelection selection = item_selection::kAll) {
    ConfigReader reader = ConfigReader::FromText(text);
    return OpenConfigReader(c, mode, selection, reader, "show.lmf", true, context);
}

TEST(OpenConfigFile, OpensTheSampleSystemWhole) {
    SystemConfig c = test::FreshSystem();
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    // A change is set beforehand so that the later check that no change is left proves the open
    // cleared it, instead of passing because nothing was ever set.
    c.runtime.changes.set(Change::SystemCreated);
    ASSERT_EQ(OpenConfigFile(c, OpenMode::Open, ExamplePath(), context), 1);
    EXPECT_TRUE(prompt.asked().empty());
    // These counts and the values after them are the contents of studio-a.lmf, so an edit to the
    // sample has to be matched here. Record numbers are zero-based in memory: with five units the
    // highest valid number is 4, which is what the last window refers to.
    EXPECT_EQ(c.units.size(), 5u);
    EXPECT_EQ(c.layouts.size(), 2u);
    EXPECT_EQ(c.devices.size(), 2u);
    EXPECT_EQ(c.items.size(), 8u);
    EXPECT_EQ(c.outputs.size(), 1u);
    EXPECT_EQ(c.interconnections.size(), 2u);
    EXPECT_EQ(c.gpiOutputs.size(), 2u);
    EXPECT_EQ(c.timers.size(), 3u);
    EXPECT_EQ(c.windows.size(), 2u);
    EXPECT_EQ(c.globalMessages.size(), 2u);
    EXPECT_EQ(c.graphics.count, 2);  // from GG1
    EXPECT_EQ(c.graphics.widths[1], 3);
    EXPECT_EQ(c.gpiInputs.entries[1][7], 17);
    EXPECT_EQ(c.devices[1].Type, 37);
    EXPECT_EQ(c.items[5].Resource, 1u);
    EXPECT_EQ(c.UnitOrder, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(c.units[3].Layout, 1);
    EXPECT_EQ(c.units[2].MonitorSide, 1);
    EXPECT_EQ(c.windows[1].unitCount, 3u);
    EXPECT_EQ(c.windows[1].position, 1u);
    EXPECT_EQ(c.windows[1].units[2], 4u);
    // Every section that is there has an address of its own.
    std::set<std::uint32_t> addresses;
    // Sections of zero width are left out as not present. The set drops duplicates, so its size
    // equals the count only if no two sections share an address: three sections at addresses 1, 2
    // and 2 would give a set of two against a count of three.
    int sections = 0;
    for (const DisplayUnit& u : c.units)
        for (const DisplaySection& s : u.sections)
            if (s.Width > 0) {
                ++sections;
                EXPECT_NE(s.SectionAddress, 0u);
                addresses.insert(s.SectionAddress);
            }
    EXPECT_EQ(addresses.size(), static_cast<std::size_t>(sections));
    EXPECT_EQ(c.runtime.configurationWarning, ConfigurationWarning::None);
    EXPECT_FALSE(c.runtime.changes.any());
    EXPECT_EQ(c.runtime.currentFile, ExamplePath());
    // Opening by name does not make the file the one that opens at start.
    EXPECT_TRUE(c.runtime.startFile.empty());
    // One open leads to exactly one recompile of everything and one full download; a second of
    // either would mean the work was repeated.
    EXPECT_EQ(console.recompiledAll, 1);
    EXPECT_EQ(console.fullDownloads, 1);
}

// Goes from file to model to text, and then from that text to a second model and text again. The
// first comparison ties the writer to the bytes on disk, the second shows that the writer's own
// output loses nothing when read. Both input files must therefore be kept in exactly the form
// BuildConfigText produces, including spacing and key order.
TEST(RoundTrip, SavedFilesReadBackToTheSameBytes) {
    for (const std::string& path : {ExamplePath(), test::FixturePath("writer_small.lmf")}) {
        SCOPED_TRACE(path);
        const std::string original = test::ReadFile(path);
        // Stops here if the fixture could not be read, so a wrong path shows up as such and not as
        // a confusing difference further down. An ASSERT leaves the whole test, so the second path
        // is not tried after a failure on the first.
        ASSERT_FALSE(original.empty());
        SystemConfig c = test::FreshSystem();
        ScriptedPrompt prompt;
        test::RecordingConsole console;
        FileContext context = console.context(prompt);
        ASSERT_EQ(OpenConfigFile(c, OpenMode::Open, path, context), 1);
        const std::string first = BuildConfigText(c, item_selection::kAll, true);
        EXPECT_EQ(first, original);
        // A separate fresh system is used so that nothing left from the first open can hide a
        // value missing from the text.
        SystemConfig again = test::FreshSystem();
        ASSERT_EQ(Open(again, first, context), 1);
        EXPECT_EQ(BuildConfigText(again, item_selection::kAll, true), first);
        EXPECT_TRUE(prompt.asked().empty());
    }
}

// Fills a system with records that partly match the sample by name, then opens the sample over it.
// Replaced records all move to c.retired, matched or not; the flags tell them apart. A matched
// record stays unmarked, because the file brings a successor for it, while an unmatched one is
// marked for removal.
TEST(OpenConfigFile, ReplacedRecordsAreRetiredAndMarked) {
    SystemConfig c = test::FreshSystem();
    CreateLayout(c);
    CreateDisplayUnit(c, 160, 2, 0);  // "Display Unit 1", serial 000001
    CreateDisplayUnit(c, 160, 1, 0);  // "Display Unit 2", serial 000002
    CreateUnitWindow(c, 0, 0);
    c.units[1].Name = "Studio A Camera 2";
    // The serial is changed as well, so the match with the file has to come from the name.
    c.units[1].Serial = "999999";
    c.globalMessages.push_back({"Station", "OLD", 0});
    c.globalMessages.push_back({"Gone", "x", 0});
    CreateResourceDevice(c);
    c.devices[0].Name = "SW-A";
    CreateResourceDevice(c);
    // Both items are called CAM1 but hang on different devices, the last argument being the device
    // number. Matching on the item name alone would spare both; the device name has to agree too.
    CreateResourceItem(c, 1, 0);
    c.items[0].Name = "CAM1";  // SW-A::CAM1 is in the file
    CreateResourceItem(c, 1, 1);
    c.items[1].Name = "CAM1";  // Resource Device 2::CAM1 is not
    CreateTimerCounter(c);
    c.timers[0].Name = "Segment";

    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    ASSERT_EQ(OpenConfigFile(c, OpenMode::Open, ExamplePath(), context), 1);
    const RetiredCollections& r = c.retired;
    ASSERT_EQ(r.units.size(), 2u);
    // The shift binds tighter than the bitwise or, so this is the retired bit plus two
    // neighbouring definition bits. The unit created with 2 gets two such bits, the one created
    // with 1 gets a single bit.
    EXPECT_EQ(r.units[0].PendingMask, pending::kRetired | pending::kDefinition | pending::kDefinition << 1);
    EXPECT_EQ(r.units[1].PendingMask, pending::kDefinition);  // its name is in the file
    ASSERT_EQ(r.globalMessages.size(), 2u);
    EXPECT_EQ(r.globalMessages[0].flags, 0);
    // "Gone" has no counterpart in the file, so its removal is still pending, while "Station"
    // keeps flags 0 because its text is simply replaced.
    EXPECT_EQ(r.globalMessages[1].flags, message_flags::kRemovalPending);
    ASSERT_EQ(r.devices.size(), 2u);
    EXPECT_EQ(r.devices[0].flags, 0);
    EXPECT_EQ(r.devices[1].flags, record_mark::kRemoval);
    ASSERT_EQ(r.items.size(), 2u);
    EXPECT_EQ(r.items[0].flags, 0);
    EXPECT_EQ(r.items[1].flags, record_mark::kRemoval);
    ASSERT_EQ(r.timers.size(), 1u);
    EXPECT_EQ(r.timers[0].flags, 0);
    EXPECT_TRUE(r.units[0].sections[0].messages.empty());
    // The live list now holds the file's text; "OLD" survives only in the retired copy.
    EXPECT_EQ(c.globalMessages[0].text, "LUMICAST TV");
}

// A file that cannot be read is handled like one that defines no display unit. With an empty
// system there is nothing to keep, so no question is asked and a warning is set. With units
// present the user is offered a merge of messages instead, and the existing system stays whatever
// the answer.
TEST(OpenConfigFile, MissingFile) {
    {
        SCOPED_TRACE("empty system");
        SystemConfig c = test::FreshSystem();
        ScriptedPrompt prompt;
        test::RecordingConsole console;
        FileContext context = console.context(prompt);
        EXPECT_EQ(OpenConfigFile(c, OpenMode::Open, std::string("/nonexistent/x.lmf"), context), 0);
        EXPECT_TRUE(prompt.asked().empty());
        EXPECT_EQ(c.runtime.configurationWarning, ConfigurationWarning::MissingOrInvalid);
    }
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "merge messages instead" : "give up");
        SystemConfig c = test::FreshSystem();
        CreateNewSystem(c, 0);
        ScriptedPrompt prompt;
        // Only the first question gets the scripted answer, since the Yes path asks more than one.
        prompt.script({answer});
        test::RecordingConsole console;
        FileContext context = console.context(prompt);
        const int result = OpenConfigFile(c, OpenMode::Open, std::string("/nonexistent/x.lmf"), context);
        ASSERT_GE(prompt.asked().size(), 1u);
        EXPECT_EQ(prompt.asked()[0].text,
                  "File /nonexistent/x.lmf\ndoes not define at least one display unit.\n\n"
                  "Merge messages only from file instead?");
        EXPECT_EQ(c.units.size(), 1u);  // the system stays
        if (answer == Answer::No) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(prompt.asked().size(), 1u);
        } else {
            // Accepting the merge counts as going ahead, so the result is 1 although the file
            // yields nothing. The failure is visible in the closing message and in NothingUsed,
            // which callers must not expect to see in the return value.
            EXPECT_EQ(result, 1);
            // The last question is checked, not the second, so the test does not depend on how
            // many come in between.
            EXPECT_EQ(prompt.asked().back().text, "Error encountered while opening file:\n\n/nonexistent/x.lmf");
            EXPECT_EQ(prompt.asked().back().caption, Caption::Warning);
            EXPECT_EQ(c.runtime.configurationWarning, ConfigurationWarning::NothingUsed);
        }
    }
}

// Addresses are hexadecimal without a prefix, and leading zeros may be missing: a000001 has seven
// digits and reads as 0x0a000001. IPAddress0 belongs to the console, and the others are shifted
// down by one, so IPAddress58 lands in entries[57].
TEST(OpenConfigFile, InterfaceSection) {
    const std::string text =
        Lines({"", "[Total]", "Units=1", "", "[Interface]", "Port=3", "Format=57600/7/odd", "IPAddress0=c0a80001",
               "IPAddress1=c0a80002", "IPAddress58=a000001", "", "[Unit1]", "Name=U", "Serial=000001"});
    SystemConfig c = test::FreshSystem();
    ScriptedPrompt prompt(Answer::Yes);
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    ASSERT_EQ(Open(c, text, context), 1);
    // The order matters: the port is closed before it is opened with the new settings.
    EXPECT_EQ(console.portCalls, (std::vector<std::string>{"close", "open"}));
    EXPECT_EQ(c.runtime.ConsolePort, 3);
    EXPECT_EQ(c.runtime.ConsoleLineFormat, 20);
    EXPECT_EQ(c.interfaces.consoleAddress, 0xc0a80001u);
    EXPECT_EQ(c.interfaces.entries[0].currentAddress, 0xc0a80002u);
    EXPECT_EQ(c.interfaces.entries[57].currentAddress, 0x0a000001u);
    EXPECT_EQ(c.interfaces.entries[57].currentNumber, 1);
    // Entry 5 has no address in the text and is still due to be announced, so the announcement
    // does not depend on a key being present.
    EXPECT_EQ(c.interfaces.entries[5].pending & interface_pending::kAnnounce, interface_pending::kAnnounce);
    EXPECT_NE(c.interfaces.entries[0].pending & interface_pending::kIdentityQuery, 0);

    // A console port set already (by the command line) stays.
    console.portCalls.clear();
    // The file asks for port 3, so 7 shows clearly whether the earlier value was kept. The
    // recorded calls were cleared first, otherwise the close and open of the first run would still
    // be in the list.
    c.runtime.ConsolePort = 7;
    Open(c, text, context);
    EXPECT_TRUE(console.portCalls.empty());
    EXPECT_EQ(c.runtime.ConsolePort, 7);
}

// Covers the wording and the effect of the question about working online. A second text appears
// only in the cases where the answer changes the state: No while online, or Yes while offline.
TEST(OpenConfigFile, WorkingOnlineQuestions) {
    const std::string text = Lines({"", "[Total]", "Units=1", "", "[Unit1]", "Name=U", "Serial=000001"});
    // One row of the table: starting state, how the file was chosen, the answer given to the
    // questions, and then the exact texts, final state and number of full downloads expected.
    struct Case {
        const char* what;
        std::uint8_t offline;
        bool named;
        Answer answer;
        std::vector<std::string> texts;
        std::uint8_t offlineAfter;
        int downloads;
    };
    const Case cases[] = {
        {"online, named, keep",
         0,
         true,
         Answer::Yes,
         {"The file\nshow.lmf\nhas been opened. This file can only affect tally system operation while working "
          "online.\n\nDo you wish to begin working online?"},
         0,
         1},
        {"online, dialog, go offline",
         0,
         false,
         Answer::No,
         {"You are currently working online.\nThe file you just opened could affect tally system operation while "
          "working online.\n\nDo you wish to continue working online?",
          "You are now working offline.\nUncheck Work Offline in the File menu to work online."},
         1,
         1},
        {"offline, go online",
         1,
         true,
         Answer::Yes,
         {"You are currently working offline.\nThe file just opened can only affect tally system operation while "
          "working online.\n\nDo you wish to begin working online?",
          "You are now working online.\nCheck Work Offline in the File menu to work offline."},
         0,
         2},
        {"offline, stay",
         1,
         true,
         Answer::No,
         {"You are currently working offline.\nThe file just opened can only affect tally system operation while "
          "working online.\n\nDo you wish to begin working online?"},
         1,
         1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SystemConfig c = test::FreshSystem();
        c.runtime.ConsolePort = 0;
        c.runtime.WorkOffline = k.offline;
        ScriptedPrompt prompt(k.answer);
        test::RecordingConsole console;
        FileContext context = console.context(prompt);
        console.up = true;
        ConfigReader reader = ConfigReader::FromText(text);
        ASSERT_EQ(OpenConfigReader(c, OpenMode::Open, item_selection::kAll, reader, "show.lmf", k.named, context), 1);
        EXPECT_EQ(prompt.texts(), k.texts);
        EXPECT_EQ(c.runtime.WorkOffline, k.offlineAfter);
        EXPECT_EQ(console.fullDownloads, k.downloads);
    }
}

// Restores windows from sections that are each wrong in some way. In Units the first number is a
// count, the second the position and the rest are unit numbers from zero. The count does not limit
// the list: Window5 says 0 and still gets its unit 1. Only Window2 and Window5 survive.
TEST(OpenConfigFile, UnitWindowsRestore) {
    const std::string text = Lines({"",
                                    "[Total]",
                                    "Units=2",
                                    "",
                                    "[Window1]",
                                    "View=0",
                                    "PosH=5000",
                                    "PosV=0",
                                    "Units=1 0 0",
                                    "",  // off the screen: skipped
                                    "[Window2]",
                                    "View=2",
                                    "PosH=-100",
                                    "PosV=10",
                                    "Units=3 7 1 0 9",
                                    "",  // unit 9 is not in the file
                                    "[Window3]",
                                    "View=2",
                                    "PosH=-100",
                                    "PosV=10",
                                    "Units=1 0 0",
                                    "",  // same place and view: once
                                    "[Window4]",
                                    "View=1",
                                    "PosH=0",
                                    "PosV=0",
                                    "Units=4 0 -1",
                                    "",  // no unit: skipped
                                    "[Window5]",
                                    "View=7",
                                    "PosH=0",
                                    "PosV=0",
                                    "Units=0 0 1",
                                    "",
                                    "[Unit1]",
                                    "Name=A",
                                    "Serial=000001",
                                    "",
                                    "[Unit2]",
                                    "Name=B",
                                    "Serial=000002"});
    SystemConfig c = test::FreshSystem();
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    // Window1 at 5000 lies beyond the 1920 columns and is dropped, while Window2 at -100 starts
    // left of the edge and is kept with its position unchanged.
    console.screenSize = ScreenSize{1920, 1080};
    ASSERT_EQ(Open(c, text, context), 1);
    ASSERT_EQ(c.windows.size(), 2u);
    // Windows are created under their index in c.windows, not their section number, so the skipped
    // sections leave no gaps: Window2 becomes 0 and Window5 becomes 1.
    EXPECT_EQ(console.windowsCreated, (std::vector<int>{0, 1}));
    const UnitWindow& w = c.windows[0];
    EXPECT_EQ(w.view, 2u);
    EXPECT_EQ(w.PosH, -100);
    // From "3 7 1 0 9" the list 1, 0, 9 loses the 9, which leaves two units in their original
    // order.
    EXPECT_EQ(w.unitCount, 2u);
    EXPECT_EQ(w.units[0], 1u);
    EXPECT_EQ(w.units[1], 0u);
    EXPECT_EQ(w.position, 0u);  // 7 is past the two units it has
    // View=7 falls back to 0 and the window itself is kept.
    EXPECT_EQ(c.windows[1].view, 0u);
    EXPECT_EQ(c.windows[1].unitCount, 1u);
    EXPECT_EQ(c.windows[1].units[0], 1u);
}

TEST(OpenConfigFile, FailedWindowCreationStopsTheRestore) {
    // The two windows differ in view, so the second is not dropped as a duplicate of the first.
    const std::string text = Lines({"", "[Total]", "Units=1", "", "[Window1]", "Units=1 0 0", "", "[Window2]", "View=1",
                                    "Units=1 0 0", "", "[Unit1]", "Name=A", "Serial=000001"});
    SystemConfig c = test::FreshSystem();
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    console.windowsMade = false;
    // A window that cannot be created does not fail the open; the result is still 1, but no entry
    // may remain for a window that does not exist.
    ASSERT_EQ(Open(c, text, context), 1);
    EXPECT_TRUE(c.windows.empty());
}

// Logs the phases and keeps the latest progress line, which lets a test check the order of loading
// without a display.
class RecordingProgress final : public FileProgress {
public:
    bool begin() override {
        ++begun;
        return true;
    }
    void setPhase(int phase) override { phases.push_back(phase); }
    // Uses the latest phase, so setPhase has to come before the first setProgress; back() on an
    // empty vector is undefined.
    void setProgress(int n, int total) override { last = ProgressLine(phases.back(), n, total); }
    void end() override { ++ended; }
    int begun = 0;
    int ended = 0;
    std::vector<int> phases;
    std::string last;
};

TEST(OpenConfigFile, ProgressPhases) {
    SystemConfig c = test::FreshSystem();
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    RecordingProgress progress;
    context.progress = &progress;
    ASSERT_EQ(OpenConfigFile(c, OpenMode::Open, ExamplePath(), context), 1);
    EXPECT_EQ(progress.begun, 1);
    EXPECT_EQ(progress.ended, 1);
    // The phases follow the order of loading, not their numbers. Layouts (2047) come before
    // display units (2045), which refer to layouts by number.
    EXPECT_EQ(progress.phases, (std::vector<int>{2042, 2048, 2050, 2051, 2049, 2047, 2045, 2052, 2053, 2054, 2044}));
    // The count starts at zero, so the last step must give 100%: step 1 of 5 is 1 / (5 - 1) = 25%.
    // The number is right-aligned in three columns.
    EXPECT_EQ(ProgressLine(2045, 1, 5), "Opening file - 25% (display units)           ");
    // A negative phase selects the saving text. A total of 1 would make the divisor zero, so that
    // case is shown as 100%.
    EXPECT_EQ(ProgressLine(-2054, 0, 1), "Saving file -100% (timers/counters)           ");
    EXPECT_EQ(ProgressLine(2047, 0, 3), "Opening file -  0% (layouts)           ");
}

// Without a path the user picks the file. Cancelling returns 0, and a file picked this way, unlike
// one opened by name, is offered as the start file.
TEST(OpenConfigFile, DialogsAndStartFile) {
    SystemConfig c = test::FreshSystem();
    c.runtime.startFile = "/old/start.lmf";
    ScriptedPrompt prompt(Answer::No);
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    // Both dialogs cancelled.
    EXPECT_EQ(OpenConfigFile(c, OpenMode::Open, std::nullopt, context), 0);
    EXPECT_EQ(OpenConfigFile(c, OpenMode::MergeMessages, std::nullopt, context), 0);
    // Mode 3 without a selection: the command ends before the file dialog.
    EXPECT_EQ(OpenConfigFile(c, OpenMode::MergeSelected, std::nullopt, context), 0);
    EXPECT_EQ(console.dialogTitles, (std::vector<int>{1137, 1139, str::kSelectMergeTitle}));
    // Opening suggests the current start file, merging starts with an empty name. There are two
    // entries for three titles because the third command never reached a file dialog.
    EXPECT_EQ(console.initialNames, (std::vector<std::string>{"/old/start.lmf", ""}));

    console.fileChosen = ExamplePath();
    // Yes goes to the first question, the one about the start file; later questions get the
    // default No.
    prompt.script({Answer::Yes});
    EXPECT_EQ(OpenConfigFile(c, OpenMode::Open, std::nullopt, context), 1);
    EXPECT_EQ(console.startFiles, std::vector<std::string>{ExamplePath()});
    EXPECT_EQ(c.runtime.startFile, ExamplePath());
    EXPECT_EQ(prompt.asked()[0].text, "File: " + ExamplePath() +
                                          "\n\nWould you like this file to open automatically the next time the "
                                          "program is started?");
}

}  // namespace
}  // namespace lumicast::files

namespace lumicast::files {
namespace {

// A hand-edited, damaged file opens as far as it can, with every bad value
// at its default.
TEST(OpenConfigFile, DamagedFileOpensWithDefaults) {
    SystemConfig c = test::FreshSystem();
    test::ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    ASSERT_EQ(OpenConfigFile(c, OpenMode::Open, test::FixturePath("damaged.lmf"), context), 1);
    EXPECT_TRUE(prompt.asked().empty());
    ASSERT_EQ(c.units.size(), 2u);  // Unit3 has neither name nor serial
    const DisplayUnit& first = c.units[0];
    EXPECT_EQ(first.Name, "First");  // the first Name key of the section
    EXPECT_EQ(first.Type, 1);
    EXPECT_EQ(first.Size, 0);  // present but empty
    EXPECT_EQ(first.Intensity, 0);
    EXPECT_EQ(first.sections[0].Lock, 1);
    EXPECT_EQ(first.sections[0].Format, 0);
    EXPECT_EQ(first.Layout, 0);
    EXPECT_EQ(first.MonitorCode, 4);
    const DisplayUnit& second = c.units[1];
    EXPECT_EQ(second.sections[0].Width, 160);  // negative start: default geometry
    EXPECT_EQ(second.Layout, 0);               // layout 9 is not in the file
    EXPECT_EQ(second.LayoutH, 0);
    EXPECT_EQ(second.LayoutV, 5);  // the next free place in steps of its height: below First, not on it
    EXPECT_EQ(c.layouts.size(), 1u);
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1 and pass for a valid number.
    ASSERT_EQ(c.devices.size(), 1u);  // 4294967297 reads as the limit, not 1
    EXPECT_EQ(c.devices[0].Type, 0);
    ASSERT_EQ(c.gpiOutputs.size(), 1u);
    EXPECT_EQ(c.gpiOutputs[0].Interface, 0);
    EXPECT_EQ(c.gpiOutputs[0].Port, 0);
    EXPECT_EQ(c.gpiOutputs[0].Base, 0u);
    EXPECT_EQ(c.gpiOutputs[0].Size, 1u);
    ASSERT_EQ(c.timers.size(), 1u);
    EXPECT_EQ(c.timers[0].minutes, 99);  // a counter's minutes run to 99
    EXPECT_EQ(c.timers[0].TotalFractions, 1);
    // TVar=99 is capped by the seven key lines of [Total]; missing names are numbers.
    ASSERT_EQ(c.globalMessages.size(), 7u);
    // Names made up for missing ones count from 1, so index 1 is called "2".
    EXPECT_EQ(c.globalMessages[1].Name, "2");
    // GG1 "02zz41ff": a character of two columns ("zz" reads as 00), then an undefined one.
    EXPECT_EQ(c.graphics.count, 2);
    // Read in pairs, 02 is the width, zz and 41 are its columns 0 and 1, and ff is the width of
    // the next character, which has no columns after it.
    EXPECT_EQ(c.graphics.widths[0], 2);
    EXPECT_EQ(c.graphics.columns[0][1], 0x41);
    EXPECT_EQ(c.graphics.widths[1], 0xFF);
}

}  // namespace
}  // namespace lumicast::files
