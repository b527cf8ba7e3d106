// Code insertions into the section editor and the two-key commands.

#include <cctype>

#include "lumicast/model/text_format.h"
#include "unit_window_internal.h"

namespace lumicast::app {

using namespace detail;

namespace {

// InsertionText takes the 127 off again, so Codes({9, 10}) gives "CH(9)CH(10)".
std::string Codes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += InsertionText(InsertKind::VariableCode, v + 127);
    return out;
}

// The text of an insert command, empty when the command inserts nothing.
std::string CommandText(const SystemConfig& config, int command, bool shift) {
    if (command >= cmd::kColourRed && command <= cmd::kColourAmber) {
        // A colour code holds four two-bit fields. These three values repeat 1, 2 or 3 in all
        // four, the same values that the by-tally keys combine freely.
        static constexpr int kColours[] = {85, 170, 255};
        return InsertionText(InsertKind::Colour, kColours[command - cmd::kColourRed]);
    }
    if (command >= cmd::kCharSetFixed && command <= cmd::kCharSetBlock)
        return InsertionText(InsertKind::CharacterSet, command - cmd::kCharSetFixed + (shift ? 16 : 0));
    if (command >= cmd::kJustifyLeft && command <= cmd::kJustifyFull)
        return InsertionText(InsertKind::Justify, command - cmd::kJustifyLeft);
    switch (command) {
        case cmd::kVariableTimer1: return Codes({1, 2, 3, 4, 5, 6, 7, 8});
        case cmd::kVariableTimer2: return Codes({13, 14, 15, 16, 17, 18, 19, 20});
        case cmd::kVariableTimer3: return Codes({21, 22, 23, 24, 25, 26, 27, 28});
        case cmd::kVariableTimer4: return Codes({29, 30, 31, 32, 33, 34, 35, 36});
        case cmd::kVariableZeroTimer1: return Codes({37, 38, 39, 40, 41, 42, 43, 8});
        case cmd::kVariableZeroTimer2: return Codes({44, 45, 46, 47, 48, 49, 50, 20});
        case cmd::kVariableZeroTimer3: return Codes({51, 52, 53, 54, 55, 56, 57, 28});
        case cmd::kVariableZeroTimer4: return Codes({58, 59, 60, 61, 62, 63, 64, 36});
        case cmd::kVariableHours: return Codes({9, 10});
        case cmd::kVariableAmPmUpper: return Codes({11});
        case cmd::kVariableAmPmLower: return Codes({12});
        case cmd::kVariableId: return Codes({65, 66, 67});
        case cmd::kVariableZeroId: return Codes({68, 69, 67});
        default: break;
    }
    // An undefined character gives no text, which InsertCommand refuses. Slot 2 becomes code 29
    // and then GC(3), so the number in the text is the slot plus 1.
    if (command >= cmd::kGraphicCodeFirst && command < cmd::kGraphicCodeFirst + limits::kGraphicCharacters &&
        GraphicDefined(config.graphics, command - cmd::kGraphicCodeFirst))
        return InsertionText(InsertKind::GraphicCode, 31 - (command - cmd::kGraphicCodeFirst));
    return {};
}

}  // namespace

std::string InsertionText(InsertKind kind, int value) {
    // The arithmetic is unsigned: a GraphicCode above 32 or a VariableCode below 127 would wrap to
    // a huge number in the text.
    const auto v = static_cast<unsigned>(value);
    switch (kind) {
        case InsertKind::Colour: return Printf("AC(%u)", v);
        case InsertKind::CharacterSet: return Printf("AF(%u)", v);
        case InsertKind::Justify: return Printf("AJ(%u)", v);
        case InsertKind::GraphicCode: return Printf("GC(%u)", 32u - v);
        case InsertKind::VariableCode: return Printf("CH(%u)", v - 127u);
        case InsertKind::Printable: return std::string(1, static_cast<char>(value));
        // The high bit is forced on, so 0x41 is inserted as the byte 0xC1.
        case InsertKind::RawByte: return std::string(1, static_cast<char>(value | 0x80));
    }
    return {};
}

Outcome InsertText(EditorContext& ctx, InsertKind kind, int value) {
    if (!ctx.ui.editor.open) return Refuse(ctx);
    TypeIntoEditor(ctx, InsertionText(kind, value));
    return Outcome::Done;
}

Outcome InsertCommand(EditorContext& ctx, int command, bool shift) {
    const std::string text = CommandText(ctx.config, command, shift);
    // Empty text means that the command inserts nothing in the present state, and it is refused
    // like a closed editor.
    if (!ctx.ui.editor.open || text.empty()) return Refuse(ctx);
    TypeIntoEditor(ctx, text);
    return Outcome::Done;
}

Outcome InsertLiteral(EditorContext& ctx, std::string_view text) {
    if (!ctx.ui.editor.open) return Outcome::Refused;
    TypeIntoEditor(ctx, text);
    return Outcome::Done;
}

