// The layout window's logic: the cursor and the range, moves, new and removed
// units (down to the removal messages the send step makes of them), monitor
// arrangements, layouts, the menu rules and the window arithmetic.
#include "lumicast/app/layout_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "interface_simulator_support.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/model/create.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/string_table.h"

namespace lumicast::app {

// GoogleTest finds this through argument-dependent lookup, so it has to stay outside the unnamed
// namespace; inside it, failures would no longer print the rectangle by its edges.
void PrintTo(const LayoutRect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

using test_support::ScriptedPrompt;
using testing::RecordingHost;

// Counts the redraw requests, so tests can tell an action that changed the display from one that
// was refused or had nothing to do.
class CountingView final : public LayoutView {
public:
    void layoutChanged() override { ++changes; }
    int changes = 0;
};

// The column and first row of a unit, with its monitor code, which is also the number of rows it
// covers: {3, 10, 5} stands in column 3 on rows 10 to 14. The grid has 50 columns and 36 rows, so
// row + code may reach 36 at most.
struct Spot {
    int column;
    int row;
    int code;
};

class LayoutEditing : public ::testing::Test {
protected:
    LayoutEditing() : compiler(config), ctx{config, compiler, ui, prompt, host} {
        // Clears what is pending from the start, so that a later pass of the send step shows what
        // the test itself caused.
        config.clock.pendingCommands = 0;
        config.interfaces.entries[0].pending = 0;
        CreateLayout(config);
    }

    // Units of layout 0 at the spots, with nothing left to send; the first
    // one is shown in the only unit window.
    void Place(const std::vector<Spot>& spots, int layout = 0) {
        for (const Spot& s : spots) {
            const int u = CreateDisplayUnit(config, 160, 1, layout);
            // This reference holds until the next unit is created, which may move the vector's
            // storage.
            DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
            unit.LayoutH = s.column;
            unit.LayoutV = s.row;
            // The shown and the chosen code start out equal, so a test can check that an edit
            // changes both and a refusal neither.
            unit.MonitorCode = unit.chosenMonitorCode = static_cast<std::uint8_t>(s.code);
            unit.Interface = 2;
            unit.PendingMask = 0;
        }
        // Runs on the first call that leaves a unit in the system. Later calls add units without
        // touching the window, so it goes on showing unit 0 until the cursor or a layout change
        // picks another.
        if (config.windows.empty() && !config.units.empty()) {
            CreateUnitWindow(config, 0, 0);
            config.runtime.currentUnitWindow = 0;
        }
        // Comes last, because creating units and windows may set change bits of its own; a bit
        // found after this belongs to the action under test.
        config.runtime.changes.clearAll();
    }
    DisplayUnit& Unit(int u) { return config.units[static_cast<std::size_t>(u)]; }
    Spot SpotOf(int u) { return {Unit(u).LayoutH, Unit(u).LayoutV, Unit(u).MonitorCode}; }
    // Sets cursor and anchor to one cell, as a mouse press does, and shows the unit there, if
    // there is one, in the unit window.
    void Press(int column, int row) { ASSERT_EQ(PlaceLayoutCursor(ctx, view, {column, row}), Outcome::Done); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const DisplayUnit& u : config.units) names.push_back(u.Name.str());
        return names;
    }

    lumicast::testing::QueueTap tap;  // the send step, for the removals the link is told of
    // Refers into tap, so tap must be declared before it. The compiler is built on this reference
    // and ctx on nearly everything above it; members are initialized in declaration order, so
    // reordering them would bind to objects not yet constructed.
    SystemConfig& config = tap.config;
    language::CompileContext compiler;
    UiState ui;
    ScriptedPrompt prompt;
    RecordingHost host;
    CountingView view;
    EditorContext ctx;
};

bool operator==(const Spot& a, const Spot& b) {
    return a.column == b.column && a.row == b.row && a.code == b.code;
}

TEST_F(LayoutEditing, NewUnitTakesTheTallestArrangementTheFreeRowsAround) {
    struct Case {
        const char* what;
        std::vector<Spot> others;
        LayoutCell cursor;
        bool placed;
        Spot expected;
    };
    // The free rows of the column around the cursor decide the code. With units on rows 0 to 4 and
    // from row 9, rows 5 to 8 are free, which gives code 4 starting at row 5, even with the cursor
    // on row 8. Two free rows give code 1, since 2 is not an arrangement. With the cursor on row
    // 34 of an empty column, code 5 starts at row 31, because 31 + 5 = 36.
    const Case cases[] = {
        {"an empty column: Single", {}, {3, 0}, true, {3, 0, 5}},
        {"exactly four free rows below a unit: Dual", {{0, 0, 5}, {0, 9, 3}}, {0, 5}, true, {0, 5, 4}},
        {"three free rows: Triple", {{0, 0, 5}, {0, 8, 3}}, {0, 5}, true, {0, 5, 3}},
        {"two free rows: None", {{0, 0, 5}, {0, 7, 3}}, {0, 5}, true, {0, 5, 1}},
        {"one free row: None", {{0, 0, 5}, {0, 6, 3}}, {0, 5}, true, {0, 5, 1}},
        {"the free rows are measured above the cursor too", {{0, 0, 5}, {0, 9, 3}}, {0, 8}, true, {0, 5, 4}},
        {"near the bottom the unit still ends on the grid", {}, {7, 34}, true, {7, 31, 5}},
        {"the last row under a unit", {{2, 30, 5}}, {2, 35}, true, {2, 35, 1}},
        {"on a unit: no room", {{0, 0, 5}}, {0, 2}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSystemConfig(config);
        CreateLayout(config);
        // Takes index 0 and the unit window first, so the shown unit is there in each case and
        // stays out of the columns under test.
        Place({{49, 0, 1}});  // the shown unit, out of the way
        Place(c.others);
        Press(c.cursor.column, c.cursor.row);
        // Units are appended, so the old count is also the index of the new unit.
        const int before = static_cast<int>(config.units.size());
        const int beeps = host.beeps;
        UnitNameMemory names;
        const Outcome result = NewUnitAtCursor(ctx, view, names);
        if (!c.placed) {
            EXPECT_EQ(result, Outcome::Refused);
            EXPECT_EQ(host.beeps, beeps + 1);
            EXPECT_EQ(static_cast<int>(config.units.size()), before);
            continue;
        }
        ASSERT_EQ(result, Outcome::Done);
        ASSERT_EQ(static_cast<int>(config.units.size()), before + 1);
        EXPECT_EQ(SpotOf(before), c.expected);
        EXPECT_EQ(Unit(before).chosenMonitorCode, c.expected.code);
        EXPECT_EQ(Unit(before).Layout, 0);
        EXPECT_TRUE(config.runtime.changes.test(Change::Units));
        EXPECT_EQ(CurrentUnit(config), before);  // the new unit is the one at the cursor
        // The used area must grow to take in the new unit: {3, 0, 5} needs at least 5 rows and 4
        // columns. It may already be larger because of the other units.
        EXPECT_GE(config.layouts[0].rowsUsed, c.expected.row + c.expected.code);
        EXPECT_GE(config.layouts[0].columnsUsed, c.expected.column + 1);
    }
}

TEST_F(LayoutEditing, NewUnitNamesFollowTheLastOnesUsed) {
    Place({{0, 0, 5}});
    Unit(0).Name = "Display Unit 0";
    Unit(0).Serial = "000000";
    Press(1, 0);
    UnitNameMemory names;
    ASSERT_EQ(NewUnitAtCursor(ctx, view, names), Outcome::Done);
    EXPECT_EQ(Unit(1).Name, "Display Unit 1");  // "Display Unit 0" is taken
    EXPECT_EQ(Unit(1).Serial, "000001");
    EXPECT_EQ(names.last.name, "Display Unit 1");  // remembered, as the unit dialog's Add does
    EXPECT_EQ(names.last.serial, "000001");

    // Overwriting the memory stands for a name used last elsewhere. It is free, so it is taken
    // unchanged, without counting up first.
    names.last = {"Camera 9", "000120"};
    Press(2, 0);
    ASSERT_EQ(NewUnitAtCursor(ctx, view, names), Outcome::Done);
    EXPECT_EQ(Unit(2).Name, "Camera 9");  // free: used as it is
    EXPECT_EQ(Unit(2).Serial, "000120");
    // Camera 9 and 000120 now belong to unit 2, so both count up. The name gains a digit, 9 to 10,
    // while the serial keeps its leading zeros, 000121.
    Press(3, 0);
    ASSERT_EQ(NewUnitAtCursor(ctx, view, names), Outcome::Done);
    EXPECT_EQ(Unit(3).Name, "Camera 10");
    EXPECT_EQ(Unit(3).Serial, "000121");
}

TEST_F(LayoutEditing, NewUnitRefusesAtTheUnitLimit) {
    Place({{0, 0, 5}});
    // The filler units go to this second layout. Cell (5, 5) of the first one stays free, so the
    // refusal can come from the unit limit alone and not from lack of room.
    CreateLayout(config);
    while (static_cast<int>(config.units.size()) < limits::kDisplayUnits) CreateDisplayUnit(config, 160, 1, 1);
    Press(5, 5);
    UnitNameMemory names;
    EXPECT_EQ(NewUnitAtCursor(ctx, view, names), Outcome::Refused);
    EXPECT_EQ(static_cast<int>(config.units.size()), limits::kDisplayUnits);
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(LayoutEditing, CarriedUnitsStayOnTheGridAndOffEachOther) {
    struct Case {
        const char* what;
        Spot moving;
        std::vector<Spot> others;
        LayoutCell pressed;  // a cell of the moving unit
        int columns;
        int rows;
        bool moved;
    };
    // A step is refused when the rows it would cover leave the grid or meet another unit of the
    // same layout. Moving left from rows 3 to 7 meets a unit on rows 6 to 8; with code 3 the unit
    // covers rows 3 to 5 and passes. Code 5 at row 31 already ends at 36, so it cannot go down.
    const Case cases[] = {
        {"down into free rows", {0, 0, 5}, {}, {0, 0}, 0, 1, true},
        {"down onto a unit", {0, 0, 5}, {{0, 5, 3}}, {0, 4}, 0, 1, false},
        {"up off the grid", {0, 0, 5}, {}, {0, 0}, 0, -1, false},
        {"down past the last row", {0, 31, 5}, {}, {0, 31}, 0, 1, false},
        {"down to the last row", {0, 30, 5}, {}, {0, 34}, 0, 1, true},
        {"right off the grid", {49, 0, 1}, {}, {49, 0}, 1, 0, false},
        {"left onto overlapping rows", {1, 3, 5}, {{0, 6, 3}}, {1, 3}, -1, 0, false},
        {"left beside rows that do not meet", {1, 3, 3}, {{0, 6, 3}}, {1, 3}, -1, 0, true},
        {"a unit of another layout is no obstacle", {1, 3, 5}, {}, {1, 3}, -1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSystemConfig(config);
        CreateLayout(config);
        CreateLayout(config);
        // Placed first so that it is unit 0, which the checks below read.
        Place({c.moving});
        Place(c.others);
        // Stands on rows 0 to 4 of column 0 in the other layout. In the last case the moving unit
        // lands on rows 3 to 7 of column 0, which would collide if layouts were not kept apart.
        Place({{0, 0, 5}}, 1);
        Press(c.pressed.column, c.pressed.row);
        const int beeps = host.beeps;
        const Outcome result = MoveLayoutCursor(ctx, view, c.columns, c.rows, LayoutMoveMode::Carry);
        EXPECT_EQ(result, c.moved ? Outcome::Done : Outcome::Refused);
        const Spot expected =
            c.moved ? Spot{c.moving.column + c.columns, c.moving.row + c.rows, c.moving.code} : c.moving;
        EXPECT_EQ(SpotOf(0), expected);
        EXPECT_LE(Unit(0).LayoutV + Unit(0).MonitorCode, 36);
        EXPECT_EQ(host.beeps, beeps + (c.moved ? 0 : 1));
        // A move is sent as the unit's layout record and counts as a location change.
        EXPECT_EQ((Unit(0).PendingMask & pending::kBrightness) != 0, c.moved);
        EXPECT_EQ(config.runtime.changes.test(Change::UnitLocation), c.moved);
        const LayoutCell cursor = LayoutCursor(config);
        // The cursor moves by the same step as the unit, not to its first row: pressed at row 34
        // of a unit starting at row 30, it ends at row 35 while the unit starts at 31.
        const LayoutCell carried{c.pressed.column + c.columns, c.pressed.row + c.rows};
        EXPECT_EQ(cursor, c.moved ? carried : c.pressed);
        EXPECT_EQ(CurrentUnitAtCursor(config), true);  // the cursor stays on the unit
    }
}

TEST_F(LayoutEditing, PlainMovesHomeAndEnd) {
    Place({{0, 0, 5}, {2, 0, 5}, {2, 5, 5}});
    // Set by hand because End goes to the last used cell, (3 - 1, 10 - 1) = (2, 9), and not to the
    // corner of the grid.
    config.layouts[0].columnsUsed = 3;
    config.layouts[0].rowsUsed = 10;
    Press(0, 0);
    // A refused move must not notify the view either, or the count at the end of the test would be
    // 5.
    EXPECT_EQ(MoveLayoutCursor(ctx, view, -1, 0, LayoutMoveMode::Plain), Outcome::Refused);  // off the grid
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(LayoutCursorEnd(ctx, view, LayoutMoveMode::Plain), Outcome::Done);
    EXPECT_EQ(LayoutCursor(config), (LayoutCell{2, 9}));
    EXPECT_EQ(CurrentUnit(config), 2);  // the unit under the cursor is shown in the unit window
    // Row 9 - 5 = 4 is the last row of unit 1, which shows that a unit is found by the rows it
    // covers and not just by its first one.
    EXPECT_EQ(MoveLayoutCursor(ctx, view, 0, -5, LayoutMoveMode::Plain), Outcome::Done);
    EXPECT_EQ(CurrentUnit(config), 1);
    EXPECT_EQ(SpotOf(1), (Spot{2, 0, 5}));  // a plain move leaves the units where they are
    EXPECT_EQ(LayoutCursorHome(ctx, view, LayoutMoveMode::Plain), Outcome::Done);
    EXPECT_EQ(LayoutCursor(config), (LayoutCell{0, 0}));
    EXPECT_EQ(CurrentUnit(config), 0);
    EXPECT_FALSE(config.runtime.changes.test(Change::UnitLocation));
    EXPECT_EQ(view.changes, 4);  // the press and three moves
}

TEST_F(LayoutEditing, TheMouseClampsToTheGridAndUnlocksTheKeyboard) {
    Place({{0, 0, 5}, {49, 0, 5}, {0, 31, 5}});
    config.runtime.keyboardLock = 1;
    struct Case {
        LayoutCell mouse;
        LayoutCell cell;
        int unit;
    };
    // Coordinates outside the grid are pulled to the nearest cell: (80, -3) becomes (49, 0) and
    // (-1, 90) becomes (0, 35). The units are placed so that both corners hit one, unit 2 covering
    // rows 31 to 35.
    const Case cases[] = {{{80, -3}, {49, 0}, 1}, {{-1, 90}, {0, 35}, 2}, {{0, 4}, {0, 4}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mouse.column * 100 + c.mouse.row);
        Press(c.mouse.column, c.mouse.row);
        EXPECT_EQ(LayoutCursor(config), c.cell);
        EXPECT_EQ(LayoutAnchor(config), c.cell);
        EXPECT_EQ(CurrentUnit(config), c.unit);
    }
    EXPECT_EQ(config.runtime.keyboardLock, 0);
    EXPECT_TRUE(prompt.asked().empty());  // silently
}

TEST_F(LayoutEditing, KeysAskToUnlockTheKeyboard) {
    Place({{0, 0, 5}});
    Press(0, 0);
    config.runtime.keyboardLock = 1;
    // One answer per key: No leaves lock and unit as they are, while Yes unlocks and lets that
    // same key go on to move the unit, so it need not be pressed again.
    prompt.script({Answer::No, Answer::Yes});
    EXPECT_EQ(MoveLayoutCursor(ctx, view, 0, 1, LayoutMoveMode::Carry), Outcome::Refused);
    EXPECT_EQ(SpotOf(0), (Spot{0, 0, 5}));
    EXPECT_EQ(MoveLayoutCursor(ctx, view, 0, 1, LayoutMoveMode::Carry), Outcome::Done);
    EXPECT_EQ(SpotOf(0), (Spot{0, 1, 5}));
    ASSERT_EQ(prompt.asked().size(), 2u);
    EXPECT_EQ(prompt.asked()[0].caption, Caption::Product);
    EXPECT_EQ(prompt.asked()[0].text, str::Text(str::kKeyboardLocked));
    EXPECT_EQ(config.runtime.keyboardLock, 0);
}

TEST_F(LayoutEditing, DraggingCarriesThePressedUnitAsFarAsItMay) {
    struct Case {
        const char* what;
        Spot dragged;
        LayoutCell pressed;
        LayoutCell to;
        Outcome result;
        Spot expected;
    };
    // Unit 1 stands in column 3, rows 10..14.
    const Case cases[] = {
        {"to a free cell", {0, 0, 5}, {0, 2}, {5, 20}, Outcome::Done, {5, 18, 5}},
        {"stops before a unit in its way", {0, 10, 5}, {0, 10}, {4, 10}, Outcome::Done, {2, 10, 5}},
        {"goes round as far as the rows allow", {2, 10, 5}, {2, 10}, {3, 30}, Outcome::Done, {3, 30, 5}},
        {"off the grid is the grid's edge", {0, 0, 5}, {0, 0}, {70, 40}, Outcome::Done, {49, 31, 5}},
        {"no step allowed", {2, 10, 5}, {2, 10}, {3, 10}, Outcome::Refused, {2, 10, 5}},
    };
    // The unit keeps its offset to the pressed cell: held at its third row and dragged to row 20,
    // it starts at 18. From column 0 towards column 4 on rows 10 to 14, unit 1 blocks column 3, so
    // it stops in column 2. A target of (70, 40) ends at column 49, row 31, the lowest start for
    // five rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSystemConfig(config);
        CreateLayout(config);
        Place({c.dragged, {3, 10, 5}});
        Press(c.pressed.column, c.pressed.row);
        const int beeps = host.beeps;
        EXPECT_EQ(DragLayoutUnit(ctx, view, c.to), c.result);
        // Getting part of the way still counts as done; the beep is for a drag in which not one
        // step was possible.
        EXPECT_EQ(host.beeps - beeps, c.result == Outcome::Refused ? 1 : 0);
        EXPECT_EQ(SpotOf(0), c.expected);
        EXPECT_EQ(SpotOf(1), (Spot{3, 10, 5}));
        EXPECT_TRUE(CurrentUnitAtCursor(config));
    }
}

TEST_F(LayoutEditing, ShiftAndTheRightButtonMarkARangeThatDeleteRemoves) {
    // Column 0: units 0 and 1; column 1: unit 2; column 2: unit 3; column 5: unit 4.
    Place({{0, 0, 5}, {0, 5, 5}, {1, 2, 3}, {2, 0, 1}, {5, 0, 5}});
    Press(0, 0);
    EXPECT_EQ(MarkedUnitCount(config), 1);  // the unit pressed
    // Marking moves the cursor and leaves the anchor at the pressed cell; the range is the
    // rectangle between the two.
    ASSERT_EQ(MoveLayoutCursor(ctx, view, 1, 0, LayoutMoveMode::Mark), Outcome::Done);
    ASSERT_EQ(MoveLayoutCursor(ctx, view, 0, 2, LayoutMoveMode::Mark), Outcome::Done);
    EXPECT_EQ(LayoutAnchor(config), (LayoutCell{0, 0}));
    // Touching the range is enough to be marked: unit 2 covers rows 2 to 4 and meets it at row 2,
    // while unit 1 starts at row 5 and stays out.
    EXPECT_EQ(MarkedUnitCount(config), 2);  // rows 0..2 of columns 0 and 1: units 0 and 2
    // Stretches the range to columns 0 to 2 and rows 0 to 5. Row 5 now reaches unit 1, and column
    // 5 with unit 4 stays outside.
    ASSERT_EQ(MarkLayoutRange(ctx, view, {2, 5}), Outcome::Done);
    std::vector<int> marks;
    for (const DisplayUnit& u : config.units) marks.push_back(u.layoutMark);
    EXPECT_EQ(marks, (std::vector<int>{1, 1, 1, 1, 0}));

    prompt.script({Answer::No, Answer::Yes});
    EXPECT_EQ(RemoveMarkedUnits(ctx, view), Outcome::Refused);
    EXPECT_EQ(config.units.size(), 5u);
    EXPECT_EQ(RemoveMarkedUnits(ctx, view), Outcome::Done);
    ASSERT_EQ(prompt.asked().size(), 2u);
    EXPECT_EQ(prompt.asked()[1].caption, Caption::Confirm);
    EXPECT_EQ(prompt.asked()[1].text, str::Text(str::kRemoveUnitsQuestion));
    // Default names count from 1, so the unit with index 4 is Display Unit 5. After the removal it
    // has index 0.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Display Unit 5"}));
    EXPECT_TRUE(config.runtime.changes.test(Change::Units));
    EXPECT_EQ(CurrentUnit(config), 0);  // the window shows the unit that is left
}

TEST_F(LayoutEditing, RemoveUnitCountsTheMarkedUnitsFirst) {
    struct Case {
        const char* what;
        std::vector<Spot> units;
        LayoutCell from;
        LayoutCell to;
        int questions;
        int beeps;
        std::size_t unitsLeft;
    };
    // The count of units in the system comes before the marks: a single unit is refused silently,
    // although it is also a case of all units being marked, which beeps when there are two. A
    // question is asked just when something can really be removed.
    const Case cases[] = {
        {"one unit marked", {{0, 0, 5}, {1, 0, 5}}, {0, 0}, {0, 0}, 1, 0, 1},
        {"none marked: beep", {{0, 0, 5}, {1, 0, 5}}, {3, 3}, {3, 3}, 0, 1, 2},
        {"every unit marked: the system keeps one", {{0, 0, 5}, {1, 0, 5}}, {0, 0}, {1, 0}, 0, 1, 2},
        {"the only unit: nothing", {{0, 0, 5}}, {0, 0}, {0, 0}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSystemConfig(config);
        CreateLayout(config);
        Place(c.units);
        Press(c.from.column, c.from.row);
        ASSERT_EQ(MarkLayoutRange(ctx, view, c.to), Outcome::Done);
        // The prompt and the host keep counting across the cases, so differences are compared. No
        // answer is scripted here, yet the one-unit case must lose its unit: the prompt's own
        // reply lets the removal go on.
        const std::size_t asked = prompt.asked().size();
        const int beeps = host.beeps;
        (void)RemoveMarkedUnits(ctx, view);
        EXPECT_EQ(static_cast<int>(prompt.asked().size() - asked), c.questions);
        if (c.questions == 1) {
            EXPECT_EQ(prompt.asked().back().text, str::Text(str::kRemoveOneUnitQuestion));
        }
        EXPECT_EQ(host.beeps - beeps, c.beeps);
        EXPECT_EQ(config.units.size(), c.unitsLeft);
    }
}

TEST_F(LayoutEditing, MonitorArrangementsFitTheFreeRowsOfTheColumn) {
    struct Case {
        const char* what;
        Spot unit;
        std::vector<Spot> others;
        int code;
        bool applied;
        int row;  // where the unit then starts
    };
    // Changing the code needs that many free rows around the unit. Code 5 at row 33 would end at
    // 38, so the unit rises to 31. Between a unit ending on row 2 and one starting at row 6 there
    // are 3 free rows, too few for code 4. With the lower unit at row 8 there are 5, and the unit
    // moves up from 4 to 3.
    const Case cases[] = {
        {"Triple to Single with room below", {0, 0, 3}, {}, 5, true, 0},
        {"Single to None", {0, 0, 5}, {}, 1, true, 0},
        {"at the bottom the unit rises to stay on the grid", {0, 33, 3}, {}, 5, true, 31},
        {"it rises only as far as the unit above allows", {0, 3, 3}, {{0, 0, 3}, {0, 6, 3}}, 4, false, 3},
        {"up to the unit above", {0, 4, 3}, {{0, 0, 3}, {0, 8, 3}}, 5, true, 3},
        {"a code that is not an arrangement", {0, 0, 5}, {}, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSystemConfig(config);
        CreateLayout(config);
        Place({c.unit});
        Place(c.others);
        // The last row is the hard place for the cursor: when code 5 shrinks to 1, the unit keeps
        // row 0 alone and a cursor left on row 4 would no longer be on it.
        Press(c.unit.column, c.unit.row + c.unit.code - 1);  // its last row
        const int beeps = host.beeps;
        EXPECT_EQ(SetLayoutMonitorCode(ctx, view, c.code), c.applied ? Outcome::Done : Outcome::Refused);
        EXPECT_EQ(host.beeps - beeps, c.applied ? 0 : 1);
        EXPECT_EQ(Unit(0).LayoutV, c.row);
        EXPECT_EQ(Unit(0).MonitorCode, c.applied ? c.code : c.unit.code);
        // Holds for a refusal as well, as Place made the two codes equal and neither may change.
        EXPECT_EQ(Unit(0).chosenMonitorCode, Unit(0).MonitorCode);
        EXPECT_LE(Unit(0).LayoutV + Unit(0).MonitorCode, 36);
        EXPECT_EQ((Unit(0).PendingMask & pending::kBrightness) != 0, c.applied);
        EXPECT_EQ(config.runtime.changes.test(Change::UnitLocation), c.applied);
        EXPECT_EQ(config.runtime.changes.test(Change::Units), c.applied);
        EXPECT_TRUE(CurrentUnitAtCursor(config));  // the cursor stays on the unit
    }
}

TEST_F(LayoutEditing, MonitorSideNeedsMonitors) {
    // The second unit has code 1, no monitors, so it has no side to choose; it is here for the
    // first of the two refusals counted at the end.
    Place({{0, 0, 5}, {1, 0, 1}});
    Press(0, 0);
    ASSERT_EQ(SetLayoutMonitorSide(ctx, view, 1), Outcome::Done);
    EXPECT_EQ(Unit(0).MonitorSide, 1);
    EXPECT_EQ(Unit(0).chosenMonitorSide, 1);
    EXPECT_NE(Unit(0).PendingMask & pending::kBrightness, 0u);
    Press(1, 0);
    EXPECT_EQ(SetLayoutMonitorSide(ctx, view, 1), Outcome::Refused);  // None: nothing to be over
    EXPECT_EQ(Unit(1).MonitorSide, 0);
    Press(5, 5);
    EXPECT_EQ(SetLayoutMonitorSide(ctx, view, 0), Outcome::Refused);  // no unit at the cursor
    EXPECT_EQ(host.beeps, 2);
}

TEST_F(LayoutEditing, TheLayoutMenuFollowsTheUnitAtTheCursor) {
    // Unit 0 in column 0 rows 0..2 with a unit at rows 7..11 below it;
    // unit 2 alone in column 4; unit 3 in the other layout.
    CreateLayout(config);
    Place({{0, 0, 3}, {0, 7, 5}, {4, 0, 1}});
    // Gives the system a unit outside layout 0. Without it, deleting layout 0 would take every
    // unit, and the menu would not offer it.
    Place({{0, 0, 5}}, 1);
    struct Case {
        const char* what;
        LayoutCell cursor;
        int windows;
        int command;
        bool secondEnabled;
        bool removeUnit;
        std::array<bool, 4> monitors;  // None, Single, Dual, Triple
        std::array<bool, 4> monitorChecks;
        std::array<bool, 2> sides;
    };
    // On a unit the second item opens a window; on an empty cell it makes a unit, and the window
    // limit then plays no part in these cases. The order matters for the empty cell: the cases
    // before it made unit 0 current, and its Triple stays checked there although the four items
    // are disabled.
    const Case cases[] = {
        {"on a unit with seven free rows",
         {0, 1},
         1,
         cmd::kWindowNew,
         true,
         true,
         {true, true, true, true},
         {false, false, false, true},
         {true, true}},
        {"the unit window limit",
         {0, 1},
         128,
         cmd::kWindowNew,
         false,
         true,
         {true, true, true, true},
         {false, false, false, true},
         {true, true}},
        {"an empty cell", {2, 2}, 1, cmd::kWindowDuplicate, true, false, {}, {false, false, false, true}, {}},
        {"a unit without monitors",
         {4, 0},
         1,
         cmd::kWindowNew,
         true,
         true,
         {true, true, true, true},
         {true, false, false, false},
         {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(c.cursor.column, c.cursor.row);
        const LayoutMenuState state = LayoutMenuStateAt(config, c.windows);
        EXPECT_EQ(state.secondCommand, c.command);
        EXPECT_EQ(state.secondText,
                  str::Text(c.command == cmd::kWindowNew ? str::kMenuLayoutNewWindow : str::kMenuLayoutNewUnit));
        EXPECT_EQ(state.second.enabled, c.secondEnabled);
        EXPECT_EQ(state.removeUnit.enabled, c.removeUnit);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(state.monitors[k].enabled, c.monitors[k]) << k;
            EXPECT_EQ(state.monitors[k].checked, c.monitorChecks[k]) << k;
        }
        for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(state.sides[k].enabled, c.sides[k]) << k;
        EXPECT_TRUE(state.deleteLayout.enabled);
        EXPECT_TRUE(state.newLayout.enabled);
    }

    // Four free rows under the unit: Single no longer fits.
    Press(0, 0);
    ASSERT_EQ(SetLayoutMonitorCode(ctx, view, 1), Outcome::Done);
    ASSERT_EQ(LayoutCursorHome(ctx, view, LayoutMoveMode::Plain), Outcome::Done);
    // Set directly, without the checks of a move. Unit 0 now has rows 0 to 3, so codes 4, 3 and 1
    // fit and code 5 does not. The sides are disabled because its code is 1.
    Unit(1).LayoutV = 4;
    LayoutMenuState state = LayoutMenuStateAt(config, 1);
    EXPECT_EQ(state.monitors[0].checked, true);
    EXPECT_EQ((std::array<bool, 4>{state.monitors[0].enabled, state.monitors[1].enabled, state.monitors[2].enabled,
                                   state.monitors[3].enabled}),
              (std::array<bool, 4>{true, false, true, true}));
    EXPECT_EQ((std::array<bool, 2>{state.sides[0].enabled, state.sides[1].enabled}),
              (std::array<bool, 2>{false, false}));

    // The layout limits and the unit the system must keep.
    while (config.layouts.size() < 20) CreateLayout(config);
    state = LayoutMenuStateAt(config, 1);
    EXPECT_FALSE(state.newLayout.enabled);
    EXPECT_TRUE(state.deleteLayout.enabled);
    config.units.resize(1);
    // The order list holds indexes into the units, so it has to shrink along with them; the same
    // goes for the layouts and their order below.
    config.UnitOrder.resize(1);
    state = LayoutMenuStateAt(config, 1);
    EXPECT_FALSE(state.removeUnit.enabled);    // the only unit
    EXPECT_FALSE(state.deleteLayout.enabled);  // the layout holds every unit
    config.layouts.resize(1);
    config.LayoutOrder.assign(1, 0);
    EXPECT_FALSE(LayoutMenuStateAt(config, 1).deleteLayout.enabled);  // the only layout
}

TEST_F(LayoutEditing, LayoutItemsListTheFirstNineOfTheOrder) {
    // In a menu text a single ampersand marks the shortcut letter, so one in a name must be
    // doubled to be shown.
    config.layouts[0].Name = "Studio A&B";
    for (int k = 1; k < 10; ++k) CreateLayout(config);
    std::vector<LayoutMenuEntry> entries = LayoutMenuEntries(config);
    // Ten layouts give nine numbered items plus the one for more layouts; the tenth layout has no
    // item of its own.
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[0].text, "&1 Studio A&&B");
    EXPECT_EQ(entries[0].command, cmd::kLayoutItemFirst);
    EXPECT_TRUE(entries[0].checked);
    EXPECT_EQ(entries[8].text, "&9 Untitled 9");
    EXPECT_EQ(entries[8].command, cmd::kLayoutItemLast);
    EXPECT_FALSE(entries[8].checked);
    EXPECT_EQ(entries[9].text, "&More Layouts...");
    EXPECT_EQ(entries[9].command, cmd::kMoreLayouts);

    // Showing a layout puts it first in the order; the items follow.
    ShowLayout(ctx, view, 9, false, false);
    EXPECT_EQ(config.runtime.currentLayout, 9);
    EXPECT_EQ(config.LayoutOrder.front(), 9);
    EXPECT_EQ(config.LayoutOrder.size(), 10u);
    entries = LayoutMenuEntries(config);
    EXPECT_EQ(entries[0].text, "&1 Untitled 10");
    EXPECT_TRUE(entries[0].checked);
    EXPECT_EQ(entries[1].text, "&2 Studio A&&B");
    // Commands stand for places in the order and not for fixed layouts: the second item now means
    // layout 0, which showing layout 9 has pushed down.
    EXPECT_EQ(LayoutOfMenuCommand(config, cmd::kLayoutItemFirst + 1), 0);
    EXPECT_EQ(LayoutOfMenuCommand(config, cmd::kMoreLayouts), -1);
    EXPECT_EQ(view.changes, 1);
    ShowLayout(ctx, view, 9, false, false);  // already shown
    EXPECT_EQ(view.changes, 1);
    // The third argument forces the showing of a layout that is already current; without it the
    // call above changed nothing and did not notify the view.
    ShowLayout(ctx, view, 9, true, false);
    EXPECT_EQ(view.changes, 2);

    // The current layout was 9, which no longer exists after this, so the order and the current
    // index are set to match before the entries are built.
    config.layouts.resize(9);
    config.LayoutOrder = {8, 7, 6, 5, 4, 3, 2, 1, 0};
    config.runtime.currentLayout = 8;
    entries = LayoutMenuEntries(config);
    EXPECT_EQ(entries.size(), 9u);  // nine layouts: no "More Layouts..."
    EXPECT_EQ(entries.back().text, "&9 Studio A&&B");
}

TEST_F(LayoutEditing, ShowingALayoutFromTheLayoutWindowShowsTheUnitUnderItsCursor) {
    CreateLayout(config);
    Place({{0, 0, 5}});
    Place({{3, 3, 5}}, 1);
    // The cell the layout keeps as its cursor. (3, 4) lies on the second row of the unit placed at
    // (3, 3), not on its first.
    config.layouts[1].nextColumn = 3;
    config.layouts[1].nextRow = 4;
    ShowLayout(ctx, view, 1, false, false);
    EXPECT_EQ(CurrentUnit(config), 0);  // not focused: the unit window keeps its unit
    // Layout 1 is already current, so it has to be forced; the last argument says the layout
    // window has the keyboard, and this makes the unit window follow.
    ShowLayout(ctx, view, 1, true, true);
    EXPECT_EQ(CurrentUnit(config), 1);
    EXPECT_TRUE(CurrentUnitAtCursor(config));
}

TEST_F(LayoutEditing, LayoutNamesAreProposedAndChecked) {
    CreateLayout(config);
    config.layouts[1].Name = "Gallery";
    // The number goes by the count of layouts, 2 + 1. Untitled 2 is not proposed, although
    // renaming the second layout has set it free.
    EXPECT_EQ(ProposeLayoutName(config), "Untitled 3");
    struct Case {
        const char* name;
        int own;
        std::optional<std::string> refusal;
    };
    const std::string empty(str::Text(str::kLayoutNameEmpty));
    const std::string taken(str::Text(str::kLayoutNameNotUnique));
    // The second value is the index of the layout being renamed, which is left out of the
    // comparison, or -1 for a new one. Gallery is thus free for layout 1 and taken for layout 0.
    const Case cases[] = {
        {"", -1, empty},
        {"Gallery", -1, taken},
        {"Gallery", 1, std::nullopt},  // its own name is free when renaming
        {"Gallery", 0, taken},
        {"gallery", -1, std::nullopt},  // names compare exactly
        {"Untitled 1 and a name past the field", -1, std::nullopt},
        {"Galleryxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckLayoutName(config, c.name, c.own), c.refusal);
    }
    // What the field holds (26 characters) is what must be unique.
    config.layouts[1].Name = "Untitled 1 and a name past";
    // The new name is cut to 26 characters before comparing, which turns it into the name just
    // stored. Comparing the full text would let two layouts end up with the same name.
    EXPECT_EQ(CheckLayoutName(config, "Untitled 1 and a name past the field", -1), taken);
}

TEST_F(LayoutEditing, NewAndRenameLayout) {
    Place({{0, 0, 5}, {1, 0, 5}});
    config.runtime.changes.clearAll();
    EXPECT_EQ(NewLayout(ctx, view, ""), Outcome::Refused);
    // The fixture's first layout already has this default name, so it counts as taken.
    EXPECT_EQ(NewLayout(ctx, view, "Untitled 1"), Outcome::Refused);
    ASSERT_EQ(prompt.texts(), (std::vector<std::string>{std::string(str::Text(str::kLayoutNameEmpty)),
                                                        std::string(str::Text(str::kLayoutNameNotUnique))}));
    EXPECT_EQ(prompt.asked()[0].caption, Caption::Error);
    EXPECT_EQ(config.layouts.size(), 1u);
    EXPECT_FALSE(config.runtime.changes.test(Change::Layouts));

    ASSERT_EQ(NewLayout(ctx, view, "Control Room"), Outcome::Done);
    ASSERT_EQ(config.layouts.size(), 2u);
    const Layout& made = config.layouts[1];
    EXPECT_EQ(made.Name, "Control Room");
    // A new layout starts with a used area of one column and two rows, before there is a unit in
    // it.
    EXPECT_EQ(made.columnsUsed, 1);
    EXPECT_EQ(made.rowsUsed, 2);
    EXPECT_EQ(config.runtime.currentLayout, 1);
    EXPECT_EQ(config.LayoutOrder, (std::vector<std::int32_t>{1, 0}));
    EXPECT_TRUE(config.runtime.changes.test(Change::Layouts));

    // Renaming: the units of the layout send their layout record again.
    ShowLayout(ctx, view, 0, false, false);
    ASSERT_EQ(RenameLayout(ctx, view, "Untitled 1"), Outcome::Done);  // its own name
    ASSERT_EQ(RenameLayout(ctx, view, "Studio"), Outcome::Done);
    EXPECT_EQ(config.layouts[0].Name, "Studio");
    // The renamed layout must reach the interface through its units, so both units in it are
    // marked to be sent, not just the one shown.
    EXPECT_NE(Unit(0).PendingMask & pending::kBrightness, 0u);
    EXPECT_NE(Unit(1).PendingMask & pending::kBrightness, 0u);
    EXPECT_EQ(RenameLayout(ctx, view, "Control Room"), Outcome::Refused);
    EXPECT_EQ(config.layouts[0].Name, "Studio");

    while (config.layouts.size() < 20) CreateLayout(config);
    EXPECT_EQ(NewLayout(ctx, view, "One too many"), Outcome::Refused);
    EXPECT_EQ(config.layouts.size(), 20u);
}

TEST_F(LayoutEditing, DeletingALayout) {
    struct Case {
        const char* what;
        int layouts;
        std::vector<int> unitLayouts;  // the layout of each unit
        int deleted;
        std::vector<Answer> answers;
        int questions;
        bool removed;
        std::vector<int> layoutsAfter;  // the layout of each unit left
        int shownAfter;
    };
    // Layouts behind the deleted one move down by one, and their units must follow: deleting
    // layout 1 of three turns a unit of layout 2 into one of layout 1. The next layout takes the
    // place of the deleted one, or the one before when it was last. A question comes up just when
    // units would go and others remain.
    const Case cases[] = {
        {"the only layout is not deleted", 1, {0}, 0, {}, 0, false, {0}, 0},
        {"an empty layout goes without a question", 3, {0, 2}, 1, {}, 0, true, {0, 1}, 1},
        {"with units: Yes removes them", 3, {0, 1, 1, 2}, 1, {Answer::Yes}, 1, true, {0, 1}, 1},
        {"with units: No keeps everything", 3, {0, 1, 2}, 1, {Answer::No}, 1, false, {0, 1, 2}, 1},
        {"the last layout: the one before is shown", 2, {0, 1}, 1, {Answer::Yes}, 1, true, {0}, 0},
        {"a layout holding every unit is kept", 2, {1, 1}, 1, {}, 0, false, {1, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSystemConfig(config);
        for (int l = 0; l < c.layouts; ++l) CreateLayout(config);
        for (std::size_t u = 0; u < c.unitLayouts.size(); ++u) Place({{static_cast<int>(u), 0, 5}}, c.unitLayouts[u]);
        // Forced, because layout 0 is already current in the first case. Deleting works on the
        // current layout.
        ShowLayout(ctx, view, c.deleted, true, false);
        prompt.script(std::initializer_list<Answer>{});
        for (const Answer a : c.answers) prompt.script({a});
        const std::size_t asked = prompt.asked().size();
        const Outcome result = DeleteCurrentLayout(ctx, view);
        EXPECT_EQ(result, c.removed ? Outcome::Done : Outcome::Refused);
        EXPECT_EQ(static_cast<int>(prompt.asked().size() - asked), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(prompt.asked().back().caption, Caption::Confirm);
            EXPECT_EQ(prompt.asked().back().text, str::Text(str::kDeleteLayoutQuestion));
        }
        EXPECT_EQ(static_cast<int>(config.layouts.size()), c.layouts - (c.removed ? 1 : 0));
        EXPECT_EQ(static_cast<int>(config.LayoutOrder.size()), c.layouts - (c.removed ? 1 : 0));
        std::vector<int> layoutsAfter;
        for (const DisplayUnit& u : config.units) layoutsAfter.push_back(u.Layout);
        EXPECT_EQ(layoutsAfter, c.layoutsAfter);
        EXPECT_EQ(config.runtime.currentLayout, c.shownAfter);
        EXPECT_EQ(config.LayoutOrder.front(), c.shownAfter);
        // After a No the bit must stay clear, which also means that showing the layout beforehand
        // may not set it.
        EXPECT_EQ(config.runtime.changes.test(Change::Layouts), c.removed);
    }
}

TEST_F(LayoutEditing, RemovedUnitsAreRemovedFromTheTallySystem) {
    CreateLayout(config);
    Place({{0, 0, 5}, {1, 0, 5}, {2, 0, 5}});
    Place({{0, 0, 5}, {1, 0, 5}}, 1);
    // A section with a width counts as defined, so this unit has two sections to be removed at the
    // interface while the others have one.
    Unit(1).sections[1].Width = 40;  // two sections: two removals
    Unit(1).sections[1].SectionAddress = 200;
    Press(1, 0);
    ASSERT_EQ(RemoveMarkedUnits(ctx, view), Outcome::Done);
    // The slot holds the units as they were, the removed one marked.
    ASSERT_EQ(config.retired.units.size(), 5u);
    // The definition bits are shifted by the section's index: the unshifted one is for section 0,
    // the one shifted by 1 for section 1.
    EXPECT_EQ(config.retired.units[1].PendingMask,
              pending::kRetired | pending::kDefinition | pending::kDefinition << 1);
    EXPECT_EQ(config.retired.units[0].PendingMask, 0u);

    // Deleting the other layout before the link ran: its units join the same slot.
    ShowLayout(ctx, view, 1, false, false);
    ASSERT_EQ(DeleteCurrentLayout(ctx, view), Outcome::Done);
    ASSERT_EQ(config.units.size(), 2u);
    // The first removal left a copy of all five units. The two units deleted now are marked in
    // that copy, not appended, so it still has five entries.
    ASSERT_EQ(config.retired.units.size(), 5u);

    std::vector<std::string> removals;
    for (const std::string& m : tap.pass())
        if (m.rfind("SD", 0) == 0) removals.push_back(m);
    // Two sections of Display Unit 2 and one each of units 4 and 5 make four messages, expected in
    // the order of the copy.
    ASSERT_EQ(removals.size(), 4u);
    const std::vector<std::string> names{"Display Unit 2", "Display Unit 2", "Display Unit 4", "Display Unit 5"};
    for (std::size_t k = 0; k < removals.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NE(removals[k].find(names[k]), std::string::npos) << removals[k];
    }
    EXPECT_TRUE(config.retired.units.empty());
    // A second pass must not send the removals again; sending them has emptied the slot.
    for (const std::string& m : tap.pass()) EXPECT_NE(m.rfind("SD", 0), 0u) << m;
}

TEST_F(LayoutEditing, ARemovalJoinsACopyTheUnitDialogTook) {
    Place({{0, 0, 5}, {1, 0, 5}});
    config.retired.units = config.units;  // the unit dialog's previous-units copy
    // The copy starts without marks, so the bits found below were set by the removal.
    for (DisplayUnit& u : config.retired.units) u.PendingMask = 0;
    Press(1, 0);
    ASSERT_EQ(RemoveMarkedUnits(ctx, view), Outcome::Done);
    ASSERT_EQ(config.retired.units.size(), 2u);  // marked there, not added twice
    EXPECT_EQ(config.retired.units[1].PendingMask, pending::kRetired | pending::kDefinition);
    EXPECT_EQ(config.retired.units[0].PendingMask, 0u);
}

TEST_F(LayoutEditing, CellSizeFollowsTheClientHeight) {
    struct Case {
        int rowsUsed;
        int clientHeight;
        LayoutCellSize size;
    };
    // The row height is the client height divided by the used rows, held between 1 and 17: 400 / 2
    // is cut to 17, 100 / 36 gives 2, and 20 / 36 would be 0 and becomes 1. The column width is
    // ten times that plus 10, so 12 gives 130.
    const Case cases[] = {
        {2, 34, {17, 180}}, {2, 400, {17, 180}}, {10, 120, {12, 130}}, {36, 100, {2, 30}}, {36, 20, {1, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowsUsed * 1000 + c.clientHeight);
        Layout layout;
        layout.rowsUsed = c.rowsUsed;
        const LayoutCellSize size = CellSizeFor(layout, c.clientHeight);
        EXPECT_EQ(size.rowHeight, c.size.rowHeight);
        EXPECT_EQ(size.columnWidth, c.size.columnWidth);
    }
}

TEST_F(LayoutEditing, TheWindowOpensAtItsSizeBesideTheUnitWindow) {
    struct SizeCase {
        int columns;
        int rows;
        LayoutRect size;
    };
    // A column starts at 180 pixels and a row at 17, so 3 by 12 is 540 by 204. Once one side
    // reaches two thirds of the screen, both sides are taken from the two thirds, rounded down to
    // whole cells: for 5 by 12, 853 / 5 = 170 gives 850 and 533 / 12 = 44 gives 528.
    const SizeCase sizes[] = {
        {1, 2, {0, 0, 360, 170}},                               // at least 2 columns and 10 rows
        {3, 12, {0, 0, 540, 204}},  {5, 12, {0, 0, 850, 528}},  // 900 reaches two thirds of 1280 (853): both shrink
        {4, 36, {0, 0, 852, 504}},                              // 612 reaches two thirds of 800 (533)
        {50, 36, {0, 0, 850, 504}},                             // multiples of the columns and rows used
    };
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE(c.columns * 100 + c.rows);
        Layout layout;
        layout.columnsUsed = c.columns;
        layout.rowsUsed = c.rows;
        EXPECT_EQ(LayoutWindowSize(layout, 1280, 800), c.size);
    }

    const LayoutRect screen{0, 0, 1280, 800};
    struct PlaceCase {
        const char* what;
        LayoutRect unitWindow;
        LayoutRect size;
        LayoutRect placed;
    };
    // The first choice is 10 pixels in from the left edge and 10 below the bottom: (100, 185)
    // gives (110, 195). A right edge past 1270 is pulled back, so a left of 1010 becomes 910. If
    // the bottom would pass 790, the window goes above, 700 - 170 = 530. With a height of 500
    // neither fits, so it ends at 790 against the side edge where the unit window leaves more
    // room.
    const PlaceCase places[] = {
        {"10 pixels right of and below the unit window", {100, 100, 952, 185}, {0, 0, 360, 170}, {110, 195, 470, 365}},
        {"kept 10 pixels inside the screen", {1000, 100, 1170, 117}, {0, 0, 360, 170}, {910, 127, 1270, 297}},
        {"overlapping at the bottom: just above", {100, 700, 952, 785}, {0, 0, 360, 170}, {110, 530, 470, 700}},
        {"no room above or below: to the right edge", {100, 300, 952, 385}, {0, 0, 360, 500}, {910, 290, 1270, 790}},
        {"no room above or below: to the left edge", {700, 300, 1270, 385}, {0, 0, 360, 500}, {10, 290, 370, 790}},
    };
    for (const PlaceCase& c : places) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceLayoutWindow(c.size, c.unitWindow, screen), c.placed);
    }
}

}  // namespace
}  // namespace lumicast::app
