#pragma once
// Layouts (grids in which unit windows are arranged) and unit windows.

#include <array>
#include <cstdint>

#include "lumicast/model/fixed_text.h"
#include "lumicast/model/limits.h"

namespace lumicast {

struct Layout {
    FixedText<28> Name;  // at most 26 characters are used
    std::int32_t columnsUsed = 1;
    std::int32_t rowsUsed = 2;
    std::int32_t savedState = 0;
    std::int32_t lastSelectedUnit = 0;
    std::int32_t nextColumn = 0;
    std::int32_t nextRow = 0;
    std::int32_t lastPlacedColumn = 0;
    std::int32_t lastPlacedRow = 0;
};

// View sizes of a unit window in pixels (outer size).
struct ViewSize {
    int width;
    int height;
    int dotPitch;
};
inline constexpr std::array<ViewSize, 3> kViewSizes{{{852, 85, 5}, {521, 52, 3}, {170, 17, 1}}};

struct UnitWindow {
    std::uintptr_t handle = 0;  // owned by the user interface
    std::uint32_t view = 0;     // 0 large, 1 medium, 2 small
    std::uint32_t unitCount = 1;
    std::uint32_t position = 0;
    std::array<std::uint32_t, limits::kUnitsPerWindow> units{};
    // Screen position of the window's top-left corner, kept by the user
    // interface; saved and restored with the configuration file.
    std::int32_t PosH = 0;
    std::int32_t PosV = 0;
    std::int32_t groupNumber = -1;
    std::int32_t slotInGroup = 0;
};

}  // namespace lumicast
