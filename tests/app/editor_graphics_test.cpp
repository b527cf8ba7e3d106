// Graphic character editing: creation, the cursor keys, painting bounds,
// the keep question and what a reload gives back.

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/display/glyphs.h"
#include "lumicast/model/lookups.h"

namespace lumicast::app::testing {
namespace {

// Starts with the editor open and empty, so a graphic code found in the text later was put there
// by the command under test.
class GraphicEditing : public EditorFixture {
protected:
    GraphicEditing() {
        (void)OpenEditor(ctx);
        EditorTextChanged(ctx, "", 0, 0, 0);
    }
    // One byte holds one column of dots. Bit 0 is the top row and bit 6 the bottom one, so 0x7F is
    // a full column of seven.
    std::uint8_t column(int c, int k = 0) {
        return config.graphics.columns[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
    }
    // GG1 is the global message that stores the graphic set as text. An empty result stands for a
    // missing message as well as an empty one.
    std::string gg1() {
        const int at = FindMessageIn(config.globalMessages, "GG1");
        return at >= 0 ? config.globalMessages[static_cast<std::size_t>(at)].text.str() : std::string();
    }
};

TEST_F(GraphicEditing, NewGraphicIsSixFullColumnsAndStartsEditing) {
    ASSERT_EQ(NewGraphic(ctx), Outcome::Done);
    EXPECT_EQ(config.graphics.count, 1);
    EXPECT_EQ(config.graphics.widths[0], 6);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(column(c), 0x7F);
    EXPECT_EQ(ui.editor.text, "GC(1)");
    EXPECT_EQ(ui.editState, EditState::GraphicEdit);
    EXPECT_EQ(ui.editor.graphicCursor, (std::array<int, 2>{0, 0}));
    // Cell value 31 is the display code of the first graphic character, the one written GC(1) in
    // the text.
    EXPECT_EQ(cells(0), std::vector<std::uint8_t>{31});
    EXPECT_EQ(GraphicCellOf(ctx), 0);
    EXPECT_NE(unit().PendingMask & pending::kGraphicCharacters, 0u);
    EXPECT_EQ(host.focus, FocusTarget::UnitWindow);
}

TEST_F(GraphicEditing, CursorKeysStayInsideTheCharacter) {
    (void)NewGraphic(ctx);
    (void)GraphicKey(ctx, cmd::kShiftRight);  // Shift+Right: cursor only
    EXPECT_EQ(ui.editor.graphicCursor, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(ui.editor.graphicAnchor, (std::array<int, 2>{0, 0}));
    // The cursor starts at column 1 and ten steps would take it to 11, but a width of 6 ends at
    // column 5. Without Shift the anchor moves along with the cursor.
    for (int k = 0; k < 10; ++k) (void)GraphicKey(ctx, cmd::kRight);
    EXPECT_EQ(ui.editor.graphicCursor, (std::array<int, 2>{5, 0}));
    EXPECT_EQ(ui.editor.graphicAnchor, ui.editor.graphicCursor);
    for (int k = 0; k < 10; ++k) (void)GraphicKey(ctx, cmd::kDown);
    EXPECT_EQ(ui.editor.graphicCursor[1], 6);
    (void)GraphicKey(ctx, cmd::kHome);
    EXPECT_EQ(ui.editor.graphicCursor, (std::array<int, 2>{0, 0}));
    (void)GraphicKey(ctx, cmd::kEnd);
    EXPECT_EQ(ui.editor.graphicCursor[0], 5);
    // Narrower down to one column, never below; the cursor follows.
    for (int k = 0; k < 10; ++k) (void)GraphicKey(ctx, cmd::kCtrlLeft);
    EXPECT_EQ(config.graphics.widths[0], 1);
    // End had left the cursor on column 5, which no longer exists once the character is one column
    // wide.
    EXPECT_EQ(ui.editor.graphicCursor[0], 0);
    for (int k = 0; k < 100; ++k) (void)GraphicKey(ctx, cmd::kCtrlRight);
    // A hundred steps from width 1 would reach 101; 80 columns is the most a character can have.
    EXPECT_EQ(config.graphics.widths[0], 80);
    EXPECT_EQ(column(79), 0);  // widened columns start clear
}

TEST_F(GraphicEditing, PaintingWritesOnlyDotsInsideTheCharacter) {
    (void)NewGraphic(ctx);
    const auto before = config.graphics.columns[0];
    EXPECT_EQ(GraphicPress(ctx, 6, 0), Outcome::Refused);  // one past the width
    EXPECT_EQ(GraphicPress(ctx, 0, 7), Outcome::Refused);
    EXPECT_EQ(GraphicPress(ctx, -1, 3), Outcome::Refused);
    EXPECT_EQ(config.graphics.columns[0], before);
    // The dot was set, so the press clears it: 0x7F without bit 3 is 0x77. The value written is
    // kept, and the drags that follow paint with it instead of toggling.
    ASSERT_EQ(GraphicPress(ctx, 2, 3), Outcome::Done);  // toggles off: paint value 0
    EXPECT_EQ(column(2), 0x77);
    EXPECT_EQ(ui.editor.paintValue, 0);
    (void)GraphicDrag(ctx, 300, 3);  // far beyond the character
    // The drag runs along row 3 from column 2, so it clears that dot up to the last column of the
    // character.
    for (int c = 2; c < 6; ++c) EXPECT_EQ(column(c), 0x77) << c;
    // Columns past the width must stay clear, or widening the character later would bring up stray
    // dots.
    for (int c = 6; c < 80; ++c) EXPECT_EQ(column(c), 0) << c;
    (void)GraphicDrag(ctx, 2, -50);  // the whole path lies outside
    // A drag goes on from where the last one ended, here (300, 3). The line to (2, -50) rises
    // above row 0 near column 283, long before it gets to the character.
    EXPECT_EQ(column(2), 0x77);
    (void)GraphicDrag(ctx, 2, 6);  // straight down through the column
    EXPECT_EQ(column(2), 0);
}

TEST_F(GraphicEditing, SpaceFillsTheRectangleAndLettersTakeTheirGlyph) {
    (void)NewGraphic(ctx);
    (void)GraphicKey(ctx, cmd::kShiftRight);
    (void)GraphicKey(ctx, cmd::kShiftDown);  // cursor to (1, 1), anchor at (0, 0)
    (void)GraphicCharacter(ctx, ' ');        // top-left set: clear the rectangle
    // Rows 0 and 1 are cleared in columns 0 and 1: 0x7F without bits 0 and 1 is 0x7C. Column 2
    // lies outside the rectangle.
    EXPECT_EQ(column(0), 0x7C);
    EXPECT_EQ(column(1), 0x7C);
    EXPECT_EQ(column(2), 0x7F);
    (void)GraphicCharacter(ctx, ' ');
    // The top-left dot is now clear, so the same key fills the rectangle.
    EXPECT_EQ(column(0), 0x7F);
    ASSERT_EQ(GraphicCharacter(ctx, 'A'), Outcome::Done);
    const Glyph a = SetGlyph(0, 'A');
    // A letter replaces the whole character, width included, not just the selected rectangle.
    EXPECT_EQ(config.graphics.widths[0], a.width);
    // Bit 7 lies below the seven rows of a graphic character and is masked off.
    for (int c = 0; c < a.width; ++c) EXPECT_EQ(column(c), a.columns[static_cast<std::size_t>(c)] & 0x7F);
}

TEST_F(GraphicEditing, KeepQuestionWritesReloadsOrStays) {
    (void)NewGraphic(ctx);
    prompt.script({Answer::Cancel});
    // False means the caller must stop what it was about to do, because editing goes on.
    EXPECT_FALSE(LeaveGraphicEditing(ctx));
    EXPECT_EQ(ui.editState, EditState::GraphicEdit);
    ASSERT_EQ(prompt.asked().back().text, "Keep graphic character changes?");
    prompt.script({Answer::Yes});
    EXPECT_TRUE(LeaveGraphicEditing(ctx));
    // Two hexadecimal digits for the width, then two for each column: 06 and six times 7f.
    EXPECT_EQ(gg1(), "067f7f7f7f7f7f");
    EXPECT_TRUE(config.runtime.changes.test(Change::GraphicCharacters));
    EXPECT_EQ(ui.editState, EditState::Plain);
    // No drops the changes: the set is what GG1 holds.
    EditorSelectionChanged(ctx, 0, 0, 0);
    // Answering Yes ended the editing, so it has to be started again with the caret on GC(1).
    ASSERT_EQ(EditGraphic(ctx), Outcome::Done);
    (void)GraphicPress(ctx, 0, 0);
    prompt.script({Answer::No});
    LeaveGraphicEditing(ctx);
    // The press had cleared the top dot, leaving 0x7E. The full column is back because the set was
    // read again from GG1.
    EXPECT_EQ(column(0), 0x7F);
}

TEST_F(GraphicEditing, ASetTooLargeForGG1IsRefusedAndEditingGoesOn) {
    for (int k = 0; k < 4; ++k) {
        config.graphics.widths[static_cast<std::size_t>(k)] = 80;
    }
    config.graphics.count = 4;  // 4 x 162 characters > 476
    EXPECT_FALSE(GraphicsFitMessage(config.graphics));
    // EditGraphic takes the character from the code at the caret, so the text must hold one.
    EditorTextChanged(ctx, "GC(1)", 0, 0, 0);
    ASSERT_EQ(EditGraphic(ctx), Outcome::Done);
    (void)GraphicPress(ctx, 0, 0);
    prompt.script({Answer::Yes});
    // Yes cannot be carried out, so the answer counts as not leaving: the user gets a warning and
    // the changes stay open for editing.
    EXPECT_FALSE(LeaveGraphicEditing(ctx));
    EXPECT_EQ(ui.editState, EditState::GraphicEdit);
    EXPECT_EQ(prompt.asked().back().caption, Caption::Warning);
    EXPECT_EQ(gg1(), "");
}

TEST_F(GraphicEditing, RemoveGraphicShortensAtTheEndAndLeavesAHoleElsewhere) {
    config.graphics.count = 2;
    config.graphics.widths = {};
    config.graphics.widths[0] = 3;
    config.graphics.widths[1] = 3;
    EditorTextChanged(ctx, "GC(1)GC(2)", 0, 0, 0);
    ASSERT_EQ(RemoveGraphic(ctx), Outcome::Done);  // the caret is on GC(1)
    EXPECT_EQ(config.graphics.count, 2);
    // Character 1 is not the last, so it only gets the undefined width. Shortening the set here
    // would renumber GC(2) in the messages that use it.
    EXPECT_EQ(config.graphics.widths[0], kUndefinedGraphic);
    // GC(1) takes positions 0 to 4, so 5 is the start of GC(2).
    EditorSelectionChanged(ctx, 5, 5, 5);
    ASSERT_EQ(RemoveGraphic(ctx), Outcome::Done);
    EXPECT_EQ(config.graphics.count, 0);  // the hole before it goes too
    // With no characters left, the codes still in the text refer to nothing, and both commands
    // refuse.
    EXPECT_EQ(RemoveGraphic(ctx), Outcome::Refused);
    EXPECT_EQ(EditGraphic(ctx), Outcome::Refused);
}

}  // namespace
}  // namespace lumicast::app::testing

namespace lumicast::app::testing {
namespace {

// The keep question has to come before the window changes, since Cancel must leave both the
// current window and the open character as they were.
TEST_F(GraphicEditing, AnotherWindowAsksFirstAndCancelStays) {
    CreateUnitWindow(config, 0, 1);
    (void)NewGraphic(ctx);
    prompt.script({Answer::Cancel});
    EXPECT_EQ(SelectUnitWindow(ctx, 1), Outcome::Refused);
    EXPECT_EQ(config.runtime.currentUnitWindow, 0);
    EXPECT_EQ(ui.editState, EditState::GraphicEdit);
    prompt.script({Answer::Yes});
    ASSERT_EQ(SelectUnitWindow(ctx, 1), Outcome::Done);
    EXPECT_EQ(ui.editState, EditState::Plain);
    EXPECT_FALSE(ui.editor.open);
    // Changing windows also keeps the section's text, so the code for the new character is not
    // lost with the editor.
    EXPECT_EQ(section(0).Control.view(), "GC(1)");
    EXPECT_EQ(gg1(), "067f7f7f7f7f7f");
}

}  // namespace
}  // namespace lumicast::app::testing
