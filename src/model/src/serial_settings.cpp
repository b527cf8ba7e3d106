/*
 * Converts between one index and a combination of baud rate, data bits and parity. Parity varies
 * fastest, then data bits, then baud rate.
 */
#include "lumicast/model/serial_settings.h"

#include <array>

#include "lumicast/model/text_format.h"

namespace lumicast {
namespace {
constexpr std::array<unsigned long, 6> kBaudRates{9600, 19200, 38400, 57600, 76800, 115200};
constexpr std::array<unsigned, 2> kDataBits{7, 8};
constexpr std::array<std::string_view, 3> kParities{"none", "even", "odd"};
}  // namespace

SerialSettings DecodeSerialSettings(int index) {
    if (index < 0) index = 0;
    if (index >= kSerialSettingsCount) index = kSerialSettingsCount - 1;
    const auto f = static_cast<std::size_t>(index);
    // Index 22 gives 22 / 6 = 3, (22 / 3) % 2 = 1 and 22 % 3 = 1, so 57600/8/even.
    return {kBaudRates[f / 6], kDataBits[(f / 3) % 2], kParities[f % 3]};
}

std::string SerialSettingsText(int index) {
    const SerialSettings s = DecodeSerialSettings(index);
    return Printf("%lu/%u/%.*s", s.baudRate, s.dataBits, static_cast<int>(s.parity.size()), s.parity.data());
}

// Compares with the generated texts, so the match is exact; an unknown text returns the count,
// which DecodeSerialSettings would clamp to the last setting.
int SerialSettingsIndex(std::string_view text) {
    for (int i = 0; i < kSerialSettingsCount; ++i)
        if (SerialSettingsText(i) == text) return i;
    return kSerialSettingsCount;
}

}  // namespace lumicast