Outcome StartPrefix(EditorContext& ctx, int command) {
    UiState& ui = ctx.ui;
    // A prefix cannot start during graphic editing, where characters go to the graphic. A prefix
    // that is already waiting is simply replaced.
    if (ui.editState == EditState::GraphicEdit || ui.unitMode != UnitMode::Normal) return Refuse(ctx);
    EditState next = EditState::Plain;
    switch (command) {
        case cmd::kJustifyPrefix: next = EditState::JustifyPrefix; break;
        case cmd::kVariablePrefix: next = EditState::VariablePrefix; break;
        case cmd::kGraphicPrefix: next = EditState::GraphicPrefix; break;
        case cmd::kByTally: next = EditState::ByTally; break;
        case cmd::kTally1Prefix: next = EditState::Tally1Prefix; break;
        case cmd::kTally2Prefix: next = EditState::Tally2Prefix; break;
        default: return Refuse(ctx);
    }
    // The tally prefixes insert no text, so they work without an open editor.
    const bool inserts = next != EditState::Tally1Prefix && next != EditState::Tally2Prefix;
    if (inserts && !ui.editor.open) return Refuse(ctx);
    if (next == EditState::GraphicPrefix && DefinedGraphicCount(ctx.config) == 0) return Refuse(ctx);
    // The state changes after all checks, so a refused command leaves an earlier prefix as it was.
    ui.editState = next;
    ui.editor.byTallyCode = 0;
    ui.editor.byTallyCount = next == EditState::ByTally ? 4 : 0;
    PlaceFocus(ctx);
    return Outcome::Done;
}

void CancelPrefix(EditorContext& ctx) {
    if (!IsPrefixState(ctx.ui.editState)) return;
    ctx.ui.editState = EditState::Plain;
    ctx.ui.editor.byTallyCount = 0;
    PlaceFocus(ctx);
}

// Takes the character that completes a prefix, or passes it to the graphic editor. A tally action
// is not carried out here: its command goes out through tallyCommand, which is 0 in all other
// cases, and the caller has to run it.
Outcome UnitWindowCharacter(EditorContext& ctx, std::uint8_t ch, int* tallyCommand) {
    if (tallyCommand != nullptr) *tallyCommand = 0;
    UiState& ui = ctx.ui;
    const EditState state = ui.editState;
    if (state == EditState::GraphicEdit) return GraphicCharacter(ctx, ch);
    if (!IsPrefixState(state)) return Outcome::Refused;
    const char c = static_cast<char>(ch);
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (state == EditState::ByTally) {
        // Any key other than R, A or B counts as 2; none is refused.
        int field = 2;
        if (upper == 'R')
            field = 1;
        else if (upper == 'A')
            field = 3;
        else if (upper == 'B')
            field = 0;
        // Each key enters at the top and pushes the earlier ones down, so after four keys the
        // first is in the lowest two bits. R, A, B, G gives 64, 208, 52 and finally 141, inserted
        // as AC(141).
        ui.editor.byTallyCode = static_cast<std::uint8_t>((ui.editor.byTallyCode >> 2) | (field << 6));
        if (--ui.editor.byTallyCount > 0) return Outcome::Done;
        ui.editState = EditState::Plain;
        PlaceFocus(ctx);
        return InsertText(ctx, InsertKind::Colour, ui.editor.byTallyCode);
    }
    // One key ends these prefixes, even a wrong one that is refused below.
    ui.editState = EditState::Plain;
    PlaceFocus(ctx);
    switch (state) {
        case EditState::JustifyPrefix: {
            // The letters stand in the order of the justify commands, as the position is added to
            // the first command: C gives kJustifyLeft + 1.
            const char* modes = "LCRF";
            for (int k = 0; k < 4; ++k)
                if (upper == modes[k]) return InsertCommand(ctx, cmd::kJustifyLeft + k);
            return Refuse(ctx);
        }
        case EditState::VariablePrefix:
            // Upper and lower case differ here: A to D pick the plain timer codes, a to d the zero
            // timer codes.
            if (c >= 'A' && c <= 'D') return InsertCommand(ctx, cmd::kVariableTimer1 + (c - 'A'));
            if (c >= 'a' && c <= 'd') return InsertCommand(ctx, cmd::kVariableZeroTimer1 + (c - 'a'));
            if (upper == 'T') return InsertCommand(ctx, cmd::kVariableHours);
            if (c == 'P') return InsertCommand(ctx, cmd::kVariableAmPmUpper);
            if (c == 'p') return InsertCommand(ctx, cmd::kVariableAmPmLower);
            if (c == 'I') return InsertCommand(ctx, cmd::kVariableId);
            if (c == 'i') return InsertCommand(ctx, cmd::kVariableZeroId);
            return Refuse(ctx);
        case EditState::GraphicPrefix:
            // One digit reaches just the first nine slots; '3' means slot 2.
            if (c >= '1' && c <= '9' && GraphicDefined(ctx.config.graphics, c - '1'))
                return InsertCommand(ctx, cmd::kGraphicCodeFirst + (c - '1'));
            return Refuse(ctx);
        case EditState::Tally1Prefix:
        case EditState::Tally2Prefix: {
            const char* actions = "LHTP";
            for (int k = 0; k < 4; ++k) {
                if (upper != actions[k]) continue;
                // The commands for tally 1 and tally 2 alternate, hence the factor 2. T after the
                // second prefix gives kTally1Low + 5.
                if (tallyCommand != nullptr)
                    *tallyCommand = cmd::kTally1Low + 2 * k + (state == EditState::Tally2Prefix ? 1 : 0);
                return Outcome::Done;
            }
            return Refuse(ctx);
        }
        default: return Refuse(ctx);
    }
}

}  // namespace lumicast::app
