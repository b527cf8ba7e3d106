// The command table as data, and the menu rules that enable and check items.

#include "lumicast/app/command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "command_fixture.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/model/string_table.h"

namespace lumicast::app::testing {
namespace {

TEST(CommandTableData, EveryMenuItemAndKeyNamesACommandOfTheTable) {
    for (const MenuNode& node : MenuTree()) {
        // Only positive ids are held to the table; a node with zero or a negative command is
        // skipped and may have no text either.
        if (node.command <= 0) continue;
        SCOPED_TRACE(node.command);
        EXPECT_NE(FindCommand(node.command), nullptr);
        EXPECT_FALSE(str::Text(node.textId).empty());
    }
    for (const Accelerator& a : Accelerators()) {
        SCOPED_TRACE(a.key);
        EXPECT_NE(FindCommand(a.command), nullptr);
    }
    // No entry may cover 1999 or the id just past the function range, so the lookup has to answer
    // null instead of the nearest entry.
    EXPECT_EQ(FindCommand(1999), nullptr);
    EXPECT_EQ(FindCommand(cmd::kFunctionLast + 1), nullptr);
    // One entry can serve a whole range of ids. The id 40 above kFunctionFirst has no row of its
    // own and resolves to the entry whose first is kFunctionFirst. The ASSERT guards the
    // dereference on the next line.
    ASSERT_NE(FindCommand(cmd::kFunctionFirst + 40), nullptr);
    EXPECT_EQ(FindCommand(cmd::kFunctionFirst + 40)->first, cmd::kFunctionFirst);
}

TEST(CommandTableData, EveryCommandHasAHandler) {
    // The entry's first id is printed on failure, since a null handler alone would not tell which
    // row lacks one.
    for (const CommandEntry& e : CommandTable()) EXPECT_NE(e.handler, nullptr) << e.first;
}

TEST(CommandTableData, EachTableBindsAKeyOnce) {
    // Two passes, because the set of active keys differs: with the editor in use, accelerators
    // marked normalOnly drop out.
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing);
        // The pair includes the keypad flag, so the same key name on the main keys and on the
        // keypad counts as two bindings. Inserting a pair that is already there returns false in
        // second, which fails the check.
        std::set<std::pair<std::string, bool>> keys;
        for (const Accelerator& a : Accelerators()) {
            if (editing && a.normalOnly) continue;
            EXPECT_TRUE(keys.insert({a.key, a.keypad}).second) << a.key;
        }
    }
}

TEST(CommandTableData, TheNineMenusInOrder) {
    std::vector<int> top;
    for (const MenuNode& node : MenuTree())
        if (node.depth == 0) top.push_back(node.textId);
    // Comparing whole vectors pins the number of top-level menus as well as their order; adding or
    // moving one means changing this list.
    EXPECT_EQ(top,
              (std::vector<int>{str::kMenuFile, str::kMenuWindow, str::kMenuEdit, str::kMenuInsert, str::kMenuSection,
                                str::kMenuDisplayUnit, str::kMenuMessage, str::kMenuResource, str::kMenuHelp}));
}

TEST(CommandTableData, CommonStepFlags) {
    // These three lists pin flags by example. Each result is dereferenced without a null check, so
    // an id listed here must exist in the table or the test crashes instead of failing.
    for (int id : {cmd::kWorkOffline, cmd::kLockKeyboard, cmd::kExit, cmd::kMove, cmd::kMinimize, cmd::kShowDesktop,
                   cmd::kHideDesktop, cmd::kHelpContents, cmd::kHelpIndex, cmd::kHelpCommands, cmd::kAbout,
                   cmd::kFunctionAssist}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(FindCommand(id)->flags & command_flag::kNoLockCheck);
    }
    for (int id :
         {cmd::kFileNew, cmd::kFileOpen, cmd::kSave, cmd::kBrighter, cmd::kLineSync, cmd::kRemoteMenu, cmd::kSaveToUnit,
          cmd::kWidths, cmd::kNextSection, cmd::kColourRed, cmd::kLayoutFirst, cmd::kSpareCtrlShiftL}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(FindCommand(id)->flags & command_flag::kDuringDemo);
    }
    for (int id : {cmd::kCancel, cmd::kInitializeUnit, cmd::kTest, cmd::kSelectUnit, cmd::kSystemInterface,
                   cmd::kFullDownload, cmd::kPopupMenu, cmd::kExit}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(FindCommand(id)->flags & command_flag::kDuringDemo);
    }
}

TEST_F(CommandTest, WithAConsolePortTheDirectOnlyItemsAreDisabled) {
    // The same ids are queried before and after UsePort, so the port is the only thing that can
    // have turned them off.
    const int directOnly[] = {cmd::kTally1Low, cmd::kTally2High, cmd::kTally1Pulse,
                              cmd::kResetUnit, cmd::kSaveToUnit, cmd::kDemo};
    for (int id : directOnly) EXPECT_TRUE(CommandMenuState(ctx, id).enabled) << id;
    UsePort();
    for (int id : directOnly) EXPECT_FALSE(CommandMenuState(ctx, id).enabled) << id;
    // A port does not disable every unit command: initializing stays available.
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kInitializeUnit).enabled);
    // Set Date & Time with a port needs the link up and the console online.
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kDateTime).enabled);
    link.up = true;
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kDateTime).enabled);
    // The link is still up here, so working offline is enough by itself to disable the item.
    config.runtime.WorkOffline = 1;
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kDateTime).enabled);
}

