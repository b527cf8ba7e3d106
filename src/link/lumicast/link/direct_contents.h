#pragma once
// Section contents for the display units: compiled display lines turned
// into text and attribute commands, with variable characters given slots of
// the unit's variable-character slot table.

#include <array>
#include <cstdint>
#include <string>

#include "lumicast/display/render.h"
#include "lumicast/link/direct_glyphs.h"
#include "lumicast/model/display_unit.h"
#include "lumicast/model/limits.h"

namespace lumicast::direct {

inline constexpr std::uint8_t kFreeSlot = 0xFF;
using SlotTable = std::array<std::uint8_t, limits::kSlotTable>;  // variable character index 0..68 or free

// Slot table of a message being built.
struct SlotAssignment {
    SlotTable table{};
    int slotCount = 0;        // usable slots, codes 1..slotCount
    bool freshTable = false;  // the message resends every section from an empty table
    bool exhausted = false;   // a variable character found no slot in a reused table
};

// The slot code of a variable character cell (128..196): the slot holding it,
// else the first free slot, which takes it. With no slot free: in a fresh
// table the code 0; otherwise `exhausted` is set and -1 returned.
int SlotCodeFor(SlotAssignment& slots, std::uint8_t variableCell);

// Attributes in force while a line is encoded.
struct LineAttributes {
    std::uint8_t characterSet = 0;
    std::uint8_t colour = 0;
    // A graphic character code shown as another (the preview of the
    // character being edited stands in for it); 0 = none.
    std::uint8_t replacedGlyph = 0;
    std::uint8_t replacementGlyph = 0;
};

// Appends the cells of a line: printable characters (a "%" doubled), graphic
// cells, variable characters as slot codes, "%%%uE", "%%%uJ", and "%%%uA" /
// "%%%uC" where they change the attribute in force. Unknown two-byte cells
// are skipped; nothing is read past the line's count. Returns false when the
// slot table ran out (then the output is incomplete and must be dropped).
bool AppendLineCells(std::string& out, const DisplayLine& line, LineAttributes attributes, SlotAssignment& slots);

// "%%%uQ" and the first slotCount slots as "%02X" (index + 1, 0 when free).
void AppendSlotTable(std::string& out, const SlotTable& table, int slotCount);

// One section: its addressing, each line with "%%%uS%%%uF" and its cells,
// then "%%%uS%%0F " for the lines that produced nothing. False as for
// AppendLineCells.
bool AppendSectionContents(std::string& out, const DisplayUnit& unit, int section, SlotAssignment& slots,
                           const LineAttributes& glyphs = {});

// The picture of the arrangement being edited, shown as one full-width
// section of the unit (after the unit's addressing).
void AppendArrangementPicture(std::string& out, const SectionArrangement& arrangement, const GlyphCodes& codes);

// What the section edited in place shows on the unit.
struct EditPicture {
    int line = 0;            // the display line being edited
    int selectionStart = 0;  // cells covered by the caret and the selection
    int selectionEnd = 0;    // (equal: the caret alone, before that cell)
    int blinkPhase = 3;
};

// The edited section: lines 1 and 2 both show the edited line, line 1 for
// 8 ticks (0 in blink phases 2 and 3), line 2 for 4 with the caret and the
// selection drawn in hatches, and "%%1S%%8F" after it in blink phase 2.
bool AppendEditedSection(std::string& out, const DisplayUnit& unit, int section, const EditPicture& edit,
                         const GraphicCharacterSet& graphics, SlotAssignment& slots);

}  // namespace lumicast::direct
