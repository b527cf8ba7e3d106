#include "lumicast/model/layout_placement.h"

namespace lumicast {
namespace {

// Top of the next column, growing the grid; pinned to the bottom of the last
// column once all 50 are in use. Returns 0, as a column move does.
int MoveToNextColumn(Layout& layout, int height) {
    layout.nextColumn += 1;
    layout.nextRow = 0;
    if (layout.nextColumn >= layout.columnsUsed) {
        if (layout.columnsUsed >= limits::kLayoutColumns) {
            layout.nextColumn = limits::kLayoutColumns - 1;
            layout.nextRow = limits::kLayoutRows - height;
        } else {
            layout.columnsUsed += 1;
        }
    }
    return 0;
}

}  // namespace

bool FitsInLayout(int row, int height) {
    return row >= 0 && row + height <= limits::kLayoutRows;
}

int PlaceInLayout(Layout& layout, int height) {
    int result = 1;
    layout.nextRow += height;
    if (layout.nextRow < layout.rowsUsed) {
        // still inside the rows in use
    } else if (layout.nextRow >= limits::kLayoutRows) {
        result = MoveToNextColumn(layout, height);
    } else {
        layout.rowsUsed = layout.nextRow;
    }
    layout.lastPlacedColumn = layout.nextColumn;
    layout.lastPlacedRow = layout.nextRow;
    return result;
}

// Used by CreateDisplayUnit: the next free position where a unit of that
// height fits on the grid and overlaps no unit of the layout.
void FindFreeSpot(SystemConfig& config, int layoutIndex, int height, int& column, int& row) {
    Layout& layout = config.layouts[static_cast<std::size_t>(layoutIndex)];
    auto occupied = [&](int c, int r) {
        for (const DisplayUnit& u : config.units) {
            if (u.Layout != layoutIndex || u.LayoutH != c) continue;
            if (r < u.LayoutV + u.MonitorCode && u.LayoutV < r + height) return true;
        }
        return false;
    };
    for (;;) {
        column = layout.nextColumn;
        row = layout.nextRow;
        if (column >= limits::kLayoutColumns - 1 && row >= limits::kLayoutRows - height) {
            // The grid is full: units overlap at the bottom of the last column.
            column = limits::kLayoutColumns - 1;
            row = limits::kLayoutRows - height;
            layout.nextColumn = column;
            layout.nextRow = row;
            return;
        }
        if (!FitsInLayout(row, height)) {
            MoveToNextColumn(layout, height);
            continue;
        }
        if (!occupied(column, row)) return;
        PlaceInLayout(layout, height);
    }
}

}  // namespace lumicast
