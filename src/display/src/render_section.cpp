#include <algorithm>

#include "lumicast/display/glyphs.h"
#include "lumicast/language/compile_lines.h"
#include "render_internal.h"

namespace lumicast::render_detail {
namespace {

namespace cell = language::cell;

constexpr std::uint8_t kSelectionPattern = 0x49;  // a diagonal: every third dot

// One cell of the line, decoded once for both passes. Character cells carry
// their width under the character-set attribute in force there, and their
// columns: a set's character as drawn, a graphic character as defined.
// Plain data without initialisers: a line's 140 of them are filled as they
// are decoded, never cleared first.
struct Cell {
    enum Kind : std::uint8_t { Character, Justify, CharacterSet, Colour };
    Kind kind;
    std::uint8_t value;       // attribute cells: the attribute
    std::uint8_t attribute;   // character cells: the character-set attribute
    std::uint8_t index;       // byte offset of the cell in the line
    bool graphic;             // character cells: a user graphic character
    std::int16_t width;       // columns with the attribute
    std::int16_t glyphWidth;  // graphic characters: the columns defined
    const std::uint8_t* columns;

    [[nodiscard]] Glyph glyph() const {
        return {glyphWidth, std::span<const std::uint8_t>(columns, static_cast<std::size_t>(glyphWidth)), graphic};
    }
};

struct DecodedLine {
    std::array<Cell, limits::kLineCells> cells;
    int count = 0;
};

// Variable characters (one byte 128..196) take the unit's current character
// for them; an escaped high character (0xFC c) is the code 128 + c as it is.
void Decode(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t, limits::kVariableCharacters> variables,
            int section, const GraphicCharacterSet& graphics, DecodedLine& out) {
    std::uint8_t attribute = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        Cell& c = out.cells[static_cast<std::size_t>(out.count)];
        c.index = static_cast<std::uint8_t>(i);
        const std::uint8_t b = bytes[i];
        int code = b;
        if (cell::IsTwoByteLead(b)) {
            if (i + 1 >= bytes.size()) break;  // a lead without its value ends the line
            const std::uint8_t v = bytes[i + 1];
            i += 2;
            if (b != cell::kHighCharacter) {
                c.kind = b == cell::kJustify        ? Cell::Justify
                         : b == cell::kCharacterSet ? Cell::CharacterSet
                                                    : Cell::Colour;
                c.value = v;
                if (c.kind == Cell::CharacterSet) attribute = v;
                ++out.count;
                continue;
            }
            code = 128 + (v & 0x7F);
        } else {
            code = ResolveVariableCharacter(code, variables, section);
            i += 1;
        }
        c.kind = Cell::Character;
        c.attribute = attribute;
        c.graphic = code < kFirstSetCode;
        if (c.graphic) {
            const Glyph glyph = GraphicGlyph(graphics, code);
            c.glyphWidth = static_cast<std::int16_t>(glyph.width);
            c.columns = glyph.columns.data();
            c.width = static_cast<std::int16_t>(CharacterWidth(glyph, attribute));
        } else {
            // The six sets' characters come drawn already.
            const DrawnGlyph& drawn = DrawnSetGlyph(code, attribute);
            c.columns = drawn.columns.data();
            c.width = drawn.width;
        }
        ++out.count;
    }
}

struct Measure {
    int centreWidth = 0;
    int centreCount = 0;
    int rightWidth = 0;
};

// Pass 1: the widths of the centre/full and right segments.
Measure MeasureLine(const DecodedLine& line, int width) {
    Measure m;
    int room = width;
    int justify = 0;
    int segmentWidth = 0;
    int segmentCount = 0;
    auto close = [&] {
        if (justify == 2) {
            m.rightWidth = segmentWidth;
        } else if (justify == 1 || justify == 3) {
            m.centreWidth = segmentWidth;
            m.centreCount = segmentCount;
        }
    };
    for (int i = 0; i < line.count && room > 0; ++i) {
        const Cell& c = line.cells[static_cast<std::size_t>(i)];
        if (c.kind == Cell::Justify) {
            close();
            justify = c.value;
            segmentWidth = 0;
            segmentCount = 0;
        } else if (c.kind == Cell::Character) {
            if (c.width > 0) ++segmentCount;
            const int w = std::min<int>(c.width, room);
            room -= w;
            segmentWidth += w;
        }
    }
    close();
    // The spacing column after a segment's last character does not count.
    if (m.centreWidth > 0) --m.centreWidth;
    if (m.rightWidth > 0) --m.rightWidth;
    return m;
}

// Pass 2 writes columns through this: it clips to the section's width and to
// the unit's 160 columns, colours each column and fills the column map.
class ColumnWriter {
public:
    ColumnWriter(const SectionPlace& place, UnitImage& image, std::array<std::uint8_t, limits::kUnitDots>& map,
                 const SectionMarks& marks)
        : image_(image),
          map_(map),
          marks_(marks),
          origin_(place.origin),
          room_(place.width),
          tally_(SectionTallyIndex(place.tallyBits, place.section)) {
        setColour(place.startColour);
    }

    [[nodiscard]] int room() const { return room_; }
    void setColour(std::uint8_t attribute) { colour_ = AttributeColour(attribute, tally_); }

