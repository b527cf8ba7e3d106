/*
 * Keeps the table from COM port index to device path and translates between names, indexes and
 * settings keys. Indexes start at 0 while the names start at 1, so each conversion shifts by one.
 * The table begins with the default paths, LoadSerialPortNames() overlays the stored ones, and
 * resolve() then turns user text into a path.
 */
#include "lumicast/platform/serial_port_names.h"

#include "lumicast/model/text_format.h"
#include "lumicast/platform/settings_store.h"

namespace lumicast {

SerialPortNames::SerialPortNames() {
    for (int i = 0; i < kSerialPortCount; ++i) devices_[static_cast<std::size_t>(i)] = defaultDevice(i);
}

std::string SerialPortNames::device(int index) const {
    if (index < 0 || index >= kSerialPortCount) return {};
    return devices_[static_cast<std::size_t>(index)];
}

bool SerialPortNames::setDevice(int index, std::string_view path) {
    // Refusing empty paths keeps every table entry non-empty, so an empty result from device()
    // means a bad index.
    if (index < 0 || index >= kSerialPortCount || path.empty()) return false;
    devices_[static_cast<std::size_t>(index)] = std::string(path);
    return true;
}

std::string SerialPortNames::resolve(std::string_view text) const {
    // "com3" parses to index 2 and gives that entry, by default /dev/ttyS2.
    if (const auto index = ParseComPortName(text)) return device(*index);
    // "COM0", "COM17": a COM name outside the table is no device path either.
    if (text.size() > 3 && EqualsIgnoreCase(text.substr(0, 3), "COM")) {
        // Only digits after the prefix make it a failed COM name: "COM17" gives nothing, while
        // "COMx" falls through and is returned as a path.
        bool digits = true;
        for (char c : text.substr(3)) digits = digits && c >= '0' && c <= '9';
        if (digits) return {};
    }
    return std::string(text);
}

std::string SerialPortNames::defaultDevice(int index) {
    if (index < 0 || index >= kSerialPortCount) return {};
    return Printf("/dev/ttyS%d", index);
}

std::string ComPortName(int index) {
    return Printf("COM%d", index + 1);
}

std::optional<int> ParseComPortName(std::string_view text) {
    // Four or five characters leave one or two digits, so the number cannot exceed 99 or overflow.
    if (text.size() < 4 || text.size() > 5 || !EqualsIgnoreCase(text.substr(0, 3), "COM")) return std::nullopt;
    int number = 0;
    for (char c : text.substr(3)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    // A leading zero is refused, so "COM01" is no alias of "COM1"; "COM16" passes and returns 15.
    if (text[3] == '0' || number < 1 || number > kSerialPortCount) return std::nullopt;
    return number - 1;
}

std::string SerialDeviceSettingKey(int index) {
    return Printf("Devices/COM%d", index + 1);
}

void LoadSerialPortNames(const SettingsStore& store, SerialPortNames& names) {
    for (int i = 0; i < kSerialPortCount; ++i) {
        const auto value = store.read(SerialDeviceSettingKey(i));
        if (value && !value->empty()) names.setDevice(i, *value);
    }
}

}  // namespace lumicast
