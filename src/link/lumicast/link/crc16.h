#pragma once
// CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final
// inversion. The check of every link frame and of the firmware image.

#include <cstddef>
#include <cstdint>
#include <span>

namespace lumicast {

// Continues `crc` over the bytes; start with 0.
std::uint16_t Crc16Arc(std::span<const std::uint8_t> bytes, std::uint16_t crc = 0);
std::uint16_t Crc16ArcByte(std::uint16_t crc, std::uint8_t byte);

}  // namespace lumicast
