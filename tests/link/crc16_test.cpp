/*
 * Checks the CRC-16 against known results for whole texts, then for a text fed in pieces or byte
 * by byte. The CRC starts at 0, so neither empty input nor a single zero byte changes it.
 */
#include "lumicast/link/crc16.h"

#include <gtest/gtest.h>

#include <string_view>

namespace lumicast {
namespace {

std::uint16_t Crc(std::string_view text) {
    return Crc16Arc(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

TEST(Crc16Arc, KnownVectors) {
    const std::pair<std::string_view, std::uint16_t> cases[] = {
        {"123456789", 0xBB3D},
        {"", 0x0000},
        {"A", 0x30C0},
        {std::string_view("\0", 1), 0x0000},
    };
    for (const auto& [text, crc] : cases) {
        SCOPED_TRACE(std::string(text));
        EXPECT_EQ(Crc(text), crc);
    }
}

TEST(Crc16Arc, ContinuesAcrossPieces) {
    const std::uint16_t first = Crc("12345");
    // Passing the previous result as the second argument continues the sum.
    EXPECT_EQ(Crc16Arc(std::span(reinterpret_cast<const std::uint8_t*>("6789"), 4), first), 0xBB3D);
    std::uint16_t crc = 0;
    for (char c : std::string_view("123456789")) crc = Crc16ArcByte(crc, static_cast<std::uint8_t>(c));
    EXPECT_EQ(crc, 0xBB3D);
}

}  // namespace
}  // namespace lumicast
