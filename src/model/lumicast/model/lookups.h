#pragma once
// Linear lookups by exact, case-sensitive name; -1 when nothing matches.

#include <optional>
#include <string_view>

#include "lumicast/model/system_config.h"

namespace lumicast {

int FindDisplayUnit(const SystemConfig& config, std::string_view text, bool bySerial);
int FindLayout(const SystemConfig& config, std::string_view name);
int FindResourceDevice(const SystemConfig& config, std::string_view name);
int FindResourceItem(const SystemConfig& config, std::string_view name, int device);
int FindResourceOutput(const SystemConfig& config, std::string_view name, int device);
// headFlag is 0x10 for heads, 0 for ends; an absent text matches anything.
int FindInterconnection(const SystemConfig& config, std::optional<std::string_view> name,
                        std::optional<std::string_view> connect, std::uint8_t headFlag);
int FindGPIOutput(const SystemConfig& config, std::string_view name);
int FindTimerCounter(const SystemConfig& config, std::string_view name);
// In the section's list, or in the global list when unit < 0.
int FindMessage(const SystemConfig& config, std::string_view name, int unit, int section);

// The name of the device at index in devices ("" when there is none): items
// and outputs name their device by index.
std::string_view DeviceNameAt(const std::vector<ResourceDevice>& devices, std::uint32_t index);

// The list FindMessage searches (nullptr for an out-of-range unit or section).
const MessageList* MessageListOf(const SystemConfig& config, int unit, int section);

}  // namespace lumicast
