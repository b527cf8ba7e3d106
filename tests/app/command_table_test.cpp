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
        if (node.command <= 0) continue;
        SCOPED_TRACE(node.command);
        EXPECT_NE(FindCommand(node.command), nullptr);
        EXPECT_FALSE(str::Text(node.textId).empty());
    }
    for (const Accelerator& a : Accelerators()) {
        SCOPED_TRACE(a.key);
        EXPECT_NE(FindCommand(a.command), nullptr);
    }
    EXPECT_EQ(FindCommand(1999), nullptr);
    EXPECT_EQ(FindCommand(4077), nullptr);
    ASSERT_NE(FindCommand(4040), nullptr);
    EXPECT_EQ(FindCommand(4040)->first, 4000);
}

TEST(CommandTableData, EachTableBindsAKeyOnce) {
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing);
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
    EXPECT_EQ(top,
              (std::vector<int>{str::kMenuFile, str::kMenuWindow, str::kMenuEdit, str::kMenuInsert, str::kMenuSection,
                                str::kMenuDisplayUnit, str::kMenuMessage, str::kMenuResource, str::kMenuHelp}));
}

TEST(CommandTableData, CommonStepFlags) {
    for (int id : {2990, 2980, 2999, 2112, 2113, 2111, 2114, 2891, 2892, 2893, 2894, 2896}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(FindCommand(id)->flags & command_flag::kNoLockCheck);
    }
    for (int id : {2011, 2021, 2031, 2411, 2421, 2422, 2427, 2431, 1211, 1111, 3111, 1004}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(FindCommand(id)->flags & command_flag::kDuringDemo);
    }
    for (int id : {1000, 2423, 2426, 2441, 2557, 2591, 2950, 2999}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(FindCommand(id)->flags & command_flag::kDuringDemo);
    }
}

TEST_F(CommandTest, WithAConsolePortTheDirectOnlyItemsAreDisabled) {
    const int directOnly[] = {2321, 2324, 2327, 2424, 2427, 2900};
    for (int id : directOnly) EXPECT_TRUE(CommandMenuState(ctx, id).enabled) << id;
    UsePort();
    for (int id : directOnly) EXPECT_FALSE(CommandMenuState(ctx, id).enabled) << id;
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kInitializeUnit).enabled);
    // Set Date & Time with a port needs the link up and the console online.
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kDateTime).enabled);
    link.up = true;
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kDateTime).enabled);
    config.runtime.WorkOffline = 1;
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kDateTime).enabled);
}

TEST_F(CommandTest, EditingItemsNeedAnOpenEditorInPlainState) {
    const int editing[] = {1111, 1150, 1121, 2311, 1181, 4000, 2600};
    for (int id : editing) EXPECT_FALSE(CommandMenuState(ctx, id).enabled) << id;
    ui.editor.open = true;
    ui.editor.window = 0;
    ui.editor.unit = 0;
    ui.editor.section = 0;
    for (int id : editing) EXPECT_TRUE(CommandMenuState(ctx, id).enabled) << id;
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kEditGraphic).enabled);  // no graphic character
    EXPECT_FALSE(CommandMenuState(ctx, 2700).enabled);
    config.graphics.count = 2;
    config.graphics.widths[0] = kUndefinedGraphic;
    config.graphics.widths[1] = 6;
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kEditGraphic).enabled);
    EXPECT_FALSE(CommandMenuState(ctx, 2700).enabled);  // removed
    EXPECT_TRUE(CommandMenuState(ctx, 2701).enabled);
    EXPECT_FALSE(CommandMenuState(ctx, 2702).enabled);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kTest).enabled);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kWidths).enabled);
    UsePort();
    EXPECT_FALSE(CommandMenuState(ctx, 2600).enabled);
    EXPECT_TRUE(CommandMenuState(ctx, 1111).enabled);
    ui.editState = EditState::GraphicEdit;
    EXPECT_FALSE(CommandMenuState(ctx, 1111).enabled);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kNextSection).enabled);
}

TEST_F(CommandTest, WindowItemsFollowTheCounts) {
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kWindowClose).enabled);  // three windows
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kRemoveUnit).enabled);  // one unit in the window
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kAddUnit).enabled);
    config.windows[0].unitCount = 9;
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kAddUnit).enabled);
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kRemoveUnit).enabled);
    config.windows.resize(1);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kWindowCloseGroup).enabled);
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kViewLarge).checked);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kViewSmall).checked);
    EXPECT_FALSE(CommandMenuState(ctx, cmd::kShowDesktop).enabled);
    EXPECT_TRUE(CommandMenuState(ctx, cmd::kHideDesktop).enabled);
}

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
    config.runtime.FunctionAssist = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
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
    EXPECT_EQ(Do(cmd::kRemoteMenu), 0);
    EXPECT_EQ(prompt.beeps(), 1);  // nothing to enter or leave while arranging
}

}  // namespace
}  // namespace lumicast::app::testing
