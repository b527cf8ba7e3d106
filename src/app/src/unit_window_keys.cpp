// The keys of a unit window: Esc and Enter, Tab, positions, windows in
// screen order, message stepping and the pick lists.

#include <algorithm>

#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "unit_window_internal.h"

namespace lumicast::app {

using namespace detail;

namespace {

// An open editor takes Enter first and keeps its text. Otherwise Enter ends a running test pattern
// and acts on the current section: a locked one runs a command, one with a width opens the editor,
// and one of width 0 is refused.
Outcome Enter(EditorContext& ctx) {
    if (ctx.ui.editor.open) return KeepEditor(ctx);
    if (ctx.ui.editState != EditState::Plain) return Refuse(ctx);
    EndTestPattern(ctx);
    DisplayUnit* u = UnitAt(ctx.config, CurrentUnit(ctx.config));
    if (u == nullptr) return Refuse(ctx);
    const DisplaySection& section = u->sections[static_cast<std::size_t>(std::clamp(ctx.ui.currentSection, 0, 2))];
    if (section.Lock == 1) {
        ctx.host.runCommand(cmd::kResourceItem);
        return Outcome::Done;
    }
    if (section.Width == 0) return Refuse(ctx);
    // The contents are marked pending before the editor opens, and the mark isn't taken back here,
    // whatever OpenEditor returns.
    u->PendingMask |= pending::kAllContents;
    return OpenEditor(ctx);
}

// Without an open editor Esc is turned down without the beep that Refuse would give.
Outcome Escape(EditorContext& ctx) {
    if (ctx.ui.editor.open) return DiscardEditor(ctx);
    return Outcome::Refused;
}

void ShowSectionTip(EditorContext& ctx, const DisplayUnit& unit) {
    if (PickListOpen(ctx.ui)) return;
    const UnitWindow* w = WindowAt(ctx.config, CurrentWindow(ctx.config));
    if (w == nullptr) return;
    const int s = ctx.ui.currentSection;
    // The current section is used as an index without a clamp, so callers must have brought it
    // into 0 to 2, as NextSection does.
    const DisplaySection& section = unit.sections[static_cast<std::size_t>(s)];
    const int pitch = DotPitch(*w);
    // The 160 columns are centred, so half of what they leave free is the left margin; the tip
    // points at the middle of the section. With width 340, pitch 2, Base 0, Start 20 and Width 40,
    // x is 10 + (20 + 20) * 2 = 90.
    const int x = (WindowWidth(*w) - 160 * pitch) / 2 + (unit.Base + section.Start + section.Width / 2) * pitch;
    ctx.host.showTip(x, Printf(str::Text(str::kSectionNumberTip).data(), static_cast<unsigned>(s + 1)));
}

Outcome NextSection(EditorContext& ctx, int step) {
    DisplayUnit* u = UnitAt(ctx.config, CurrentUnit(ctx.config));
    if (u == nullptr || ctx.ui.editState != EditState::Plain) return Refuse(ctx);
    int& s = ctx.ui.currentSection;
    s = std::clamp(s, 0, 2);
    // The key moves on when the current section is locked or already being edited. Otherwise it
    // opens the current section, so the first press doesn't skip it.
    if (u->sections[static_cast<std::size_t>(s)].Lock == 1 || ctx.ui.editor.open) {
        for (int tries = 0; tries < 3; ++tries) {
            // Adding 3 keeps the remainder from going negative: from section 0 with step -1, (0 -
            // 1 + 3) % 3 = 2.
            const int c = (s + step + 3) % 3;
            s = c;
            if (u->sections[static_cast<std::size_t>(c)].Width != 0) break;
        }
        // Three tries come back to the start when no other section has a width.
    }
    const DisplaySection& section = u->sections[static_cast<std::size_t>(s)];
    if (section.Lock == 1) {
        // A locked section has no text editor, so the text of the section just left is kept first.
        // PlaceFocus comes after that, because FocusFor looks at whether the editor is still open.
        if (ctx.ui.editor.open) KeepAndClose(ctx, true);
        ShowSectionTip(ctx, *u);
        PlaceFocus(ctx);
        return Outcome::Done;
    }
    if (section.Width == 0) return Refuse(ctx);
    u->PendingMask |= pending::kAllContents;
    return OpenEditor(ctx);
}

Outcome SelectInScreenOrder(EditorContext& ctx, int command) {
    if (ctx.config.windows.size() < 2 || PickListOpen(ctx.ui)) return Refuse(ctx);
    const std::vector<int> order = ScreenOrder(ctx.config);
    const int n = static_cast<int>(order.size());
    const int cur = CurrentWindow(ctx.config);
    // If there is no current window, find runs to the end and at equals n. Up then starts at the
    // last window and Down at the first.
    const int at = static_cast<int>(std::find(order.begin(), order.end(), cur) - order.begin());
    int next = 0;
    switch (command) {
        case cmd::kUp:
        // Wraps at the top: with n = 3 and at = 0, (0 + 2) % 3 = 2. Adding n before taking 1 off
        // avoids a negative remainder.
        case cmd::kShiftUp: next = order[static_cast<std::size_t>(at >= n ? n - 1 : (at + n - 1) % n)]; break;
        case cmd::kDown:
        case cmd::kShiftDown: next = order[static_cast<std::size_t>(at >= n ? 0 : (at + 1) % n)]; break;
        case cmd::kHome: next = order.front(); break;
        default: next = order.back(); break;
    }
    // The window is activated only once the selection has gone through, so a cancelled switch
    // leaves the activation as it was.
    if (SelectUnitWindow(ctx, next) != Outcome::Done) return Outcome::Refused;
    ctx.host.activateWindow(next);
    return Outcome::Done;
}

Outcome StepPosition(EditorContext& ctx, int delta) {
    const UnitWindow* w = WindowAt(ctx.config, CurrentWindow(ctx.config));
    if (w == nullptr) return Outcome::Refused;
    const int next = static_cast<int>(w->position) + delta;
    if (next < 0 || next >= static_cast<int>(w->unitCount)) return Outcome::Done;  // nothing at the ends
    return ShowPosition(ctx, next);
}

Outcome PickRow(EditorContext& ctx, int command) {
    const EditorState& e = ctx.ui.editor;
    const int shown = e.unitList.open ? e.unitList.shownRows : e.messageList.shownRows;
    const int current = e.unitList.open ? e.unitList.highlighted : e.messageList.highlighted;
    int row = current;
    switch (command) {
        case cmd::kCtrlPageUp:
        // With no row highlighted (-1), stepping up goes to row 0. Passing -1 on would tell
        // HighlightPickRow to clear the highlight.
        case cmd::kCtrlUp: row = current < 0 ? 0 : std::max(current - 1, 0); break;
        case cmd::kCtrlPageDown:
        // From -1 this gives row 0. With no rows at all it gives -1, which HighlightPickRow takes
        // as no row.
        case cmd::kCtrlDown: row = std::min(current + 1, shown - 1); break;
        case cmd::kCtrlShiftPageUp:
        case cmd::kCtrlHome: row = 0; break;
        default: row = shown - 1; break;
    }
    HighlightPickRow(ctx, row);
    return Outcome::Done;
}

}  // namespace

// Modes are asked in a fixed order: arranging sections, graphic editing, an open pick list, then
// the ordinary keys. Arranging returns in every case, while the other two let commands they don't
// take fall through.
Outcome UnitWindowKey(EditorContext& ctx, int command) {
    UiState& ui = ctx.ui;
    if (ui.unitMode == UnitMode::ArrangeSections) {
        const Outcome done = ArrangeKey(ctx, command);
        if (done == Outcome::Done || command == cmd::kCancel || command == cmd::kCommit) return done;
        return Outcome::Refused;
    }
    if (ui.editState == EditState::GraphicEdit && GraphicKey(ctx, command) == Outcome::Done) return Outcome::Done;
    // Esc and Enter stop here even when GraphicKey didn't take them. Further down they would reach
    // Escape or Enter and discard or keep the whole editor.
    if (ui.editState == EditState::GraphicEdit && (command == cmd::kCancel || command == cmd::kCommit))
        return Outcome::Done;

    // An open pick list takes Esc and Enter and its own keys.
    if (PickListOpen(ui)) {
        // A case that breaks out closes the list and then carries out its ordinary work below.
        // Ctrl+Up with the message list open thus closes that list and opens the unit list.
        switch (command) {
            case cmd::kCancel:
            case cmd::kCommit: ClosePickList(ctx); return Outcome::Done;
            case cmd::kCtrlLeft: return StepPickListGroup(ctx, -1);
            case cmd::kCtrlRight: return StepPickListGroup(ctx, 1);
            case cmd::kCtrlPageUp:
            case cmd::kCtrlPageDown:
            case cmd::kCtrlShiftPageUp:
            case cmd::kCtrlShiftPageDown:
                if (ui.editor.messageList.open) return PickRow(ctx, command);
                break;
            case cmd::kCtrlUp:
            case cmd::kCtrlDown:
            case cmd::kCtrlHome:
            case cmd::kCtrlEnd:
                if (ui.editor.unitList.open) return PickRow(ctx, command);
                break;
            default: break;
        }
        ClosePickList(ctx);  // any other command closes the list
    }

    switch (command) {
        case cmd::kCancel: return Escape(ctx);
        case cmd::kCommit: return Enter(ctx);
        case cmd::kNextSection: return NextSection(ctx, 1);
        case cmd::kPreviousSection: return NextSection(ctx, -1);
        case cmd::kLeft:
        case cmd::kCtrlLeft:
        case cmd::kShiftLeft: return StepPosition(ctx, -1);
        case cmd::kRight:
        case cmd::kCtrlRight:
        case cmd::kShiftRight: return StepPosition(ctx, 1);
        case cmd::kUp:
        case cmd::kShiftUp:
            if (ui.editor.open) return Outcome::Refused;  // the editor has the key
            return SelectInScreenOrder(ctx, command);
        case cmd::kDown:
        case cmd::kShiftDown:
        case cmd::kHome:
        case cmd::kEnd: return SelectInScreenOrder(ctx, command);
        case cmd::kMessagePrevious: return StepMessage(ctx, StepKind::Previous);
        case cmd::kMessageNext: return StepMessage(ctx, StepKind::Next);
        case cmd::kMessageFirst: return StepMessage(ctx, StepKind::First);
        case cmd::kMessageLast: return StepMessage(ctx, StepKind::Last);
        case cmd::kCtrlPageUp:
        case cmd::kCtrlPageDown:
        case cmd::kCtrlShiftPageUp:
        case cmd::kCtrlShiftPageDown: return OpenMessagePickList(ctx, 0);
        case cmd::kCtrlUp:
        case cmd::kCtrlDown: return OpenUnitPickList(ctx, 0);
        default: return Outcome::Refused;
    }
}

}  // namespace lumicast::app

namespace lumicast::app {

bool SectionOffersMessages(EditorContext& ctx) {
    const int unit = CurrentUnit(ctx.config);
    return unit >= 0 && !FindSelectors(ctx, unit, ctx.ui.currentSection).empty();
}

int DefinedGraphicCount(const SystemConfig& config) {
    int n = 0;
    // graphics.count is only the upper bound of the slots to look at, since slots below it may be
    // undefined.
    for (int k = 0; k < config.graphics.count; ++k) n += GraphicDefined(config.graphics, k) ? 1 : 0;
    return n;
}

}  // namespace lumicast::app
