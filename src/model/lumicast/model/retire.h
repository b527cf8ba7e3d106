#pragma once
// Replacing the whole system keeps the old records in retired slots, marked
// for removal, so the link can still remove them from the tally system.

#include "lumicast/model/system_config.h"

namespace lumicast {

// Marks and moves every collection into its retired slot (freed when the slot
// is taken already), clears the GPI inputs and destroys the unit windows.
// markInterfaces: the new-system command also marks each cleared GPI input
// interface as changed for the link.
void RetireAllCollections(SystemConfig& config, bool markInterfaces);

// Makes the system of one 160-dot, one-section unit in a fresh layout.
// Returns the new unit window index, or -1.
int CreateNewSystem(SystemConfig& config, std::uint32_t view);

}  // namespace lumicast
