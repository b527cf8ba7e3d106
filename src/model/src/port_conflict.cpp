/*
 * Finds out whether a serial port is already in use. Each kind of record is first turned into an
 * optional zero-based interface and port pair, empty when the record holds no port or names one
 * out of range. PortConflict compares these pairs with the wanted place and returns the message
 * for the first clash it meets. CheckPortConflict passes that message to the prompt and returns
 * true when there was none.
 */
#include "lumicast/model/port_conflict.h"

#include "lumicast/model/limits.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast {
namespace {

constexpr int kSecondaryPortDeviceType = 22;  // a production switcher on two serial ports
constexpr int kRemotePanelDeviceType = 32;

// Virtual devices and those reached over the network hold no serial port.
bool HasNoSerialPort(int deviceType) {
    switch (deviceType) {
        case 0:
        case 2:
        case 34:
        case 37:
        case 40:
        case 41:
        case 43: return true;
        default: return false;
    }
}

// The port index is a long long so that a large value fails the range check instead of being
// narrowed into range first.
std::optional<SerialPlace> Place(int interfaceIndex, long long portIndex) {
    if (interfaceIndex < 0 || interfaceIndex >= limits::kGPIInterfaces) return std::nullopt;
    if (portIndex < 0 || portIndex >= limits::kGPIPorts) return std::nullopt;
    return SerialPlace{interfaceIndex, static_cast<int>(portIndex)};
}

// Interface numbers 1..56 as stored by units and GPI outputs.
std::optional<SerialPlace> NumberedPlace(int interfaceNumber, long long portIndex) {
    // Number 0 gives no place; number 1 becomes index 0.
    if (interfaceNumber == 0) return std::nullopt;
    return Place(interfaceNumber - 1, portIndex);
}

std::string Text(int id, SerialPlace place) {
    // Port index 0 reads as COM1. The number is passed twice so a text may show it once or twice;
    // printf ignores surplus arguments.
    const unsigned com = static_cast<unsigned>(place.portIndex + 1);
    return Printf(str::Text(id).data(), com, com);
}

}  // namespace

std::optional<SerialPlace> UnitPort(const DisplayUnit& unit) {
    if (IsTcpDisplayType(unit.Type)) return std::nullopt;
    return NumberedPlace(unit.Interface, unit.Port);
}

// Device interfaces are stored from 0, unlike those of units and GPI outputs, so nothing is
// subtracted here.
std::optional<SerialPlace> DevicePort(const ResourceDevice& device) {
    if (HasNoSerialPort(device.Type)) return std::nullopt;
    return Place(device.Interface, device.Port);
}

// The second port sits in Address, counted from 1 with 0 for none: Address 3 gives port index 2 on
// the device's own interface.
std::optional<SerialPlace> DeviceSecondaryPort(const ResourceDevice& device) {
    if (device.Type != kSecondaryPortDeviceType || device.Address == 0) return std::nullopt;
    return Place(device.Interface, static_cast<long long>(device.Address) - 1);
}

std::optional<SerialPlace> GPIOutputPort(const GPIOutput& output) {
    return NumberedPlace(output.Interface, output.Port);
}

// The place must be in range, since it indexes the table unchecked.
bool HasGPIInputs(const GPIInputTable& table, SerialPlace place) {
    return table.entries[static_cast<std::size_t>(place.interfaceIndex)][static_cast<std::size_t>(place.portIndex)] !=
           0;
}

std::optional<std::string> PortConflict(const SystemConfig& config, PortUser user, SerialPlace place) {
    if (!Place(place.interfaceIndex, place.portIndex)) return std::nullopt;
    if (user != PortUser::DisplayUnit) {
        for (const DisplayUnit& unit : config.units)
            if (UnitPort(unit) == place) return Text(str::kPortTakenByUnits, place);
    }
    if (user != PortUser::ResourceDevice) {
        // Remote panels count only against a display unit; GPI outputs and inputs may share a port
        // with them.
        const bool panelsCount = user == PortUser::DisplayUnit;
        for (const ResourceDevice& device : config.devices) {
            if (!panelsCount && device.Type == kRemotePanelDeviceType) continue;
            // An empty optional differs from every place, so a device without a port never
            // matches.
            if (DevicePort(device) != place && DeviceSecondaryPort(device) != place) continue;
            const unsigned com = static_cast<unsigned>(place.portIndex + 1);
            return Printf(str::Text(str::kPortTakenByDevice).data(), com, device.Name.c_str(), com);
        }
    }
    if (user != PortUser::RemotePanelOrGPIOutput && user != PortUser::GPIInput) {
        for (const GPIOutput& output : config.gpiOutputs)
            if (GPIOutputPort(output) == place) return Text(str::kPortTakenByGPIOutputs, place);
        if (HasGPIInputs(config.gpiInputs, place)) return Text(str::kPortTakenByGPIInputs, place);
    }
    // Port COM1 of every interface unit is the console link.
    if (place.portIndex == 0) return Printf(str::Text(str::kPortTakenByConsole).data(), 1u);
    return std::nullopt;
}

bool CheckPortConflict(const SystemConfig& config, Prompt& prompt, PortUser user, SerialPlace place) {
    const std::optional<std::string> conflict = PortConflict(config, user, place);
    if (!conflict) return true;
    prompt.tell(Caption::Error, *conflict);
    return false;
}

}  // namespace lumicast
