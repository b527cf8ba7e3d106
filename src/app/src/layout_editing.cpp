// The layout window's logic: cursor, range, moves, new and removed units,
// monitor arrangements, layouts, the menu rules and the window arithmetic.

#include "lumicast/app/layout_editing.h"

#include <algorithm>

#include "lumicast/app/command_ids.h"
#include "lumicast/app/command_select.h"
#include "lumicast/model/create.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/removal.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::app {

namespace {

constexpr int kColumns = limits::kLayoutColumns;
constexpr int kRows = limits::kLayoutRows;
constexpr std::array<int, 4> kMonitorCodes{1, 5, 4, 3};  // None, Single, Dual, Triple
constexpr int kLayoutItems = 9;
constexpr int kFullCellWidth = 180;
constexpr int kFullRowHeight = 17;
constexpr int kScreenMargin = 10;

bool HasCurrentLayout(const SystemConfig& config) {
    const int l = config.runtime.currentLayout;
    return l >= 0 && l < static_cast<int>(config.layouts.size());
}

Layout* CurrentLayoutRecord(SystemConfig& config) {
    if (!HasCurrentLayout(config)) return nullptr;
    return &config.layouts[static_cast<std::size_t>(config.runtime.currentLayout)];
}

const Layout* CurrentLayoutRecord(const SystemConfig& config) {
    if (!HasCurrentLayout(config)) return nullptr;
    return &config.layouts[static_cast<std::size_t>(config.runtime.currentLayout)];
}

LayoutCell Clamped(LayoutCell cell) {
    return {std::clamp(cell.column, 0, kColumns - 1), std::clamp(cell.row, 0, kRows - 1)};
}

bool OnGrid(LayoutCell cell) {
    return cell.column >= 0 && cell.column < kColumns && cell.row >= 0 && cell.row < kRows;
}

void SetCursor(Layout& layout, LayoutCell cell) {
    layout.nextColumn = cell.column;
    layout.nextRow = cell.row;
}

void SetAnchor(Layout& layout, LayoutCell cell) {
    layout.lastPlacedColumn = cell.column;
    layout.lastPlacedRow = cell.row;
}

bool Covers(const DisplayUnit& unit, LayoutCell cell) {
    return unit.LayoutH == cell.column && cell.row >= unit.LayoutV && cell.row < unit.LayoutV + unit.MonitorCode;
}

// Another unit of the layout takes some of rows [row, row + height) of the column.
bool RowsTaken(const SystemConfig& config, int layout, int column, int row, int height, int ignoredUnit) {
    for (std::size_t u = 0; u < config.units.size(); ++u) {
        const DisplayUnit& other = config.units[u];
        if (static_cast<int>(u) == ignoredUnit || other.Layout != layout || other.LayoutH != column) continue;
        if (row < other.LayoutV + other.MonitorCode && other.LayoutV < row + height) return true;
    }
    return false;
}

// The window shows the columns and rows in use: they grow to hold the unit.
void GrowToHold(Layout& layout, const DisplayUnit& unit) {
    layout.columnsUsed = std::clamp(std::max(layout.columnsUsed, unit.LayoutH + 1), 1, kColumns);
    layout.rowsUsed = std::clamp(std::max(layout.rowsUsed, unit.LayoutV + unit.MonitorCode), 1, kRows);
}

// The unit whose place or monitors changed is sent again: its layout record
// carries the layout name and the position.
void MarkPlacement(SystemConfig& config, DisplayUnit& unit) {
    unit.PendingMask |= pending::kBrightness;
    config.runtime.changes.set(Change::UnitLocation);
}

// The unit the cursor stands on: the current unit when it covers the cursor
// (units may overlap on a full grid), else the first one there.
int UnitUnderCursor(const SystemConfig& config) {
    if (CurrentUnitAtCursor(config)) return CurrentUnit(config);
    return UnitAtCell(config, config.runtime.currentLayout, LayoutCursor(config));
}

// The units of the current layout that meet the range from the anchor to the
// cursor carry the selection mark; every other unit loses it.
void UpdateMarks(SystemConfig& config) {
    const LayoutCell a = LayoutAnchor(config);
    const LayoutCell c = LayoutCursor(config);
    const int left = std::min(a.column, c.column);
    const int right = std::max(a.column, c.column);
    const int top = std::min(a.row, c.row);
    const int bottom = std::max(a.row, c.row);
    const int layout = config.runtime.currentLayout;
    for (DisplayUnit& u : config.units) {
        const bool inRange = u.Layout == layout && u.LayoutH >= left && u.LayoutH <= right && u.LayoutV <= bottom &&
                             u.LayoutV + u.MonitorCode > top;
        u.layoutMark = inRange ? 1 : 0;
    }
}

// The unit under the cursor becomes the unit of the current unit window position.
void ShowUnitUnderCursor(EditorContext& ctx) {
    const int unit = UnitUnderCursor(ctx.config);
    if (unit < 0) return;
    if (Layout* layout = CurrentLayoutRecord(ctx.config)) layout->lastSelectedUnit = unit;
    ShowUnitInPosition(ctx, unit);
}

// After every cursor change: the range, the unit window and the picture.
void CursorMoved(EditorContext& ctx, LayoutView& view) {
    UpdateMarks(ctx.config);
    ShowUnitUnderCursor(ctx);
    view.layoutChanged();
}

Outcome Refuse(EditorContext& ctx) {
    ctx.host.beep();
    return Outcome::Refused;
}

// The keyboard lock before a key acts, as the command table asks it.
bool KeyboardLockPasses(EditorContext& ctx) {
    RuntimeState& rt = ctx.config.runtime;
    if (!rt.keyboardLock) return true;
    if (ctx.prompt.ask(Caption::Product, str::Text(str::kKeyboardLocked), Buttons::YesNo) != Answer::Yes) return false;
    rt.keyboardLock = 0;
    return true;
}

// Moves a unit by whole cells; false (nothing changed) when it would leave
// the grid or meet another unit of its layout.
bool MoveUnitBy(EditorContext& ctx, int u, int columns, int rows) {
    DisplayUnit& unit = ctx.config.units[static_cast<std::size_t>(u)];
    const int column = unit.LayoutH + columns;
    const int row = unit.LayoutV + rows;
    if (column < 0 || column >= kColumns || row < 0 || row + unit.MonitorCode > kRows) return false;
    if (RowsTaken(ctx.config, unit.Layout, column, row, unit.MonitorCode, u)) return false;
    unit.LayoutH = column;
    unit.LayoutV = row;
    if (unit.Layout >= 0 && unit.Layout < static_cast<int>(ctx.config.layouts.size()))
        GrowToHold(ctx.config.layouts[static_cast<std::size_t>(unit.Layout)], unit);
    MarkPlacement(ctx.config, unit);
    return true;
}

// The cursor goes to target; Carry takes the unit under it along, Mark keeps
// the anchor.
Outcome MoveCursorTo(EditorContext& ctx, LayoutView& view, LayoutCell target, LayoutMoveMode mode) {
    if (!KeyboardLockPasses(ctx)) return Outcome::Refused;
    Layout* layout = CurrentLayoutRecord(ctx.config);
    if (layout == nullptr || !OnGrid(target)) return Refuse(ctx);
    const LayoutCell from = LayoutCursor(ctx.config);
    if (mode == LayoutMoveMode::Carry) {
        const int unit = UnitUnderCursor(ctx.config);
        if (unit >= 0 && !MoveUnitBy(ctx, unit, target.column - from.column, target.row - from.row)) return Refuse(ctx);
    }
    SetCursor(*layout, target);
    if (mode != LayoutMoveMode::Mark) SetAnchor(*layout, target);
    CursorMoved(ctx, view);
    return Outcome::Done;
}

std::string DoubledAmpersands(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out.push_back(c);
        if (c == '&') out.push_back('&');
    }
    return out;
}

