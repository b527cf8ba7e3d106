/*
 * Composes the image of one display unit from its sections. RenderUnit blanks the image, then
 * takes one path: a single given record, nothing for a unit in its own menu, the frames of
 * sections being arranged, the serial number, or the current lines. The text paths build a
 * SectionPlace and leave the drawing to DrawSectionLine, which also fills a column map; for real
 * content that map is stored in the section, so rendering writes to the configuration. Sections
 * are drawn in order, and where two overlap the later one wins.
 */
#include <algorithm>

#include "lumicast/display/glyphs.h"
#include "lumicast/display/render.h"
#include "lumicast/language/compile_lines.h"
#include "render_internal.h"

namespace lumicast {
namespace {

using render_detail::DrawSectionLine;
using render_detail::LineView;
using render_detail::SectionMarks;
using render_detail::SectionPlace;

constexpr int kSectionNumberSet = 3;  // the small set labels the arranged sections
constexpr std::uint8_t kFrameEdge = 0x7F;
constexpr std::uint8_t kFrameMiddle = 0x41;  // top and bottom dot

// Index and count are clamped, so a bad record cannot lead outside the line's storage. The view
// points into the section itself and is good only while that section stays in place.
LineView CurrentLine(const DisplaySection& section) {
    const DisplayLine& line = section.lines[static_cast<std::size_t>(std::clamp(section.lineIndex, 0, 2))];
    const auto count = static_cast<std::size_t>(std::clamp(line.count, 0, limits::kLineCells));
    return {std::span<const std::uint8_t>(line.cells).first(count)};
}

SectionPlace PlaceOf(const DisplayUnit& unit, std::int32_t start, std::int32_t width, int section) {
    SectionPlace place;
    // Added in 64 bits so that a large start cannot wrap; the origin may lie off the unit, and
    // columns there are dropped when drawn.
    place.origin = static_cast<std::int64_t>(unit.Base) + start;
    // The column map is indexed by section column and has kUnitDots entries, so the width must not
    // exceed that.
    place.width = std::clamp(width, 0, limits::kUnitDots);
    place.section = section;
    place.tallyBits = unit.tallyBits;
    place.startColour = unit.DefaultColour;
    return place;
}

// The editor's selection as cells of the line now shown.
SectionMarks MarksOf(const EditMarking& edit, const DisplaySection& section, LineView line) {
    SectionMarks marks;
    marks.active = true;
    marks.blinkPhase = edit.blinkPhase;
    // Must clamp the same way as CurrentLine, or the marks would refer to a line other than the
    // one drawn.
    const int shown = std::clamp(section.lineIndex, 0, 2);
    const int count = static_cast<int>(line.cells.size());
    std::array<int, 2> at{};
    for (std::size_t e = 0; e < 2; ++e) {
        if (edit.cellLine[e] == shown) {
            at[e] = std::clamp(edit.cellIndex[e], 0, count);
        } else {
            at[e] = edit.cellLine[e] < shown ? 0 : count;
        }
    }
    if (edit.graphicCell >= 0 && edit.graphicCell < count) {
        // Graphic editing marks dots, not cells.
        marks.graphicCell = edit.graphicCell;
        // Cursor and anchor may come in either order. The columns are not clamped here;
        // DrawSectionLine limits them to the glyph's drawn width.
        marks.graphicFirstColumn = std::min(edit.graphicCursor[0], edit.graphicAnchor[0]);
        marks.graphicLastColumn = std::max(edit.graphicCursor[0], edit.graphicAnchor[0]);
        const int top = std::clamp(std::min(edit.graphicCursor[1], edit.graphicAnchor[1]), 0, 6);
        const int bottom = std::clamp(std::max(edit.graphicCursor[1], edit.graphicAnchor[1]), 0, 6);
        // Sets bits top to bottom inclusive: rows 2 to 4 give 0x1F without 0x03, which is 0x1C.
        marks.graphicRows = static_cast<std::uint8_t>(((1u << (bottom + 1)) - 1) & ~((1u << top) - 1));
        return marks;
    }
    marks.from = std::min(at[0], at[1]);
    marks.to = std::max(at[0], at[1]);
    if (marks.from == marks.to) {
        // No selection: the caret marks the cell it stands on, or after the
        // text a block of its own.
        if (marks.from >= count) {
            marks.caretAtEnd = true;
        } else {
            // A two-byte cell is marked together with its value, so the half-open range ends where
            // the next cell begins.
            marks.to =
                marks.from + (language::cell::IsTwoByteLead(line.cells[static_cast<std::size_t>(marks.from)]) ? 2 : 1);
        }
    }
    return marks;
}

// The unit's serial number as plain characters.
struct SerialLine {
    // Room for six characters in the two-byte form; SerialOf does not check this bound while
    // filling.
    std::array<std::uint8_t, 2 * 6> cells{};
    std::size_t count = 0;
};

SerialLine SerialOf(const DisplayUnit& unit) {
    SerialLine line;
    for (const char ch : unit.Serial.view()) {
        const auto byte = static_cast<std::uint8_t>(ch);
        if (byte >= 128) {
            // A single byte from 128 up could be taken for a variable character, so it is escaped:
            // 0xE4 becomes the lead and 0x64, which decodes back to 128 + 100.
            line.cells[line.count++] = language::cell::kHighCharacter;
            line.cells[line.count++] = static_cast<std::uint8_t>(byte & 0x7F);
        } else {
            line.cells[line.count++] = byte;
        }
    }
    return line;
}

// Sections being arranged: a frame per section with its number every ten
// columns, red for the one being moved or sized.
void DrawArrangement(const DisplayUnit& unit, const SectionArrangement& arrangement, UnitImage& image) {
    for (int s = 0; s < 3; ++s) {
        const SectionPlace place = PlaceOf(unit, arrangement.start[static_cast<std::size_t>(s)],
                                           arrangement.width[static_cast<std::size_t>(s)], s);
        const std::uint8_t colour = s == arrangement.moving ? led_colour::kRed : led_colour::kGreen;
        const Glyph digit = SetGlyph(kSectionNumberSet, '1' + s);
        std::array<std::uint8_t, limits::kUnitDots> columns{};
        const int w = place.width;
        for (int j = 0; j < w; ++j) {
            if (j == 0 || j == w - 1) {
                // A label takes five columns, j to j + 4, and must leave the last column to the
                // frame. With a width of 14 the one at column 8 just fits, ending at 12.
                columns[static_cast<std::size_t>(j)] = kFrameEdge;
            } else if (j % 10 == 8 && w - j >= 6) {
                columns[static_cast<std::size_t>(j)] = kFrameEdge;
                for (int k = 0; k < 3; ++k) {
                    const std::uint8_t dots = k < digit.width ? digit.columns[static_cast<std::size_t>(k)] : 0;
                    // The digit is inverted, dark on a lit ground; columns beyond its width come
                    // out fully lit.
                    columns[static_cast<std::size_t>(j + 1 + k)] = static_cast<std::uint8_t>(~dots & kGlyphDots);
                }
                columns[static_cast<std::size_t>(j + 4)] = kFrameEdge;
                // The loop's own increment then steps past the label's right edge.
                j += 4;
            } else {
                columns[static_cast<std::size_t>(j)] = kFrameMiddle;
            }
        }
        for (int j = 0; j < w; ++j) {
            const std::int64_t u = place.origin + j;
            if (u < 0 || u >= limits::kUnitDots) continue;
            image.dots[static_cast<std::size_t>(u)] = columns[static_cast<std::size_t>(j)];
            image.colours[static_cast<std::size_t>(u)] = colour;
        }
    }
}

}  // namespace

// Every column starts flagged as outside. Drawing a section overwrites the flag in its columns, so
// what is still flagged afterwards belongs to no section.
UnitImage EmptyUnitImage() {
    UnitImage image;
    image.dots.fill(kOutsideSection);
    image.colours.fill(led_colour::kOff);
    return image;
}

// Only the cell positions and the blink phase are taken over; the graphic fields keep the defaults
// of EditMarking.
EditMarking MarkingOf(const language::InPlaceEdit& edit, int blinkPhase) {
    EditMarking marking;
    marking.unit = edit.unit;
    marking.section = edit.section;
    marking.cellLine = edit.cellLine;
    marking.cellIndex = edit.cellIndex;
    marking.blinkPhase = blinkPhase;
    return marking;
}

// Section 0 has bit 0, section 1 has bit 1, and the last section uses both as a number 0 to 3.
// Tally bits 2 therefore give 0, 1 and 2.
int SectionTallyIndex(std::uint8_t tallyBits, int section) {
    switch (section) {
        case 0: return tallyBits & 1;
        case 1: return (tallyBits >> 1) & 1;
        default: return tallyBits & 3;
    }
}

void RenderUnit(SystemConfig& config, int unit, const RenderState& state, UnitImage& image, DisplaySection* record) {
    image = EmptyUnitImage();
    if (unit < 0 || unit >= static_cast<int>(config.units.size())) return;
    DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
    const std::span<const std::uint8_t, limits::kVariableCharacters> variables(u.variableCharacters);
    const SectionMarks noMarks;

    if (record != nullptr) {
        // A record drawn alone counts as section 0 for its tally and identity digit, and nothing
        // in state affects it.
        DrawSectionLine(CurrentLine(*record), PlaceOf(u, record->Start, record->Width, 0), variables, config.graphics,
                        noMarks, image, record->columnMap);
        return;
    }
    if (state.modeUnit == unit && state.mode == UnitMode::RemoteMenu) return;  // the unit shows its own menu
    if (state.modeUnit == unit && state.mode == UnitMode::ArrangeSections) {
        DrawArrangement(u, state.arrangement, image);
        return;
    }
    const SerialLine serial = state.showSerials ? SerialOf(u) : SerialLine{};
    for (int s = 0; s < 3; ++s) {
        DisplaySection& section = u.sections[static_cast<std::size_t>(s)];
        // A section without width is skipped entirely, so its column map keeps its former
        // contents.
        if (section.Width <= 0) continue;
        const SectionPlace place = PlaceOf(u, section.Start, section.Width, s);
        if (state.showSerials) {
            // The serial is no content of the section: its column map stays.
            std::array<std::uint8_t, limits::kUnitDots> unusedMap;
            DrawSectionLine({std::span<const std::uint8_t>(serial.cells).first(serial.count)}, place, variables,
                            config.graphics, noMarks, image, unusedMap);
            // Serials take precedence over editing: no selection or caret is drawn while they
            // show.
            continue;
        }
        const LineView line = CurrentLine(section);
        const bool edited = state.edit.unit == unit && state.edit.section == s;
        DrawSectionLine(line, place, variables, config.graphics, edited ? MarksOf(state.edit, section, line) : noMarks,
                        image, section.columnMap);
    }
}

// For callers with no image to reuse; the column maps are updated just the same.
UnitImage RenderUnit(SystemConfig& config, int unit, const RenderState& state, DisplaySection* record) {
    UnitImage image;
    RenderUnit(config, unit, state, image, record);
    return image;
}

}  // namespace lumicast
