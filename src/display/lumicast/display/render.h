#pragma once
// Rendering of a display unit: the current line of each section laid out
// into the unit's 160-column dot image, one colour per column. Sections are
// clipped to the 160 columns and to their own width whatever their Start and
// Width hold; nothing wraps and nothing is allocated.

#include <array>
#include <cstdint>

#include "lumicast/language/compile.h"
#include "lumicast/model/display_unit.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/system_config.h"

namespace lumicast {

inline constexpr std::uint8_t kOutsideSection = 0x80;  // dot byte of a column no section covers

namespace led_colour {
inline constexpr std::uint8_t kOff = 0;
inline constexpr std::uint8_t kRed = 1;
inline constexpr std::uint8_t kGreen = 2;
inline constexpr std::uint8_t kAmber = 3;
}  // namespace led_colour

struct UnitImage {
    std::array<std::uint8_t, limits::kUnitDots> dots{};     // bit 0 top dot .. bit 6 bottom
    std::array<std::uint8_t, limits::kUnitDots> colours{};  // led_colour codes

    friend bool operator==(const UnitImage&, const UnitImage&) = default;
};

// An image with every column outside the sections and unlit.
UnitImage EmptyUnitImage();

// The modal state of the active unit window's unit.
enum class UnitMode : std::uint8_t { Normal = 0, ArrangeSections = 1, RemoteMenu = 2 };

// Starts and widths being edited while the sections are arranged.
struct SectionArrangement {
    std::array<std::int32_t, 3> start{};
    std::array<std::int32_t, 3> width{};
    int moving = 0;  // the section being moved or sized, drawn red
};

// The selection of the section edited in place, in display cells: both ends
// as line and cell index (the compiler works them out from the editor).
struct EditMarking {
    int unit = -1;  // -1: nothing is edited
    int section = 0;
    std::array<std::int32_t, 2> cellLine{};
    std::array<std::int32_t, 2> cellIndex{};
    int blinkPhase = 3;  // 0, 1, 2; 3 = blinking stopped
    // Graphic character editing: the cell (in the line shown) of the graphic
    // character under edit, -1 = none, and the corners of the marked dot
    // rectangle (column, row). The rectangle blinks inverted.
    std::int32_t graphicCell = -1;
    std::array<std::int32_t, 2> graphicCursor{};
    std::array<std::int32_t, 2> graphicAnchor{};
};

// The marking of the section the compiler traced for the editor.
EditMarking MarkingOf(const language::InPlaceEdit& edit, int blinkPhase);

// What the user interface adds to the rendering.
struct RenderState {
    int modeUnit = -1;  // the unit the mode concerns (the active window's unit)
    UnitMode mode = UnitMode::Normal;
    SectionArrangement arrangement;
    bool showSerials = false;
    EditMarking edit;
};

// Renders the unit into image and writes each drawn section's column map.
// With a record (a message preview) only the record is drawn, as a first
// section at its Start, and only the record's column map is written. A unit
// index outside the units gives the empty image.
void RenderUnit(SystemConfig& config, int unit, const RenderState& state, UnitImage& image,
                DisplaySection* record = nullptr);
UnitImage RenderUnit(SystemConfig& config, int unit, const RenderState& state = {}, DisplaySection* record = nullptr);

// The colour a colour attribute gives in tally state 0..3 (none, T1, T2, both).
constexpr std::uint8_t AttributeColour(std::uint8_t attribute, int tallyIndex) {
    return static_cast<std::uint8_t>((attribute >> (2 * (tallyIndex & 3))) & 3);
}

// Tally index of section 0..2 from the unit's tally bits: the first section
// follows T1, the second T2, the third both.
int SectionTallyIndex(std::uint8_t tallyBits, int section);

}  // namespace lumicast
