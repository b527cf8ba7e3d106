// Arranging the sections of a unit: moving and sizing with keys or mouse.

#include <algorithm>

#include "lumicast/model/create.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "unit_window_internal.h"

namespace lumicast::app {

using namespace detail;

namespace {

// Limits the size to the dots left of the base. If kUnitDots were 160, a base of 100 and a size of
// 80 would give 60.
int UnitWidth(const DisplayUnit& unit) {
    return std::clamp(unit.Size, 0, limits::kUnitDots - std::clamp(unit.Base, 0, limits::kUnitDots));
}

// Null when no arranging is in progress or when the unit no longer exists, so each handler must
// test it before touching the arrangement.
DisplayUnit* ArrangedUnit(EditorContext& ctx) {
    if (ctx.ui.unitMode != UnitMode::ArrangeSections) return nullptr;
    return UnitAt(ctx.config, ctx.ui.editor.arrangeUnit);
}

void ShowMovingTip(EditorContext& ctx, const DisplayUnit& unit) {
    const SectionArrangement& a = ctx.ui.editor.arrangement;
    const UnitWindow* w = WindowAt(ctx.config, CurrentWindow(ctx.config));
    const int pitch = w != nullptr ? DotPitch(*w) : 1;
    // Centres a span of 160 dots in the window. With a width of 400 and a pitch of 2 the margin is
    // 40, so base 10 and start 5 put the tip at 40 + 15 * 2 = 70.
    const int left = w != nullptr ? (WindowWidth(*w) - 160 * pitch) / 2 : 0;
    const int x = left + (unit.Base + a.start[static_cast<std::size_t>(a.moving)]) * pitch;
    ctx.host.showTip(x, Printf(str::Text(str::kMoveOrSizeSection).data(), static_cast<unsigned>(a.moving + 1)));
}

void Changed(EditorContext& ctx, const DisplayUnit& unit) {
    SettleArrangement(ctx.ui.editor.arrangement, UnitWidth(unit));
    ctx.host.unitChanged(ctx.ui.editor.arrangeUnit);
}

// Clears arrangeUnit, so callers that still need the unit's index must copy it first.
void EndMode(EditorContext& ctx) {
    ctx.ui.unitMode = UnitMode::Normal;
    ctx.ui.editor.arrangeUnit = -1;
    ctx.ui.editor.grabbedDot = -1;
    ctx.ui.editor.grabbedSection = -1;
    ctx.host.showTip(0, {});
}

}  // namespace

// Makes the three sections fit the unit without overlapping, giving precedence to the moving one.
// In a unit of 100 dots, moving section 1 to start 45 with width 30 pushes section 2 from 60 to 75
// and cuts its width from 40 to 25. A section 0 of 30 dots starting at 0 is unaffected.
void SettleArrangement(SectionArrangement& a, int unitWidth) {
    unitWidth = std::max(unitWidth, 0);
    const int m = std::clamp(a.moving, 0, 2);
    auto clip = [unitWidth](std::int32_t& start, std::int32_t& width) {
        start = std::clamp<std::int32_t>(start, 0, unitWidth);
        width = std::clamp<std::int32_t>(width, 0, unitWidth - start);
    };
    clip(a.start[static_cast<std::size_t>(m)], a.width[static_cast<std::size_t>(m)]);
    // Works outwards from the moving section, so each section is limited by a neighbour that is
    // already settled.
    for (int i = m - 1; i >= 0; --i) {
        auto& start = a.start[static_cast<std::size_t>(i)];
        auto& width = a.width[static_cast<std::size_t>(i)];
        const std::int32_t nextStart = a.start[static_cast<std::size_t>(i + 1)];
        clip(start, width);
        // A section that starts beyond its right neighbour is pulled back to that neighbour's
        // start, which leaves it a width of 0.
        if (start > nextStart) start = nextStart;
        width = std::clamp<std::int32_t>(width, 0, nextStart - start);
    }
    for (int i = m + 1; i < 3; ++i) {
        auto& start = a.start[static_cast<std::size_t>(i)];
        auto& width = a.width[static_cast<std::size_t>(i)];
        const std::int32_t previousEnd =
            a.start[static_cast<std::size_t>(i - 1)] + a.width[static_cast<std::size_t>(i - 1)];
        // Sections on the right are pushed but never pulled, so existing gaps remain. One pushed
        // to the unit's end is left with width 0.
        start = std::max(start, previousEnd);
        clip(start, width);
    }
}

// Copies the section geometry into the editor state. The handlers change only this copy, and the
// unit's own sections stay as they are until KeepArrangement.
Outcome EnterArrangeMode(EditorContext& ctx) {
    if (ctx.ui.editState != EditState::Plain || ctx.ui.unitMode != UnitMode::Normal) return Refuse(ctx);
    const int unit = CurrentUnit(ctx.config);
    DisplayUnit* u = UnitAt(ctx.config, unit);
    if (u == nullptr) return Refuse(ctx);
    ClosePickList(ctx);
    // An open edit is ended before the starts and widths are read below, so the copy is taken from
    // the unit as that edit leaves it.
    if (ctx.ui.editor.open) KeepAndClose(ctx, true);
    EditorState& e = ctx.ui.editor;
    for (std::size_t s = 0; s < 3; ++s) {
        e.arrangement.start[s] = u->sections[s].Start;
        e.arrangement.width[s] = u->sections[s].Width;
    }
    e.arrangement.moving = std::clamp(ctx.ui.currentSection, 0, 2);
    e.arrangeUnit = unit;
    e.grabbedDot = -1;
    e.grabbedSection = -1;
    ctx.ui.unitMode = UnitMode::ArrangeSections;
    u->PendingMask |= pending::kArrangementEntered;
    ctx.host.showTip(0, str::Text(str::kArrangeSectionsTip));
    ctx.host.unitChanged(unit);
    PlaceFocus(ctx);
    return Outcome::Done;
}

Outcome ArrangeKey(EditorContext& ctx, int command) {
    DisplayUnit* u = ArrangedUnit(ctx);
    if (u == nullptr) return Outcome::Refused;
    SectionArrangement& a = ctx.ui.editor.arrangement;
    const auto m = static_cast<std::size_t>(std::clamp(a.moving, 0, 2));
    const int unitWidth = UnitWidth(*u);
    switch (command) {
        case cmd::kCancel: return DiscardArrangement(ctx);
        case cmd::kCommit: return KeepArrangement(ctx);
        case cmd::kNextSection:
        case cmd::kPreviousSection:
            // Adding 2 modulo 3 steps back by one: section 0 goes to 2, and 1 goes to 0.
            a.moving = (a.moving + (command == cmd::kNextSection ? 1 : 2)) % 3;
            ShowMovingTip(ctx, *u);
            ctx.host.unitChanged(ctx.ui.editor.arrangeUnit);
            return Outcome::Done;
        case cmd::kLeft:
        case cmd::kShiftLeft:
            if (a.start[m] > 0) --a.start[m];
            break;
        case cmd::kRight:
        case cmd::kShiftRight:
            // Only the start changes here; Changed then trims the width at the unit's edge. In a
            // unit of 100 dots, start 90 and width 10 become start 91 and width 9.
            if (a.start[m] < unitWidth) ++a.start[m];
            break;
        case cmd::kCtrlLeft:
            if (a.width[m] > 0) --a.width[m];
            break;
        case cmd::kCtrlRight:
            if (a.start[m] + a.width[m] < unitWidth) ++a.width[m];
            break;
        default: return Outcome::Refused;
    }
    Changed(ctx, *u);
    return Outcome::Done;
}

// Finds the section under the column and makes it the moving one. The grabbed dot is the offset
// within the section, which ArrangeDrag uses to choose what the drag does. A miss leaves nothing
// grabbed.
Outcome ArrangeGrab(EditorContext& ctx, int unitColumn) {
    DisplayUnit* u = ArrangedUnit(ctx);
    if (u == nullptr) return Outcome::Refused;
    EditorState& e = ctx.ui.editor;
    const SectionArrangement& a = e.arrangement;
    e.grabbedSection = -1;
    e.grabbedDot = -1;
    for (int s = 0; s < 3; ++s) {
        const int start = a.start[static_cast<std::size_t>(s)];
        const int width = a.width[static_cast<std::size_t>(s)];
        // The end is exclusive, so two touching sections never both match, and a section without
        // width cannot be grabbed.
        if (width > 0 && unitColumn >= start && unitColumn < start + width) {
            e.grabbedSection = s;
            e.grabbedDot = unitColumn - start;
            e.arrangement.moving = s;
            ctx.host.unitChanged(e.arrangeUnit);
            return Outcome::Done;
        }
    }
    return Outcome::Refused;
}

Outcome ArrangeDrag(EditorContext& ctx, int unitColumn) {
    DisplayUnit* u = ArrangedUnit(ctx);
    EditorState& e = ctx.ui.editor;
    if (u == nullptr || e.grabbedSection < 0) return Outcome::Refused;
    SectionArrangement& a = e.arrangement;
    const auto s = static_cast<std::size_t>(e.grabbedSection);
    const int unitWidth = UnitWidth(*u);
    const int start = a.start[s];
    const int width = a.width[s];
    const int end = start + width;
    if (e.grabbedDot == width - 1) {
        a.width[s] = std::clamp(unitColumn - start + 1, 0, unitWidth - start);
    } else if (e.grabbedDot == 0) {
        // The right end stays fixed while the start follows the pointer. Start 20 and width 30
        // dragged to column 25 give start 25 and width 25.
        a.start[s] = std::clamp(unitColumn, 0, end);
        a.width[s] = end - a.start[s];
    } else {
        // Keeps the width and the offset under the pointer: grabbed at dot 5, column 40 gives
        // start 35. The upper limit stops the section at the unit's edge before its width would be
        // trimmed.
        a.start[s] = std::clamp(unitColumn - e.grabbedDot, 0, std::max(unitWidth - width, 0));
    }
    a.moving = e.grabbedSection;
    Changed(ctx, *u);
    return Outcome::Done;
}

Outcome KeepArrangement(EditorContext& ctx) {
    DisplayUnit* u = ArrangedUnit(ctx);
    if (u == nullptr) return Outcome::Refused;
    // Copied because EndMode resets arrangeUnit, while the recompilation below still needs it.
    const int unit = ctx.ui.editor.arrangeUnit;
    SettleArrangement(ctx.ui.editor.arrangement, UnitWidth(*u));
    const SectionArrangement a = ctx.ui.editor.arrangement;
    for (std::size_t s = 0; s < 3; ++s) {
        u->sections[s].Start = a.start[s];
        u->sections[s].Width = std::max(a.width[s], 0);
        // A section without width gives up its address. This pass finishes before the next one
        // allocates, so AllocateSectionAddress receives a configuration in which the dropped
        // addresses are already cleared.
        if (u->sections[s].Width == 0) u->sections[s].SectionAddress = 0;
    }
    int last = -1;
    for (std::size_t s = 0; s < 3; ++s) {
        if (u->sections[s].Width == 0) continue;
        // A section that already had an address keeps it, so moving or sizing alone does not
        // change addresses.
        if (u->sections[s].SectionAddress == 0) u->sections[s].SectionAddress = AllocateSectionAddress(ctx.config);
        // The last section that still has a width becomes the current one.
        last = static_cast<int>(s);
    }
    // With no section left with a width the current section stays.
    if (last >= 0) ctx.ui.currentSection = last;
    // Derived from the sections that still have a width, so it must follow the loops that set
    // widths and addresses.
    u->MonitorCode = MonitorCodeForSections(NonEmptySections(*u));
    // Normal mode is restored before the unit is recompiled and the focus placed.
    EndMode(ctx);
    RecompileUnit(ctx, unit, true);
    u->PendingMask |= pending::kArrangementKept;
    ctx.config.runtime.changes.set(Change::Units);
    ctx.host.layoutWindowChanged();
    PlaceFocus(ctx);
    return Outcome::Done;
}

// There is nothing to restore, since the unit's sections were not changed while arranging;
// dropping the copy is enough.
Outcome DiscardArrangement(EditorContext& ctx) {
    DisplayUnit* u = ArrangedUnit(ctx);
    if (u == nullptr) {
        // If the unit has gone, the mode must still end, or the editor would stay in arranging
        // with nothing to arrange.
        if (ctx.ui.unitMode == UnitMode::ArrangeSections) EndMode(ctx);
        return Outcome::Refused;
    }
    const int unit = ctx.ui.editor.arrangeUnit;
    u->PendingMask |= pending::kArrangementDiscarded;
    EndMode(ctx);
    ctx.host.unitChanged(unit);
    PlaceFocus(ctx);
    return Outcome::Done;
}

}  // namespace lumicast::app
