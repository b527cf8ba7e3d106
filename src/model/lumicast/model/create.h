#pragma once
// Creation of records with their defaults. Each appends one record, marks
// nothing as changed, and returns the new index, or -1 when the collection is
// at its limit or memory cannot be had.

#include <cstdint>

#include "lumicast/model/system_config.h"

namespace lumicast {

int CreateDisplayUnit(SystemConfig& config, int width, int sections, int layout);
int CreateLayout(SystemConfig& config);  // named "Untitled %u" with the new count
int CreateUnitWindow(SystemConfig& config, std::uint32_t view, std::uint32_t unit);
int CreateResourceDevice(SystemConfig& config);
int CreateResourceItem(SystemConfig& config, std::uint8_t itemType, int device);
int CreateInterconnection(SystemConfig& config);
int CreateGPIOutput(SystemConfig& config, std::uint32_t size);
int CreateResourceOutput(SystemConfig& config);
int CreateTimerCounter(SystemConfig& config);

// Lowest section address 1..255 held by no section of any unit, 0 when none.
std::uint32_t AllocateSectionAddress(const SystemConfig& config);

}  // namespace lumicast
