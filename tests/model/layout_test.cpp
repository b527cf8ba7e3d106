#include <gtest/gtest.h>

#include "lumicast/model/create.h"
#include "lumicast/model/layout_placement.h"

namespace lumicast {
namespace {

SystemConfig FreshSystem() {
    SystemConfig config;
    ResetSystemConfig(config);
    CreateLayout(config);
    return config;
}

TEST(LayoutPlacementTest, UnitsStackDownAColumnAndNeverLeaveTheGrid) {
    SystemConfig config = FreshSystem();
    // One-section units are five rows tall: seven fit in a column of 36.
    for (int i = 0; i < 16; ++i) ASSERT_GE(CreateDisplayUnit(config, 160, 1, 0), 0);
    for (int i = 0; i < 16; ++i) {
        const DisplayUnit& u = config.units[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(u.LayoutH, i / 7);
        EXPECT_EQ(u.LayoutV, (i % 7) * 5);
        EXPECT_LE(u.LayoutV + u.MonitorCode, 36);
    }
    EXPECT_EQ(config.layouts[0].columnsUsed, 3);
}

TEST(LayoutPlacementTest, MixedHeightsSkipOccupiedCells) {
    SystemConfig config = FreshSystem();
    CreateDisplayUnit(config, 160, 3, 0);  // rows 0..2
    // Someone moved a unit to rows 3..7 of column 0.
    const int moved = CreateDisplayUnit(config, 160, 1, 0);
    config.units[static_cast<std::size_t>(moved)].LayoutV = 3;
    config.layouts[0].nextRow = 3;
    // The search steps by the new unit's own height: rows 3 and 7 collide.
    const int next = CreateDisplayUnit(config, 160, 2, 0);
    EXPECT_EQ(config.units[static_cast<std::size_t>(next)].LayoutH, 0);
    EXPECT_EQ(config.units[static_cast<std::size_t>(next)].LayoutV, 11);
}

TEST(LayoutPlacementTest, FullGridPinsUnitsToTheLastColumnBottom) {
    SystemConfig config = FreshSystem();
    // 50 columns of 7 five-row units fill the grid; more stay on it.
    for (int i = 0; i < 50 * 7 + 3; ++i) ASSERT_GE(CreateDisplayUnit(config, 160, 1, 0), 0);
    for (const DisplayUnit& u : config.units) {
        EXPECT_LT(u.LayoutH, 50);
        EXPECT_LE(u.LayoutV + u.MonitorCode, 36);
    }
    const DisplayUnit& last = config.units.back();
    EXPECT_EQ(last.LayoutH, 49);
    EXPECT_EQ(last.LayoutV, 31);
    EXPECT_EQ(config.layouts[0].columnsUsed, 50);
}

TEST(LayoutPlacementTest, PlaceInLayoutSteps) {
    Layout layout;  // columns used 1, rows used 2, position (0, 0)
    EXPECT_EQ(PlaceInLayout(layout, 5), 1);
    EXPECT_EQ(layout.nextRow, 5);
    EXPECT_EQ(layout.rowsUsed, 5);
    layout.nextRow = 1;
    EXPECT_EQ(PlaceInLayout(layout, 3), 1);  // 4 < rows used: nothing else changes
    EXPECT_EQ(layout.rowsUsed, 5);
    layout.nextRow = 33;
    EXPECT_EQ(PlaceInLayout(layout, 3), 0);  // 36: next column
    EXPECT_EQ(layout.nextColumn, 1);
    EXPECT_EQ(layout.nextRow, 0);
    EXPECT_EQ(layout.columnsUsed, 2);
    EXPECT_EQ(layout.lastPlacedColumn, 1);
    EXPECT_EQ(layout.lastPlacedRow, 0);
}

}  // namespace
}  // namespace lumicast
