/*
 * Builds the bulleted text of changed items from the change flags, and supplies the table that
 * pairs each selection box's text id with its selection bit.
 */
#include "lumicast/model/change_flags.h"

#include "lumicast/model/string_table.h"

namespace lumicast {

std::string ChangedItemsText(const ChangeFlags& flags) {
    // A newly created system gives an empty text, whatever other flags are set.
    if (flags.test(Change::SystemCreated)) return {};
    std::string out(str::Text(str::kChangedItemsHead));
    for (int c = 0; c < kChangeCount - 1; ++c) {
        if (!flags.test(static_cast<Change>(c))) continue;
        // The texts are found by adding c to the first id, so their ids must run in the order of
        // the Change values.
        out += "- ";
        out += str::Text(str::kChangedUnits + c);
        out += '\n';
    }
    return out;
}

std::span<const ItemSelectionBox> ItemSelectionBoxes() {
    // Static storage keeps the returned span valid after the call.
    static constexpr ItemSelectionBox kBoxes[] = {
        {str::kSelectResources, item_selection::kResourceDevices},
        {str::kSelectItems, item_selection::kResourceItems},
        {str::kSelectInterconnections, item_selection::kInterconnections},
        {str::kSelectGlobalMessages, item_selection::kGlobalMessages},
        {str::kSelectDisplayUnits, item_selection::kDisplayUnits},
        {str::kSelectGPIOutputs, item_selection::kGPIOutputs},
        {str::kSelectTimers, item_selection::kTimerCounters},
        {str::kSelectUnitMessages, item_selection::kUnitMessages},
        {str::kSelectUnitWindows, item_selection::kUnitWindows},
    };
    return kBoxes;
}

}  // namespace lumicast
