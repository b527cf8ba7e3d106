#pragma once
// Building a section's three display lines: cells go to every line the line
// mask selects, as long as the line has room; a cell that does not fit is
// dropped. Cell codes: 1..31 graphic characters, 32..127 ASCII, 128..196
// variable characters, and the two-byte cells below.

#include <array>
#include <cstdint>

#include "lumicast/model/display_unit.h"
#include "lumicast/model/limits.h"

namespace lumicast::language {

namespace cell {
inline constexpr std::uint8_t kHighCharacter = 0xFC;  // then the byte's low seven bits
inline constexpr std::uint8_t kJustify = 0xFD;
inline constexpr std::uint8_t kCharacterSet = 0xFE;
inline constexpr std::uint8_t kColour = 0xFF;
inline constexpr std::uint8_t kFirstVariable = 128;  // + 0-based variable character
inline constexpr int kVariableCount = limits::kVariableCharacters;
inline constexpr std::uint8_t kUndefinedGraphic = '?';

// Graphic character k (0-based) is the code 31 - k.
constexpr std::uint8_t GraphicCode(int k) {
    return static_cast<std::uint8_t>(31 - k);
}
// Two-byte cells start with a byte of 0xFC and above.
constexpr bool IsTwoByteLead(std::uint8_t code) {
    return code >= kHighCharacter;
}
}  // namespace cell

using SectionLines = std::array<DisplayLine, 3>;

// The lines whose bits are set in mask (bit 0 first line); bits above 2
// select nothing.
class LineBuilder {
public:
    explicit LineBuilder(SectionLines& lines) : lines_(lines) {}

    void clear();
    void setMask(std::int32_t mask) { mask_ = static_cast<std::uint32_t>(mask) & 7u; }
    [[nodiscard]] std::uint32_t mask() const { return mask_; }
    void setDuration(std::int32_t ticks);
    // One-byte cell: needs count < 140.
    void add(std::uint8_t code) {
        for (std::uint32_t i = 0; i < 3; ++i) {
            DisplayLine& line = lines_[i];
            if (((mask_ >> i) & 1u) == 0 || line.count < 0 || line.count >= limits::kLineCells) continue;
            line.cells[static_cast<std::size_t>(line.count++)] = code;
        }
    }
    // Two-byte cell: needs count < 139, so its second byte always fits.
    void add(std::uint8_t lead, std::uint8_t value) {
        for (std::uint32_t i = 0; i < 3; ++i) {
            DisplayLine& line = lines_[i];
            if (((mask_ >> i) & 1u) == 0 || line.count < 0 || line.count >= limits::kLineCells - 1) continue;
            line.cells[static_cast<std::size_t>(line.count++)] = lead;
            line.cells[static_cast<std::size_t>(line.count++)] = value;
        }
    }
    // A message byte: 128..255 as the escaped two-byte cell.
    void addCharacter(std::uint8_t byte) {
        if (byte >= 128) {
            add(cell::kHighCharacter, static_cast<std::uint8_t>(byte & 0x7F));
        } else {
            add(byte);
        }
    }

private:
    SectionLines& lines_;
    std::uint32_t mask_ = 1;
};

// The variable character (1..69) that SP(digit) stands for in timer slot
// 0..3, or 0 when that digit has none in that slot.
int TimerDigitVariable(int slot, std::int32_t digit);

}  // namespace lumicast::language
