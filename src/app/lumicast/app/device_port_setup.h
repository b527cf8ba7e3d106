#pragma once
// The Port Setup of a resource device without its window: which fields a
// device type shows, its help topic, and the OK step that checks every port
// before anything is stored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lumicast/app/outcome.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

namespace lumicast::app {

// The fields shown besides the name, the type and the interface.
struct PortSetupFields {
    bool port = false;
    bool format = false;
    bool deviceAddress = false;
    bool secondaryPort = false;
    bool ipAddress1 = false;
    bool ipAddress2 = false;
    bool operator==(const PortSetupFields&) const = default;
};
PortSetupFields FieldsForDeviceType(int type);

// The help topic of a device type; none for a type without a page of its own.
std::optional<int> DeviceTypeHelpTopic(int type);

// What the dialog holds when OK is pressed.
struct PortSetupEntry {
    int type = 0;
    int interfaceNumber = 1;      // 1..56
    int portIndex = 0;            // 0..11
    int format = 0;               // serial settings index
    std::string deviceAddress{};  // hexadecimal, at most 8 digits
    int secondaryPort = 0;        // 0 none, else COM n
    std::string ipAddress1{};     // dotted, most significant first
    std::string ipAddress2{};
};

// Which box keeps the focus after a refusal.
enum class PortSetupRefusal { None, Port, SecondaryPort };

// Checks the entry's ports (the refusal is shown through the prompt) and
// only then stores it in the device, marks the device for sending and sets
// the "resource devices" change flag. Refused: nothing was stored.
struct PortSetupResult {
    Outcome outcome = Outcome::Done;
    PortSetupRefusal focus = PortSetupRefusal::None;
};
PortSetupResult ApplyPortSetup(SystemConfig& config, int device, const PortSetupEntry& entry, Prompt& prompt);

// Four dot-separated numbers 0..255, most significant first; 0 (0.0.0.0)
// for anything else.
std::uint32_t ParseDottedAddress(std::string_view text);
// A hexadecimal device address of at most 8 digits; 0 when unreadable.
std::uint32_t ParseDeviceAddress(std::string_view text);

}  // namespace lumicast::app
