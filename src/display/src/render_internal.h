#pragma once
// One section's line laid out into the unit image.

#include <array>
#include <cstdint>
#include <span>

#include "lumicast/display/render.h"
#include "lumicast/model/graphic_characters.h"

namespace lumicast::render_detail {

struct SectionPlace {
    std::int64_t origin = 0;  // unit column of the section's first column (may lie outside)
    int width = 0;            // columns laid out, 0..160
    int section = 0;          // 0..2: tally index and the identity digit
    std::uint8_t tallyBits = 0;
    std::uint8_t startColour = 0;
};

// Cells [from, to) of the line are marked as selected; caretAtEnd draws the
// caret block after the text.
struct SectionMarks {
    bool active = false;
    int from = 0;
    int to = 0;
    bool caretAtEnd = false;
    int blinkPhase = 3;
    // The graphic character under edit: its cell, and the dot rectangle
    // (columns of the character, a mask of rows) shown inverted while the
    // blink is in its first phases.
    int graphicCell = -1;
    int graphicFirstColumn = 0;
    int graphicLastColumn = -1;
    std::uint8_t graphicRows = 0;
};

struct LineView {
    std::span<const std::uint8_t> cells;  // count bytes, at most 140
};

void DrawSectionLine(LineView line, const SectionPlace& place,
                     std::span<const std::uint8_t, limits::kVariableCharacters> variables,
                     const GraphicCharacterSet& graphics, const SectionMarks& marks, UnitImage& image,
                     std::array<std::uint8_t, limits::kUnitDots>& columnMap);

}  // namespace lumicast::render_detail
