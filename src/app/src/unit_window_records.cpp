// Unit window records: selection, focus, new/close windows, positions,
// groups and the screen order.

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "lumicast/display/tick.h"
#include "lumicast/model/create.h"
#include "lumicast/model/removal.h"
#include "unit_window_internal.h"

namespace lumicast::app {

namespace detail {

// Gives null for an index out of range, -1 included, so callers can pass CurrentUnit straight in.
// The pointer leads into config.units itself, so changes through it change the configuration.
DisplayUnit* UnitAt(SystemConfig& config, int unit) {
    if (unit < 0 || unit >= static_cast<int>(config.units.size())) return nullptr;
    return &config.units[static_cast<std::size_t>(unit)];
}

UnitWindow* WindowAt(SystemConfig& config, int window) {
    if (window < 0 || window >= static_cast<int>(config.windows.size())) return nullptr;
    return &config.windows[static_cast<std::size_t>(window)];
}

Outcome Refuse(EditorContext& ctx) {
    ctx.host.beep();
    return Outcome::Refused;
}

void Recompile(EditorContext& ctx, int unit, int section, bool markForDownload) {
    if (UnitAt(ctx.config, unit) == nullptr || section < 0 || section > 2) return;
    // The compile follows the editor, so the compiler's copy of the text, selection and caret must
    // be refreshed first. Without this it would work from the state of the previous call.
    SyncCompilerEdit(ctx);
    language::CompileSection(ctx.compiler, unit, section, language::compile_direction::kFollowEditor, markForDownload);
    ctx.host.unitChanged(unit);
}

void RecompileUnit(EditorContext& ctx, int unit, bool markForDownload) {
    for (int s = 0; s < 3; ++s) Recompile(ctx, unit, s, markForDownload);
}

void SyncCompilerEdit(EditorContext& ctx) {
    const EditorState& e = ctx.ui.editor;
    language::InPlaceEdit& edit = ctx.compiler.edit;
    if (!e.open) {
        // A unit of -1 alone marks that there is no edit. The other fields keep their old values
        // and must not be read while it is -1.
        edit.unit = -1;
        return;
    }
    edit.unit = e.unit;
    edit.section = e.section;
    edit.text = e.text;
    edit.selectionStart = e.selectionStart;
    edit.selectionEnd = e.selectionEnd;
    edit.caret = e.caret;
}

int WindowHeight(const UnitWindow& window) {
    // A view above 2 is read as 2, which keeps the index within the three views; width and pitch
    // below follow the same rule.
    return kViewSizes[std::min<std::uint32_t>(window.view, 2)].height;
}
int WindowWidth(const UnitWindow& window) {
    return kViewSizes[std::min<std::uint32_t>(window.view, 2)].width;
}
int DotPitch(const UnitWindow& window) {
    return kViewSizes[std::min<std::uint32_t>(window.view, 2)].dotPitch;
}

void MarkAllUnits(SystemConfig& config, std::uint32_t mask) {
    // Bits are added to each unit's mask, and those already pending stay set.
    for (DisplayUnit& u : config.units) u.PendingMask |= mask;
}

void EndTestPattern(EditorContext& ctx) {
    // The pattern may be recorded in the editor state or in the compiler, and the editor's record
    // goes first. The unit is read before both are cleared, and both are cleared before the
    // recompile, so that the compile finds no test unit set.
    const int unit = ctx.ui.testUnit >= 0 ? ctx.ui.testUnit : ctx.compiler.testUnit;
    ctx.ui.testUnit = -1;
    ctx.compiler.testUnit = -1;
    if (unit >= 0) RecompileUnit(ctx, unit);
}

}  // namespace detail

using namespace detail;

// Turns a stale or unset window number into -1, which WindowAt then answers with null. Callers
// rely on this instead of checking the range themselves.
int CurrentWindow(const SystemConfig& config) {
    const int w = config.runtime.currentUnitWindow;
    return w >= 0 && w < static_cast<int>(config.windows.size()) ? w : -1;
}

int CurrentUnit(const SystemConfig& config) {
    return CurrentWindowUnit(config);
}

bool EditorOpen(const UiState& ui) {
    return ui.editor.open;
}

void FillRenderState(const EditorContext& ctx, RenderState& render) {
    const UiState& ui = ctx.ui;
    render.modeUnit = CurrentUnit(ctx.config);
    render.mode = ui.unitMode;
    render.showSerials = ui.showSerials;
    if (ui.unitMode == UnitMode::ArrangeSections) {
        // While sections are arranged, the unit and the working arrangement both come from the
        // editor state, so the pair stays matched whatever the current window shows.
        render.modeUnit = ui.editor.arrangeUnit;
        render.arrangement = ui.editor.arrangement;
    }
    // render.edit is replaced as a whole in both branches below. The blink phase is saved and put
    // back so that refilling the state doesn't restart the blinking.
    const int phase = render.edit.blinkPhase;
    if (ui.editor.open) {
        render.edit = MarkingOf(ctx.compiler.edit, phase);
        if (ui.editState == EditState::GraphicEdit) {
            render.edit.graphicCell = GraphicCellOf(ctx);
            render.edit.graphicCursor = {ui.editor.graphicCursor[0], ui.editor.graphicCursor[1]};
            render.edit.graphicAnchor = {ui.editor.graphicAnchor[0], ui.editor.graphicAnchor[1]};
        }
    } else {
        render.edit = EditMarking{};
        render.edit.blinkPhase = phase;
    }
}

// The text editor gets the focus only for plain text editing in normal mode. With the editor
// closed, normal mode and plain state lead to the main window; the remaining combinations need the
// unit window itself.
FocusTarget FocusFor(const UiState& ui) {
    if (ui.editor.open) {
        if (ui.unitMode != UnitMode::Normal) return FocusTarget::UnitWindow;
        return ui.editState == EditState::Plain ? FocusTarget::Editor : FocusTarget::UnitWindow;
    }
    if (ui.unitMode == UnitMode::Normal && ui.editState == EditState::Plain) return FocusTarget::MainWindow;
    return FocusTarget::UnitWindow;
}

void PlaceFocus(EditorContext& ctx) {
    if (ctx.host.focusPlacementHeld()) return;
    ctx.host.placeFocus(FocusFor(ctx.ui));
}

// The common route for changing the current window. Other functions also call it with the window
// that is already current, to choose a section, recompile and place the focus after its unit or
// position has changed.
Outcome SelectUnitWindow(EditorContext& ctx, int window) {
    if (WindowAt(ctx.config, window) == nullptr) return Refuse(ctx);
    // True when the editor belongs to a window other than the one asked for. It is worked out
    // before anything changes, so a Cancel below leaves the old selection whole.
    const bool leaving = ctx.ui.editor.open && (ctx.ui.editor.window != window || window != CurrentWindow(ctx.config));
    if (leaving && !EndGraphicEditing(ctx, true, true)) return Outcome::Refused;  // Cancel: graphic editing goes on
    ClosePickList(ctx);
    EndTestPattern(ctx);
    if (ctx.ui.unitMode == UnitMode::ArrangeSections && window != CurrentWindow(ctx.config))
        (void)DiscardArrangement(ctx);
    // The condition is tested afresh instead of reusing leaving, because the calls in between may
    // have closed the editor.
    if (ctx.ui.editor.open && (ctx.ui.editor.window != window || window != CurrentWindow(ctx.config))) {
        KeepAndClose(ctx, false);
    }
    if (IsPrefixState(ctx.ui.editState)) ctx.ui.editState = EditState::Plain;
    if (ctx.ui.unitMode == UnitMode::Normal) ctx.host.showTip(0, {});
    // The calls above that compare with the current window need the old number, so it is replaced
    // only here. From this point CurrentUnit means the unit of the new window.
    ctx.config.runtime.currentUnitWindow = window;
    const int unit = CurrentUnit(ctx.config);
    if (const DisplayUnit* u = UnitAt(ctx.config, unit)) {
        // The first section from the current one on that has a width.
        int& s = ctx.ui.currentSection;
        s = std::clamp(s, 0, 2);
        // k = 0 tries the current section first, so it stays if it has a width. From section 1
        // with no width, the order is 2 and then 0; if none has a width, the section doesn't
        // change.
        for (int k = 0; k < 3; ++k) {
            const int c = (s + k) % 3;
            if (u->sections[static_cast<std::size_t>(c)].Width != 0) {
                s = c;
                break;
            }
        }
        RecompileUnit(ctx, unit, false);
    }
    ctx.host.showNameLabel(window);
    PlaceFocus(ctx);
    return Outcome::Done;
}

// Window records ---------------------------------------------------------------

namespace {

// The window itself is in the result even when it has no group, so a window without one gives a
// list of just itself. The index must be valid, since it isn't checked here.
std::vector<int> GroupMembers(const SystemConfig& config, int window) {
    std::vector<int> members;
    const int g = config.windows[static_cast<std::size_t>(window)].groupNumber;
    for (int i = 0; i < static_cast<int>(config.windows.size()); ++i) {
        if (i == window || (g >= 0 && config.windows[static_cast<std::size_t>(i)].groupNumber == g))
            members.push_back(i);
    }
    return members;
}

void CommitBeforeWindowChange(EditorContext& ctx) {
    // Graphic editing is ended without a way to cancel, as the callers go on with their change
    // regardless. They call this first, while the window numbers and positions still match the
    // editor.
    if (ctx.ui.editState == EditState::GraphicEdit) EndGraphicEditing(ctx, true, false);
    if (ctx.ui.unitMode == UnitMode::ArrangeSections) (void)DiscardArrangement(ctx);
    if (ctx.ui.editor.open) KeepAndClose(ctx, true);
}

void RemoveWindows(EditorContext& ctx, std::vector<int> victims, int previousCurrent) {
    // Removal runs from the highest index down, because each removal shifts the windows behind it.
    // Taking out 1 before 3 would turn the old 3 into 2, and the second removal would hit the
    // wrong window.
    std::sort(victims.begin(), victims.end(), std::greater<>());
    for (int v : victims) RemoveUnitWindow(ctx.config, v);
    ctx.host.windowsRemoved();
    // Group numbers are window indices, so they are out of date after a removal and have to be
    // rebuilt before a window is selected.
    Regroup(ctx.config);
    const int count = static_cast<int>(ctx.config.windows.size());
    // The former number is used again if it is still in range, otherwise 0. At least one window
    // must remain, which both callers make sure of.
    const int next = previousCurrent >= 0 && previousCurrent < count ? previousCurrent : 0;
    // Cleared first, so that SelectUnitWindow doesn't take the old number for a window that is
    // still current.
    ctx.config.runtime.currentUnitWindow = -1;
    ctx.config.runtime.changes.set(Change::UnitWindows);
    (void)SelectUnitWindow(ctx, next);
    for (int i = 0; i < count; ++i) ctx.host.windowGeometryChanged(i);
    ctx.host.activateWindow(next);
}

}  // namespace

// Places the new window directly below the current one and returns its index, or -1 when the limit
// is reached or the creation fails. With duplicate it also takes over the units and the position.
int NewUnitWindow(EditorContext& ctx, bool duplicate) {
    SystemConfig& config = ctx.config;
    if (static_cast<int>(config.windows.size()) >= limits::kUnitWindows) {
        (void)Refuse(ctx);
        return -1;
    }
    const int cur = CurrentWindow(config);
    UnitWindow fresh;
    if (cur >= 0) {
        const UnitWindow current = config.windows[static_cast<std::size_t>(cur)];
        // A group number is the index of the group's head. The new window takes the head's view,
        // because Regroup joins only windows of the same view.
        const int head =
            current.groupNumber >= 0 && WindowAt(config, current.groupNumber) != nullptr ? current.groupNumber : cur;
        fresh.view = config.windows[static_cast<std::size_t>(head)].view;
        // The windows of the group below the current one make room.
        if (current.groupNumber >= 0) {
            for (int i = 0; i < static_cast<int>(config.windows.size()); ++i) {
                UnitWindow& w = config.windows[static_cast<std::size_t>(i)];
                // Opens a gap one window high. In a group with tops at 0, 60 and 120 and the
                // current window in slot 0, the other two move to 120 and 180 and the new one
                // takes 60.
                if (w.groupNumber == current.groupNumber && w.slotInGroup > current.slotInGroup) {
                    w.PosV += WindowHeight(fresh);
                    ctx.host.windowGeometryChanged(i);
                }
            }
        }
        fresh.PosH = current.PosH;
        fresh.PosV = current.PosV + WindowHeight(current);
        if (duplicate) {
            fresh.unitCount = current.unitCount;
            fresh.position = current.position;
            fresh.units = current.units;
        }
    }
    const int index = CreateUnitWindow(config, fresh.view, fresh.units[0]);
    if (index < 0) {
        (void)Refuse(ctx);
        return -1;
    }
    UnitWindow& made = config.windows[static_cast<std::size_t>(index)];
    // The count is settled first, at no less than 1, since the position on the next line is
    // limited by it.
    made.unitCount = std::clamp<std::uint32_t>(fresh.unitCount, 1, limits::kUnitsPerWindow);
    made.position = std::min(fresh.position, made.unitCount - 1);
    made.units = fresh.units;
    made.PosH = fresh.PosH;
    made.PosV = fresh.PosV;
    ctx.host.windowCreated(index);
    // Group and slot aren't set by hand: Regroup finds the new window from its coordinates, so
    // these must be in place by now. The host hears about the geometry afterwards, as Regroup may
    // have shifted windows.
    Regroup(config);
    for (int i = 0; i < static_cast<int>(config.windows.size()); ++i) ctx.host.windowGeometryChanged(i);
    config.runtime.changes.set(Change::UnitWindows);
    (void)SelectUnitWindow(ctx, index);
    return index;
}

Outcome CloseUnitWindow(EditorContext& ctx, int window) {
    // The last window can't be closed, so one remains to become current.
    if (WindowAt(ctx.config, window) == nullptr || ctx.config.windows.size() < 2) return Refuse(ctx);
    CommitBeforeWindowChange(ctx);
    RemoveWindows(ctx, {window}, CurrentWindow(ctx.config));
    return Outcome::Done;
}

Outcome CloseGroup(EditorContext& ctx, int window) {
    if (WindowAt(ctx.config, window) == nullptr) return Refuse(ctx);
    std::vector<int> members = GroupMembers(ctx.config, window);
    // If the group is made up of all the windows, the given one is spared. With a single window
    // this leaves nothing to close, and the call is refused.
    if (members.size() == ctx.config.windows.size()) std::erase(members, window);
    if (members.empty()) return Refuse(ctx);
    CommitBeforeWindowChange(ctx);
    RemoveWindows(ctx, members, CurrentWindow(ctx.config));
    return Outcome::Done;
}

Outcome ShowPosition(EditorContext& ctx, int position) {
    const int w = CurrentWindow(ctx.config);
    UnitWindow* window = WindowAt(ctx.config, w);
    if (window == nullptr || position < 0 || position >= static_cast<int>(window->unitCount)) return Outcome::Refused;
    const int old = static_cast<int>(window->position);
    // Choosing the position already shown returns before the commit, so an open editor isn't
    // disturbed.
    if (position == old) return Outcome::Done;
    // The editor's text belongs to the unit shown so far, so it is kept before the position, and
    // with it the current unit, changes.
    CommitBeforeWindowChange(ctx);
    EndTestPattern(ctx);
    window->position = static_cast<std::uint32_t>(position);
    ctx.config.runtime.changes.set(Change::UnitWindows);
    ctx.host.windowUnitChanged(w, position > old ? 0 : 1);
    (void)SelectUnitWindow(ctx, w);
    return Outcome::Done;
}

Outcome AddUnitPosition(EditorContext& ctx) {
    const int w = CurrentWindow(ctx.config);
    UnitWindow* window = WindowAt(ctx.config, w);
    if (window == nullptr || window->unitCount >= static_cast<std::uint32_t>(limits::kUnitsPerWindow))
        return Refuse(ctx);
    CommitBeforeWindowChange(ctx);
    // The new position starts with the unit shown now and goes to the end. Units 4, 7 at position
    // 0 become 4, 7, 4 with position 2 current.
    window->units[window->unitCount] = window->units[std::min(window->position, window->unitCount - 1)];
    ++window->unitCount;
    window->position = window->unitCount - 1;
    ctx.config.runtime.changes.set(Change::UnitWindows);
    ctx.host.windowUnitChanged(w, 0);
    (void)SelectUnitWindow(ctx, w);
    return Outcome::Done;
}

Outcome RemoveUnitPosition(EditorContext& ctx) {
    const int w = CurrentWindow(ctx.config);
    UnitWindow* window = WindowAt(ctx.config, w);
    if (window == nullptr || window->unitCount < 2) return Refuse(ctx);
    CommitBeforeWindowChange(ctx);
    EndTestPattern(ctx);
    const std::uint32_t p = std::min(window->position, window->unitCount - 1);
    // Closes the gap from the right. Removing position 1 from 4, 7, 9 gives 4, 9; position 1 stays
    // current and now shows 9. If the last position was removed, the new last one becomes current.
    for (std::uint32_t k = p; k + 1 < window->unitCount; ++k) window->units[k] = window->units[k + 1];
    --window->unitCount;
    window->units[window->unitCount] = 0;
    if (window->position >= window->unitCount) window->position = window->unitCount - 1;
    ctx.config.runtime.changes.set(Change::UnitWindows);
    ctx.host.windowUnitChanged(w, 0);
    (void)SelectUnitWindow(ctx, w);
    return Outcome::Done;
}

// Changes the view of the whole group, since windows of different views can't stack, and sets the
// members out again below the head at the new height.
Outcome SetGroupView(EditorContext& ctx, int window, int view) {
    if (WindowAt(ctx.config, window) == nullptr || view < 0 || view > 2) return Refuse(ctx);
    const std::vector<int> members = GroupMembers(ctx.config, window);
    const UnitWindow& start = ctx.config.windows[static_cast<std::size_t>(window)];
    const int head =
        start.groupNumber >= 0 && WindowAt(ctx.config, start.groupNumber) != nullptr ? start.groupNumber : window;
    const UnitWindow headCopy = ctx.config.windows[static_cast<std::size_t>(head)];
    const int height = kViewSizes[static_cast<std::size_t>(view)].height;
    for (int m : members) {
        UnitWindow& w = ctx.config.windows[static_cast<std::size_t>(m)];
        w.view = static_cast<std::uint32_t>(view);
        if (m != head && start.groupNumber >= 0) {
            w.PosH = headCopy.PosH;
            // Tops are counted from the head: with the head at 100 and a height of 50, slot 2 goes
            // to 200. The old tops don't matter.
            w.PosV = headCopy.PosV + w.slotInGroup * height;
        }
        ctx.host.windowGeometryChanged(m);
    }
    ctx.config.runtime.changes.set(Change::UnitWindows);
    if (ctx.ui.editor.open) (void)OpenEditor(ctx, true);
    return Outcome::Done;
}

// Rebuilds the groups from window positions alone, dropping the previous numbers. The topmost free
// window becomes a head, windows lying close to the slots below it are snapped on, and this
// repeats until each window has a group. The host isn't told here, so callers must report the
// changed geometry.
void Regroup(SystemConfig& config) {
    auto& windows = config.windows;
    const int n = static_cast<int>(windows.size());
    for (UnitWindow& w : windows) {
        w.groupNumber = -1;
        w.slotInGroup = 0;
    }
    for (;;) {
        int head = -1;
        std::int64_t best = std::numeric_limits<std::int64_t>::max();
        for (int i = 0; i < n; ++i) {
            const UnitWindow& w = windows[static_cast<std::size_t>(i)];
            // Puts the top before the left edge in one number, as long as the left edges span less
            // than 65536. It is worked out in 64 bits so that large coordinates don't overflow; on
            // a tie the lower index wins.
            const std::int64_t key = static_cast<std::int64_t>(w.PosV) * 65536 + w.PosH;
            if (w.groupNumber < 0 && key < best) {
                best = key;
                head = i;
            }
        }
        if (head < 0) break;
        UnitWindow& h = windows[static_cast<std::size_t>(head)];
        // The head's own index is the group number, so a window standing alone forms a group of
        // one. It also takes the head out of the search, which is what ends the outer loop.
        h.groupNumber = head;
        h.slotInGroup = 0;
        const int pitch = DotPitch(h);
        // A window may be off by as much as the margin beside or above the dots. For a 340 by 30
        // window at pitch 2 that is 10 pixels sideways and 8 up or down.
        const int toleranceH = (WindowWidth(h) - 160 * pitch) / 2;
        const int toleranceV = (WindowHeight(h) - 7 * pitch) / 2;
        for (int slot = 1;; ++slot) {
            // The wanted top is measured from the head and not from the last member, so small
            // offsets don't add up down the stack.
            const std::int64_t wantTop =
                static_cast<std::int64_t>(h.PosV) + static_cast<std::int64_t>(slot) * WindowHeight(h);
            int found = -1;
            std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
            for (int i = 0; i < n; ++i) {
                const UnitWindow& w = windows[static_cast<std::size_t>(i)];
                if (w.groupNumber >= 0 || w.view != h.view) continue;
                const std::int64_t dx = std::llabs(static_cast<std::int64_t>(w.PosH) - h.PosH);
                const std::int64_t dy = std::llabs(static_cast<std::int64_t>(w.PosV) - wantTop);
                if (dx > toleranceH || dy > toleranceV) continue;
                // Several windows may lie within the tolerance, and the one at the smallest
                // squared distance gets the slot. The others stay free for later slots or a group
                // of their own.
                if (dx * dx + dy * dy < nearest) {
                    nearest = dx * dx + dy * dy;
                    found = i;
                }
            }
            if (found < 0) break;
            UnitWindow& member = windows[static_cast<std::size_t>(found)];
            member.groupNumber = head;
            member.slotInGroup = slot;
            member.PosH = h.PosH;
            member.PosV = static_cast<std::int32_t>(wantTop);
        }
    }
}

// Moves one window out of its group or the whole group together. It doesn't call Regroup, so a
// window dropped against another doesn't join it here.
void MoveWindow(EditorContext& ctx, int window, int x, int y, bool leaveGroup) {
    UnitWindow* moved = WindowAt(ctx.config, window);
    if (moved == nullptr) return;
    auto& windows = ctx.config.windows;
    const int g = moved->groupNumber;
    if (leaveGroup || g < 0) {
        if (g >= 0) {
            // The slots below close up; a head hands the group on.
            const int slot = moved->slotInGroup;
            const int height = WindowHeight(*moved);
            int newHead = -1;
            for (int i = 0; i < static_cast<int>(windows.size()); ++i) {
                UnitWindow& w = windows[static_cast<std::size_t>(i)];
                if (i == window || w.groupNumber != g || w.slotInGroup <= slot) continue;
                w.slotInGroup -= 1;
                w.PosV -= height;
                // Only when the head leaves does a member reach slot 0. The window from slot 1
                // then becomes head, and the loop below gives its index to the group as the new
                // number.
                if (w.slotInGroup == 0) newHead = i;
                ctx.host.windowGeometryChanged(i);
            }
            if (slot == 0) {
                // This also touches the moved window, which still has the old number; its own
                // group is cleared just after.
                for (UnitWindow& w : windows)
                    if (w.groupNumber == g) w.groupNumber = newHead;
            }
        }
        moved->groupNumber = -1;
        moved->slotInGroup = 0;
        moved->PosH = x;
        moved->PosV = y;
        ctx.host.windowGeometryChanged(window);
    } else {
        // The offsets are taken before the loop, because the loop changes the moved window too.
        // Working them out inside would give 0 for the members after it.
        const int dx = x - moved->PosH;
        const int dy = y - moved->PosV;
        for (int i = 0; i < static_cast<int>(windows.size()); ++i) {
            UnitWindow& w = windows[static_cast<std::size_t>(i)];
            if (w.groupNumber != g) continue;
            w.PosH += dx;
            w.PosV += dy;
            ctx.host.windowGeometryChanged(i);
        }
    }
    ctx.config.runtime.changes.set(Change::UnitWindows);
    if (ctx.ui.editor.open) (void)OpenEditor(ctx, true);
}

std::vector<int> ScreenOrder(const SystemConfig& config) {
    std::vector<int> order(config.windows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Sorts by left edge first and by top second, so windows in one column follow each other
    // downwards: (0, 0), (0, 60), (400, 0). Windows at the same spot keep their index order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const UnitWindow& wa = config.windows[static_cast<std::size_t>(a)];
        const UnitWindow& wb = config.windows[static_cast<std::size_t>(b)];
        if (wa.PosH != wb.PosH) return wa.PosH < wb.PosH;
        return wa.PosV < wb.PosV;
    });
    return order;
}

