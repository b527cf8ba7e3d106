#pragma once
// The sixteen ports COM1..COM16 the console knows and the device each stands
// for. By default COMn is /dev/ttyS{n-1}; a setting per port names another
// device (a USB adapter, a pseudo-terminal).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lumicast {

class SettingsStore;

inline constexpr int kSerialPortCount = 16;

class SerialPortNames {
public:
    SerialPortNames();

    // Device of port index 0..15 (COM1..COM16); empty for any other index.
    [[nodiscard]] std::string device(int index) const;
    // False for an index outside 0..15 or an empty path.
    bool setDevice(int index, std::string_view path);

    // "COMn" (any letter case, n = 1..16) names a port of the table; any other
    // text is taken as a device path itself. Empty for "COM0", "COM17" or "".
    [[nodiscard]] std::string resolve(std::string_view text) const;

    [[nodiscard]] static std::string defaultDevice(int index);

private:
    std::array<std::string, kSerialPortCount> devices_;
};

// "COM%u" for port index 0..15.
std::string ComPortName(int index);
// The port index 0..15 of "COMn" (any letter case), or nothing.
std::optional<int> ParseComPortName(std::string_view text);

// Settings key of a port's device: "Devices/COM%u".
std::string SerialDeviceSettingKey(int index);
// Takes every non-empty device setting; ports without one keep their device.
void LoadSerialPortNames(const SettingsStore& store, SerialPortNames& names);

}  // namespace lumicast
