#pragma once
// The interface units of the tally system as the console knows them.

#include <array>
#include <cstdint>

#include "lumicast/model/limits.h"
#include "lumicast/model/marks.h"

namespace lumicast {

struct InterfaceEntry {
    std::uint32_t currentAddress = 0;  // 0 = entry free
    std::uint32_t newAddress = 0;
    std::uint8_t currentNumber = 0;  // 0..55
    std::uint8_t newNumber = 255;    // 255 = unchanged
    std::uint16_t pending = 0;
};

struct SystemInterfaceTable {
    std::uint32_t consoleAddress = 0;
    std::array<InterfaceEntry, limits::kInterfaceEntries> entries{};
};

// Start-up state: all addresses and marks clear, entry 0 asks for identities.
void ResetInterfaceTable(SystemInterfaceTable& table);

}  // namespace lumicast
