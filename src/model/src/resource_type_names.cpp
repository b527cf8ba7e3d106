/*
 * Fills the table of device type names and finds a slot by name, ignoring ASCII case.
 */
#include "lumicast/model/resource_type_names.h"

#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast {

void LoadBuiltinTypeNames(ResourceTypeNames& names) {
    for (int i = 0; i < limits::kDeviceTypeSlots; ++i) {
        // Relies on the built-in names having consecutive string ids from kDeviceType0; later
        // slots are emptied, which discards names held there.
        names.slots[static_cast<std::size_t>(i)] =
            i < limits::kBuiltinDeviceTypes ? std::string(str::Text(str::kDeviceType0 + i)) : std::string();
    }
}

int FindDeviceType(const ResourceTypeNames& names, std::string_view name, int defaultSlot) {
    if (name.empty()) return defaultSlot;
    for (int i = 0; i < limits::kDeviceTypeSlots; ++i) {
        const std::string& slot = names.slots[static_cast<std::size_t>(i)];
        if (!slot.empty() && EqualsIgnoreCase(slot, name)) return i;
    }
    // An unknown name gets the same result as an empty one.
    return defaultSlot;
}

}  // namespace lumicast
