// The section editor's text model: live compilation, keep and discard, the
// limit, insertions, two-key commands and the caret/cell mapping.

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/model/lookups.h"

namespace lumicast::app::testing {
namespace {

using EditorText = EditorFixture;

TEST_F(EditorText, TypingCompilesAtOnceAndEnterKeepsTheText) {
    section(0).Control = "OLD";
    ASSERT_EQ(OpenEditor(ctx), Outcome::Done);
    EXPECT_EQ(ui.editor.text, "OLD");
    EXPECT_EQ(ui.editor.caret, 3);
    EditorTextChanged(ctx, "AC(85)RED", 9, 9, 9);
    // AC(85) compiles to two cells, 0xFF and the colour value 85 = 0x55; letters take one cell
    // each.
    EXPECT_EQ(cells(0), (std::vector<std::uint8_t>{0xFF, 0x55, 'R', 'E', 'D'}));
    EXPECT_EQ(section(0).Control.view(), "OLD");  // not kept yet
    // Typing may already have set pending bits. Clearing them shows that the commit sets the three
    // lowest itself.
    unit().PendingMask = 0;
    ASSERT_EQ(UnitWindowKey(ctx, cmd::kCommit), Outcome::Done);
    EXPECT_FALSE(ui.editor.open);
    EXPECT_EQ(section(0).Control.view(), "AC(85)RED");
    EXPECT_TRUE(config.runtime.changes.test(Change::UnitContents));
    EXPECT_EQ(unit().PendingMask & 7u, 7u);
    // With the editor closed no unit is being edited, so the compiler takes the text from the
    // section again.
    EXPECT_EQ(compiler.edit.unit, -1);
    EXPECT_EQ(cells(0), (std::vector<std::uint8_t>{0xFF, 0x55, 'R', 'E', 'D'}));
}

TEST_F(EditorText, EscapeDiscardsAndRecompilesFromControl) {
    section(0).Control = "KEEP";
    (void)OpenEditor(ctx);
    type("XYZ");
    // Before Escape the cells show KEEPXYZ, so the four cells checked below come from a new
    // compilation.
    EXPECT_EQ(cells(0).size(), 7u);
    ASSERT_EQ(UnitWindowKey(ctx, cmd::kCancel), Outcome::Done);
    EXPECT_FALSE(ui.editor.open);
    EXPECT_EQ(section(0).Control.view(), "KEEP");
    EXPECT_EQ(cells(0), (std::vector<std::uint8_t>{'K', 'E', 'E', 'P'}));
}

TEST_F(EditorText, TextIsLatin1WithoutLineBreaksOrNulAndLimited) {
    (void)OpenEditor(ctx);
    // The NUL is added as a separate string, because a literal would end at it. The four bytes
    // left include 0xE9, kept as one Latin-1 byte.
    const std::string raw = std::string("A\rB\nC") + std::string(1, '\0') + "\xE9";
    EditorTextChanged(ctx, raw, 0, 0, 0);
    EXPECT_EQ(ui.editor.text, "ABC\xE9");
    EditorTextChanged(ctx, std::string(600, 'x'), 600, 600, 600);
    EXPECT_EQ(ui.editor.text.size(), 476u);
    // The caret was reported at 600 and has to be pulled back to the end of the shortened text.
    EXPECT_EQ(ui.editor.caret, 476);
}

TEST_F(EditorText, InsertionCutByTheLimitStillEndsInOneCompilation) {
    (void)OpenEditor(ctx);
    type(std::string(470, 'a'));
    compilations = 0;
    ASSERT_EQ(InsertCommand(ctx, cmd::kVariableTimer1), Outcome::Done);  // eight codes, 48 characters
    EXPECT_EQ(ui.editor.text.size(), 476u);
    // Six characters are left of the 476: CH(1) takes five and the next code gets only its first
    // letter. The cut goes by characters, not by whole codes.
    EXPECT_EQ(ui.editor.text.substr(470), "CH(1)C");
    EXPECT_FALSE(ui.editor.insertionInProgress);
    // The codes of one command are compiled together once they are all in, not one by one.
    EXPECT_EQ(compilations, 1);
    // The next keystroke compiles again: the flag did not stick.
    EditorTextChanged(ctx, ui.editor.text.substr(0, 475), 475, 475, 475);
    EXPECT_EQ(compilations, 2);
}

TEST_F(EditorText, InsertCommandsTypeTheirCodes) {
    struct Case {
        int command;
        bool shift;
        const char* text;
    };
    // The numbers are not plain runs: 2604 counts from 37 to 43 but ends with 8, and 2607 ends
    // with 36. Command 1124 is three past 1121, and with Shift it gives 3 + 16 = 19.
    const Case cases[] = {
        {1111, false, "AC(85)"},
        {1112, false, "AC(170)"},
        {1113, false, "AC(255)"},
        {1121, false, "AF(0)"},
        {1126, false, "AF(5)"},
        {1124, true, "AF(19)"},
        {2311, false, "AJ(0)"},
        {2314, false, "AJ(3)"},
        {2600, false, "CH(1)CH(2)CH(3)CH(4)CH(5)CH(6)CH(7)CH(8)"},
        {2603, false, "CH(29)CH(30)CH(31)CH(32)CH(33)CH(34)CH(35)CH(36)"},
        {2604, false, "CH(37)CH(38)CH(39)CH(40)CH(41)CH(42)CH(43)CH(8)"},
        {2607, false, "CH(58)CH(59)CH(60)CH(61)CH(62)CH(63)CH(64)CH(36)"},
        {2608, false, "CH(9)CH(10)"},
        {2609, false, "CH(11)"},
        {2610, false, "CH(12)"},
        {2611, false, "CH(65)CH(66)CH(67)"},
        {2612, false, "CH(68)CH(69)CH(67)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        (void)OpenEditor(ctx);
        EditorTextChanged(ctx, "", 0, 0, 0);
        ASSERT_EQ(InsertCommand(ctx, c.command, c.shift), Outcome::Done);
        EXPECT_EQ(ui.editor.text, c.text);
        CloseEditor(ctx);
    }
    EXPECT_EQ(InsertionText(InsertKind::GraphicCode, 31), "GC(1)");
    EXPECT_EQ(InsertionText(InsertKind::VariableCode, 128), "CH(1)");
    // A raw byte has no code in brackets: the character itself is stored with its top bit set, so
    // 0x41 becomes 0xC1.
    EXPECT_EQ(InsertionText(InsertKind::RawByte, 'A'), "\xC1");
    // The loop closed the editor after its last case, so there is nowhere to insert. The single
    // beep also shows that the cases themselves were silent.
    EXPECT_EQ(InsertCommand(ctx, cmd::kColourRed), Outcome::Refused);  // no editor
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(EditorText, InsertionReplacesTheSelection) {
    section(0).Control = "HELLO";
    (void)OpenEditor(ctx);
    // The arguments are the caret, then the start and end of the selection. Positions 1 to 4 cover
    // ELL, and the six characters of AC(85) put the caret at 1 + 6 = 7.
    EditorSelectionChanged(ctx, 4, 1, 4);
    (void)InsertCommand(ctx, cmd::kColourRed);
    EXPECT_EQ(ui.editor.text, "HAC(85)O");
    EXPECT_EQ(ui.editor.caret, 7);
}

class TwoKeyCommands : public EditorFixture {
protected:
    // Starts a prefix command on an empty text, sends the following keys and returns what they
    // typed. A prefix that does not start gives a marker text, so it cannot be mistaken for one
    // that typed nothing.
    std::string keys(int first, std::string_view second, int* tally = nullptr) {
        (void)OpenEditor(ctx);
        EditorTextChanged(ctx, "", 0, 0, 0);
        if (StartPrefix(ctx, first) != Outcome::Done) return "<refused>";
        for (char c : second) (void)UnitWindowCharacter(ctx, static_cast<std::uint8_t>(c), tally);
        return ui.editor.text;
    }
};

// Each key fills two bits, the first key the lowest: B is 0, R is 1, G is 2 and A is 3. RAGB is
// therefore 1 + 3*4 + 2*16 + 0*64 = 45. Lower case works as well.
TEST_F(TwoKeyCommands, ColourByTallyBuildsTheCodeFromBitZeroUp) {
    const std::pair<const char*, const char*> cases[] = {
        {"RAGB", "AC(45)"}, {"RRRR", "AC(85)"}, {"AAAA", "AC(255)"}, {"GGGG", "AC(170)"}, {"bbbb", "AC(0)"}};
    for (const auto& [typed, text] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(keys(1150, typed), text);
        EXPECT_EQ(ui.editState, EditState::Plain);
    }
    // Nothing is inserted until the fourth key completes the value.
    keys(1150, "RA");
    EXPECT_EQ(ui.editState, EditState::ByTally);  // two keys still expected
}

TEST_F(TwoKeyCommands, SecondKeysInsertOrBeep) {
    EXPECT_EQ(keys(1140, "t"), "CH(9)CH(10)");
    EXPECT_EQ(keys(1140, "B"), "CH(13)CH(14)CH(15)CH(16)CH(17)CH(18)CH(19)CH(20)");
    EXPECT_EQ(keys(1140, "p"), "CH(12)");
    EXPECT_EQ(keys(1130, "c"), "AJ(1)");
    EXPECT_EQ(keys(1130, "F"), "AJ(3)");
    // Taken here because the host keeps counting through the whole test.
    const int before = host.beeps;
    EXPECT_EQ(keys(1140, "E"), "");
    EXPECT_EQ(host.beeps, before + 1);
    // A wrong second key ends the prefix too; it does not wait for another try.
    EXPECT_EQ(ui.editState, EditState::Plain);
}

TEST_F(TwoKeyCommands, TallyPrefixesNameTheTallyCommand) {
    int tally = 0;
    keys(1161, "h", &tally);
    EXPECT_EQ(tally, 2323);
    keys(1162, "P", &tally);
    EXPECT_EQ(tally, 2328);
    keys(1161, "x", &tally);
    // An unknown key sets the result to 0, so the command from the key before is not run again.
    EXPECT_EQ(tally, 0);
}

TEST_F(TwoKeyCommands, GraphicPrefixNeedsTheCharacter) {
    EXPECT_EQ(keys(1145, "1"), "<refused>");  // no graphic character at all
    config.graphics.count = 1;
    // The character needs a width as well as a place in the count to be defined.
    config.graphics.widths[0] = 5;
    EXPECT_EQ(keys(1145, "1"), "GC(1)");
    // The prefix starts because one character exists, but number 2 is not among them, so nothing
    // is typed.
    EXPECT_EQ(keys(1145, "2"), "");
}

TEST_F(TwoKeyCommands, AnyOtherCommandCancelsThePrefix) {
    (void)OpenEditor(ctx);
    (void)StartPrefix(ctx, cmd::kJustifyPrefix);
    // The unit window takes the focus so that the second key reaches the command instead of being
    // typed into the editor.
    EXPECT_EQ(host.focus, FocusTarget::UnitWindow);
    CancelPrefix(ctx);
    EXPECT_EQ(ui.editState, EditState::Plain);
    EXPECT_EQ(host.focus, FocusTarget::Editor);
}

TEST_F(EditorText, CaretAndDisplayCellsFollowEachOther) {
    section(0).Control = "ABC";
    (void)OpenEditor(ctx);
    EXPECT_EQ(ui.editor.caretCell, 3);  // after the text
    EditorSelectionChanged(ctx, 1, 1, 1);
    EXPECT_EQ(ui.editor.caretCell, 1);
    // The compiler gets the same cell as the editor state, so both must follow a move of the
    // caret.
    EXPECT_EQ(compiler.edit.cellIndex[0], 1);
    // Render once so the column map exists, then click on the third letter.
    RenderUnit(config, 0, {});
    // For each display column the map holds the index of the cell drawn there. The loop looks for
    // the first column of cell 2, the letter C.
    const auto& map = section(0).columnMap;
    int column = 0;
    while (column < 160 && map[static_cast<std::size_t>(column)] != 2) ++column;
    // Stops the test if the letter was not drawn, since the column would then lie outside the map.
    ASSERT_LT(column, 160);
    MoveCaretToColumn(ctx, column);
    EXPECT_EQ(ui.editor.caret, 2);
    EXPECT_EQ(ui.editor.caretCell, 2);
}

TEST_F(EditorText, LockedAndEmptySectionsRefuseTheEditor) {
    section(0).Lock = 1;
    EXPECT_EQ(OpenEditor(ctx), Outcome::Refused);
    EXPECT_EQ(UnitWindowKey(ctx, cmd::kCommit), Outcome::Done);
    // On a locked section Enter counts as done: instead of opening the editor it hands command
    // 2551 to the host.
    EXPECT_EQ(host.commands, std::vector<int>{2551});
    EXPECT_FALSE(ui.editor.open);
    section(0).Lock = 0;
    // A section without width has no place for text, so Enter is refused with a beep and no
    // command is sent.
    section(0).Width = 0;
    EXPECT_EQ(UnitWindowKey(ctx, cmd::kCommit), Outcome::Refused);
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(EditorText, TabOnALockedSectionWithNoOtherStaysAndTellsTheSection) {
    section(0).Lock = 1;
    // Sections without width are passed over, which leaves Tab no other section to go to.
    section(1).Width = 0;
    section(2).Width = 0;
    EXPECT_EQ(UnitWindowKey(ctx, cmd::kNextSection), Outcome::Done);
    EXPECT_EQ(ui.currentSection, 0);
    EXPECT_FALSE(ui.editor.open);
    // The tip counts sections from 1, the state from 0.
    EXPECT_EQ(host.tip, "Section 1");
}

TEST_F(EditorText, TabKeepsTheTextAndMovesToTheNextSection) {
    (void)OpenEditor(ctx);
    type("ONE");
    ASSERT_EQ(UnitWindowKey(ctx, cmd::kNextSection), Outcome::Done);
    // Tab keeps the text just as Enter does before it moves on.
    EXPECT_EQ(section(0).Control.view(), "ONE");
    EXPECT_EQ(ui.editor.section, 1);
    ASSERT_EQ(UnitWindowKey(ctx, cmd::kPreviousSection), Outcome::Done);
    ASSERT_EQ(UnitWindowKey(ctx, cmd::kPreviousSection), Outcome::Done);
    EXPECT_EQ(ui.editor.section, 2);  // wrapped from 1 to 3
}

TEST_F(EditorText, KeepingRegistersTheResourcesTheMessageNames) {
    (void)OpenEditor(ctx);
    type("PGM(R1::CAM001)");
    (void)UnitWindowKey(ctx, cmd::kCommit);
    // The fixture creates no resource device, so R1 can only come from the name before the double
    // colon in the kept message.
    EXPECT_GE(FindResourceDevice(config, "R1"), 0);
}

TEST_F(EditorText, FocusFollowsTheState) {
    EXPECT_EQ(FocusFor(ui), FocusTarget::MainWindow);
    ui.editState = EditState::ByTally;
    EXPECT_EQ(FocusFor(ui), FocusTarget::UnitWindow);
    ui.editState = EditState::Plain;
    ui.editor.open = true;
    EXPECT_EQ(FocusFor(ui), FocusTarget::Editor);
    // The editor is still open here, so this shows that arranging sections takes the focus ahead
    // of it.
    ui.unitMode = UnitMode::ArrangeSections;
    EXPECT_EQ(FocusFor(ui), FocusTarget::UnitWindow);
}

}  // namespace
}  // namespace lumicast::app::testing
