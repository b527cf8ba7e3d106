// The section editor on real widgets: clicking a section opens it in place,
// typing changes the compiled cells at once, Enter keeps, Esc discards; the
// keys take the console's one key route, as in the program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "lumicast/app/command_ids.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/model/create.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/settings_store.h"
#include "lumicast/ui/console_commands.h"
#include "lumicast/ui/qt_console_windows.h"
#include "lumicast/ui/qt_tick_host.h"
#include "lumicast/ui/qt_unit_window_host.h"
#include "scripted_prompt.h"
#include "unit_window_fixture.h"

namespace lumicast::ui {
namespace {

// Each test starts from a unit 160 columns wide, shown in a real unit window, whose section 0
// holds ON. Clicks and key presses go through Qt to the widgets, and the tests then read the
// config, the ui state and the compiled cells to see what the input did.
class EditorWidgets : public testing::UnitWindowFixture {
protected:
    EditorWidgets() {
        ResetSystemConfig(config);
        CreateLayout(config);
        CreateDisplayUnit(config, 160, 2, 0);
        CreateUnitWindow(config, 0, 0);
        config.runtime.currentUnitWindow = 0;
        // Set before the window is created, so the first click finds a section that already has
        // text to edit.
        config.units[0].sections[0].Control = "ON";
        host.attach(ctx);
        windows.createUnitWindow(config, 0, 50, 50);
        widget()->show();
        // Installed last, once the layout, the unit and its window exist for the commands to act
        // on.
        commands.install();
    }

    DisplaySection& section(int s) { return config.units[0].sections[static_cast<std::size_t>(s)]; }
    // Copies only the first count cells of the first line, so a comparison sees the compiled text
    // and not whatever lies behind it in the array.
    std::vector<std::uint8_t> cells(int s) {
        const DisplayLine& l = section(s).lines[0];
        return {l.cells.begin(), l.cells.begin() + l.count};
    }
    // A click on the dot column of the unit (0..159) in the middle row.
    void clickColumn(int column) {
        const QRect dots = widget()->dotArea();
        const int p = kViewSizes[0].dotPitch;
        // The half pitch aims at the middle of a dot, not at its edge. With Base 0, column 5 lies
        // at left + 5 * p + p / 2. The pitch is that of view size 0, so the window has to be shown
        // at that size.
        const QPoint at(dots.left() + (config.units[0].Base + column) * p + p / 2, dots.top() + 3 * p + p / 2);
        QTest::mouseClick(widget(), Qt::LeftButton, {}, at);
    }

