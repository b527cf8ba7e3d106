// The command table without a window system: what each command changes in
// the configuration, which marks it leaves for the link, and what it says.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "command_fixture.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/app/key_route.h"
#include "lumicast/link/direct_mode.h"
#include "lumicast/link/send_step.h"
#include "lumicast/model/string_table.h"

namespace lumicast::app::testing {
namespace {

namespace bits = direct::bits;

// Intensity counts down from full light: 0 shows as 100% and 36 as 0%, so kBrighter lowers the
// number. Level 11 leaves 25 of 36 steps, which is the 69% of the tip.
TEST_F(CommandTest, BrightnessStepsClampAndReachTheLayoutOrEveryUnit) {
    struct Case {
        int startLevel;
        int command;
        int level;
        const char* tip;
        bool unitOfOtherLayout;  // unit 2 sits in layout 1
    };
    const Case cases[] = {
        {0, cmd::kBrighter, 0, "100% brightness", false},  {1, cmd::kBrighter, 0, "100% brightness", false},
        {0, cmd::kDimmer, 1, "97% brightness", false},     {36, cmd::kDimmer, 36, "0% brightness", false},
        {10, cmd::kAllDimmer, 11, "69% brightness", true}, {10, cmd::kAllBrighter, 9, "75% brightness", true},
    };
    for (const Case& c : cases) {
        // Several rows share a command, so the start level is added to keep the trace of a failing
        // row distinct.
        SCOPED_TRACE(c.command * 100 + c.startLevel);
        // Units start at 30, a level no row expects, so a unit the command did not reach is still
        // seen at 30.
        for (DisplayUnit& u : config.units) {
            u.Intensity = 30;
            u.PendingMask = 0;
        }
        Unit(0).Intensity = static_cast<std::uint8_t>(c.startLevel);
        config.runtime.systemMarks = 0;
        config.runtime.changes.clearAll();
        EXPECT_EQ(Do(c.command), Outcome::Done);
        EXPECT_EQ(Unit(0).Intensity, c.level);
        // Unit 1 takes the level of the current unit instead of stepping from its own 30.
        EXPECT_EQ(Unit(1).Intensity, c.level);
        EXPECT_EQ(Unit(2).Intensity, c.unitOfOtherLayout ? c.level : 30);
        EXPECT_EQ(Unit(2).PendingMask, c.unitOfOtherLayout ? pending::kBrightness : 0u);
        // The marks are expected even where the level is already at its end, as in the rows that
        // stay at 0 or 36.
        EXPECT_EQ(Unit(1).PendingMask, pending::kBrightness);
        EXPECT_EQ(config.runtime.systemMarks, pending::kBrightness);
        EXPECT_TRUE(config.runtime.changes.test(Change::UnitBrightness));
        EXPECT_EQ(unitHost.tip, c.tip);
    }
}

// After an import every window is drawn again and the marks go out; an
// export changes nothing on show.
TEST_F(CommandTest, AnImportRedrawsEveryUnitAndSendsWhatItMarked) {
    host.database = true;
    EXPECT_EQ(Do(cmd::kImport), Outcome::Done);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"import", "requestSend", "stateChanged"}));
    EXPECT_EQ(unitHost.allRedraws, 1);

    // The call log is cleared so that the export's list stands alone. The redraw count is not, so
    // it has to stay at 1.
    host.calls.clear();
    EXPECT_EQ(Do(cmd::kExport), Outcome::Done);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"export", "stateChanged"}));
    EXPECT_EQ(unitHost.allRedraws, 1);
}

TEST_F(CommandTest, UnitSizeLaysOutTheSectionsAndShowsTheSize) {
    config.runtime.currentUnitWindow = 2;  // three sections over 160 dots
    EXPECT_EQ(Do(cmd::kUnit13), Outcome::Done);
    const DisplayUnit& u = Unit(2);
    EXPECT_EQ(u.Size, 120);
    EXPECT_EQ(u.widthDots, 120);
    EXPECT_EQ(u.Base, 20);
    // 120 dots split evenly over three sections give 40 each, and a section starts where the one
    // before it ends: 0, 40, 80.
    EXPECT_EQ(u.sections[0].Start, 0);
    EXPECT_EQ(u.sections[0].Width, 40);
    EXPECT_EQ(u.sections[1].Start, 40);
    EXPECT_EQ(u.sections[1].Width, 40);
    EXPECT_EQ(u.sections[2].Start, 80);
    EXPECT_EQ(u.sections[2].Width, 40);
    // Other marks may be set as well, so only the size bits are compared.
    EXPECT_EQ(u.PendingMask & pending::kUnitSize, pending::kUnitSize);
    EXPECT_TRUE(config.runtime.changes.test(Change::Units));
    EXPECT_EQ(unitHost.tip, "Unit size: 120 dots (13'' unit)");

    // The last section takes what the others leave.
    config.runtime.currentUnitWindow = 1;
    Unit(1).Size = 160;
    EXPECT_EQ(Do(cmd::kContract), Outcome::Done);
    // 159 does not halve evenly: the first section gets 79, the second the remaining 80 from dot
    // 79 on, and the third ends with no width.
    EXPECT_EQ(Unit(1).sections[0].Width, 79);
    EXPECT_EQ(Unit(1).sections[1].Start, 79);
    EXPECT_EQ(Unit(1).sections[1].Width, 80);
    EXPECT_EQ(Unit(1).sections[2].Width, 0);
    EXPECT_EQ(unitHost.tip, "Unit size: 159 dots");
}

