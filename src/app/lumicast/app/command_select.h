#pragma once
// The two selection dialogs' logic without widgets: "Select Display Unit"
// (a layout, or every unit, and the unit shown in the current position) and
// "Select Message" (the section's selector variables and their messages).

#include <string>
#include <vector>

#include "lumicast/app/unit_window_commands.h"

namespace lumicast::app {

// The units of a layout in pick-list order (UnitOrder); layout -1: all.
std::vector<int> UnitsForSelection(const SystemConfig& config, int layout);
// The unit the current position of the current window shows, -1 none.
int ShownUnit(const SystemConfig& config);
// Shows the unit in that position at once (slide, label); no change flag.
void ShowUnitInPosition(EditorContext& ctx, int unit);

struct SelectorGroup {
    int selector = 0;   // 1..10 global "$n", 11..20 the section's "*$n"
    std::string label;  // "Global: label" or the label
};
// The selectors the current section reads, with their labels.
std::vector<SelectorGroup> SelectorGroups(EditorContext& ctx);
inline constexpr int kMaxSelectorMessages = 1000;
// The message names of one selector (at most kMaxSelectorMessages), and the selected row (-1 none).
std::vector<std::string> SelectorMessages(EditorContext& ctx, int selector);
int SelectedMessage(EditorContext& ctx, int selector);
// Writes a selection as message stepping does.
void SelectMessage(EditorContext& ctx, int selector, int index);

}  // namespace lumicast::app
