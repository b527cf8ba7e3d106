// Configure Display Units: Close.

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>

#include "lumicast/app/unit_config.h"
#include "lumicast/link/interface_messages.h"
#include "lumicast/link/send_step.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/string_table.h"
#include "unit_config_internal.h"

namespace lumicast::app {
namespace unit_config_detail {

namespace {

// Carries out Close: chosen sizes and monitors become the working ones, then the copies in
// config.retired.units are compared with the live units. AddressKey makes the text that identifies
// a unit, its serial alone on the direct line or the formatted address with a console port, and a
// copy whose key no live unit has is marked for removal. A unit whose layout differs from its
// copy's goes through Relocate, which searches a LayoutGrid of the other units for room. Sizes
// must be applied first, since MonitorCode gives the height in rows.
std::string AddressKey(const DisplayUnit& unit, bool consolePort) {
    if (!consolePort) return unit.Serial.str();
    std::string key;
    FormatUnitAddress(key, {}, unit, 0);
    return key;
}

}  // namespace

bool SameUnitAddress(const DisplayUnit& a, const DisplayUnit& b, bool consolePort) {
    return AddressKey(a, consolePort) == AddressKey(b, consolePort);
}

}  // namespace unit_config_detail

namespace {

using unit_config_detail::AddressKey;

constexpr int kColumns = limits::kLayoutColumns;
constexpr int kRows = limits::kLayoutRows;

// The rows of one layout's columns that units other than one take.
class LayoutGrid {
public:
    LayoutGrid(const SystemConfig& config, int layout, int except) {
        for (int u = 0; u < static_cast<int>(config.units.size()); ++u) {
            const DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
            if (u == except || unit.Layout != layout || unit.LayoutH < 0 || unit.LayoutH >= kColumns) continue;
            // A unit takes MonitorCode rows from LayoutV down, clipped to the grid: LayoutV -1
            // with code 3 takes rows 0 and 1.
            const int top = std::max(unit.LayoutV, 0);
            const int bottom = std::min(unit.LayoutV + static_cast<int>(unit.MonitorCode), kRows);
            for (int r = top; r < bottom; ++r) taken_[Cell(unit.LayoutH, r)] = true;
        }
    }
    // Checks no bounds itself: the column must be on the grid and row + height at most kRows,
    // which Relocate's clamping ensures.
    [[nodiscard]] bool occupied(int column, int row, int height) const {
        for (int r = row; r < row + height; ++r)
            if (taken_[Cell(column, r)]) return true;
        return false;
    }

private:
    // Columns lie one after another, so column 2, row 1 is cell 2 * kRows + 1.
    static std::size_t Cell(int column, int row) { return static_cast<std::size_t>(column * kRows + row); }
    std::array<bool, static_cast<std::size_t>(kColumns* kRows)> taken_{};
};

// Keeps the unit on the grid, and when its place is taken moves it down its
// column, then to the top of the next columns; a full grid leaves it at the
// foot of the last column. True when it had to move.
bool Relocate(SystemConfig& config, int u) {
    DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
    // At least 1, so that a cell is always tested, and at most kRows, so that lowest cannot become
    // negative.
    const int height = std::clamp(static_cast<int>(unit.MonitorCode), 1, kRows);
    const int lowest = kRows - height;
    int column = std::clamp(unit.LayoutH, 0, kColumns - 1);
    int row = std::clamp(unit.LayoutV, 0, lowest);
    // The unit itself is left out; otherwise it would collide with its own cells.
    const LayoutGrid grid(config, unit.Layout, u);
    // Tells only whether the clamped place was taken. A unit merely pulled back onto the grid
    // counts as not moved.
    const bool moved = grid.occupied(column, row, height);
    // The search only goes forward: columns before the starting one, and rows above the start in
    // that column, are not tried.
    while (grid.occupied(column, row, height)) {
        if (row < lowest) {
            ++row;
        } else if (column < kColumns - 1) {
            ++column;
            row = 0;
        } else {
            column = kColumns - 1;
            row = lowest;
            // This place is occupied too, so without the break the loop would never end.
            break;
        }
    }
    unit.LayoutH = column;
    unit.LayoutV = row;
    return moved;
}

// Bit 31 and the definitions of the sections the tally system holds.
void MarkRemoval(DisplayUnit& retired) {
    // The mask is built anew and replaces earlier marks. With width in sections 0 and 2 it is
    // kRetired, kDefinition and kDefinition << 2.
    std::uint32_t mask = pending::kRetired;
    for (std::size_t s = 0; s < 3; ++s)
        if (retired.sections[s].Width != 0) mask |= pending::kDefinition << s;
    retired.PendingMask = mask;
}

void ApplyChosenSizes(EditorContext& ctx) {
    SystemConfig& config = ctx.config;
    bool monitorsChanged = false;
    for (int u = 0; u < static_cast<int>(config.units.size()); ++u) {
        DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
        // A width smaller than the number of sections is refused, for example 2 dots for three
        // sections. The choice then goes back to the current Size, so the two agree again.
        if (UnitSizeStep(ctx, u, unit.widthDots) == Outcome::Refused) unit.widthDots = unit.Size;
        if (unit.chosenMonitorCode == unit.MonitorCode && unit.chosenMonitorSide == unit.MonitorSide) continue;
        unit.MonitorCode = unit.chosenMonitorCode;
        unit.MonitorSide = unit.chosenMonitorSide;
        // A taller unit stays on the grid.
        unit.LayoutV = std::clamp(unit.LayoutV, 0, kRows - static_cast<int>(unit.MonitorCode));
        MarkPending(config, u, pending::kBrightness);
        monitorsChanged = true;
    }
    // The layout window is told once after the loop, however many units changed.
    if (!monitorsChanged) return;
    config.runtime.changes.set(Change::Units);
    config.runtime.changes.set(Change::UnitLocation);
    ctx.host.layoutWindowChanged();
}

}  // namespace

int CloseUnitDialog(EditorContext& ctx) {
    SystemConfig& config = ctx.config;
    ApplyChosenSizes(ctx);

    const bool consolePort = config.runtime.ConsolePort != kNoConsolePort;
    std::unordered_set<std::string> addresses;
    for (const DisplayUnit& unit : config.units) addresses.insert(AddressKey(unit, consolePort));

    int moved = 0;
    for (DisplayUnit& retired : config.retired.units) {
        // Gone, or no longer at this address (a new serial, interface or
        // port): the tally system drops what it holds there.
        if (!addresses.contains(AddressKey(retired, consolePort))) MarkRemoval(retired);
        // The copy and a live unit count as the same only if name and serial both lead to one
        // index. A unit renamed or given a new serial in the meantime is therefore not relocated
        // here.
        const int byName = FindDisplayUnit(config, retired.Name.view(), false);
        const int bySerial = FindDisplayUnit(config, retired.Serial.view(), true);
        if (byName < 0 || byName != bySerial) continue;
        DisplayUnit& unit = config.units[static_cast<std::size_t>(byName)];
        if (unit.Layout == retired.Layout) continue;
        // Remembered because Relocate may shift the unit by clamping alone and still return false;
        // comparing the place catches that case, so the new position is marked for sending as
        // well.
        const int column = unit.LayoutH;
        const int row = unit.LayoutV;
        if (Relocate(config, byName)) ++moved;
        if (unit.LayoutH != column || unit.LayoutV != row) MarkPending(config, byName, pending::kBrightness);
    }
    // The notice is for units whose place was taken, not for those only clamped.
    if (moved > 0) {
        config.runtime.changes.set(Change::UnitLocation);
        ctx.host.layoutWindowChanged();
        ctx.prompt.tell(Caption::Notice, str::Text(str::kUnitsRelocated));
    }

    ctx.host.allUnitsChanged();
    return moved;
}

}  // namespace lumicast::app