// Both ends of the range, 160 and 1, answer Refused without a beep, a mark or a change of size.
TEST_F(CommandTest, UnitSizeAtItsLimitsChangesNothing) {
    Unit(0).PendingMask = 0;
    EXPECT_EQ(Do(cmd::kExpand), Outcome::Refused);  // already 160: nothing happens, no refusal
    EXPECT_EQ(prompt.beeps(), 0);
    EXPECT_EQ(Unit(0).Size, 160);
    Unit(0).Size = 1;
    // The section is narrowed along with the size so that the two agree before the command runs.
    Unit(0).sections[0].Width = 1;
    EXPECT_EQ(Do(cmd::kContract), Outcome::Refused);
    EXPECT_EQ(Unit(0).Size, 1);
    EXPECT_EQ(Unit(0).PendingMask, 0u);
    EXPECT_EQ(prompt.beeps(), 0);
}

// Three sections of one dot fill a unit of 3, so a size of 2 could not give each of them a dot.
// Unlike the limits of the size itself, this refusal beeps.
TEST_F(CommandTest, UnitSizeNeverLeavesASectionWithoutWidth) {
    config.runtime.currentUnitWindow = 2;
    DisplayUnit& u = Unit(2);
    u.Size = 3;
    u.sections[0] = {};
    u.sections[0].Width = 1;
    u.sections[1].Start = 1;
    u.sections[1].Width = 1;
    u.sections[2].Start = 2;
    u.sections[2].Width = 1;
    EXPECT_EQ(Do(cmd::kContract), Outcome::Refused);
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(u.Size, 3);
    EXPECT_EQ(u.sections[2].Width, 1);
}

// While sections are being arranged, kUnit8 leaves the current unit at 160 dots, and the missing
// beep is part of the rule.
TEST_F(CommandTest, UnitSizeOutsideNormalModeIsIgnoredSilently) {
    ui.unitMode = UnitMode::ArrangeSections;
    EXPECT_EQ(Do(cmd::kUnit8), Outcome::Refused);
    EXPECT_EQ(Unit(0).Size, 160);
    EXPECT_EQ(prompt.beeps(), 0);
}