    // Columns of one cell; selected cells are drawn marked.
    void put(const std::uint8_t* dots, int count, std::uint8_t cellIndex, bool selected) {
        count = std::min(count, room_);
        for (int k = 0; k < count; ++k) {
            const std::uint8_t d = dots != nullptr ? dots[k] : 0;
            write(selected ? marked() : d, colour_, cellIndex);
        }
    }
    void blanks(int count, std::uint8_t cellIndex, bool selected) { put(nullptr, count, cellIndex, selected); }
    void block(int count, std::uint8_t cellIndex) {
        for (count = std::min(count, room_); count > 0; --count) write(kGlyphDots, colour_, cellIndex);
    }
    // The columns after the text: dark, no colour, mapped to the line's end.
    void finish(std::uint8_t lineLength) {
        while (room_ > 0) write(0, led_colour::kOff, lineLength);
        std::fill(map_.begin() + column_, map_.end(), lineLength);
    }

private:
    void write(std::uint8_t dots, std::uint8_t colour, std::uint8_t cellIndex) {
        const std::int64_t unitColumn = origin_ + column_;
        if (unitColumn >= 0 && unitColumn < limits::kUnitDots) {
            const auto u = static_cast<std::size_t>(unitColumn);
            image_.dots[u] = static_cast<std::uint8_t>(dots & kGlyphDots);
            image_.colours[u] = colour;
        }
        map_[static_cast<std::size_t>(column_)] = cellIndex;
        ++column_;
        --room_;
    }
    // Selected columns are lit, or in the first phases of the blink show a
    // diagonal pattern that restarts once it has left the lower dots.
    std::uint8_t marked() {
        if (marks_.blinkPhase != 0 && marks_.blinkPhase != 1) return kGlyphDots;
        const std::uint8_t dots = pattern_;
        pattern_ = static_cast<std::uint8_t>(pattern_ >> 1);
        if ((pattern_ & 0x70) == 0) pattern_ = kSelectionPattern;
        return dots;
    }

    UnitImage& image_;
    std::array<std::uint8_t, limits::kUnitDots>& map_;
    const SectionMarks& marks_;
    std::int64_t origin_;
    int room_;
    int column_ = 0;
    int tally_;
    std::uint8_t colour_ = 0;
    std::uint8_t pattern_ = kSelectionPattern;
};

}  // namespace

void DrawSectionLine(LineView line, const SectionPlace& place,
                     std::span<const std::uint8_t, limits::kVariableCharacters> variables,
                     const GraphicCharacterSet& graphics, const SectionMarks& marks, UnitImage& image,
                     std::array<std::uint8_t, limits::kUnitDots>& columnMap) {
    DecodedLine decoded;
    Decode(line.cells, variables, place.section, graphics, decoded);
    const Measure measure = MeasureLine(decoded, place.width);
    ColumnWriter out(place, image, columnMap, marks);
    std::uint8_t attribute = 0;
    int justify = 0;
    // Full width: gaps after the next characters of the segment.
    int gapsLeft = 0;
    int gapWidth = 0;
    int gapExtra = 0;

    auto selected = [&](std::uint8_t index) { return marks.active && index >= marks.from && index < marks.to; };
    for (int i = 0; i < decoded.count && out.room() > 0; ++i) {
        const Cell& c = decoded.cells[static_cast<std::size_t>(i)];
        switch (c.kind) {
            case Cell::Justify: {
                justify = c.value;
                // Insertions never take more than the room left.
                const int rem = std::max(0, out.room() - measure.centreWidth - measure.rightWidth);
                gapsLeft = 0;
                if (justify == 1) {
                    out.blanks(rem / 2, c.index, selected(c.index));
                } else if (justify == 3) {
                    if (measure.centreCount >= 2) {
                        gapsLeft = measure.centreCount - 1;
                        gapWidth = rem / gapsLeft;
                        gapExtra = rem % gapsLeft;
                    }
                } else if (justify == 2) {
                    out.blanks(out.room() - measure.rightWidth, c.index, selected(c.index));
                }
                break;
            }
            case Cell::CharacterSet: attribute = c.value; break;
            case Cell::Colour: out.setColour(c.value); break;
            case Cell::Character: {
                if (c.width <= 0) break;  // takes no place, and no gap in full width
                const bool sel = selected(c.index);
                int w = std::min<int>(c.width, out.room());
                const std::uint8_t* dots = c.columns;
                std::array<std::uint8_t, limits::kGraphicColumns> columns;  // DrawGlyph fills the first w
                if (c.graphic) {
                    w = DrawGlyph(c.glyph(), c.attribute,
                                  std::span<std::uint8_t>(columns).first(
                                      static_cast<std::size_t>(std::min(out.room(), limits::kGraphicColumns))));
                    if (c.index == marks.graphicCell && (marks.blinkPhase == 0 || marks.blinkPhase == 1)) {
                        for (int k = std::max(marks.graphicFirstColumn, 0); k <= marks.graphicLastColumn && k < w; ++k)
                            columns[static_cast<std::size_t>(k)] ^= marks.graphicRows;
                    }
                    dots = columns.data();
                }
                out.put(dots, w, c.index, sel);
                if (justify == 3 && gapsLeft > 0) {
                    out.blanks(gapWidth + (gapExtra > 0 ? 1 : 0), c.index, sel);
                    if (gapExtra > 0) --gapExtra;
                    --gapsLeft;
                }
                break;
            }
        }
    }
    const auto length = static_cast<std::uint8_t>(line.cells.size());
    if (marks.active && marks.caretAtEnd) {
        // The caret after the text: a lit block one column narrower than a
        // space of the current set (seven columns for vertical text).
        const int space =
            (attribute & char_attr::kVertical) ? kVerticalCellWidth : SetGlyph(SetOfAttribute(attribute), ' ').width;
        out.block(std::max(space - 1, 1), length);
    }
    out.finish(length);
}

}  // namespace lumicast::render_detail