    // The widget the operator's keys go to.
    QWidget* focus() {
        // Pending events are handled first, because a focus change may still be queued after a
        // click or a command.
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    // Graphic editing on GC(1) at the start of section 0, by the keys.
    void editFirstGraphic() {
        config.graphics.count = 1;
        config.graphics.widths[0] = 3;
        section(0).Control = "GC(1)ON";
        clickColumn(5);
        ASSERT_NE(host.editor(), nullptr);
        // The cursor must stand at GC(1) for Ctrl+E to find the graphic. At the end of the text it
        // would stand behind ON instead.
        host.editor()->setCursorPosition(0);
        ASSERT_EQ(focus(), host.editor());
        QTest::keyClick(focus(), Qt::Key_E, Qt::ControlModifier);  // Edit Graphic
        ASSERT_EQ(ui.editState, app::EditState::GraphicEdit);
        ASSERT_EQ(focus(), widget());  // its keys go to the unit window
    }

    MemorySettingsStore settings;
    app::DefaultServices services;
    app::Console console{config,
                         app::ConsoleServices{prompt,
                                              settings,
                                              clock,
                                              windows,
                                              services.files,
                                              services.link,
                                              services.database,
                                              services.intro,
                                              services.layoutWindow,
                                              {}},
                         {}};
    NoCommandConsole parts;
    // Declared after the console and the parts it is built from, so it is constructed after them
    // and destroyed before them.
    ConsoleCommands commands{console, ctx, windows, parts};
};

TEST_F(EditorWidgets, TypingIntoTheSectionChangesTheCellsAndEnterKeeps) {
    clickColumn(5);
    SectionEditorWidget* editor = host.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("ON"));
    // Position 2 is the end of ON, so the typed text is appended.
    editor->setCursorPosition(2);
    QTest::keyClicks(editor, QStringLiteral(" AIR"));
    EXPECT_EQ(cells(0), (std::vector<std::uint8_t>{'O', 'N', ' ', 'A', 'I', 'R'}));
    // The cells already show the typed text while Control still holds the old one. Control changes
    // only when Enter is pressed.
    EXPECT_EQ(section(0).Control.view(), "ON");
    QTest::keyClick(editor, Qt::Key_Backspace);
    // ON AIR has six cells, and Backspace takes the R and leaves five.
    EXPECT_EQ(cells(0).size(), 5u);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(ui.editor.open);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(section(0).Control.view(), "ON AI");
}

TEST_F(EditorWidgets, EscapeDiscards) {
    clickColumn(5);
    ASSERT_NE(host.editor(), nullptr);
    // Moves the cursor to the end without selecting; with a selection the typed letters would
    // replace ON.
    host.editor()->end(false);
    QTest::keyClicks(host.editor(), QStringLiteral("XX"));
    QTest::keyClick(host.editor(), Qt::Key_Escape);
    EXPECT_EQ(section(0).Control.view(), "ON");
    // The cells are compiled back from the kept text, so the XX shown while typing is gone from
    // them too.
    EXPECT_EQ(cells(0), (std::vector<std::uint8_t>{'O', 'N'}));
}

TEST_F(EditorWidgets, InsertionsShowInTheEditorAndLatin1Survives) {
    clickColumn(5);
    host.editor()->end(false);
    (void)app::InsertCommand(ctx, app::cmd::kColourRed);
    // The command writes its code as text at the cursor, behind ON, and the open editor shows it
    // at once.
    EXPECT_EQ(host.editor()->text(), QStringLiteral("ONAC(85)"));
    // The event carries the character as its text with key code 0, so the editor has to take it
    // from the text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0xE9)));
    QApplication::sendEvent(host.editor(), &press);
    // One typed character becomes one Latin-1 byte in the edit text, although it compiles to two
    // cells.
    EXPECT_EQ(ui.editor.text, "ONAC(85)\xE9");
    const std::vector<std::uint8_t> line = cells(0);
    // Guards the two reads below, where size() - 2 would wrap round on a shorter line.
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line[line.size() - 2], 0xFC);  // 0xFC 0x69: a high character
    EXPECT_EQ(line[line.size() - 1], 0x69);
}

TEST_F(EditorWidgets, PrefixKeysArriveAtTheUnitWindow) {
    clickColumn(5);
    host.editor()->end(false);
    ASSERT_EQ(app::StartPrefix(ctx, app::cmd::kByTally), app::Outcome::Done);
    // The keys go to the unit window although the editor is open, since a started prefix is
    // completed there. The four letters become one code in the edit text, and the state returns to
    // Plain.
    QTest::keyClicks(widget(), QStringLiteral("RAGB"));
    EXPECT_EQ(ui.editor.text, "ONAC(45)");
    EXPECT_EQ(ui.editState, app::EditState::Plain);
}

TEST_F(EditorWidgets, ALockedSectionOpensNoEditor) {
    // Only section 1 is locked, so the second click shows that section 0 of the same unit still
    // opens.
    section(1).Lock = 1;
    clickColumn(section(1).Start + 2);
    EXPECT_FALSE(ui.editor.open);
    clickColumn(2);
    EXPECT_TRUE(ui.editor.open);
    EXPECT_EQ(ui.editor.section, 0);
}

TEST_F(EditorWidgets, EditorSitsUnderTheDotsOfItsSection) {
    clickColumn(5);
    const QRect g = host.editorGeometry(ui.editor);
    const QRect dots = widget()->dotArea();
    const QPoint origin = widget()->mapToGlobal(QPoint(0, 0));
    // The editor geometry is in screen coordinates and the dot area in widget coordinates, hence
    // the origin. QRect::bottom() is the last row inside the rectangle, so the editor starts at
    // least two rows below it.
    EXPECT_GE(g.top(), origin.y() + dots.bottom() + 2);
    EXPECT_GE(g.left(), 1);
    EXPECT_EQ(g.height(), host.textHeight() + 6);
}

TEST_F(EditorWidgets, EditorGoesAboveTheDotsAtTheBottomOfTheScreen) {
    const app::ScreenSize screen = host.screenSize();
    ASSERT_GT(screen.height, 100);
    // Puts the lower edge of the window at the lower edge of the screen, which leaves no room for
    // the editor under the dots.
    config.windows[0].PosV = screen.height - kViewSizes[0].height;
    // The position was changed in the config only, so the host has to be told before the click
    // places the editor.
    host.windowGeometryChanged(0);
    clickColumn(5);
    const QRect g = host.editorGeometry(ui.editor);
    const QPoint origin = widget()->mapToGlobal(QPoint(0, 0));
    // bottom() + 1 is the first row below the editor. If the dots begin at screen row 300, the
    // editor ends at row 297 and rows 298 and 299 stay free.
    EXPECT_EQ(g.bottom() + 1, origin.y() + widget()->dotArea().top() - 2);
}

// Where the menu greys these items, their keys still act as the commands
// themselves allow.
TEST_F(EditorWidgets, TestAndWidthsKeysActWithTheEditorOpen) {
    clickColumn(5);
    ASSERT_EQ(focus(), host.editor());
    QTest::keyClick(focus(), Qt::Key_F3, Qt::AltModifier);
    EXPECT_EQ(ui.testUnit, 0);
    QTest::keyClick(focus(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(ui.unitMode, UnitMode::ArrangeSections);
    // Arranging sections takes the editor off the screen, while the test command before it left
    // the keys with the editor.
    EXPECT_FALSE(host.editor()->isVisible());
    EXPECT_EQ(prompt.beeps(), 0);
}

TEST_F(EditorWidgets, CtrlXRemovesTheGraphicBeingEdited) {
    editFirstGraphic();
    QTest::keyClick(focus(), Qt::Key_X, Qt::ControlModifier);
    // The only graphic is removed from the set itself, and with nothing left to draw on, graphic
    // editing ends as well.
    EXPECT_EQ(config.graphics.count, 0);
    EXPECT_EQ(ui.editState, app::EditState::Plain);
    EXPECT_EQ(prompt.beeps(), 0);
}

TEST_F(EditorWidgets, KeysTypedInAUnitWindowWhileLockedDoNothing) {
    editFirstGraphic();
    config.runtime.keyboardLock = 1;
    // A full copy taken before the keys, so that a drawn dot or a changed width would show in the
    // comparison.
    const GraphicCharacterSet before = config.graphics;
    // One answer for each of the two keys, since a refused unlock is asked again at the next key.
    prompt.script({Answer::No, Answer::No});
    QTest::keyClick(focus(), Qt::Key_X);      // would draw the letter
    QTest::keyClick(focus(), Qt::Key_Right);  // would move the dot cursor
    EXPECT_EQ(prompt.questions(), 2);         // each asked to unlock, and was told no
    EXPECT_EQ(config.runtime.keyboardLock, 1);
    EXPECT_EQ(config.graphics.widths, before.widths);
    EXPECT_EQ(config.graphics.columns, before.columns);
    EXPECT_EQ(ui.editor.graphicCursor, (std::array<int, 2>{0, 0}));
}

TEST_F(EditorWidgets, ACommandClosesTheMessageListFirst) {
    // Only the first entry names std::pair; the braces after it take the same type.
    for (const auto& [name, text] : {std::pair{"#1#0", "2"}, {"#1#1", "ONE"}, {"#1#2", "TWO"}}) {
        MessageEntry e;
        e.Name = name;
        e.text = text;
        config.globalMessages.push_back(e);
    }
    section(0).Control = "ON(V($1),\"A\",\"B\")";
    config.units[0].Intensity = 5;
    // No editor is open here, so the focus goes to the unit window, which then receives the key
    // that opens the list.
    app::PlaceFocus(ctx);
    ASSERT_EQ(focus(), widget());
    QTest::keyClick(focus(), Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_TRUE(ui.editor.messageList.open);
    QTest::keyClick(focus(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(app::PickListOpen(ui));
    // The key is not used up by closing the list: intensity goes from 5 to 4 with the same press.
    EXPECT_EQ(config.units[0].Intensity, 4);  // and then the command ran
    const QWidgetList shown = QApplication::topLevelWidgets();
    // Qt also lists hidden top-level widgets, so a list window may still exist and only its
    // visibility counts.
    EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](const QWidget* w) {
        return w->objectName() == QStringLiteral("LMCListWC") && w->isVisible();
    }));
}

}  // namespace
}  // namespace lumicast::ui