TEST_F(CommandTest, TallyCommandsSetClearToggleAndPulse) {
    struct Case {
        int command;
        std::uint8_t before;
        std::uint8_t after;
        int pulse;
    };
    const Case cases[] = {
        {cmd::kTally1Low, 0, 1, 0},                                    // Low tally 1 sets bit 0
        {cmd::kTally2Low, 0, 2, 0},                                    // Low tally 2 sets bit 1
        {cmd::kTally1High, 3, 2, 0},                                   // High tally 1 clears bit 0
        {cmd::kTally2High, 3, 1, 0},   {cmd::kTally1Toggle, 2, 3, 0},  // Toggle
        {cmd::kTally2Toggle, 3, 1, 0}, {cmd::kTally1Pulse, 0, 1, 5},   // Pulse inverts for five ticks
        {cmd::kTally2Pulse, 2, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Unit(0).tallyBits = c.before;
        // Both copies start equal, so a difference afterwards comes from the command alone.
        Unit(0).steadyTallyBits = c.before;
        // tallyPulseLength is not reset here; the rows that expect 0 stand before the first pulse
        // row.
        Unit(0).PendingMask = 0;
        EXPECT_EQ(Do(c.command), Outcome::Done);
        EXPECT_EQ(Unit(0).tallyBits, c.after);
        EXPECT_EQ(Unit(0).tallyPulseLength, c.pulse);
        // A pulse changes tallyBits but leaves the steady bits at the value before it:
        // kTally2Pulse on 2 gives tallyBits 0 and steadyTallyBits 2. The other commands change
        // both.
        EXPECT_EQ(Unit(0).steadyTallyBits, c.pulse ? c.before : c.after);
        EXPECT_EQ(Unit(0).PendingMask & pending::kTallyOutputs, pending::kTallyOutputs);
    }
}

// With a console port in use kTally1Low is refused and the bits stay as they were, although the
// same command succeeds in the test above without a port.
TEST_F(CommandTest, TallyWithAConsolePortBeeps) {
    UsePort();
    EXPECT_EQ(Do(cmd::kTally1Low), Outcome::Refused);
    EXPECT_EQ(Unit(0).tallyBits, 0);
    EXPECT_EQ(prompt.beeps(), 1);
}

TEST_F(CommandTest, RemoteMenuForwardsKeysUpToTwentyBytes) {
    // kRemoteMenu works as a switch: this press enters the mode, and the one at the end of the
    // test leaves it.
    EXPECT_EQ(Do(cmd::kRemoteMenu), Outcome::Done);
    EXPECT_EQ(ui.unitMode, UnitMode::RemoteMenu);
    EXPECT_EQ(unitHost.tip, "Remote display unit menu activated, press Ctrl+F3 when done.");
    EXPECT_EQ(Unit(0).PendingMask, pending::kRemoteMenu);

    // The keys stand in the order of the expected bytes, one byte per key. kEditGraphic comes
    // last, which makes it the 21st and the one that finds no room.
    const int keys[] = {cmd::kCancel,       cmd::kCommit,        cmd::kLeft,           cmd::kRight,
                        cmd::kHome,         cmd::kBackspace,     cmd::kDelete,         cmd::kRemoveGraphic,
                        cmd::kColourRed,    cmd::kColourGreen,   cmd::kColourAmber,    cmd::kCharSetFixed,
                        cmd::kCharSetLarge, cmd::kCharSetMedium, cmd::kCharSetSmall,   cmd::kCharSetWide,
                        cmd::kCharSetBlock, cmd::kJustifyPrefix, cmd::kVariablePrefix, cmd::kByTally,
                        cmd::kEditGraphic};
    const char expected[] = "\x1B\x0D\x08\x0C\x19\x08\x18\x18\x12\x07\x01\x06\x10\x11\x13\x17\x0B\x0A\x16\x14";
    // A dropped key still answers Done, so the outcome does not show the loss; only the buffer
    // does.
    for (int id : keys) EXPECT_EQ(Do(id), Outcome::Done);
    EXPECT_EQ(link.remoteKeys().keys(), std::string(expected, 20));  // the 21st key was dropped
    EXPECT_EQ(ui.unitMode, UnitMode::RemoteMenu);

    // The unit took the buffer: keys go in again.
    link.remoteKeys().taken();
    // The key that was dropped before now gets in, which shows that lack of room was the cause.
    EXPECT_EQ(Do(cmd::kEditGraphic), Outcome::Done);
    EXPECT_EQ(link.remoteKeys().keys(), "\x05");

    // Cleared so that the marks of leaving the menu are seen apart from those of entering it.
    Unit(0).PendingMask = 0;
    EXPECT_EQ(Do(cmd::kRemoteMenu), Outcome::Done);
    EXPECT_EQ(ui.unitMode, UnitMode::Normal);
    // Leaving marks all contents in addition to the menu itself, and the tip is emptied.
    EXPECT_EQ(Unit(0).PendingMask, pending::kRemoteMenu | pending::kAllContents);
    EXPECT_EQ(unitHost.tip, "");
}

TEST_F(CommandTest, TitleShowsOfflineTheFileTitleAndTheUnit) {
    config.runtime.currentFile = "/shows/studio-a.lmf";
    SetTitle(ctx);
    // The directory is cut from the path, and the name of the current unit stands in angle
    // brackets.
    EXPECT_EQ(host.title, "Lumicast - studio-a.lmf <Display Unit 1>");
    // No SetTitle call is needed here, because the command refreshes the title itself.
    EXPECT_EQ(Do(cmd::kWorkOffline), Outcome::Done);
    EXPECT_EQ(host.title, "Lumicast (offline) - studio-a.lmf <Display Unit 1>");
    // An index of -1 means that no unit is current, which leaves the brackets empty. TitleText
    // returns the text directly, so the host's title plays no part in this check.
    config.runtime.currentUnitWindow = -1;
    EXPECT_EQ(TitleText(config), "Lumicast (offline) - studio-a.lmf <>");
}

// kWorkOffline flips between the two states. A full download is requested on the way online and
// only with a console port, so of the three presses the last one alone counts.
TEST_F(CommandTest, GoingOnlineWithAConsolePortRequestsAFullDownload) {
    config.runtime.WorkOffline = 1;
    EXPECT_EQ(Do(cmd::kWorkOffline), Outcome::Done);
    EXPECT_EQ(config.runtime.WorkOffline, 0);
    EXPECT_EQ(link.fullDownloads, 0);  // no console port

    UsePort();
    config.runtime.keyboardLock = 1;  // works without asking
    EXPECT_EQ(Do(cmd::kWorkOffline), Outcome::Done);
    EXPECT_EQ(config.runtime.WorkOffline, 1);
    EXPECT_EQ(link.fullDownloads, 0);
    EXPECT_EQ(Do(cmd::kWorkOffline), Outcome::Done);
    EXPECT_EQ(link.fullDownloads, 1);
    EXPECT_TRUE(prompt.asked().empty());
}

TEST_F(CommandTest, SaveQuestionListsTheChangesInTableOrder) {
    EXPECT_EQ(SaveQuestion(config.runtime.changes), "Save all configuration items to file?");
    // Layouts is set first but listed second, which shows that the order is not that in which the
    // changes were made.
    config.runtime.changes.set(Change::Layouts);
    config.runtime.changes.set(Change::Units);
    EXPECT_EQ(SaveQuestion(config.runtime.changes),
              "The following configuration items have changed:\n\n- display units\n- layouts\n\n"
              "Save all configuration items to file?");
    // SystemCreated overrides the list: the plain question returns although Units and Layouts are
    // still set.
    config.runtime.changes.set(Change::SystemCreated);
    EXPECT_EQ(SaveQuestion(config.runtime.changes), "Save all configuration items to file?");
}

TEST_F(CommandTest, SaveConfirmationAnswers) {
    // The answers are used up in order, one per save. Cancel refuses the command, No counts as
    // done without writing, and Yes calls the writer.
    prompt.script({Answer::Cancel, Answer::No, Answer::Yes});
    EXPECT_EQ(Do(cmd::kSave), Outcome::Refused);
    EXPECT_EQ(Do(cmd::kSave), Outcome::Done);
    EXPECT_TRUE(files.saveModes.empty());
    files.saveResult = 0;  // the writer failed
    // A failed write turns the outcome into Refused even after Yes, so the caller cannot take the
    // file as saved.
    EXPECT_EQ(Do(cmd::kSave), Outcome::Refused);
    EXPECT_EQ(files.saveModes, std::vector<SaveMode>{SaveMode::Save});
    ASSERT_EQ(prompt.asked().size(), 3u);
    EXPECT_EQ(prompt.asked()[0].caption, Caption::Confirm);
    EXPECT_EQ(prompt.asked()[0].buttons, Buttons::YesNoCancel);
}

// Each command must pass its own SaveMode. The modes are recorded in call order, so a mix-up of
// two variants shows in the list.
TEST_F(CommandTest, SaveVariantsUseTheirWriterOperation) {
    prompt.script({Answer::Yes});
    EXPECT_EQ(Do(cmd::kSaveMessages), Outcome::Done);
    EXPECT_EQ(prompt.asked().back().text, "Save messages to file?");
    EXPECT_EQ(Do(cmd::kSaveSelected), Outcome::Done);
    EXPECT_EQ(Do(cmd::kSaveAll), Outcome::Done);
    EXPECT_EQ(files.saveModes,
              (std::vector<SaveMode>{SaveMode::SaveMessages, SaveMode::SaveSelected, SaveMode::SaveAll}));
    EXPECT_EQ(prompt.asked().size(), 1u);  // only Save Messages asks
}

TEST_F(CommandTest, NewCancelledOrSaveCancelledKeepsTheSystem) {
    prompt.script({Answer::Cancel});
    EXPECT_EQ(Do(cmd::kFileNew), Outcome::Refused);
    EXPECT_EQ(prompt.asked().back().text, "To make a new file, all configuration items and messages will be removed.");
    EXPECT_EQ(prompt.asked().back().buttons, Buttons::OkCancel);
    config.runtime.changes.set(Change::Units);
    // A marked change brings up a second prompt after the one about removal. Ok answers the first
    // and Cancel the second, and that Cancel stops the whole command.
    prompt.script({Answer::Ok, Answer::Cancel});
    EXPECT_EQ(Do(cmd::kFileNew), Outcome::Refused);
    EXPECT_EQ(config.units.size(), 3u);
    // One prompt comes from the first attempt and two from the second.
    EXPECT_EQ(prompt.asked().size(), 3u);
}

TEST_F(CommandTest, NewBuildsOneUnitAndOffersToGoOffline) {
    UsePort();
    // Ok accepts the removal, and No to the online question puts the new system offline. The third
    // prompt is only a notice, so no answer is scripted for it. Nothing was marked as changed, so
    // no save question comes in between.
    prompt.script({Answer::Ok, Answer::No});
    EXPECT_EQ(Do(cmd::kFileNew), Outcome::Done);
    EXPECT_EQ(config.units.size(), 1u);
    EXPECT_EQ(config.windows.size(), 1u);
    EXPECT_EQ(config.runtime.currentUnitWindow, 0);
    EXPECT_EQ(config.runtime.WorkOffline, 1);
    ASSERT_EQ(prompt.asked().size(), 3u);
    EXPECT_EQ(prompt.asked()[1].text, str::Text(str::kNewSystemOnline));
    EXPECT_EQ(prompt.asked()[2].caption, Caption::Notice);
    EXPECT_EQ(prompt.asked()[2].text, str::Text(str::kNowOffline));
    // The file title is empty for a new system, which leaves two spaces in front of the unit.
    EXPECT_EQ(host.title, "Lumicast (offline) -  <Display Unit 1>");
}

TEST_F(CommandTest, AnOpenOrMergeShowsItsWarningOnceTheWindowsAreBack) {
    struct Case {
        int command;
        OpenMode mode;
        const char* shown;
    };
    const Case cases[] = {
        {cmd::kFileOpen, OpenMode::Open, "Configuration file is missing or invalid.\n"},
        {cmd::kMergeAll, OpenMode::MergeAll, "No items from configuration file were used."},
        {cmd::kMergeMessages, OpenMode::MergeMessages, "No items from configuration file were used."},
        {cmd::kMergeSelected, OpenMode::MergeSelected, "No items from configuration file were used."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The warning is planted before each command and expected back at None, so it is shown
        // once and not repeated by the next command. The same warning reads differently for an
        // open and for a merge.
        config.runtime.configurationWarning = ConfigurationWarning::MissingOrInvalid;
        config.runtime.currentUnitWindow = 1;
        ui.currentSection = 2;
        EXPECT_EQ(Do(c.command), Outcome::Done);
        EXPECT_EQ(files.opens.back(), c.mode);
        EXPECT_EQ(prompt.asked().back().text, c.shown);
        EXPECT_EQ(config.runtime.configurationWarning, ConfigurationWarning::None);
        EXPECT_EQ(config.runtime.currentUnitWindow, 1);  // stays current
    }
}

TEST_F(CommandTest, KeyboardLockAsksAndUnlocks) {
    prompt.script({Answer::Ok});
    EXPECT_EQ(Do(cmd::kLockKeyboard), Outcome::Done);
    EXPECT_EQ(config.runtime.keyboardLock, 1);
    EXPECT_EQ(prompt.asked().back().text, "Lock out changes from the keyboard?");
    EXPECT_EQ(prompt.asked().back().caption, Caption::Product);

    // A second press does not unlock; it only tells that the lock is already on.
    EXPECT_EQ(Do(cmd::kLockKeyboard), Outcome::Done);
    EXPECT_EQ(prompt.asked().back().text, "Changes from the keyboard are already locked out.");
    EXPECT_EQ(prompt.asked().back().buttons, Buttons::Ok);

    // No drops the command and keeps the lock. Yes, further down, lifts the lock and runs the same
    // command in one go, so Intensity steps from 0 to 1.
    prompt.script({Answer::No});
    EXPECT_EQ(Do(cmd::kDimmer), Outcome::Refused);
    EXPECT_EQ(prompt.asked().back().text, str::Text(str::kKeyboardLocked));
    EXPECT_EQ(Unit(0).Intensity, 0);
    EXPECT_EQ(config.runtime.keyboardLock, 1);

    EXPECT_EQ(Do(cmd::kHelpCommands), Outcome::Done);  // no lock check
    EXPECT_EQ(host.helpTopics, std::vector<int>{4100});

    prompt.script({Answer::Yes});
    EXPECT_EQ(Do(cmd::kDimmer), Outcome::Done);
    EXPECT_EQ(config.runtime.keyboardLock, 0);
    EXPECT_EQ(Unit(0).Intensity, 1);
}

TEST_F(CommandTest, SaveToUnitReportsOnlyWhenItSends) {
    EXPECT_EQ(Do(cmd::kSaveToUnit), Outcome::Done);
    EXPECT_EQ(Unit(0).PendingMask, pending::kSaveToUnit);
    EXPECT_EQ(prompt.asked().back().text, "Messages saved to remote display unit.");

    UsePort();
    Unit(0).PendingMask = 0;
    // Prompts pile up over the test, so the count is taken here to show that the refused command
    // adds none.
    const std::size_t asked = prompt.asked().size();
    EXPECT_EQ(Do(cmd::kSaveToUnit), Outcome::Refused);
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(prompt.asked().size(), asked);
    EXPECT_EQ(Unit(0).PendingMask, 0u);
}

TEST_F(CommandTest, UnitMarksOfInitialiseResetAndSerials) {
    // Values other than -1 are planted so that the reset by kInitializeUnit can be seen in both
    // fields.
    Unit(0).sections[0].lastSentStart = 5;
    Unit(0).sections[0].lastSentWidth = 7;
    EXPECT_EQ(Do(cmd::kInitializeUnit), Outcome::Done);
    EXPECT_EQ(Unit(0).PendingMask, pending::kInitialize);
    EXPECT_EQ(Unit(0).sections[0].lastSentStart, -1);
    EXPECT_EQ(Unit(0).sections[0].lastSentWidth, -1);

    Unit(0).PendingMask = 0;
    EXPECT_EQ(Do(cmd::kResetUnit), Outcome::Done);
    EXPECT_EQ(Unit(0).PendingMask, pending::kReset);

    Unit(0).PendingMask = 0;
    // Without a console port the first press marks the system as a whole, while the second, which
    // switches the display off again, marks the units one by one.
    EXPECT_EQ(Do(cmd::kShowSerials), Outcome::Done);
    EXPECT_TRUE(ui.showSerials);
    EXPECT_EQ(config.runtime.systemMarks, pending::kSerialDisplay);
    EXPECT_EQ(Do(cmd::kShowSerials), Outcome::Done);
    for (const DisplayUnit& u : config.units) EXPECT_EQ(u.PendingMask, 7u);

    UsePort();
    // From here on a console port is in use: the current unit is marked and unit 1 stays clear.
    for (DisplayUnit& u : config.units) u.PendingMask = 0;
    EXPECT_EQ(Do(cmd::kShowSerials), Outcome::Done);
    EXPECT_EQ(Unit(0).PendingMask, pending::kSerialDisplay);
    EXPECT_EQ(Unit(1).PendingMask, 0u);
    // The mask is not cleared between these two presses, so the serial mark of the first is still
    // in it; kAllContents is what the second one adds.
    EXPECT_EQ(Do(cmd::kShowSerials), Outcome::Done);
    EXPECT_EQ(Unit(0).PendingMask, pending::kSerialDisplay | pending::kAllContents);

    ui.unitMode = UnitMode::RemoteMenu;
    EXPECT_EQ(Do(cmd::kShowSerials), Outcome::Refused);
    EXPECT_EQ(prompt.beeps(), 1);
}

TEST_F(CommandTest, LineSynchronizeRestartsEveryLineCycle) {
    Unit(1).sections[1].lineIndex = 2;
    Unit(1).sections[1].lines[0].duration = 40;
    EXPECT_EQ(Do(cmd::kLineSync), Outcome::Done);
    EXPECT_EQ(config.runtime.systemMarks, pending::kLineSync);
    EXPECT_EQ(Unit(1).sections[1].lineIndex, 0);
    EXPECT_EQ(Unit(1).sections[1].lineTicks, 40);
    // Only the presence of window 1 is checked, since other windows may be redrawn too.
    EXPECT_NE(std::find(unitHost.redrawn.begin(), unitHost.redrawn.end(), 1), unitHost.redrawn.end());
}

// The test unit is held both in ui and in the compiler, and the two must move together; -1 means
// that no unit shows the pattern.
TEST_F(CommandTest, TestPatternTogglesOnTheCurrentUnit) {
    EXPECT_EQ(Do(cmd::kTest), Outcome::Done);
    EXPECT_EQ(ui.testUnit, 0);
    EXPECT_EQ(compiler.testUnit, 0);
    EXPECT_EQ(Do(cmd::kTest), Outcome::Done);
    EXPECT_EQ(ui.testUnit, -1);
    EXPECT_EQ(compiler.testUnit, -1);
}

TEST_F(CommandTest, TheResourceCommandsOpenTheirDialogs) {
    // The host logs the dialog kinds in call order, so each id has to stand at the same place as
    // its kind in the list below.
    for (int id : {cmd::kDevices, cmd::kResourceItem, cmd::kInterconnect, cmd::kGPIs}) EXPECT_EQ(Do(id), Outcome::Done);
    EXPECT_EQ(host.resourceDialogs,
              (std::vector<ResourceDialogKind>{ResourceDialogKind::Devices, ResourceDialogKind::Item,
                                               ResourceDialogKind::Interconnections, ResourceDialogKind::GPIs}));
    EXPECT_EQ(Do(cmd::kConfigureUnits), Outcome::Done);
    EXPECT_EQ(host.unitDialogs, 1);
}

TEST_F(CommandTest, LaterCommandsSayTheyAreNotYetAvailable) {
    for (int id : {cmd::kTimersCounters, cmd::kConfigureMessages, cmd::kWizard}) {
        SCOPED_TRACE(id);
        // Refused comes with a notice here instead of a beep, so the operator learns why nothing
        // happened.
        EXPECT_EQ(Do(id), Outcome::Refused);
        EXPECT_EQ(prompt.asked().back().caption, Caption::Notice);
        EXPECT_EQ(prompt.asked().back().text, str::Text(str::kNotYetAvailable));
    }
}

TEST_F(CommandTest, RefusalsComeBeforeTheirDialogs) {
    Unit(0).Type = 2;
    EXPECT_EQ(Do(cmd::kDemo), Outcome::Refused);         // not a tri-colour LDX-4000
    EXPECT_EQ(Do(cmd::kInsertTimer), Outcome::Refused);  // no editor
    // The open editor is set up by hand. It is the reason for the next two refusals: the same
    // commands open their dialogs in an earlier test where no editor is open.
    ui.editor.open = true;
    ui.editor.window = 0;
    ui.editor.unit = 0;
    EXPECT_EQ(Do(cmd::kConfigureUnits), Outcome::Refused);
    EXPECT_EQ(Do(cmd::kResourceItem), Outcome::Refused);
    EXPECT_EQ(prompt.beeps(), 4);
    EXPECT_TRUE(prompt.asked().empty());
    // The remote menu refuses kViewLayout without a beep, so the count stays at 4.
    ui.unitMode = UnitMode::RemoteMenu;
    EXPECT_EQ(Do(cmd::kViewLayout), Outcome::Refused);
    EXPECT_EQ(prompt.beeps(), 4);
}

TEST_F(CommandTest, DemonstrationLetsOnlyItsCommandsThrough) {
    // Step 0 already counts as a running demonstration. The three commands are then dropped
    // without a beep or a prompt, while help still opens.
    ui.demoStep = 0;
    EXPECT_EQ(Do(cmd::kDimmer), Outcome::Refused);
    EXPECT_EQ(Do(cmd::kSave), Outcome::Refused);
    EXPECT_EQ(Do(cmd::kRemoteMenu), Outcome::Refused);
    EXPECT_EQ(prompt.beeps(), 0);
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(Do(cmd::kHelpContents), Outcome::Done);
    EXPECT_EQ(host.helpTopics, std::vector<int>{help_topic::kContents});
}

// Window 1 is named while window 0 is current. The command touches neither the named unit nor the
// current one.
TEST_F(CommandTest, CommandsForAnotherWindowAreIgnored) {
    EXPECT_EQ(DoCommand(ctx, 1, cmd::kDimmer), Outcome::Refused);
    EXPECT_EQ(Unit(0).Intensity, 0);
    EXPECT_EQ(Unit(1).Intensity, 0);
}

TEST_F(CommandTest, PopupMenuAndExit) {
    EXPECT_EQ(Do(cmd::kPopupMenu), Outcome::Done);
    EXPECT_EQ(host.popups, 1);
    // kExit still reaches the host with the keyboard locked, and all it does there is request the
    // close.
    config.runtime.keyboardLock = 1;
    EXPECT_EQ(Do(cmd::kExit), Outcome::Done);
    EXPECT_EQ(host.closeRequests, 1);
}

}  // namespace
}  // namespace lumicast::app::testing