// Has to run while the unit is still in the configuration: it first ends whatever works on that
// unit, then renumbers the stored indices for the state after the removal.
void BeforeUnitRemoved(EditorContext& ctx, int unit) {
    if (ctx.ui.editor.open && ctx.ui.editor.unit == unit) {
        if (ctx.ui.editState == EditState::GraphicEdit) EndGraphicEditing(ctx, true, false);
        CloseEditor(ctx);
    }
    if (ctx.ui.unitMode == UnitMode::ArrangeSections && ctx.ui.editor.arrangeUnit == unit) {
        ctx.ui.unitMode = UnitMode::Normal;
        ctx.ui.editor.arrangeUnit = -1;
        ctx.host.showTip(0, {});
    }
    // The test pattern is dropped without the recompile that EndTestPattern does, as the unit is
    // about to go.
    if (ctx.ui.testUnit == unit || ctx.compiler.testUnit == unit) {
        ctx.ui.testUnit = -1;
        ctx.compiler.testUnit = -1;
    }
    // Comes before the renumbering, because closing compares the current unit with unitBefore, and
    // both must still use the old numbers.
    ClosePickList(ctx);
    auto lower = [unit](int& index) {
        // Removing unit 3 turns 5 into 4 and leaves 2 alone. An index of -1 isn't touched, so
        // "none" stays "none".
        if (index > unit) --index;
    };
    lower(ctx.ui.testUnit);
    lower(ctx.compiler.testUnit);
    lower(ctx.ui.editor.unit);
    lower(ctx.ui.editor.arrangeUnit);
    lower(ctx.ui.editor.unitList.unitBefore);
    if (ctx.compiler.edit.unit > unit) --ctx.compiler.edit.unit;
}

}  // namespace lumicast::app
