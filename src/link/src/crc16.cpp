/*
 * Computes the CRC-16 with reflected polynomial 0xA001, one table lookup per byte.
 */
#include "lumicast/link/crc16.h"

#include <array>

namespace lumicast {
namespace {

// Entry i is byte i after eight shifts, low bit first; entry 1 is 0xC0C1.
constexpr std::array<std::uint16_t, 256> kTable = [] {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
        table[i] = crc;
    }
    return table;
}();

}  // namespace

std::uint16_t Crc16ArcByte(std::uint16_t crc, std::uint8_t byte) {
    return static_cast<std::uint16_t>((crc >> 8) ^ kTable[(crc ^ byte) & 0xFF]);
}

// Passing an earlier result as crc continues it over the next piece.
std::uint16_t Crc16Arc(std::span<const std::uint8_t> bytes, std::uint16_t crc) {
    for (std::uint8_t b : bytes) crc = Crc16ArcByte(crc, b);
    return crc;
}

}  // namespace lumicast