namespace lumicast::app::testing {
namespace {

// The key route's decisions. Every key, whichever window it was typed in,
// meets the keyboard lock, the prefix and pick list rules and the command's
// own refusals; the menu's enable rules never refuse a key.
class KeyRoute;

// One row of the table: setup brings the fixture into its state, key is sent, and the remaining
// members say what must follow. The functions take the fixture by reference, which is why KeyRoute
// is declared ahead of its definition.
struct KeyCase {
    const char* name;
    std::function<void(KeyRoute&)> setup;
    KeyStroke key;
    Answer unlock;  // the answer to "Unlock the keyboard now?"
    KeyOutcome outcome;
    // True when the question about the locked keyboard must appear, false when it must not.
    bool asksUnlock;
    // Counts the beeps made after setup, from the prompt and the unit host together.
    int beeps;
    // Checks the state the key left behind, which the outcome and the beeps cannot show.
    std::function<bool(KeyRoute&)> effect;
};

// GoogleTest finds this function by its name and prints the row's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// The using lines make these members public, because the lambdas in the table are not members of
// the fixture and have to reach them from outside.
class KeyRoute : public CommandTest, public ::testing::WithParamInterface<KeyCase> {
public:
    using CommandTest::config;
    using CommandTest::editor;
    using CommandTest::ui;
    using CommandTest::Unit;

