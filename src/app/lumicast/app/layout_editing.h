#pragma once
// The layout window without any window system: the cell cursor and the
// marked range, moving units on the grid, new and removed units, monitor
// arrangements, the layouts themselves, the LAYOUTMENU rules and the window
// arithmetic. The layout's next free position is the cursor and its last
// placed position the anchor of the marked range.
//
// Every operation that changes what the layout window shows tells a
// LayoutView; unit pictures and window positions go through the
// EditorContext's host as elsewhere.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumicast/app/outcome.h"
#include "lumicast/app/settings.h"
#include "lumicast/app/unit_config.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/model/system_config.h"

namespace lumicast::app {

// The layout window's picture: the grid, the units, the cursor and the
// range are to be drawn again (the cell size may have changed too).
class LayoutView {
public:
    virtual ~LayoutView() = default;
    virtual void layoutChanged() = 0;
};

// For callers while no layout window is open: nothing to draw.
class HiddenLayoutView final : public LayoutView {
public:
    void layoutChanged() override {}
};

struct LayoutCell {
    int column = 0;
    int row = 0;
    friend bool operator==(const LayoutCell&, const LayoutCell&) = default;
};

enum class LayoutMoveMode {
    Plain,
    Mark,   // Shift: the anchor stays, the range between it and the cursor is marked
    Carry,  // Ctrl: the unit under the cursor is moved along
};

// Queries ------------------------------------------------------------------------

// The unit of the layout covering the cell (the first in record order), -1 none.
int UnitAtCell(const SystemConfig& config, int layout, LayoutCell cell);
// The cursor cell of the current layout.
LayoutCell LayoutCursor(const SystemConfig& config);
LayoutCell LayoutAnchor(const SystemConfig& config);
// The current unit sits in the current layout and covers the cursor cell.
bool CurrentUnitAtCursor(const SystemConfig& config);
// Units of the current layout that carry the selection mark.
int MarkedUnitCount(const SystemConfig& config);

// Free rows [top, bottom) of a column around a row, between the nearest unit
// above and the nearest below (ignoring one unit, -1 none); empty (top ==
// bottom) when the row itself is taken.
struct FreeRows {
    int top = 0;
    int bottom = 0;
};
FreeRows FreeRowsAround(const SystemConfig& config, int layout, LayoutCell cell, int ignoredUnit);

// The cursor and the range (each needs the keyboard lock check) --------------------

// Arrows: one cell in the mode's way; Refused (beep) off the grid or when the
// carried unit's target rows are taken.
Outcome MoveLayoutCursor(EditorContext& ctx, LayoutView& view, int columns, int rows, LayoutMoveMode mode);
Outcome LayoutCursorHome(EditorContext& ctx, LayoutView& view, LayoutMoveMode mode);  // cell (0, 0)
Outcome LayoutCursorEnd(EditorContext& ctx, LayoutView& view, LayoutMoveMode mode);   // last used column and row

// The mouse (no lock check: a press clears the lock) --------------------------------

// A left or right press: the cursor and the anchor go to the cell (clamped to
// the grid) and the unit there is shown in the current unit window position.
Outcome PlaceLayoutCursor(EditorContext& ctx, LayoutView& view, LayoutCell cell);
// Left button held: the unit under the cursor follows to the cell step by
// step, as Ctrl+arrows move it, as far as the steps are allowed.
Outcome DragLayoutUnit(EditorContext& ctx, LayoutView& view, LayoutCell cell);
// Right button held: the cursor goes to the cell with the anchor kept.
Outcome MarkLayoutRange(EditorContext& ctx, LayoutView& view, LayoutCell cell);

// Units (each needs the keyboard lock check) ---------------------------------------

// Delete: asks, then removes the marked units of the current layout and
// retires them for the link. Refused (beep) when none is marked or when
// every unit of the system is marked; nothing when only one unit exists.
Outcome RemoveMarkedUnits(EditorContext& ctx, LayoutView& view);
// Ctrl+Shift+F2 and a double click on an empty cell: a one-section unit at
// the cursor, as tall as the free rows allow. Refused (beep) without room or
// at the unit limit. Name and serial are proposed as the unit dialog's Add
// proposes them, and the memory keeps them as Add does.
Outcome NewUnitAtCursor(EditorContext& ctx, LayoutView& view, UnitNameMemory& names);
// LAYOUTMENU Monitor None / Single / Dual / Triple (codes 1, 5, 4, 3) and
// Under / Over (side 0, 1) for the current unit at the cursor.
Outcome SetLayoutMonitorCode(EditorContext& ctx, LayoutView& view, int code);
Outcome SetLayoutMonitorSide(EditorContext& ctx, LayoutView& view, int side);
// Copies a unit into the retired units, marked so that the send step removes
// its sections from the tally system. Call before RemoveDisplayUnit.
void RetireUnitForLink(SystemConfig& config, int unit);

// LAYOUTMENU ----------------------------------------------------------------------

struct LayoutMenuItem {
    bool enabled = false;
    bool checked = false;
};

struct LayoutMenuState {
    // The second item: "&New Window\tCtrl+F2" (2121) with the current unit at
    // the cursor, else "&New Unit\tCtrl+Shift+F2" (2122).
    int secondCommand = 0;
    std::string secondText;
    LayoutMenuItem second;
    LayoutMenuItem removeUnit;                 // 1052
    LayoutMenuItem deleteLayout;               // 3311
    LayoutMenuItem newLayout;                  // 3111
    LayoutMenuItem renameLayout;               // 3131
    LayoutMenuItem moreLayouts;                // 3121
    std::array<LayoutMenuItem, 4> monitors{};  // 3211..3214: None, Single, Dual, Triple
    std::array<LayoutMenuItem, 2> sides{};     // 3221, 3222: Under, Over
};
LayoutMenuState LayoutMenuStateAt(const SystemConfig& config, int unitWindowCount);

// The Layout submenu's layout items: "&k " + name with "&" doubled for the
// first nine of LayoutOrder (3112 + k - 1), then "&More Layouts..." (3121).
struct LayoutMenuEntry {
    int command = 0;
    std::string text;
    bool checked = false;
};
std::vector<LayoutMenuEntry> LayoutMenuEntries(const SystemConfig& config);
// The layout a layout item (3112..3120) stands for, -1 none.
int LayoutOfMenuCommand(const SystemConfig& config, int command);

// Layouts -------------------------------------------------------------------------

// Makes the layout current (nothing when it is already and force is false);
// with the layout window focused the unit under the cursor is shown in the
// current unit window position. The layout goes to the front of LayoutOrder.
void ShowLayout(EditorContext& ctx, LayoutView& view, int layout, bool force, bool layoutWindowFocused);
// "Untitled %u" with the layout count + 1.
std::string ProposeLayoutName(const SystemConfig& config);
// The refusal of a layout name, none when it may be used; ownLayout's own
// name counts as free (-1 for a new layout).
std::optional<std::string> CheckLayoutName(const SystemConfig& config, std::string_view name, int ownLayout);
// The OK steps of "New Layout" and "Rename Layout": a refusal is told
// (caption "Error") and Refused returned, so the dialog stays open.
Outcome NewLayout(EditorContext& ctx, LayoutView& view, std::string_view name);
Outcome RenameLayout(EditorContext& ctx, LayoutView& view, std::string_view name);
// Asks when units sit in the layout; Refused (beep) for the only layout and
// when its units are every unit of the system.
Outcome DeleteCurrentLayout(EditorContext& ctx, LayoutView& view);

// Window arithmetic -----------------------------------------------------------------

struct LayoutCellSize {
    int rowHeight = 0;
    int columnWidth = 0;
};
LayoutCellSize CellSizeFor(const Layout& layout, int clientHeight);
// The client size for the layout as {0, 0, width, height}.
LayoutRect LayoutWindowSize(const Layout& layout, int screenWidth, int screenHeight);
// Where a window of size's width and height opens beside the unit window.
LayoutRect PlaceLayoutWindow(const LayoutRect& size, const LayoutRect& unitWindow, const LayoutRect& screen);

}  // namespace lumicast::app
