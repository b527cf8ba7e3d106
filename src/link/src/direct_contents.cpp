/*
 * Turns the three lines of a unit's section into the byte stream the unit reads: plain characters,
 * percent commands and small codes that stand for glyphs or variable characters.
 * AppendSectionContents writes a section as stored, AppendEditedSection writes it with the caret
 * or selection, and both pass their cells through AppendLineCells. Variable characters draw their
 * codes from a SlotAssignment that the caller shares between a unit's sections and sends
 * afterwards with AppendSlotTable. A false result means the slots ran out; the output is then
 * incomplete and must be thrown away.
 */
#include "lumicast/link/direct_contents.h"

#include <algorithm>

#include "lumicast/display/glyphs.h"
#include "lumicast/language/compile_lines.h"
#include "lumicast/link/direct_commands.h"
#include "lumicast/model/text_format.h"

namespace lumicast::direct {
namespace {

namespace cell = language::cell;
// Codes above the last variable character lead two-byte cells in a line sent
// to a unit.
constexpr std::uint8_t kLastVariableCell = cell::kFirstVariable + cell::kVariableCount - 1;
static_assert(kLastVariableCell == 196);

int CountOf(const DisplayLine& line) {
    return std::clamp<int>(line.count, 0, limits::kLineCells);
}

void AppendLineHeader(std::string& out, unsigned mask, int duration) {
    out += Printf("%%%uS%%%dF", mask, duration);
}

LineAttributes DefaultsOf(const DisplayUnit& unit) {
    return {unit.defaultCharacterSet, unit.DefaultColour};
}

// Appends one glyph code, or a blank where the code does not exist.
void AppendGlyph(std::string& out, int code) {
    out += code != kNoGlyph ? static_cast<char>(code) : ' ';
}

void AppendHatches(std::string& out, int width, const GlyphCodes& codes) {
    for (; width >= 3; width -= 3) AppendGlyph(out, codes.hatch3);
    if (width == 2) AppendGlyph(out, codes.hatch2);
    if (width == 1) AppendGlyph(out, codes.hatch1);
}

}  // namespace

// Gives the one-based slot that shows a variable character. The whole table is searched for the
// character before a free entry is taken, otherwise one standing behind a gap would get a second
// slot. A full table gives -1 if it was carried over, since starting from an empty one may make
// room, but 0 if it was already started empty, so that a retry cannot repeat for ever.
int SlotCodeFor(SlotAssignment& slots, std::uint8_t variableCell) {
    const std::uint8_t index = static_cast<std::uint8_t>(variableCell - cell::kFirstVariable);
    const int count = std::clamp(slots.slotCount, 0, limits::kSlotTable);
    for (int i = 0; i < count; ++i)
        if (slots.table[static_cast<std::size_t>(i)] == index) return i + 1;
    for (int i = 0; i < count; ++i) {
        if (slots.table[static_cast<std::size_t>(i)] == kFreeSlot) {
            slots.table[static_cast<std::size_t>(i)] = index;
            return i + 1;
        }
    }
    if (slots.freshTable) return 0;
    slots.exhausted = true;
    return -1;
}

// Attributes come by value and follow the line, so a character set or colour already in force is
// not sent again. On false, out already holds the cells before the one that found no slot.
bool AppendLineCells(std::string& out, const DisplayLine& line, LineAttributes attributes, SlotAssignment& slots) {
    const int count = CountOf(line);
    for (int i = 0; i < count; ++i) {
        const std::uint8_t c = line.cells[static_cast<std::size_t>(i)];
        if (c < cell::kFirstVariable) {
            // A percent sign opens a command, so a literal one is doubled.
            if (c == '%') out += '%';
            const bool replaced = attributes.replacedGlyph != 0 && c == attributes.replacedGlyph;
            out += static_cast<char>(replaced ? attributes.replacementGlyph : c);
            continue;
        }
        if (c <= kLastVariableCell) {
            const int code = SlotCodeFor(slots, c);
            if (code < 0) return false;
            out += static_cast<char>(code);
            continue;
        }
        // Two-byte cells: the value must lie inside the line.
        if (i + 1 >= count) break;
        const std::uint8_t v = line.cells[static_cast<std::size_t>(++i)];
        switch (c) {
            case cell::kHighCharacter: out += Printf("%%%uE", static_cast<unsigned>(v)); break;
            case cell::kJustify: out += Printf("%%%uJ", static_cast<unsigned>(v)); break;
            case cell::kCharacterSet:
                if (v != attributes.characterSet) out += Printf("%%%uA", static_cast<unsigned>(v));
                attributes.characterSet = v;
                break;
            case cell::kColour:
                if (v != attributes.colour) out += Printf("%%%uC", static_cast<unsigned>(v));
                attributes.colour = v;
                break;
            default: break;  // 197..251 with its byte: nothing the units know
        }
    }
    return true;
}

// Each slot takes two hex digits holding the entry plus one, which leaves 00 for a free slot:
// entries 4, free and 0 become "%6Q050001".
void AppendSlotTable(std::string& out, const SlotTable& table, int slotCount) {
    const int count = std::clamp(slotCount, 0, limits::kSlotTable);
    out += Printf("%%%uQ", static_cast<unsigned>(2 * count));
    for (int i = 0; i < count; ++i) {
        const std::uint8_t entry = table[static_cast<std::size_t>(i)];
        out += Printf("%02X", entry == kFreeSlot ? 0U : static_cast<unsigned>(entry) + 1U);
    }
}

bool AppendSectionContents(std::string& out, const DisplayUnit& unit, int section, SlotAssignment& slots,
                           const LineAttributes& glyphs) {
    const DisplaySection& s = unit.sections[static_cast<std::size_t>(section)];
    AppendSectionAddressing(out, s.SectionAddress);
    unsigned emptyLines = 0;
    for (unsigned l = 0; l < 3; ++l) {
        const DisplayLine& line = s.lines[l];
        AppendLineHeader(out, 1U << l, line.duration);
        const std::size_t before = out.size();
        LineAttributes attributes = DefaultsOf(unit);
        attributes.replacedGlyph = glyphs.replacedGlyph;
        attributes.replacementGlyph = glyphs.replacementGlyph;
        if (!AppendLineCells(out, line, attributes, slots)) return false;
        if (out.size() == before) emptyLines |= 1U << l;
    }
    if (emptyLines != 0) out += Printf("%%%uS%%0F ", emptyLines);
    return true;
}

// Draws the sections on one row, with dot counting the columns filled so far. A first section with
// start 12 and width 20 gets two 5-dot and two 1-dot blocks as the gap, one coloured dot, four
// digits counted as 4 dots each up to 29, and three single dots up to 32.
void AppendArrangementPicture(std::string& out, const SectionArrangement& arrangement, const GlyphCodes& codes) {
    out += "%7S%0F%1S";
    int dot = 0;
    for (int s = 0; s < 3; ++s) {
        const int start = std::clamp<int>(arrangement.start[static_cast<std::size_t>(s)], 0, limits::kUnitDots);
        const int width = std::clamp<int>(arrangement.width[static_cast<std::size_t>(s)], 0, limits::kUnitDots);
        if (width == 0) continue;
        const int end = std::min(start + width, limits::kUnitDots);
        out += "%0C%3A";
        for (; dot + 5 <= start; dot += 5) AppendGlyph(out, codes.block5);
        for (; dot < start; ++dot) AppendGlyph(out, codes.block1);
        out += Printf("%%%uC", s == arrangement.moving ? 85U : 170U);
        AppendGlyph(out, codes.block1);
        ++dot;
        out += "%19A";
        for (; dot + 4 <= end; dot += 4) out += static_cast<char>('1' + s);
        out += "%3A";
        for (; dot < end; ++dot) AppendGlyph(out, codes.block1);
    }
}

bool AppendEditedSection(std::string& out, const DisplayUnit& unit, int section, const EditPicture& edit,
                         const GraphicCharacterSet& graphics, SlotAssignment& slots) {
    const DisplaySection& s = unit.sections[static_cast<std::size_t>(section)];
    const DisplayLine& line = s.lines[static_cast<std::size_t>(std::clamp(edit.line, 0, 2))];
    const GlyphCodes codes = GlyphCodesFor(graphics);
    AppendSectionAddressing(out, s.SectionAddress);

    AppendLineHeader(out, 1, edit.blinkPhase == 2 || edit.blinkPhase == 3 ? 0 : 8);
    if (!AppendLineCells(out, line, DefaultsOf(unit), slots)) return false;

    // Line 2: the same cells with the caret and the selection in hatches
    // as wide as the characters they cover.
    AppendLineHeader(out, 2, 4);
    DisplayLine marked;
    std::string hatched;
    const int count = CountOf(line);
    const int from = std::min(edit.selectionStart, edit.selectionEnd);
    const int to = std::max(edit.selectionStart, edit.selectionEnd);
    LineAttributes running = DefaultsOf(unit);
    LineAttributes segment = running;  // in force where the copied cells begin
    int copied = 0;
    // Remembers the attributes in force at the first cell of a run, because flush hands them to
    // AppendLineCells as the starting state; without that, a change made before a hatch would be
    // forgotten and the next one judged against the unit's defaults.
    auto copy = [&](std::uint8_t cell) {
        if (copied == 0) segment = running;
        marked.cells[static_cast<std::size_t>(copied++)] = cell;
    };
    auto flush = [&]() {
        marked.count = copied;
        copied = 0;
        return AppendLineCells(hatched, marked, segment, slots);
    };
    // Pending cells must go out first to keep the order of the line. The width is at least 1, so a
    // covered character without columns still shows.
    auto hatch = [&](int code) {
        if (!flush()) return false;
        const Glyph glyph = LookupGlyph(code, running.characterSet, graphics);
        AppendHatches(hatched, std::max(1, CharacterWidth(glyph, running.characterSet)), codes);
        return true;
    };
    for (int i = 0; i < count; ++i) {
        const std::uint8_t c = line.cells[static_cast<std::size_t>(i)];
        const bool twoByte = c > kLastVariableCell;
        if (twoByte && i + 1 >= count) break;
        if (from == to && i == from) {
            if (!flush()) return false;
            AppendHatches(hatched, 1, codes);
        }
        const bool covered = i >= from && i < to;
        if (twoByte) {
            const std::uint8_t v = line.cells[static_cast<std::size_t>(++i)];
            if (c == cell::kHighCharacter && covered) {
                if (!hatch(128 + v)) return false;
                continue;
            }
            // Character set and colour cells are kept even inside the selection, since the cells
            // behind them depend on them.
            copy(c);
            copy(v);
            if (c == cell::kCharacterSet) running.characterSet = v;
            if (c == cell::kColour) running.colour = v;
            continue;
        }
        if (covered) {
            int code = c;
            if (c >= cell::kFirstVariable)
                code = ResolveVariableCharacter(
                    c, std::span<const std::uint8_t, limits::kVariableCharacters>(unit.variableCharacters), section);
            if (!hatch(code)) return false;
            continue;
        }
        copy(c);
    }
    // A caret behind the last cell is not met by the loop.
    if (from == to && from >= count) {
        if (!flush()) return false;
        AppendHatches(hatched, 1, codes);
    }
    if (!flush()) return false;
    out += hatched;
    if (edit.blinkPhase == 2) out += "%1S%8F";
    return true;
}

}  // namespace lumicast::direct