// The unit windows follow a removal: windows whose shown unit went show
// another one, every picture is drawn again.
class RemovalRefresh {
public:
    explicit RemovalRefresh(const SystemConfig& config) {
        for (const UnitWindow& w : config.windows) shown_.push_back(WindowUnitOf(w));
    }
    void removed(int unit) {
        for (int& s : shown_) {
            if (s == unit)
                s = -1;
            else if (s > unit)
                --s;
        }
    }
    void finish(EditorContext& ctx) const {
        for (std::size_t w = 0; w < shown_.size() && w < ctx.config.windows.size(); ++w)
            if (shown_[w] != WindowUnitOf(ctx.config.windows[w])) ctx.host.windowUnitChanged(static_cast<int>(w), 0);
        ctx.host.allUnitsChanged();
        const int current = CurrentWindow(ctx.config);
        if (current >= 0) ctx.host.showNameLabel(current);
    }

private:
    static int WindowUnitOf(const UnitWindow& w) {
        if (w.unitCount == 0) return -1;
        return static_cast<int>(w.units[std::min(w.position, w.unitCount - 1)]);
    }
    std::vector<int> shown_;
};

// Removes the units (indexes in any order) from the system, retired for the link.
void RemoveUnits(EditorContext& ctx, std::vector<int> units) {
    std::sort(units.begin(), units.end(), std::greater<>());
    RemovalRefresh refresh(ctx.config);
    for (const int u : units) {
        RetireUnitForLink(ctx.config, u);
        BeforeUnitRemoved(ctx, u);
        RemoveDisplayUnit(ctx.config, u);
        refresh.removed(u);
    }
    ctx.config.runtime.changes.set(Change::Units);
    refresh.finish(ctx);
}

