/*
 * Backs the choice of units and messages with lists to show and functions that apply a choice. The
 * message functions work on the current unit and the section selected in the UI state, looked up
 * afresh on each call. They pass the selector number given by SelectorGroups back in, so it is
 * meaningful only while unit and section stay the same.
 */
#include "lumicast/app/command_select.h"

#include <algorithm>

#include "lumicast/language/compile.h"

namespace lumicast::app {

// Keeps the order of UnitOrder and skips entries that point at no unit. A negative layout takes
// units of every layout.
std::vector<int> UnitsForSelection(const SystemConfig& config, int layout) {
    std::vector<int> units;
    const int count = static_cast<int>(config.units.size());
    for (const std::int32_t u : config.UnitOrder) {
        if (u < 0 || u >= count) continue;
        if (layout >= 0 && config.units[static_cast<std::size_t>(u)].Layout != layout) continue;
        units.push_back(u);
    }
    return units;
}

int ShownUnit(const SystemConfig& config) {
    return CurrentUnit(config);
}

void ShowUnitInPosition(EditorContext& ctx, int unit) {
    const int w = CurrentWindow(ctx.config);
    if (w < 0 || unit < 0 || unit >= static_cast<int>(ctx.config.units.size())) return;
    UnitWindow& window = ctx.config.windows[static_cast<std::size_t>(w)];
    if (window.unitCount == 0) return;
    // A position past the end falls back to the last slot: position 5 with 3 units replaces slot
    // 2.
    std::uint32_t& slot = window.units[std::min(window.position, window.unitCount - 1)];
    if (static_cast<int>(slot) == unit) return;
    const int direction = unit > static_cast<int>(slot) ? 0 : 1;
    // The slot is written before the host is told, so the host finds the new unit there. The
    // sections are compiled before unitChanged for the same reason.
    slot = static_cast<std::uint32_t>(unit);
    ctx.host.windowUnitChanged(w, direction);
    for (int s = 0; s < 3; ++s) language::CompileSection(ctx.compiler, unit, s);
    ctx.host.unitChanged(unit);
}

std::vector<SelectorGroup> SelectorGroups(EditorContext& ctx) {
    std::vector<SelectorGroup> groups;
    const int unit = CurrentUnit(ctx.config);
    if (unit < 0) return groups;
    const int section = ctx.ui.currentSection;
    for (const int selector : FindSelectors(ctx, unit, section)) {
        std::string label = SelectorLabel(ctx, unit, section, selector);
        if (selector <= 10) label = "Global: " + label;
        groups.push_back({selector, std::move(label)});
    }
    return groups;
}

std::vector<std::string> SelectorMessages(EditorContext& ctx, int selector) {
    std::vector<std::string> names;
    const int unit = CurrentUnit(ctx.config);
    if (unit < 0) return names;
    const int section = ctx.ui.currentSection;
    // The count is message text: a huge number must not build a huge list.
    const int count = std::min(SelectorCount(ctx, unit, section, selector), kMaxSelectorMessages);
    for (int k = 0; k < count; ++k) names.push_back(SelectorEntryName(ctx, unit, section, selector, k));
    return names;
}

int SelectedMessage(EditorContext& ctx, int selector) {
    const int unit = CurrentUnit(ctx.config);
    return unit < 0 ? -1 : SelectorIndex(ctx, unit, ctx.ui.currentSection, selector);
}

void SelectMessage(EditorContext& ctx, int selector, int index) {
    const int unit = CurrentUnit(ctx.config);
    if (unit < 0 || index < 0) return;
    // Choosing the message already selected ends here, so nothing is written.
    if (SelectorIndex(ctx, unit, ctx.ui.currentSection, selector) == index) return;
    WriteSelection(ctx, unit, ctx.ui.currentSection, selector, index);
}

}  // namespace lumicast::app