TEST_F(CommandTest, EditingItemsNeedAnOpenEditorInPlainState) {
    // The list takes one id from each of several groups of editing commands; all are off until the
    // editor opens and on right after, with nothing else changed.
    const int editing[] = {cmd::kColourRed,  cmd::kByTally,       cmd::kCharSetFixed,  cmd::kJustifyLeft,
                           cmd::kNewGraphic, cmd::kFunctionFirst, cmd::kVariableTimer1};
    for (int id : editing) EXPECT_FALSE(CommandMenuState(ctx, id).enabled) << id;
    ui.editor.open = true;
    ui.editor.window = 0;
    ui.editor.unit = 0;
    ui.editor.section = 0;
    for (int id : editing) EXPECT_TRUE(CommandMenuState(ctx, id).enabled) << id;
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kEditGraphic).enabled);  // no graphic character
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kGraphicCodeFirst).enabled);
    // The offset from the first graphic id picks the slot. Slot 0 is marked undefined, so its item
    // stays off; 2701 is slot 1 with width 6 and is on; 2702 would be slot 2, beyond the count of
    // 2. One defined slot is enough to enable kEditGraphic.
    config.graphics.count = 2;
    config.graphics.widths[0] = kUndefinedGraphic;
    config.graphics.widths[1] = 6;
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kEditGraphic).enabled);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kGraphicCodeFirst).enabled);  // removed
    EXPECT_TRUE(CommandMenuState(ctx, 2701).enabled);
    EXPECT_FALSE(CommandMenuState(ctx, 2702).enabled);
    // An open editor does not enable everything: these two remain off in this state.
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kTest).enabled);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kWidths).enabled);
    // Now both conditions apply at once: the port takes away the timer variable but leaves the
    // colours, which need only the editor.
    UsePort();
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kVariableTimer1).enabled);
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kColourRed).enabled);
    // The editor is still open, yet leaving the plain edit state turns off editing items and
    // section stepping alike.
    ui.editState = EditState::GraphicEdit;
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kColourRed).enabled);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kNextSection).enabled);
}

TEST_F(CommandTest, WindowItemsFollowTheCounts) {
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kWindowClose).enabled);  // three windows
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kRemoveUnit).enabled);  // one unit in the window
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kAddUnit).enabled);
    // Nine units fill a window: adding goes off, and removing comes on because more than one unit
    // is left.
    config.windows[0].unitCount = 9;
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kAddUnit).enabled);
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kRemoveUnit).enabled);
    // With a single window left there is no longer a group that could be closed.
    config.windows.resize(1);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kWindowCloseGroup).enabled);
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kViewLarge).checked);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kViewSmall).checked);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kShowDesktop).enabled);
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kHideDesktop).enabled);
}

// The setters are not undone between cases, so state piles up in table order. Each item must
// therefore still be unchecked after all earlier setters ran, which also shows that one state does
// not check another's item.
TEST_F(CommandTest, ChecksFollowTheState) {
    struct Case {
        int id;
        std::function<void()> set;
    };
    const Case cases[] = {
        {cmd::kWorkOffline, [&] { config.runtime.WorkOffline = 1; }},
        {cmd::kFunctionAssist, [&] { config.runtime.FunctionAssist = 1; }},
        {cmd::kShowSerials, [&] { ui.showSerials = true; }},
        {cmd::kTest, [&] { ui.testUnit = 2; }},
        {cmd::kRemoteMenu, [&] { ui.unitMode = UnitMode::RemoteMenu; }},
        {2322, [&] { Unit(0).tallyBits = 2; }},  // Low of tally 2
        {cmd::kUnit8, [&] { Unit(0).Size = 80; }},
        {cmd::kDemo, [&] { ui.demoStep = 3; }},
    };
    // Cleared up front so that the unchecked half of the kFunctionAssist case holds whatever value
    // the fixture starts with.
    config.runtime.FunctionAssist = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Asking before and after the setter ties the check mark to that one change.
        EXPECT_FALSE(CommandMenuState(ctx, c.id).checked);
        c.set();
        EXPECT_TRUE(CommandMenuState(ctx, c.id).checked);
    }
}

TEST_F(CommandTest, ArrangingDisablesRemoteMenuAndSerials) {
    ui.unitMode = UnitMode::ArrangeSections;
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kRemoteMenu).enabled);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kShowSerials).enabled);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kExpand).enabled);
    EXPECT_EQ(Do(cmd::kRemoteMenu), Outcome::Refused);
    // The count covers the whole test, so the three menu queries above must not beep; only the
    // refused command does.
    EXPECT_EQ(prompt.beeps(), 1);  // nothing to enter or leave while arranging
}

}  // namespace
}  // namespace lumicast::app::testing