std::vector<int> UnitsOfLayout(const SystemConfig& config, int layout, bool markedOnly) {
    std::vector<int> units;
    for (std::size_t u = 0; u < config.units.size(); ++u) {
        const DisplayUnit& unit = config.units[u];
        if (unit.Layout == layout && (!markedOnly || unit.layoutMark != 0)) units.push_back(static_cast<int>(u));
    }
    return units;
}

// Where a unit of that height may stand in the free rows: at the row when it
// fits from there, else as low as the free rows allow.
int RowInFreeRows(FreeRows free, int row, int height) {
    return std::max(free.top, std::min(row, free.bottom - height));
}

bool Overlap(const LayoutRect& a, const LayoutRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// Queries ------------------------------------------------------------------------

int UnitAtCell(const SystemConfig& config, int layout, LayoutCell cell) {
    for (std::size_t u = 0; u < config.units.size(); ++u) {
        const DisplayUnit& unit = config.units[u];
        if (unit.Layout == layout && Covers(unit, cell)) return static_cast<int>(u);
    }
    return -1;
}

LayoutCell LayoutCursor(const SystemConfig& config) {
    const Layout* layout = CurrentLayoutRecord(config);
    if (layout == nullptr) return {};
    return Clamped({layout->nextColumn, layout->nextRow});
}

LayoutCell LayoutAnchor(const SystemConfig& config) {
    const Layout* layout = CurrentLayoutRecord(config);
    if (layout == nullptr) return {};
    return Clamped({layout->lastPlacedColumn, layout->lastPlacedRow});
}

bool CurrentUnitAtCursor(const SystemConfig& config) {
    const int u = CurrentUnit(config);
    if (u < 0 || u >= static_cast<int>(config.units.size())) return false;
    const DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
    return unit.Layout == config.runtime.currentLayout && CurrentLayoutRecord(config) != nullptr &&
           Covers(unit, LayoutCursor(config));
}

int MarkedUnitCount(const SystemConfig& config) {
    return static_cast<int>(UnitsOfLayout(config, config.runtime.currentLayout, true).size());
}

FreeRows FreeRowsAround(const SystemConfig& config, int layout, LayoutCell cell, int ignoredUnit) {
    FreeRows free{0, kRows};
    for (std::size_t u = 0; u < config.units.size(); ++u) {
        const DisplayUnit& other = config.units[u];
        if (static_cast<int>(u) == ignoredUnit || other.Layout != layout || other.LayoutH != cell.column) continue;
        const int end = other.LayoutV + other.MonitorCode;
        if (other.LayoutV <= cell.row && cell.row < end) return {cell.row, cell.row};
        if (end <= cell.row) free.top = std::max(free.top, end);
        if (other.LayoutV > cell.row) free.bottom = std::min(free.bottom, other.LayoutV);
    }
    return free;
}

// The cursor and the range ------------------------------------------------------------

Outcome MoveLayoutCursor(EditorContext& ctx, LayoutView& view, int columns, int rows, LayoutMoveMode mode) {
    const LayoutCell from = LayoutCursor(ctx.config);
    return MoveCursorTo(ctx, view, {from.column + columns, from.row + rows}, mode);
}

Outcome LayoutCursorHome(EditorContext& ctx, LayoutView& view, LayoutMoveMode mode) {
    return MoveCursorTo(ctx, view, {0, 0}, mode);
}

Outcome LayoutCursorEnd(EditorContext& ctx, LayoutView& view, LayoutMoveMode mode) {
    const Layout* layout = CurrentLayoutRecord(ctx.config);
    if (layout == nullptr) return MoveCursorTo(ctx, view, {-1, -1}, mode);
    return MoveCursorTo(ctx, view, Clamped({layout->columnsUsed - 1, layout->rowsUsed - 1}), mode);
}

// The mouse -------------------------------------------------------------------------

Outcome PlaceLayoutCursor(EditorContext& ctx, LayoutView& view, LayoutCell cell) {
    ctx.config.runtime.keyboardLock = 0;
    Layout* layout = CurrentLayoutRecord(ctx.config);
    if (layout == nullptr) return Outcome::Refused;
    const LayoutCell at = Clamped(cell);
    SetCursor(*layout, at);
    SetAnchor(*layout, at);
    CursorMoved(ctx, view);
    return Outcome::Done;
}

Outcome DragLayoutUnit(EditorContext& ctx, LayoutView& view, LayoutCell cell) {
    Layout* layout = CurrentLayoutRecord(ctx.config);
    if (layout == nullptr) return Outcome::Refused;
    const LayoutCell target = Clamped(cell);
    LayoutCell at = LayoutCursor(ctx.config);
    if (at == target) return Outcome::Done;
    const int unit = UnitUnderCursor(ctx.config);
    if (unit < 0) {
        at = target;  // nothing pressed: the cursor follows alone
    } else {
        // Column steps first, then row steps, each as Ctrl+arrow; the unit
        // stops where no step is allowed.
        bool moved = false;
        for (;;) {
            const int dc = (target.column > at.column) - (target.column < at.column);
            const int dr = (target.row > at.row) - (target.row < at.row);
            if (dc != 0 && MoveUnitBy(ctx, unit, dc, 0)) {
                at.column += dc;
            } else if (dr != 0 && MoveUnitBy(ctx, unit, 0, dr)) {
                at.row += dr;
            } else {
                break;
            }
            moved = true;
        }
        if (!moved) return Refuse(ctx);
    }
    SetCursor(*layout, at);
    SetAnchor(*layout, at);
    CursorMoved(ctx, view);
    return Outcome::Done;
}

Outcome MarkLayoutRange(EditorContext& ctx, LayoutView& view, LayoutCell cell) {
    Layout* layout = CurrentLayoutRecord(ctx.config);
    if (layout == nullptr) return Outcome::Refused;
    SetCursor(*layout, Clamped(cell));
    CursorMoved(ctx, view);
    return Outcome::Done;
}

// Units ------------------------------------------------------------------------------

void RetireUnitForLink(SystemConfig& config, int unit) {
    if (unit < 0 || unit >= static_cast<int>(config.units.size())) return;
    std::vector<DisplayUnit>& retired = config.retired.units;
    const DisplayUnit& gone = config.units[static_cast<std::size_t>(unit)];
    DisplayUnit copy = gone;
    std::uint32_t mask = pending::kRetired;
    for (std::size_t s = 0; s < copy.sections.size(); ++s) {
        if (copy.sections[s].Width != 0) mask |= pending::kDefinition << s;
        copy.sections[s].messages.clear();
    }
    copy.PendingMask = mask;
    if (retired.empty()) {
        // An empty slot takes the whole collection, as a dialog's copy does,
        // so a unit dialog opened later still finds every unit it started from.
        retired = config.units;
        for (DisplayUnit& u : retired) {
            u.PendingMask = 0;
            for (DisplaySection& s : u.sections) s.messages.clear();
        }
        retired[static_cast<std::size_t>(unit)] = std::move(copy);
        return;
    }
    for (DisplayUnit& old : retired) {
        if (old.Name == gone.Name && old.Serial == gone.Serial) {
            old = std::move(copy);
            return;
        }
    }
    retired.push_back(std::move(copy));
}

Outcome RemoveMarkedUnits(EditorContext& ctx, LayoutView& view) {
    if (!KeyboardLockPasses(ctx)) return Outcome::Refused;
    const std::vector<int> marked = UnitsOfLayout(ctx.config, ctx.config.runtime.currentLayout, true);
    if (marked.empty()) return Refuse(ctx);
    if (ctx.config.units.size() <= 1) return Outcome::Refused;
    // The system always keeps a display unit.
    if (marked.size() >= ctx.config.units.size()) return Refuse(ctx);
    const int question = marked.size() == 1 ? str::kRemoveOneUnitQuestion : str::kRemoveUnitsQuestion;
    if (ctx.prompt.ask(Caption::Confirm, str::Text(question), Buttons::YesNo) != Answer::Yes) return Outcome::Refused;
    RemoveUnits(ctx, marked);
    CursorMoved(ctx, view);
    return Outcome::Done;
}

Outcome NewUnitAtCursor(EditorContext& ctx, LayoutView& view, UnitNameMemory& names) {
    if (!KeyboardLockPasses(ctx)) return Outcome::Refused;
    SystemConfig& config = ctx.config;
    Layout* layout = CurrentLayoutRecord(config);
    if (layout == nullptr || static_cast<int>(config.units.size()) >= limits::kDisplayUnits) return Refuse(ctx);
    const int layoutIndex = config.runtime.currentLayout;
    const LayoutCell cursor = LayoutCursor(config);
    const FreeRows free = FreeRowsAround(config, layoutIndex, cursor, -1);
    const int room = free.bottom - free.top;
    if (room < 1) return Refuse(ctx);
    int code = 1;
    for (const int tallest : {5, 4, 3}) {
        if (room >= tallest) {
            code = tallest;
            break;
        }
    }

    const UnitNames proposal = ProposeNewUnit(config, names, UnitNames{}, false);
    if (FindDisplayUnit(config, proposal.name, false) >= 0 || FindDisplayUnit(config, proposal.serial, true) >= 0)
        return Refuse(ctx);  // nothing left to number on

    // Created outside any layout, so that nothing else of the layout moves;
    // the unit is then put at the cursor.
    const int u = CreateDisplayUnit(config, limits::kUnitDots, 1, -1);
    if (u < 0) return Refuse(ctx);
    DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
    unit.Name = proposal.name;
    unit.Serial = proposal.serial;
    unit.Layout = layoutIndex;
    unit.LayoutH = cursor.column;
    unit.LayoutV = RowInFreeRows(free, cursor.row, code);
    unit.MonitorCode = unit.chosenMonitorCode = static_cast<std::uint8_t>(code);
    GrowToHold(*layout, unit);
    names.last = proposal;
    config.runtime.changes.set(Change::Units);
    CursorMoved(ctx, view);
    return Outcome::Done;
}

Outcome SetLayoutMonitorCode(EditorContext& ctx, LayoutView& view, int code) {
    if (!KeyboardLockPasses(ctx)) return Outcome::Refused;
    if (std::find(kMonitorCodes.begin(), kMonitorCodes.end(), code) == kMonitorCodes.end()) return Refuse(ctx);
    if (!CurrentUnitAtCursor(ctx.config)) return Refuse(ctx);
    const int u = CurrentUnit(ctx.config);
    DisplayUnit& unit = ctx.config.units[static_cast<std::size_t>(u)];
    const FreeRows free = FreeRowsAround(ctx.config, unit.Layout, {unit.LayoutH, unit.LayoutV}, u);
    if (free.bottom - free.top < code) return Refuse(ctx);
    unit.LayoutV = RowInFreeRows(free, unit.LayoutV, code);
    unit.MonitorCode = unit.chosenMonitorCode = static_cast<std::uint8_t>(code);
    Layout& layout = ctx.config.layouts[static_cast<std::size_t>(unit.Layout)];
    GrowToHold(layout, unit);
    MarkPlacement(ctx.config, unit);
    ctx.config.runtime.changes.set(Change::Units);
    // The cursor stays on the unit, which may have become shorter.
    const LayoutCell cursor = LayoutCursor(ctx.config);
    const LayoutCell onUnit{unit.LayoutH, std::clamp(cursor.row, unit.LayoutV, unit.LayoutV + code - 1)};
    SetCursor(layout, onUnit);
    SetAnchor(layout, onUnit);
    CursorMoved(ctx, view);
    return Outcome::Done;
}

Outcome SetLayoutMonitorSide(EditorContext& ctx, LayoutView& view, int side) {
    if (!KeyboardLockPasses(ctx)) return Outcome::Refused;
    if (side != 0 && side != 1) return Refuse(ctx);
    if (!CurrentUnitAtCursor(ctx.config)) return Refuse(ctx);
    DisplayUnit& unit = ctx.config.units[static_cast<std::size_t>(CurrentUnit(ctx.config))];
    if (unit.MonitorCode <= 1) return Refuse(ctx);  // no monitors to put the display under or over
    unit.MonitorSide = unit.chosenMonitorSide = static_cast<std::uint8_t>(side);
    MarkPlacement(ctx.config, unit);
    ctx.config.runtime.changes.set(Change::Units);
    view.layoutChanged();
    return Outcome::Done;
}

// LAYOUTMENU ----------------------------------------------------------------------

LayoutMenuState LayoutMenuStateAt(const SystemConfig& config, int unitWindowCount) {
    LayoutMenuState state;
    const bool atCursor = CurrentUnitAtCursor(config);
    const int unitCount = static_cast<int>(config.units.size());
    const int layoutCount = static_cast<int>(config.layouts.size());
    if (atCursor) {
        state.secondCommand = cmd::kWindowNew;
        state.secondText = std::string(str::Text(str::kMenuLayoutNewWindow));
        state.second.enabled = unitWindowCount < limits::kUnitWindows;
    } else {
        state.secondCommand = cmd::kWindowDuplicate;
        state.secondText = std::string(str::Text(str::kMenuLayoutNewUnit));
        state.second.enabled = unitCount < limits::kDisplayUnits;
    }
    state.removeUnit.enabled = atCursor && unitCount > 1 && MarkedUnitCount(config) < unitCount;
    const int unitsInLayout = static_cast<int>(UnitsOfLayout(config, config.runtime.currentLayout, false).size());
    state.deleteLayout.enabled = layoutCount >= 2 && (unitsInLayout == 0 || unitsInLayout < unitCount);
    state.newLayout.enabled = layoutCount < limits::kLayouts;
    state.renameLayout.enabled = CurrentLayoutRecord(config) != nullptr;
    state.moreLayouts.enabled = true;

    const int u = CurrentUnit(config);
    if (u < 0 || u >= unitCount) return state;
    const DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
    const FreeRows free = FreeRowsAround(config, unit.Layout, {unit.LayoutH, unit.LayoutV}, u);
    for (std::size_t k = 0; k < kMonitorCodes.size(); ++k) {
        state.monitors[k].enabled = atCursor && free.bottom - free.top >= kMonitorCodes[k];
        state.monitors[k].checked = unit.MonitorCode == kMonitorCodes[k];
    }
    for (std::size_t side = 0; side < state.sides.size(); ++side) {
        state.sides[side].enabled = atCursor && unit.MonitorCode > 1;
        state.sides[side].checked = unit.MonitorSide == static_cast<int>(side);
    }
    return state;
}

std::vector<LayoutMenuEntry> LayoutMenuEntries(const SystemConfig& config) {
    std::vector<LayoutMenuEntry> entries;
    const int count = static_cast<int>(config.layouts.size());
    int k = 0;
    for (const std::int32_t l : config.LayoutOrder) {
        if (l < 0 || l >= count) continue;
        if (k == kLayoutItems) {
            entries.push_back({cmd::kMoreLayouts, std::string(str::Text(str::kMenuMoreLayouts)), false});
            break;
        }
        const std::string name = DoubledAmpersands(config.layouts[static_cast<std::size_t>(l)].Name.view());
        entries.push_back(
            {cmd::kLayoutItemFirst + k,
             PrintfDynamic(str::Text(str::kMenuLayoutItem).data(), static_cast<unsigned>(k + 1), name.c_str()),
             l == config.runtime.currentLayout});
        ++k;
    }
    return entries;
}

int LayoutOfMenuCommand(const SystemConfig& config, int command) {
    const int k = command - cmd::kLayoutItemFirst;
    if (k < 0 || k >= kLayoutItems || k >= static_cast<int>(config.LayoutOrder.size())) return -1;
    const int layout = config.LayoutOrder[static_cast<std::size_t>(k)];
    return layout >= 0 && layout < static_cast<int>(config.layouts.size()) ? layout : -1;
}

// Layouts ------------------------------------------------------------------------

void ShowLayout(EditorContext& ctx, LayoutView& view, int layout, bool force, bool layoutWindowFocused) {
    SystemConfig& config = ctx.config;
    if (layout < 0 || layout >= static_cast<int>(config.layouts.size())) return;
    if (layout == config.runtime.currentLayout && !force) return;
    config.runtime.currentLayout = layout;
    std::vector<std::int32_t>& order = config.LayoutOrder;
    std::erase(order, layout);
    order.insert(order.begin(), layout);
    UpdateMarks(config);
    if (layoutWindowFocused) ShowUnitUnderCursor(ctx);
    view.layoutChanged();
}

std::string ProposeLayoutName(const SystemConfig& config) {
    return PrintfDynamic(str::Text(str::kLayoutNameFormat).data(), str::Text(str::kUntitled).data(),
                         static_cast<unsigned>(config.layouts.size() + 1));
}

std::optional<std::string> CheckLayoutName(const SystemConfig& config, std::string_view name, int ownLayout) {
    name = name.substr(0, limits::kNameLength);
    if (name.empty()) return std::string(str::Text(str::kLayoutNameEmpty));
    const int found = FindLayout(config, name);
    if (found >= 0 && found != ownLayout) return std::string(str::Text(str::kLayoutNameNotUnique));
    return std::nullopt;
}

Outcome NewLayout(EditorContext& ctx, LayoutView& view, std::string_view name) {
    SystemConfig& config = ctx.config;
    if (static_cast<int>(config.layouts.size()) >= limits::kLayouts) return Refuse(ctx);
    if (const auto refusal = CheckLayoutName(config, name, -1)) {
        ctx.prompt.tell(Caption::Error, *refusal);
        return Outcome::Refused;
    }
    const int layout = CreateLayout(config);
    if (layout < 0) return Refuse(ctx);
    config.layouts[static_cast<std::size_t>(layout)].Name = name.substr(0, limits::kNameLength);
    config.runtime.changes.set(Change::Layouts);
    ShowLayout(ctx, view, layout, false, false);
    return Outcome::Done;
}

Outcome RenameLayout(EditorContext& ctx, LayoutView& view, std::string_view name) {
    SystemConfig& config = ctx.config;
    Layout* layout = CurrentLayoutRecord(config);
    if (layout == nullptr) return Refuse(ctx);
    if (const auto refusal = CheckLayoutName(config, name, config.runtime.currentLayout)) {
        ctx.prompt.tell(Caption::Error, *refusal);
        return Outcome::Refused;
    }
    layout->Name = name.substr(0, limits::kNameLength);
    // The units' layout records carry the layout name.
    for (const int u : UnitsOfLayout(config, config.runtime.currentLayout, false))
        config.units[static_cast<std::size_t>(u)].PendingMask |= pending::kBrightness;
    config.runtime.changes.set(Change::Layouts);
    view.layoutChanged();
    return Outcome::Done;
}

Outcome DeleteCurrentLayout(EditorContext& ctx, LayoutView& view) {
    if (!KeyboardLockPasses(ctx)) return Outcome::Refused;
    SystemConfig& config = ctx.config;
    const int layout = config.runtime.currentLayout;
    if (config.layouts.size() < 2 || CurrentLayoutRecord(config) == nullptr) return Refuse(ctx);
    const std::vector<int> units = UnitsOfLayout(config, layout, false);
    // The system always keeps a display unit.
    if (!units.empty() && units.size() >= config.units.size()) return Refuse(ctx);
    if (!units.empty() &&
        ctx.prompt.ask(Caption::Confirm, str::Text(str::kDeleteLayoutQuestion), Buttons::YesNo) != Answer::Yes)
        return Outcome::Refused;
    if (!units.empty()) RemoveUnits(ctx, units);
    RemoveLayout(config, layout);
    config.runtime.changes.set(Change::Layouts);
    // The layout now at the same index, or the last one.
    ShowLayout(ctx, view, std::min(layout, static_cast<int>(config.layouts.size()) - 1), true, false);
    return Outcome::Done;
}

// Window arithmetic -----------------------------------------------------------------

LayoutCellSize CellSizeFor(const Layout& layout, int clientHeight) {
    int rowHeight = std::min(clientHeight / std::max(layout.rowsUsed, 1), kFullRowHeight);
    if (rowHeight <= 0) rowHeight = 1;
    return {rowHeight, 10 * rowHeight + 10};
}

LayoutRect LayoutWindowSize(const Layout& layout, int screenWidth, int screenHeight) {
    const int columns = std::clamp(layout.columnsUsed, 1, kColumns);
    const int rows = std::clamp(layout.rowsUsed, 1, kRows);
    int width = std::max(columns * kFullCellWidth, 2 * kFullCellWidth);
    int height = std::max(rows * kFullRowHeight, 10 * kFullRowHeight);
    const int widthLimit = screenWidth * 2 / 3;
    const int heightLimit = screenHeight * 2 / 3;
    if (width >= widthLimit || height >= heightLimit) {
        width = widthLimit / columns * columns;
        height = heightLimit / rows * rows;
    }
    return {0, 0, width, height};
}

LayoutRect PlaceLayoutWindow(const LayoutRect& size, const LayoutRect& unitWindow, const LayoutRect& screen) {
    const int width = size.right - size.left;
    const int height = size.bottom - size.top;
    int left = unitWindow.left + kScreenMargin;
    int top = unitWindow.bottom + kScreenMargin;
    left = std::max(std::min(left, screen.right - kScreenMargin - width), screen.left + kScreenMargin);
    top = std::max(std::min(top, screen.bottom - kScreenMargin - height), screen.top + kScreenMargin);
    if (Overlap({left, top, left + width, top + height}, unitWindow)) {
        if (unitWindow.bottom + height <= screen.bottom) {
            top = unitWindow.bottom;
        } else if (unitWindow.top - height >= screen.top) {
            top = unitWindow.top - height;
        } else if ((unitWindow.left + unitWindow.right) / 2 < (screen.left + screen.right) / 2) {
            left = screen.right - kScreenMargin - width;
        } else {
            left = screen.left + kScreenMargin;
        }
    }
    return {left, top, left + width, top + height};
}

}  // namespace lumicast::app
