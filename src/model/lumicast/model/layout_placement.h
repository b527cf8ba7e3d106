#pragma once
// Where the next unit goes on a layout grid.

#include "lumicast/model/system_config.h"

namespace lumicast {

// Advances the layout's next free position past a unit of the given height.
// Returns 0 when the position moved to a new column (the caller places the
// unit there and calls again), else 1.
int PlaceInLayout(Layout& layout, int height);

// True when a unit of that height at (column, row) stays on the grid.
bool FitsInLayout(int row, int height);

}  // namespace lumicast

namespace lumicast {
// The spot a new unit of that height takes in the layout (see above); moves
// the layout's next free position there.
void FindFreeSpot(SystemConfig& config, int layoutIndex, int height, int& column, int& row);
}  // namespace lumicast
