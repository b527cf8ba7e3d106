#pragma once
// Which serial port of which interface unit is taken, and by what: the check
// every port choice goes through before it is stored. Records keep their
// interface and port in different ways; the *Port functions below are the
// one place that reads them as an interface index 0..55 and a port index
// 0..11.

#include <optional>
#include <string>

#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

namespace lumicast {

// Who wants the port.
enum class PortUser {
    DisplayUnit = 0,
    ResourceDevice = 1,
    RemotePanelOrGPIOutput = 2,  // a remote panel resource device, or a GPI output
    GPIInput = 3,
};
inline constexpr int kPortUserCount = 4;

struct SerialPlace {
    int interfaceIndex = 0;  // 0..55
    int portIndex = 0;       // 0..11, COM1..COM12
    bool operator==(const SerialPlace&) const = default;
};

// A unit's serial place; none for a unit without an interface, a network
// unit (its Port holds an address) or a port index out of range.
std::optional<SerialPlace> UnitPort(const DisplayUnit& unit);
// A device's serial place; none for the virtual and network device types.
std::optional<SerialPlace> DevicePort(const ResourceDevice& device);
// The second serial port of a device type that has one (kept in its address
// as COM k, 0 for none).
std::optional<SerialPlace> DeviceSecondaryPort(const ResourceDevice& device);
std::optional<SerialPlace> GPIOutputPort(const GPIOutput& output);
// Whether GPI inputs are detected on that place (the table keeps base + 1).
[[nodiscard]] bool HasGPIInputs(const GPIInputTable& table, SerialPlace place);

// The text that refuses the port, or none when it is free for that user.
std::optional<std::string> PortConflict(const SystemConfig& config, PortUser user, SerialPlace place);
// Shows the refusal (caption "Error") and returns false, or returns true
// when the port is free.
[[nodiscard]] bool CheckPortConflict(const SystemConfig& config, Prompt& prompt, PortUser user, SerialPlace place);

}  // namespace lumicast
