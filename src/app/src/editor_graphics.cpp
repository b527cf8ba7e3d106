// Graphic character editing in the section editor.

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "lumicast/display/glyphs.h"
#include "lumicast/language/variables.h"
#include "lumicast/model/string_table.h"
#include "unit_window_internal.h"

namespace lumicast::app {

using namespace detail;

namespace {

inline constexpr int kRows = 7;

// Returns null when no editor is open or the unit is out of range. The section number is used as
// it is, so an open editor must hold a valid one.
const DisplayLine* ShownLine(const EditorContext& ctx) {
    const EditorState& e = ctx.ui.editor;
    if (!e.open || e.unit < 0 || e.unit >= static_cast<int>(ctx.config.units.size())) return nullptr;
    const DisplaySection& s =
        ctx.config.units[static_cast<std::size_t>(e.unit)].sections[static_cast<std::size_t>(e.section)];
    return &s.lines[static_cast<std::size_t>(std::clamp(s.lineIndex, 0, 2))];
}

// Codes from 0xFC up take two cells. Stepping by this length keeps the second cell from being read
// as a code of its own.
int CellLength(std::uint8_t code) {
    return code >= 0xFC ? 2 : 1;
}

// The first graphic cell at or after `from`, else the last one before it;
// only cells of `code` when code is not 0.
int FindGraphicCell(const EditorContext& ctx, const DisplayLine& line, int from, int code) {
    int before = -1;
    for (int i = 0; i < line.count && i < limits::kLineCells;
         i += CellLength(line.cells[static_cast<std::size_t>(i)])) {
        // Codes and slots run in opposite directions: slot 0 is code 31 and slot 30 is code 1.
        const int c = line.cells[static_cast<std::size_t>(i)];
        if (c < 1 || c > 31 || !GraphicDefined(ctx.config.graphics, 31 - c)) continue;
        if (code != 0 && c != code) continue;
        if (i >= from) return i;
        before = i;
    }
    // An earlier cell is handed back only when a code was given. With code 0 the search looks
    // forward from `from` and otherwise gives -1.
    return code != 0 ? before : -1;
}

// An undefined character has width 0, which makes SetDot and Dot turn down every column.
int Width(const EditorContext& ctx) {
    const int k = ctx.ui.editor.graphic;
    return GraphicDefined(ctx.config.graphics, k) ? ctx.config.graphics.widths[static_cast<std::size_t>(k)] : 0;
}

void ClampCursor(EditorContext& ctx) {
    // The lower bound of 0 keeps the clamp range valid when the width is 0.
    const int last = std::max(Width(ctx) - 1, 0);
    for (auto* p : {&ctx.ui.editor.graphicCursor, &ctx.ui.editor.graphicAnchor}) {
        (*p)[0] = std::clamp((*p)[0], 0, last);
        (*p)[1] = std::clamp((*p)[1], 0, kRows - 1);
    }
}

// The flag set here makes EndGraphicEditing treat the edit as unsaved. The new dots are already in
// config.graphics, but the stored message stays as it was until WriteBack.
void Changed(EditorContext& ctx) {
    ctx.ui.editor.graphicChanges = true;
    MarkAllUnits(ctx.config, pending::kGraphicCharacters);
    ctx.host.allUnitsChanged();
}

void SetDot(EditorContext& ctx, int column, int row, bool on) {
    // Only dots inside the character are ever written.
    if (column < 0 || column >= Width(ctx) || row < 0 || row >= kRows) return;
    std::uint8_t& c =
        ctx.config.graphics.columns[static_cast<std::size_t>(ctx.ui.editor.graphic)][static_cast<std::size_t>(column)];
    // Each column is one byte with row 0 in the lowest bit, so row 3 is 0x08.
    const auto bit = static_cast<std::uint8_t>(1u << row);
    c = static_cast<std::uint8_t>(on ? (c | bit) : (c & ~bit));
}

bool Dot(const EditorContext& ctx, int column, int row) {
    if (column < 0 || column >= Width(ctx) || row < 0 || row >= kRows) return false;
    return (ctx.config.graphics
                .columns[static_cast<std::size_t>(ctx.ui.editor.graphic)][static_cast<std::size_t>(column)] >>
            row) &
           1;
}

// Slot k must already be defined. Cursor and anchor start on the same dot, so the marked rectangle
// is one dot, and a drag without an earlier press would paint dots on.
void StartGraphicEditing(EditorContext& ctx, int k) {
    EditorState& e = ctx.ui.editor;
    ctx.ui.editState = EditState::GraphicEdit;
    e.graphic = k;
    e.graphicCursor = {0, 0};
    e.graphicAnchor = {0, 0};
    e.paintLast = {0, 0};
    e.paintValue = 1;
    ctx.host.allUnitsChanged();
    PlaceFocus(ctx);
}

// Stores the whole set, not just the character being edited, so unsaved dots of other characters
// would go with it.
void WriteBack(EditorContext& ctx) {
    const std::string text = EncodeGraphicCharacters(ctx.config.graphics);
    language::SetVariable(ctx.compiler.eval, kGraphicsMessageName, text);
    ctx.config.runtime.changes.set(Change::GraphicCharacters);
}

void Reload(EditorContext& ctx) {
    ctx.config.graphics = GraphicsFromGlobalMessages(ctx.config.globalMessages);
}

}  // namespace

bool GraphicsFitMessage(const GraphicCharacterSet& set) {
    // The set fits if encoding and decoding it gives back enough slots. With ten slots of which
    // the last two are removed, eight must come back.
    const GraphicCharacterSet back = DecodeGraphicCharacters(EncodeGraphicCharacters(set));
    int count = std::min<int>(set.count, limits::kGraphicCharacters);
    // Trailing removed slots need not come back.
    while (count > 0 && set.widths[static_cast<std::size_t>(count - 1)] == kUndefinedGraphic) --count;
    return back.count >= count;
}

int GraphicCellOf(const EditorContext& ctx) {
    if (ctx.ui.editState != EditState::GraphicEdit || !GraphicDefined(ctx.config.graphics, ctx.ui.editor.graphic))
        return -1;
    const DisplayLine* line = ShownLine(ctx);
    if (line == nullptr) return -1;
    const int from = std::min(ctx.ui.editor.caretCell, line->count);
    // The same character can stand in the line several times. The one at or after the caret wins,
    // else the nearest before it.
    return FindGraphicCell(ctx, *line, from, 31 - ctx.ui.editor.graphic);
}

int GraphicColumnAt(const EditorContext& ctx, int sectionColumn) {
    const int cell = GraphicCellOf(ctx);
    const EditorState& e = ctx.ui.editor;
    if (cell < 0) return INT_MIN;
    const DisplaySection& s =
        ctx.config.units[static_cast<std::size_t>(e.unit)].sections[static_cast<std::size_t>(e.section)];
    // The first dot column mapped to the cell is the character's left edge. If that is 40, section
    // column 43 gives 3. Columns outside the character give a negative or too large result, which
    // GraphicPress and GraphicDrag sort out; INT_MIN means that there is no such cell.
    for (int c = 0; c < limits::kUnitDots; ++c)
        if (s.columnMap[static_cast<std::size_t>(c)] == cell) return sectionColumn - c;
    return INT_MIN;
}

Outcome NewGraphic(EditorContext& ctx) {
    GraphicCharacterSet& set = ctx.config.graphics;
    if (!ctx.ui.editor.open || ctx.ui.editState != EditState::Plain) return Refuse(ctx);
    int k = -1;
    // Removed slots are used again before the set grows, since RemoveGraphic leaves gaps in the
    // middle.
    for (int i = 0; i < set.count; ++i)
        if (set.widths[static_cast<std::size_t>(i)] == kUndefinedGraphic) {
            k = i;
            break;
        }
    if (k < 0) {
        if (set.count >= limits::kGraphicCharacters) return Refuse(ctx);
        k = set.count++;
    }
    // A new character starts 6 columns wide with all seven rows lit, as 0x7F sets bits 0 to 6.
    set.widths[static_cast<std::size_t>(k)] = 6;
    set.columns[static_cast<std::size_t>(k)].fill(0);
    for (int c = 0; c < 6; ++c) set.columns[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = 0x7F;
    // The code is typed while the state is still Plain and the slot is already defined. Slot 0
    // gives GC(1).
    TypeIntoEditor(ctx, InsertionText(InsertKind::GraphicCode, 31 - k));
    StartGraphicEditing(ctx, k);
    // A new character counts as a change even if no dot is edited afterwards, so leaving can ask
    // whether to keep it.
    Changed(ctx);
    return Outcome::Done;
}

Outcome EditGraphic(EditorContext& ctx) {
    if (!ctx.ui.editor.open || ctx.ui.editState != EditState::Plain) return Refuse(ctx);
    const DisplayLine* line = ShownLine(ctx);
    if (line == nullptr) return Refuse(ctx);
    const int cell = FindGraphicCell(ctx, *line, ctx.ui.editor.caretCell, 0);
    if (cell < 0) return Refuse(ctx);
    StartGraphicEditing(ctx, 31 - line->cells[static_cast<std::size_t>(cell)]);
    return Outcome::Done;
}

Outcome RemoveGraphic(EditorContext& ctx) {
    const DisplayLine* line = ShownLine(ctx);
    // Removal takes the character exactly at the caret and does not search nearby cells as
    // EditGraphic does.
    const int at = ctx.ui.editor.caretCell;
    if (line == nullptr || at < 0 || at >= line->count) return Refuse(ctx);
    const int code = line->cells[static_cast<std::size_t>(at)];
    GraphicCharacterSet& set = ctx.config.graphics;
    const int k = 31 - code;
    if (code < 1 || code > 31 || !GraphicDefined(set, k)) return Refuse(ctx);
    // Editing ends here without a question. WriteBack below saves the whole set, including dots
    // changed but not yet kept, so graphicChanges can be cleared after it.
    if (ctx.ui.editState == EditState::GraphicEdit) {
        ctx.ui.editState = EditState::Plain;
        ctx.ui.editor.graphic = -1;
    }
    set.widths[static_cast<std::size_t>(k)] = kUndefinedGraphic;
    set.columns[static_cast<std::size_t>(k)].fill(0);
    // Trailing removed slots are cut off, while gaps further down stay, because a slot's number is
    // part of its code in the texts. With slots 0 to 4, slot 3 already removed and slot 4 removed
    // now, the count drops to 3.
    while (set.count > 0 && set.widths[static_cast<std::size_t>(set.count - 1)] == kUndefinedGraphic) {
        set.widths[static_cast<std::size_t>(set.count - 1)] = 0;
        --set.count;
    }
    WriteBack(ctx);
    ctx.ui.editor.graphicChanges = false;
    MarkAllUnits(ctx.config, pending::kGraphicCharacters);
    CompileEditedSection(ctx);
    ctx.host.allUnitsChanged();
    PlaceFocus(ctx);
    return Outcome::Done;
}

// Returns true when graphic editing is over and false when it goes on. Without ask the answer
// stays No and changes are dropped; a Cancel that is not allowed drops them too.
bool detail::EndGraphicEditing(EditorContext& ctx, bool ask, bool allowCancel) {
    if (ctx.ui.editState != EditState::GraphicEdit) return true;
    EditorState& e = ctx.ui.editor;
    if (e.graphicChanges) {
        Answer answer = Answer::No;
        if (ask) answer = ctx.prompt.ask(Caption::Confirm, str::Text(str::kKeepGraphicChanges), Buttons::YesNoCancel);
        if (answer == Answer::Cancel && allowCancel) return false;
        if (answer == Answer::Yes) {
            // If the set does not fit and cancelling is allowed, the user stays in the edit with
            // all dots intact. Otherwise it is written regardless.
            if (!GraphicsFitMessage(ctx.config.graphics)) {
                ctx.prompt.tell(Caption::Warning, str::Text(str::kGraphicsDoNotFit));
                if (allowCancel) return false;
            }
            WriteBack(ctx);
        }
        // What was written is what a reload gives; No drops the changes.
        Reload(ctx);
    }
    ctx.ui.editState = EditState::Plain;
    e.graphic = -1;
    e.graphicChanges = false;
    MarkAllUnits(ctx.config, pending::kGraphicCharacters);
    CompileEditedSection(ctx);
    ctx.host.allUnitsChanged();
    return true;
}

bool LeaveGraphicEditing(EditorContext& ctx, bool ask) {
    // EndGraphicEditing does not place the focus, so it is placed here whether the edit ended or
    // goes on.
    const bool left = EndGraphicEditing(ctx, ask, true);
    PlaceFocus(ctx);
    return left;
}

Outcome GraphicKey(EditorContext& ctx, int command) {
    if (ctx.ui.editState != EditState::GraphicEdit) return Outcome::Refused;
    EditorState& e = ctx.ui.editor;
    auto& cur = e.graphicCursor;
    const int width = Width(ctx);
    // A plain move takes the anchor along and the marked rectangle shrinks to one dot. A move with
    // Shift leaves the anchor, and the rectangle stretches between the two.
    bool along = true;
    switch (command) {
        case cmd::kCancel:
        // The key counts as handled even when the user cancels the question and stays in the edit.
        case cmd::kCommit: LeaveGraphicEditing(ctx, true); return Outcome::Done;
        case cmd::kShiftLeft: along = false; [[fallthrough]];
        case cmd::kLeft: cur[0] -= 1; break;
        case cmd::kShiftRight: along = false; [[fallthrough]];
        case cmd::kRight: cur[0] += 1; break;
        case cmd::kShiftUp: along = false; [[fallthrough]];
        case cmd::kUp: cur[1] -= 1; break;
        case cmd::kShiftDown: along = false; [[fallthrough]];
        case cmd::kDown: cur[1] += 1; break;
        case cmd::kShiftHome: along = false; [[fallthrough]];
        case cmd::kHome: cur = {0, 0}; break;
        case cmd::kShiftEnd: along = false; [[fallthrough]];
        case cmd::kEnd: cur[0] = width - 1; break;
        case cmd::kCtrlLeft:
        case cmd::kCtrlRight: {
            auto& w = ctx.config.graphics.widths[static_cast<std::size_t>(e.graphic)];
            const int next = w + (command == cmd::kCtrlRight ? 1 : -1);
            if (next < 1 || next > limits::kGraphicColumns) return Refuse(ctx);
            // Narrowing leaves the old dots in the array, so the column that widening brings back
            // is cleared first. Going from width 6 to 7 clears column 6.
            if (command == cmd::kCtrlRight)
                ctx.config.graphics.columns[static_cast<std::size_t>(e.graphic)][static_cast<std::size_t>(w)] = 0;
            w = static_cast<std::uint8_t>(next);
            ClampCursor(ctx);
            Changed(ctx);
            // Width changes compile the section again; single dot changes call Changed alone.
            CompileEditedSection(ctx);
            return Outcome::Done;
        }
        default: return Outcome::Refused;
    }
    // The moves above may step outside the character. The cursor stops at the edge and does not
    // wrap.
    ClampCursor(ctx);
    if (along) e.graphicAnchor = cur;
    ctx.host.unitChanged(e.unit);
    return Outcome::Done;
}

Outcome GraphicCharacter(EditorContext& ctx, std::uint8_t ch) {
    if (ctx.ui.editState != EditState::GraphicEdit || !GraphicDefined(ctx.config.graphics, ctx.ui.editor.graphic))
        return Outcome::Refused;
    EditorState& e = ctx.ui.editor;
    ClampCursor(ctx);
    if (ch == ' ') {
        const int c0 = std::min(e.graphicCursor[0], e.graphicAnchor[0]);
        const int c1 = std::max(e.graphicCursor[0], e.graphicAnchor[0]);
        const int r0 = std::min(e.graphicCursor[1], e.graphicAnchor[1]);
        const int r1 = std::max(e.graphicCursor[1], e.graphicAnchor[1]);
        // The whole rectangle takes the opposite of its top left dot; the dots are not inverted
        // one by one. If that dot is on, everything in the rectangle goes off.
        const bool on = !Dot(ctx, c0, r0);
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) SetDot(ctx, c, r, on);
        Changed(ctx);
        return Outcome::Done;
    }
    const Glyph glyph = SetGlyph(0, ch);
    if (ch < 32 || glyph.width <= 0) return Refuse(ctx);
    const int width = std::min<int>(glyph.width, limits::kGraphicColumns);
    auto& columns = ctx.config.graphics.columns[static_cast<std::size_t>(e.graphic)];
    // Clearing all columns first keeps dots of a wider old character from remaining beyond the new
    // width.
    columns.fill(0);
    for (int c = 0; c < width && c < static_cast<int>(glyph.columns.size()); ++c)
        columns[static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(glyph.columns[static_cast<std::size_t>(c)] & 0x7F);
    ctx.config.graphics.widths[static_cast<std::size_t>(e.graphic)] = static_cast<std::uint8_t>(width);
    ClampCursor(ctx);
    Changed(ctx);
    CompileEditedSection(ctx);
    return Outcome::Done;
}

Outcome GraphicPress(EditorContext& ctx, int column, int row) {
    if (ctx.ui.editState != EditState::GraphicEdit) return Outcome::Refused;
    EditorState& e = ctx.ui.editor;
    // The point is kept even when it lies outside, so that a following drag draws its path from
    // there.
    e.paintLast = {column, row};
    if (column < 0 || column >= Width(ctx) || row < 0 || row >= kRows) return Outcome::Refused;
    const bool on = !Dot(ctx, column, row);
    SetDot(ctx, column, row, on);
    // The pressed dot flips, and its new value is what a drag then paints.
    e.paintValue = on ? 1 : 0;
    Changed(ctx);
    return Outcome::Done;
}

Outcome GraphicDrag(EditorContext& ctx, int column, int row) {
    if (ctx.ui.editState != EditState::GraphicEdit) return Outcome::Refused;
    EditorState& e = ctx.ui.editor;
    // Every dot on the straight path from the last point (Bresenham).
    int x = e.paintLast[0];
    int y = e.paintLast[1];
    const int dx = std::abs(column - x);
    const int dy = -std::abs(row - y);
    const int sx = x < column ? 1 : -1;
    const int sy = y < row ? 1 : -1;
    // The error term decides when to step in each direction. From (0,0) to (3,1) it starts at 2,
    // and the path is (0,0), (1,0), (2,1), (3,1).
    int err = dx + dy;
    bool changed = false;
    // The limit ends the walk for very distant points; paintLast still moves to the target.
    for (int guard = 0; guard < 4096; ++guard) {
        // Points outside are skipped but still walked, so a path that leaves the character enters
        // it again at the right dot.
        if (x >= 0 && x < Width(ctx) && y >= 0 && y < kRows) {
            if (Dot(ctx, x, y) != (e.paintValue != 0)) changed = true;
            SetDot(ctx, x, y, e.paintValue != 0);
        }
        if (x == column && y == row) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    e.paintLast = {column, row};
    if (changed) Changed(ctx);
    return Outcome::Done;
}

}  // namespace lumicast::app
