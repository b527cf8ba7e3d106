#pragma once
// The serial settings index 0..35: baud rate, data bits and parity.

#include <string>
#include <string_view>

namespace lumicast {

inline constexpr int kSerialSettingsCount = 36;

struct SerialSettings {
    unsigned long baudRate;
    unsigned dataBits;
    std::string_view parity;  // "none", "even", "odd"
};

// Index outside 0..35 is clamped into range.
SerialSettings DecodeSerialSettings(int index);
// "%lu/%u/%s", e.g. "9600/7/none" for index 0.
std::string SerialSettingsText(int index);
// First index whose text equals the given one exactly, or 36 when none does.
int SerialSettingsIndex(std::string_view text);

}  // namespace lumicast
