#pragma once
// The 50 device type name slots. Slots are matched without regard to letter
// case, as the names are shared with the interface unit.

#include <array>
#include <string>
#include <string_view>

#include "lumicast/model/limits.h"

namespace lumicast {

struct ResourceTypeNames {
    std::array<std::string, limits::kDeviceTypeSlots> slots;  // empty = no name
};

// Slots 0..43 from the built-in names, 44..49 empty.
void LoadBuiltinTypeNames(ResourceTypeNames& names);
// First slot holding the name (ASCII case ignored), else the default slot.
int FindDeviceType(const ResourceTypeNames& names, std::string_view name, int defaultSlot);

}  // namespace lumicast
