/*
 * Decides which port fields a device type needs, finds its help topic and writes a filled-in port
 * setup into the device record. The type number drives all three. ApplyPortSetup turns the entry's
 * numbers and address texts into stored values with the two parsers, after the port conflict
 * checks have passed, and then marks the device for sending.
 */
#include "lumicast/app/device_port_setup.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "lumicast/model/limits.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/port_conflict.h"
#include "lumicast/model/serial_settings.h"

namespace lumicast::app {
namespace {

constexpr int kVirtualRouter = 0;
constexpr int kSBusRouter = 9;  // its port is fixed
constexpr int kSBusPortIndex = 11;
constexpr int kSecondaryPortSwitcher = 22;
constexpr int kRemotePanel = 32;
constexpr int kNetworkPanelRouter = 40;  // one network address and a device address

bool IsNetworkRouter(int type) {
    return type == 2 || type == 34 || type == 37 || type == 41 || type == 43;
}

// Serial is whatever the other groups leave over. The S-Bus router with its fixed port and unknown
// type numbers therefore count as serial too, and ApplyPortSetup checks their port for conflicts.
bool IsSerialType(int type) {
    return type != kVirtualRouter && !IsNetworkRouter(type) && type != kNetworkPanelRouter;
}

// Help topics of types 1..25, in type order.
constexpr std::array<int, 25> kTypeTopics{7501, 7502, 7503, 7504, 7505, 7521, 7532, 7541, 7551, 7561, 7566, 7572, 7507,
                                          7508, 7573, 7523, 7574, 7531, 7592, 7591, 7522, 7524, 7506, 7552, 7581};
constexpr int kVirtualRouterTopic = 7599;

}  // namespace

PortSetupFields FieldsForDeviceType(int type) {
    PortSetupFields f;
    if (type == kVirtualRouter) return f;
    if (IsNetworkRouter(type)) {
        f.ipAddress1 = f.ipAddress2 = true;
    } else if (type == kNetworkPanelRouter) {
        f.ipAddress1 = f.deviceAddress = true;
    } else if (type == kSBusRouter) {
        f.deviceAddress = true;
    } else {
        // Types not named above land here and get a port and a format.
        f.port = f.format = true;
        f.deviceAddress = type == 16 || type == 17 || type == 38;
        f.secondaryPort = type == kSecondaryPortSwitcher;
    }
    return f;
}

std::optional<int> DeviceTypeHelpTopic(int type) {
    if (type == kVirtualRouter) return kVirtualRouterTopic;
    // The table starts at type 1, hence the index type - 1. Types above 25, such as 32 or 40, have
    // no topic.
    if (type >= 1 && type <= static_cast<int>(kTypeTopics.size()))
        return kTypeTopics[static_cast<std::size_t>(type - 1)];
    return std::nullopt;
}

std::uint32_t ParseDottedAddress(std::string_view text) {
    std::uint32_t address = 0;
    std::size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.') return 0;
            ++at;
        }
        std::uint32_t value = 0;
        std::size_t digits = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
            value = value * 10 + static_cast<std::uint32_t>(text[at] - '0');
            // A part past 255 would spill into the next byte: the address is void.
            if (value > 255) return 0;
            ++at;
            ++digits;
        }
        if (digits == 0) return 0;
        address = address << 8 | value;
    }
    // Text left over after the fourth part, even a space, voids the address.
    return at == text.size() ? address : 0;
}

std::uint32_t ParseDeviceAddress(std::string_view text) {
    // Eight hex digits fill the 32 bits exactly, so the shifts below cannot lose a digit. "1F"
    // gives 31; empty, longer or non-hex text gives 0.
    if (text.empty() || text.size() > 8) return 0;
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) != 0 ? c - '0'
                          : std::isxdigit(static_cast<unsigned char>(c)) != 0
                              ? std::toupper(static_cast<unsigned char>(c)) - 'A' + 10
                              : -1;
        if (digit < 0) return 0;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

PortSetupResult ApplyPortSetup(SystemConfig& config, int device, const PortSetupEntry& entry, Prompt& prompt) {
    if (device < 0 || device >= static_cast<int>(config.devices.size())) return {Outcome::Refused};
    // The entry counts interfaces from 1, the record from 0. Numbers out of range move to the
    // nearest valid interface.
    const int interfaceIndex = std::clamp(entry.interfaceNumber, 1, limits::kGPIInterfaces) - 1;
    const int portIndex = entry.type == kSBusRouter ? kSBusPortIndex : std::clamp(entry.portIndex, 0, 11);
    // Every check comes first, so that a refused port is never left in the record.
    if (IsSerialType(entry.type)) {
        const PortUser user = entry.type == kRemotePanel ? PortUser::RemotePanelOrGPIOutput : PortUser::ResourceDevice;
        if (!CheckPortConflict(config, prompt, user, SerialPlace{interfaceIndex, portIndex}))
            return {Outcome::Refused, PortSetupRefusal::Port};
        // The secondary port counts from 1 with 0 for none, unlike portIndex, which counts from 0.
        // Port 3 is therefore checked as index 2.
        if (entry.type == kSecondaryPortSwitcher && entry.secondaryPort != 0 &&
            !CheckPortConflict(config, prompt, user, SerialPlace{interfaceIndex, entry.secondaryPort - 1}))
            return {Outcome::Refused, PortSetupRefusal::SecondaryPort};
    }
    ResourceDevice& d = config.devices[static_cast<std::size_t>(device)];
    d.Type = static_cast<std::uint8_t>(entry.type);
    d.Interface = static_cast<std::uint8_t>(interfaceIndex);
    d.Port = static_cast<std::uint8_t>(portIndex);
    // Address has two uses: for the secondary port switcher it holds the port number, 0 to 12, and
    // for other types the parsed device address. Code that reads it must look at Type first.
    d.Address = entry.type == kSecondaryPortSwitcher
                    ? static_cast<std::uint32_t>(std::clamp(entry.secondaryPort, 0, 12))
                    : ParseDeviceAddress(entry.deviceAddress);
    d.Format = static_cast<std::uint8_t>(std::clamp(entry.format, 0, kSerialSettingsCount - 1));
    d.IPAddress = {ParseDottedAddress(entry.ipAddress1), ParseDottedAddress(entry.ipAddress2)};
    // The record's own mark and the change flag for the device list are set together, after all
    // fields are in place.
    d.flags |= record_mark::kSend;
    config.runtime.changes.set(Change::ResourceDevices);
    return {};
}

}  // namespace lumicast::app
