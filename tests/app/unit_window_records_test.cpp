// Unit window records: new, duplicate, close, positions, groups, order.

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/model/removal.h"

namespace lumicast::app::testing {
namespace {

// Each test starts with window 0 at (100, 100), and the expected coordinates are worked out from
// there: one window is 85 high in the starting view, so the slot below window 0 is at 100 + 85 =
// 185.
class UnitWindows : public EditorFixture {
protected:
    UnitWindows() {
        config.windows[0].PosH = 100;
        config.windows[0].PosV = 100;
    }
    // Looks the record up by index on each call, so a test can go on after windows were added or
    // closed, when a reference kept from before might no longer name the same record.
    UnitWindow& window(int w) { return config.windows[static_cast<std::size_t>(w)]; }
};

TEST_F(UnitWindows, NewGoesBelowTheCurrentWindowAndPushesItsGroupDown) {
    ASSERT_EQ(NewUnitWindow(ctx, false), 1);
    EXPECT_EQ(window(1).PosV, 185);
    EXPECT_EQ(window(1).groupNumber, 0);
    EXPECT_EQ(window(1).slotInGroup, 1);
    (void)SelectUnitWindow(ctx, 0);
    // Window 0 is current again, so the new window takes slot 1 although its record is appended as
    // index 2. Indexes therefore don't follow the stacking order.
    ASSERT_EQ(NewUnitWindow(ctx, false), 2);
    EXPECT_EQ(window(2).PosV, 185);
    EXPECT_EQ(window(1).PosV, 270);  // moved down one window height
    EXPECT_EQ(window(2).slotInGroup, 1);
    EXPECT_EQ(window(1).slotInGroup, 2);
    EXPECT_EQ(config.runtime.currentUnitWindow, 2);
    EXPECT_TRUE(config.runtime.changes.test(Change::UnitWindows));
}

TEST_F(UnitWindows, DuplicateCopiesThePositions) {
    window(0).unitCount = 2;
    window(0).units[1] = 1;
    // The second position is made current and shows unit 1, so the copy differs from what a plain
    // new window would hold.
    window(0).position = 1;
    const int w = NewUnitWindow(ctx, true);
    ASSERT_EQ(w, 1);
    EXPECT_EQ(window(1).unitCount, 2u);
    EXPECT_EQ(window(1).position, 1u);
    EXPECT_EQ(window(1).units[1], 1u);
}

TEST_F(UnitWindows, ClosingTheGroupOfEveryWindowLeavesTheOneItCameFor) {
    NewUnitWindow(ctx, false);
    NewUnitWindow(ctx, false);
    ASSERT_EQ(config.windows.size(), 3u);
    // Marks the middle window by its unit, because its index can't identify it afterwards: once
    // windows 0 and 2 are closed it is the only record left and has become index 0.
    window(1).units[0] = 1;
    ASSERT_EQ(CloseGroup(ctx, 1), Outcome::Done);
    ASSERT_EQ(config.windows.size(), 1u);
    EXPECT_EQ(window(0).units[0], 1u);
    EXPECT_EQ(config.runtime.currentUnitWindow, 0);
    EXPECT_EQ(CloseUnitWindow(ctx, 0), Outcome::Refused);  // one always remains
}

TEST_F(UnitWindows, CloseKeepsTheCurrentIndexWhenItStillExists) {
    NewUnitWindow(ctx, false);
    NewUnitWindow(ctx, false);
    (void)SelectUnitWindow(ctx, 1);
    // Window 2 lies above the current index 1, which stays valid. Closing window 1 next takes the
    // current record itself, and the index has to drop to 0.
    ASSERT_EQ(CloseUnitWindow(ctx, 2), Outcome::Done);
    EXPECT_EQ(config.runtime.currentUnitWindow, 1);
    ASSERT_EQ(CloseUnitWindow(ctx, 1), Outcome::Done);
    EXPECT_EQ(config.runtime.currentUnitWindow, 0);
}

TEST_F(UnitWindows, ClosingSavesOpenEditing) {
    NewUnitWindow(ctx, false);
    (void)OpenEditor(ctx);
    // The new window is current, so the editor belongs to it. Closing that window must store the
    // typed text in the section, not discard it with the editor.
    type("SAVED");
    (void)CloseUnitWindow(ctx, 1);
    EXPECT_EQ(section(0).Control.view(), "SAVED");
    EXPECT_FALSE(ui.editor.open);
}

TEST_F(UnitWindows, AddAndRemovePositions) {
    ASSERT_EQ(AddUnitPosition(ctx), Outcome::Done);
    EXPECT_EQ(window(0).unitCount, 2u);
    EXPECT_EQ(window(0).position, 1u);
    window(0).units[1] = 1;
    // Two positions exist already, so the seven calls for k = 2 to 8 reach the limit of nine, and
    // one more is refused.
    for (int k = 2; k < 9; ++k) (void)AddUnitPosition(ctx);
    EXPECT_EQ(window(0).unitCount, 9u);
    EXPECT_EQ(AddUnitPosition(ctx), Outcome::Refused);
    // Removing the last position makes the new last one current.
    ASSERT_EQ(RemoveUnitPosition(ctx), Outcome::Done);
    EXPECT_EQ(window(0).position, 7u);
    (void)ShowPosition(ctx, 1);
    // Position 1 is now in the middle of eight. Removing it leaves the index at 1, which then
    // names the following position, while position 0 keeps its unit.
    ASSERT_EQ(RemoveUnitPosition(ctx), Outcome::Done);
    EXPECT_EQ(window(0).position, 1u);
    EXPECT_EQ(window(0).units[0], 0u);
    EXPECT_EQ(window(0).unitCount, 7u);
}

TEST_F(UnitWindows, LeftAndRightStepThePositionsAndStopAtTheEnds) {
    window(0).unitCount = 2;
    window(0).units[1] = 1;
    // The window is already at position 0, so the key moves nothing and still reports Done.
    EXPECT_EQ(UnitWindowKey(ctx, cmd::kLeft), Outcome::Done);
    EXPECT_EQ(window(0).position, 0u);
    EXPECT_EQ(UnitWindowKey(ctx, cmd::kRight), Outcome::Done);
    EXPECT_EQ(window(0).position, 1u);
    EXPECT_EQ(host.slides.back(), (std::pair<int, int>{0, 0}));
    (void)UnitWindowKey(ctx, cmd::kRight);
    EXPECT_EQ(window(0).position, 1u);
    EXPECT_EQ(CurrentUnit(config), 1);
}

TEST_F(UnitWindows, RegroupStacksWindowsOfOneViewWithinTheTolerance) {
    // These records are created without being placed in a group; the coordinates set below are all
    // that Regroup has to go on.
    CreateUnitWindow(config, 0, 0);
    CreateUnitWindow(config, 0, 0);
    CreateUnitWindow(config, 1, 0);
    window(1).PosH = 110;  // within (852 - 800) / 2 = 26
    window(1).PosV = 180;  // within 25 of 185
    window(2).PosH = 100;
    // The next free slot is at 185 + 85 = 270, and 400 misses it by 130.
    window(2).PosV = 400;  // too far
    // Exactly on the free slot at 270, so only the different view keeps this window out.
    window(3).PosH = 100;
    window(3).PosV = 270;  // other view
    Regroup(config);
    EXPECT_EQ(window(0).groupNumber, 0);
    EXPECT_EQ(window(1).groupNumber, 0);
    EXPECT_EQ(window(1).slotInGroup, 1);
    EXPECT_EQ(window(1).PosH, 100);  // snapped
    EXPECT_EQ(window(1).PosV, 185);
    // A group carries the index of its head window, so a window left alone heads a group under its
    // own index.
    EXPECT_EQ(window(2).groupNumber, 2);
    EXPECT_EQ(window(3).groupNumber, 3);
}

TEST_F(UnitWindows, DraggingMovesTheGroupAndShiftTakesAWindowOut) {
    NewUnitWindow(ctx, false);
    NewUnitWindow(ctx, false);
    // Window 1 goes from (100, 185) to (300, 285). The same shift of +200 and +100 applies to the
    // whole stack, taking window 0 to 200 and window 2 from 270 to 370.
    MoveWindow(ctx, 1, 300, 285, false);
    EXPECT_EQ(window(0).PosH, 300);
    EXPECT_EQ(window(0).PosV, 200);
    EXPECT_EQ(window(2).PosV, 370);
    MoveWindow(ctx, 1, 900, 900, true);
    EXPECT_EQ(window(1).groupNumber, -1);
    EXPECT_EQ(window(2).slotInGroup, 1);
    EXPECT_EQ(window(2).PosV, 285);  // closed up
    // The head leaving hands the group on.
    MoveWindow(ctx, 0, 0, 0, true);
    // Window 2 is the only one left in the group, so it becomes the head at slot 0 and the group
    // takes its index as number.
    EXPECT_EQ(window(2).groupNumber, 2);
    EXPECT_EQ(window(2).slotInGroup, 0);
}

TEST_F(UnitWindows, NavigationFollowsScreenOrderAndWraps) {
    CreateUnitWindow(config, 0, 0);
    CreateUnitWindow(config, 0, 0);
    window(1).PosH = 0;
    window(1).PosV = 500;
    window(2).PosH = 100;
    window(2).PosV = 0;
    // The order goes by PosH first and by PosV within a column: window 1 at 0, then windows 2 and
    // 0, both at 100, from top to bottom.
    EXPECT_EQ(ScreenOrder(config), (std::vector<int>{1, 2, 0}));
    (void)UnitWindowKey(ctx, cmd::kDown);
    EXPECT_EQ(config.runtime.currentUnitWindow, 1);  // wrapped to the first
    (void)UnitWindowKey(ctx, cmd::kUp);
    EXPECT_EQ(config.runtime.currentUnitWindow, 0);
    (void)UnitWindowKey(ctx, cmd::kHome);
    EXPECT_EQ(config.runtime.currentUnitWindow, 1);
    (void)UnitWindowKey(ctx, cmd::kEnd);
    EXPECT_EQ(config.runtime.currentUnitWindow, 0);
}

TEST_F(UnitWindows, GroupViewResizesAndRestacks) {
    NewUnitWindow(ctx, false);
    // The call names window 1, yet window 0 changes too, since a group shares one view. The stack
    // closes up to the new height of 17.
    ASSERT_EQ(SetGroupView(ctx, 1, 2), Outcome::Done);
    EXPECT_EQ(window(0).view, 2u);
    EXPECT_EQ(window(1).view, 2u);
    EXPECT_EQ(window(1).PosV, 100 + 17);
}

TEST_F(UnitWindows, SelectingAWindowChoosesASectionWithAWidth) {
    // The section chosen before doesn't exist on the unit the window now shows, so selecting has
    // to fall back to section 0.
    ui.currentSection = 1;
    window(0).units[0] = 1;  // one section only
    (void)SelectUnitWindow(ctx, 0);
    EXPECT_EQ(ui.currentSection, 0);
}

TEST_F(UnitWindows, RemovingAUnitClosesItsEditingAndLowersIndexes) {
    window(0).units[0] = 1;
    (void)OpenEditor(ctx);
    ui.testUnit = compiler.testUnit = 1;
    // Runs before the removal, while the old indexes still hold. The interface and the compiler
    // each keep their own test unit and edited unit, and both copies must be cleared to -1 or
    // lowered together.
    BeforeUnitRemoved(ctx, 1);
    RemoveDisplayUnit(config, 1);
    EXPECT_FALSE(ui.editor.open);
    EXPECT_EQ(ui.testUnit, -1);
    EXPECT_EQ(compiler.testUnit, -1);
    EXPECT_EQ(compiler.edit.unit, -1);

    // Indexes above the removed unit go down.
    CreateDisplayUnit(config, 160, 1, 0);
    CreateDisplayUnit(config, 160, 1, 0);
    window(0).units[0] = 2;
    (void)OpenEditor(ctx);
    ui.testUnit = compiler.testUnit = 2;
    BeforeUnitRemoved(ctx, 1);
    RemoveDisplayUnit(config, 1);
    EXPECT_EQ(ui.editor.unit, 1);
    EXPECT_EQ(compiler.edit.unit, 1);
    EXPECT_EQ(ui.testUnit, 1);
    EXPECT_EQ(compiler.testUnit, 1);
}

}  // namespace
}  // namespace lumicast::app::testing