    void Lock() { config.runtime.keyboardLock = 1; }
    // The editor opens on the section's own text, so Control has to be set first.
    void EditorWith(const char* text) {
        Unit(0).sections[0].Control = text;
        ASSERT_EQ(OpenEditor(editor), Outcome::Done);
    }
    // Graphic editing on GC(1), the caret on it.
    void EditingAGraphic() {
        // GC(1) refers to the first graphic, entry 0 here. Its width of 3 gives the rows a known
        // value to compare with after the key.
        config.graphics.count = 1;
        config.graphics.widths[0] = 3;
        EditorWith("GC(1)");
        EditorSelectionChanged(editor, 0, 0, 0);
        ASSERT_EQ(EditGraphic(editor), Outcome::Done);
    }
    void MessageListOpen() {
        // Entry #1#0 holds 3, the number of entries that follow it, and those carry the texts.
        // Change the two together.
        for (const auto& [name, text] : {std::pair{"#1#0", "3"}, {"#1#1", "ONE"}, {"#1#2", "TWO"}, {"#1#3", "THREE"}}) {
            MessageEntry e;
            e.Name = name;
            e.text = text;
            config.globalMessages.push_back(e);
        }
        Unit(0).sections[0].Control = "ON(V($1),\"A\",\"B\",\"C\")";
        ASSERT_EQ(OpenMessagePickList(editor, 5), Outcome::Done);
    }
};

// A key that maps to a command: only the id is set, and the rest keeps the defaults of KeyStroke.
KeyStroke Command(int id) {
    KeyStroke k;
    k.command = id;
    return k;
}

// A character key that would change text. With toEditor set the stroke is bound for the editor and
// may come back as ToEditor; without it the route uses the key itself or answers NotOurs.
KeyStroke Typed(char c, bool toEditor = false) {
    KeyStroke k;
    // The cast keeps character codes above 127 from turning negative where char is signed.
    k.character = static_cast<std::uint8_t>(c);
    k.toEditor = toEditor;
    k.editsText = true;
    return k;
}

// Bound for the editor but without editsText, which is why it passes a locked keyboard without the
// question.
KeyStroke CaretKey() {
    KeyStroke k;
    k.toEditor = true;
    return k;
}

using O = KeyOutcome;
// Taken means that the route used up the key, whether it acted, beeped or was dropped, so the
// effect and the beeps have to tell these apart. Rows that must not ask carry an answer too, but
// it stays unused.
const KeyCase kKeyCases[] = {
    {"LockedCommandIsDropped", [](KeyRoute& t) { t.Lock(); }, Command(cmd::kDimmer), Answer::No, O::Taken, true, 0,
     [](KeyRoute& t) { return t.Unit(0).Intensity == 0 && t.config.runtime.keyboardLock == 1; }},
    {"LockedGraphicCharacterIsDropped",
     [](KeyRoute& t) {
         // Width 3 and an empty first column afterwards show that the X never reached the graphic.
         t.EditingAGraphic();
         t.Lock();
     },
     Typed('X'), Answer::No, O::Taken, true, 0,
     [](KeyRoute& t) { return t.config.graphics.widths[0] == 3 && t.config.graphics.columns[0][0] == 0; }},
    {"UnlockedGraphicCharacterActs",
     [](KeyRoute& t) {
         // Yes lifts the lock and the same stroke still acts, so it need not be typed again: the
         // first column is no longer empty.
         t.EditingAGraphic();
         t.Lock();
     },
     Typed('X'), Answer::Yes, O::Taken, true, 0,
     [](KeyRoute& t) { return t.config.runtime.keyboardLock == 0 && t.config.graphics.columns[0][0] != 0; }},
    {"LockedTypingIntoTheEditorIsDropped",
     [](KeyRoute& t) {
         // Taken means here that the character is swallowed; ToEditor would let it through to the
         // text.
         t.EditorWith("ON");
         t.Lock();
     },
     Typed('A', true), Answer::No, O::Taken, true, 0, [](KeyRoute& t) { return t.config.runtime.keyboardLock == 1; }},
    {"UnlockedTypingGoesToTheEditor",
     [](KeyRoute& t) {
         // With Yes the outcome changes to ToEditor: the route does not use up the A but leaves it
         // to the editor.
         t.EditorWith("ON");
         t.Lock();
     },
     Typed('A', true), Answer::Yes, O::ToEditor, true, 0,
     [](KeyRoute& t) { return t.config.runtime.keyboardLock == 0; }},
    {"CaretKeysInTheEditorNeverAsk",
     [](KeyRoute& t) {
         // The keyboard is locked and No is scripted, so the key would be lost if the question
         // were asked.
         t.EditorWith("ON");
         t.Lock();
     },
     CaretKey(), Answer::No, O::ToEditor, false, 0, [](KeyRoute&) { return true; }},
    {"AKeyThatDoesNothingNeverAsks", [](KeyRoute& t) { t.Lock(); }, Typed('x'), Answer::No, O::NotOurs, false, 0,
     [](KeyRoute&) { return true; }},
    {"ACommandCancelsAPrefix",
     [](KeyRoute& t) {
         // The prefix is dropped and the command still runs: the edit state returns to Plain and
         // Intensity steps from 0 to 1.
         t.EditorWith("ON");
         ASSERT_EQ(StartPrefix(t.editor, cmd::kVariablePrefix), Outcome::Done);
     },
     Command(cmd::kDimmer), Answer::No, O::Taken, false, 0,
     [](KeyRoute& t) { return t.ui.editState == EditState::Plain && t.Unit(0).Intensity == 1; }},
    {"APrefixTakesTheNextCharacter",
     [](KeyRoute& t) {
         // The prefix uses up the c and adds AJ(1) to the text, so ON becomes ONAJ(1) with no c in
         // it.
         t.EditorWith("ON");
         ASSERT_EQ(StartPrefix(t.editor, cmd::kJustifyPrefix), Outcome::Done);
     },
     Typed('c'), Answer::No, O::Taken, false, 0, [](KeyRoute& t) { return t.ui.editor.text == "ONAJ(1)"; }},
    {"ATallyPrefixRunsItsTally",
     [](KeyRoute& t) { ASSERT_EQ(StartPrefix(t.editor, cmd::kTally1Prefix), Outcome::Done); }, Typed('l'), Answer::No,
     O::Taken, false, 0, [](KeyRoute& t) { return t.Unit(0).tallyBits == 1; }},
    {"WidthsWithTheEditorOpenArranges", [](KeyRoute& t) { t.EditorWith("ON"); }, Command(cmd::kWidths), Answer::No,
     O::Taken, false, 0, [](KeyRoute& t) { return t.ui.unitMode == UnitMode::ArrangeSections && !t.ui.editor.open; }},
    {"TestWithTheEditorOpen", [](KeyRoute& t) { t.EditorWith("ON"); }, Command(cmd::kTest), Answer::No, O::Taken, false,
     0, [](KeyRoute& t) { return t.ui.testUnit == 0; }},
    {"RemoveGraphicWhileEditingIt", [](KeyRoute& t) { t.EditingAGraphic(); }, Command(cmd::kRemoveGraphic), Answer::No,
     O::Taken, false, 0,
     [](KeyRoute& t) { return t.config.graphics.count == 0 && t.ui.editState == EditState::Plain; }},
    {"WidthsWhileEditingAGraphicBeeps", [](KeyRoute& t) { t.EditingAGraphic(); }, Command(cmd::kWidths), Answer::No,
     O::Taken, false, 1, [](KeyRoute& t) { return t.ui.unitMode == UnitMode::Normal; }},
    {"MessageStepWhileEditingAGraphicBeeps", [](KeyRoute& t) { t.EditingAGraphic(); }, Command(cmd::kMessageNext),
     Answer::No, O::Taken, false, 1, [](KeyRoute& t) { return t.ui.editState == EditState::GraphicEdit; }},
    {"TestWhileArrangingBeeps", [](KeyRoute& t) { ASSERT_EQ(EnterArrangeMode(t.editor), Outcome::Done); },
     Command(cmd::kTest), Answer::No, O::Taken, false, 1, [](KeyRoute& t) { return t.ui.testUnit == -1; }},
    {"SelectMessageWithoutMessagesBeeps", [](KeyRoute&) {}, Command(cmd::kSelectMessage), Answer::No, O::Taken, false,
     1, [](KeyRoute&) { return true; }},
    {"CutWithoutAnEditorDoesNothingSilently", [](KeyRoute&) {}, Command(cmd::kCut), Answer::No, O::Taken, false, 0,
     [](KeyRoute&) { return true; }},
    {"ACommandClosesAnOpenPickList",
     [](KeyRoute& t) {
         // Intensity going from 5 to 4 shows that the command runs besides closing the list. The
         // next row is the opposite case: the key belongs to the list, which stays open.
         t.MessageListOpen();
         t.Unit(0).Intensity = 5;
     },
     Command(cmd::kBrighter), Answer::No, O::Taken, false, 0,
     [](KeyRoute& t) { return !PickListOpen(t.ui) && t.Unit(0).Intensity == 4; }},
    {"ThePickListKeepsItsOwnKeys", [](KeyRoute& t) { t.MessageListOpen(); }, Command(cmd::kCtrlPageUp), Answer::No,
     O::Taken, false, 0, [](KeyRoute& t) { return PickListOpen(t.ui) && t.ui.editor.messageList.highlighted == 0; }},
};

TEST_P(KeyRoute, Decides) {
    const KeyCase& c = GetParam();
    c.setup(*this);
    // A failed ASSERT in a setup helper leaves only that helper, so the test has to stop here
    // itself before it sends a key in the wrong state.
    ASSERT_FALSE(HasFatalFailure());
    // Read after setup so that beeps made during the preparation do not count.
    const int beepsBefore = prompt.beeps() + unitHost.beeps;
    prompt.script({c.unlock});
    EXPECT_EQ(DispatchKey(ctx, c.key), c.outcome);
    const auto& texts = prompt.texts();
    // Other prompts may have been shown as well, so the texts are searched for the lock question
    // instead of being counted.
    const bool asked = std::find(texts.begin(), texts.end(), str::Text(str::kKeyboardLocked)) != texts.end();
    EXPECT_EQ(asked, c.asksUnlock);
    EXPECT_EQ(prompt.beeps() + unitHost.beeps - beepsBefore, c.beeps);
    EXPECT_TRUE(c.effect(*this));
}

// Row names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, KeyRoute, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The editor's commands reach it through the table like any other: Enter
// opens it, Shift chooses the dot-reversed set, a window that is not current
// is refused, and a new window keeps what was typed.
TEST_F(CommandTest, TheTableRunsTheEditorsCommands) {
    ASSERT_EQ(Do(cmd::kCommit), Outcome::Done);
    ASSERT_TRUE(ui.editor.open);
    // The second argument carries the Shift state, and the set it chooses appears in the text as
    // AF(16).
    ASSERT_EQ(Do(cmd::kCharSetFixed, 1), Outcome::Done);
    EXPECT_EQ(ui.editor.text, "AF(16)");
    EXPECT_EQ(DoCommand(ctx, 2, cmd::kColourRed), Outcome::Refused);
    EXPECT_EQ(ui.editor.text, "AF(16)");
    ASSERT_EQ(Do(cmd::kWindowNew), Outcome::Done);
    EXPECT_EQ(config.windows.size(), 4u);
    // The typed text has gone from the editor into the section's Control, so opening the fourth
    // window does not lose it.
    EXPECT_EQ(Unit(0).sections[0].Control.view(), "AF(16)");
}

}  // namespace
}  // namespace lumicast::app::testing
