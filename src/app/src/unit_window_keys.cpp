// The keys of a unit window: Esc and Enter, Tab, positions, windows in
// screen order, message stepping and the pick lists.

#include <algorithm>

#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "unit_window_internal.h"

namespace lumicast::app {

using namespace detail;

namespace {

int Enter(EditorContext& ctx) {
    if (ctx.ui.editor.open) return KeepEditor(ctx);
    if (ctx.ui.editState != EditState::Plain) return Refuse(ctx);
    EndTestPattern(ctx);
    DisplayUnit* u = UnitAt(ctx.config, CurrentUnit(ctx.config));
    if (u == nullptr) return Refuse(ctx);
    const DisplaySection& section = u->sections[static_cast<std::size_t>(std::clamp(ctx.ui.currentSection, 0, 2))];
    if (section.Lock == 1) {
        ctx.host.runCommand(2551);
        return kDone;
    }
    if (section.Width == 0) return Refuse(ctx);
    u->PendingMask |= pending::kAllContents;
    return OpenEditor(ctx);
}

int Escape(EditorContext& ctx) {
    if (ctx.ui.editor.open) return DiscardEditor(ctx);
    return kRefused;
}

void ShowSectionTip(EditorContext& ctx, const DisplayUnit& unit) {
    if (PickListOpen(ctx.ui)) return;
    const UnitWindow* w = WindowAt(ctx.config, CurrentWindow(ctx.config));
    if (w == nullptr) return;
    const int s = ctx.ui.currentSection;
    const DisplaySection& section = unit.sections[static_cast<std::size_t>(s)];
    const int pitch = DotPitch(*w);
    const int x = (WindowWidth(*w) - 160 * pitch) / 2 + (unit.Base + section.Start + section.Width / 2) * pitch;
    ctx.host.showTip(x, Printf(str::Text(str::kSectionNumberTip).data(), static_cast<unsigned>(s + 1)));
}

int NextSection(EditorContext& ctx, int step) {
    DisplayUnit* u = UnitAt(ctx.config, CurrentUnit(ctx.config));
    if (u == nullptr || ctx.ui.editState != EditState::Plain) return Refuse(ctx);
    int& s = ctx.ui.currentSection;
    s = std::clamp(s, 0, 2);
    if (u->sections[static_cast<std::size_t>(s)].Lock == 1 || ctx.ui.editor.open) {
        for (int tries = 0; tries < 3; ++tries) {
            const int c = (s + step + 3) % 3;
            s = c;
            if (u->sections[static_cast<std::size_t>(c)].Width != 0) break;
        }
        // Three tries come back to the start when no other section has a width.
    }
    const DisplaySection& section = u->sections[static_cast<std::size_t>(s)];
    if (section.Lock == 1) {
        if (ctx.ui.editor.open) KeepAndClose(ctx, true);
        ShowSectionTip(ctx, *u);
        PlaceFocus(ctx);
        return kDone;
    }
    if (section.Width == 0) return Refuse(ctx);
    u->PendingMask |= pending::kAllContents;
    return OpenEditor(ctx);
}

int SelectInScreenOrder(EditorContext& ctx, int command) {
    if (ctx.config.windows.size() < 2 || PickListOpen(ctx.ui)) return Refuse(ctx);
    const std::vector<int> order = ScreenOrder(ctx.config);
    const int n = static_cast<int>(order.size());
    const int cur = CurrentWindow(ctx.config);
    const int at = static_cast<int>(std::find(order.begin(), order.end(), cur) - order.begin());
    int next = 0;
    switch (command) {
        case 1061:
        case 1063: next = order[static_cast<std::size_t>(at >= n ? n - 1 : (at + n - 1) % n)]; break;
        case 1062:
        case 1064: next = order[static_cast<std::size_t>(at >= n ? 0 : (at + 1) % n)]; break;
        case 1041: next = order.front(); break;
        default: next = order.back(); break;
    }
    if (SelectUnitWindow(ctx, next) != kDone) return kRefused;
    ctx.host.activateWindow(next);
    return kDone;
}

int StepPosition(EditorContext& ctx, int delta) {
    const UnitWindow* w = WindowAt(ctx.config, CurrentWindow(ctx.config));
    if (w == nullptr) return kRefused;
    const int next = static_cast<int>(w->position) + delta;
    if (next < 0 || next >= static_cast<int>(w->unitCount)) return kDone;  // nothing at the ends
    return ShowPosition(ctx, next);
}

int PickRow(EditorContext& ctx, int command) {
    const EditorState& e = ctx.ui.editor;
    const int shown = e.unitList.open ? e.unitList.shownRows : e.messageList.shownRows;
    const int current = e.unitList.open ? e.unitList.highlighted : e.messageList.highlighted;
    int row = current;
    switch (command) {
        case 1081:
        case 1091: row = current < 0 ? 0 : std::max(current - 1, 0); break;
        case 1082:
        case 1092: row = std::min(current + 1, shown - 1); break;
        case 1083:
        case 1093: row = 0; break;
        default: row = shown - 1; break;
    }
    HighlightPickRow(ctx, row);
    return kDone;
}

}  // namespace

int UnitWindowKey(EditorContext& ctx, int command) {
    UiState& ui = ctx.ui;
    if (ui.unitMode == UnitMode::ArrangeSections) {
        const int done = ArrangeKey(ctx, command);
        if (done == kDone || command == 1000 || command == 1001) return done;
        return kRefused;
    }
    if (ui.editState == EditState::GraphicEdit && GraphicKey(ctx, command) == kDone) return kDone;
    if (ui.editState == EditState::GraphicEdit && (command == 1000 || command == 1001)) return kDone;

    // An open pick list takes Esc and Enter and its own keys.
    if (PickListOpen(ui)) {
        switch (command) {
            case 1000:
            case 1001: ClosePickList(ctx); return kDone;
            case 1013: return StepPickListGroup(ctx, -1);
            case 1014: return StepPickListGroup(ctx, 1);
            case 1081:
            case 1082:
            case 1083:
            case 1084:
                if (ui.editor.messageList.open) return PickRow(ctx, command);
                break;
            case 1091:
            case 1092:
            case 1093:
            case 1094:
                if (ui.editor.unitList.open) return PickRow(ctx, command);
                break;
            default: break;
        }
        ClosePickList(ctx);  // any other command closes the list
    }

    switch (command) {
        case 1000: return Escape(ctx);
        case 1001: return Enter(ctx);
        case 1211: return NextSection(ctx, 1);
        case 1212: return NextSection(ctx, -1);
        case 1011:
        case 1013:
        case 1015: return StepPosition(ctx, -1);
        case 1012:
        case 1014:
        case 1016: return StepPosition(ctx, 1);
        case 1061:
        case 1063:
            if (ui.editor.open) return kRefused;  // the editor has the key
            return SelectInScreenOrder(ctx, command);
        case 1062:
        case 1064:
        case 1041:
        case 1042: return SelectInScreenOrder(ctx, command);
        case 1071: return StepMessage(ctx, StepKind::Previous);
        case 1072: return StepMessage(ctx, StepKind::Next);
        case 1073: return StepMessage(ctx, StepKind::First);
        case 1074: return StepMessage(ctx, StepKind::Last);
        case 1081:
        case 1082:
        case 1083:
        case 1084: return OpenMessagePickList(ctx, 0);
        case 1091:
        case 1092: return OpenUnitPickList(ctx, 0);
        default: return kRefused;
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
    for (int k = 0; k < config.graphics.count; ++k) n += GraphicDefined(config.graphics, k) ? 1 : 0;
    return n;
}

bool IsUnitWindowCommand(int command) {
    if (command == 1000 || command == 1001) return true;
    if (command >= 1011 && command <= 1094) return command != 1051 && command != 1052;
    if ((command >= 1111 && command <= 1113) || (command >= 1121 && command <= 1126)) return true;
    switch (command) {
        case 1130: case 1140: case 1145: case 1150: case 1161: case 1162:
        case 1181: case 1183: case 1184: case 1211: case 1212:
        case 2121: case 2122: case 2123: case 2124: case 2131: case 2132:
        case 2141: case 2142: case 2143: case 2431: return true;
        default: break;
    }
    if (command >= 2311 && command <= 2314) return true;
    if (command >= 2600 && command <= 2612) return true;
    return command >= 2700 && command < 2700 + limits::kGraphicCharacters;
}

int RunUnitWindowCommand(EditorContext& ctx, int window, int command, bool shift) {
    switch (command) {
        case 2121: return NewUnitWindow(ctx, false) >= 0 ? kDone : kRefused;
        case 2122: return NewUnitWindow(ctx, true) >= 0 ? kDone : kRefused;
        case 2123: return CloseUnitWindow(ctx, window);
        case 2124: return CloseGroup(ctx, window);
        case 2141: case 2142: case 2143: return SetGroupView(ctx, window, command - 2141);
        default: break;
    }
    if (window != CurrentWindow(ctx.config)) return kRefused;
    switch (command) {
        case 2131: return AddUnitPosition(ctx);
        case 2132: return RemoveUnitPosition(ctx);
        case 2431: return EnterArrangeMode(ctx);
        case 1181: return NewGraphic(ctx);
        case 1183: return RemoveGraphic(ctx);
        case 1184: return EditGraphic(ctx);
        case 1130: case 1140: case 1145: case 1150: case 1161: case 1162: return StartPrefix(ctx, command);
        default: break;
    }
    if ((command >= 1111 && command <= 1126) || (command >= 2311 && command <= 2314) ||
        (command >= 2600 && command <= 2612) || (command >= 2700 && command < 2700 + limits::kGraphicCharacters))
        return InsertCommand(ctx, command, shift);
    return UnitWindowKey(ctx, command);
}

}  // namespace lumicast::app
