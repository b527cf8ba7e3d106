// The command table on real widgets (offscreen): keys reach the command
// table before the focused widget, the editor keeps its editing keys, the
// pop-up menu follows the menu rules, and the help pages open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>

#include "command_fixture.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/app/command_select.h"
#include "lumicast/ui/console_commands.h"
#include "lumicast/ui/help_window.h"
#include "lumicast/ui/select_dialogs.h"
#include "qt_test_support.h"

namespace lumicast::app::testing {
namespace {

// Adds real widgets to the fixture. The console itself still holds the base class's NullWindows;
// the widgets belong to qtWindows, which is handed to the ConsoleCommands object.
class CommandQtTest : public CommandTest {
protected:
    CommandQtTest() : commands(console, editor, qtWindows, parts) {
        qtWindows.createMainWindow();
        // One widget for each configured window, placed 100 apart: the three start at 20, 120 and
        // 220.
        for (int i = 0; i < static_cast<int>(config.windows.size()); ++i)
            qtWindows.createUnitWindow(config, i, 20, 20 + 100 * i);
        qtWindows.showUnitWindows(config);
        commands.install();
        // Comes last because window() needs the widgets created above, and the simulated keys are
        // meant for a focused unit window.
        window()->activateWindow();
        window()->setFocus();
    }
    QWidget* window(int i = 0) { return qtWindows.unitWindow(i); }

    // commands is built from qtWindows and parts, so it must stay below them. It is then also
    // destroyed before them.
    ui::QtConsoleWindows qtWindows;
    ui::NoCommandConsole parts;
    ui::ConsoleCommands commands;
};

TEST_F(CommandQtTest, AcceleratorsOnAUnitWindowRunTheirCommands) {
    QTest::keyClick(window(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Unit(0).Intensity, 1);
    QTest::keyClick(window(), Qt::Key_B, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // The first key was aimed at unit 0 alone, yet unit 2 lands on 2, one past the 1 that unit 0
    // had just reached.
    EXPECT_EQ(Unit(2).Intensity, 2);  // every unit
    QTest::keyClick(window(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    // One step down from the 160 the fixture created the unit with.
    EXPECT_EQ(Unit(0).Size, 159);
    QTest::keyClick(window(), Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(ui.unitMode, UnitMode::RemoteMenu);
    QTest::keyClick(window(), Qt::Key_R, Qt::ControlModifier);  // forwarded to the unit's menu
    // In RemoteMenu mode Ctrl+R becomes a control character: R is the 18th letter, and 18 is
    // hexadecimal 12.
    EXPECT_EQ(link.remoteKeys().keys(), "\x12");                // the console's link takes them
    // The same key leaves the mode again, so it must still run as a command while other keys are
    // being forwarded.
    QTest::keyClick(window(), Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(ui.unitMode, UnitMode::Normal);
    // The title goes to the host owned by commands, not to the fixture's RecordingHost. Unit 0 is
    // shown as number 1.
    EXPECT_EQ(commands.host().title(), QStringLiteral("Lumicast -  <Display Unit 1>"));
}

TEST_F(CommandQtTest, ADisabledCommandByKeyBeeps) {
    UsePort();
    QTest::keyClick(window(), Qt::Key_F7, Qt::ShiftModifier);  // Save to Unit
    // The refusal sounds through the prompt, not through unitHost, which has its own beep count.
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(Unit(0).PendingMask, 0u);
}

TEST_F(CommandQtTest, TheEditorKeepsItsEditingKeysButNotItsControlShortcuts) {
    // A child of the unit window that takes the focus, as an editor field would, so a key reaches
    // the command table first only if it is caught ahead of the focused widget.
    auto* line = new QLineEdit(window());
    line->setText(QStringLiteral("ABC"));
    line->show();
    line->setFocus();
    line->setCursorPosition(3);
    // The editor state is set by hand, without opening an editor. The open flag decides below who
    // gets the Left key.
    ui.editor.open = true;
    ui.editor.window = 0;
    ui.editor.unit = 0;
    ui.editor.section = 0;

    QTest::keyClick(line, Qt::Key_Left);  // Editing table: the line edit moves its cursor
    EXPECT_EQ(line->cursorPosition(), 2);
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);  // Amber, not select-all
    // A line edit selects all its text on Ctrl+A by itself, so an empty selection proves the key
    // never reached it.
    EXPECT_FALSE(line->hasSelectedText());
    QTest::keyClick(line, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Unit(0).Intensity, 1);

    // Without an editor Left is the unit window's (no beep, not the line's).
    ui.editor.open = false;
    // Puts the cursor at a known place. With the editor open, Left moved it from 3 to 2; now it
    // has to stay at 2.
    line->setCursorPosition(2);
    QTest::keyClick(line, Qt::Key_Left);
    EXPECT_EQ(line->cursorPosition(), 2);
    // Qt takes a deleted child out of its parent, so the window will not delete it a second time.
    delete line;
}

TEST_F(CommandQtTest, MenuItemsFollowTheRulesWhenTheyOpen) {
    ui::CommandMenu& menu = commands.menu();
    QAction* tally = menu.action(cmd::kTally1Low);
    QAction* offline = menu.action(cmd::kWorkOffline);
    ASSERT_NE(tally, nullptr);
    ASSERT_NE(offline, nullptr);
    EXPECT_TRUE(offline->text().startsWith(QStringLiteral("Work O&ffline")));
    EXPECT_EQ(menu.action(cmd::kSave)->text(), QStringLiteral("&Save...\tF7"));
    UsePort();
    config.runtime.WorkOffline = 1;
    // Changing the config does not by itself update the items, so each menu is refreshed as it
    // would be on opening. The menu to refresh is found as the parent of one of its actions.
    menu.refresh(qobject_cast<QMenu*>(tally->parent()));
    menu.refresh(qobject_cast<QMenu*>(offline->parent()));
    EXPECT_FALSE(tally->isEnabled());
    EXPECT_TRUE(offline->isChecked());

    // The Graphic Code submenu grows with the graphic characters.
    config.graphics.count = 10;
    // The next line dereferences this action, so the test has to stop if it is absent.
    ASSERT_NE(menu.action(cmd::kNewGraphic), nullptr);
    menu.refresh(qobject_cast<QMenu*>(menu.action(cmd::kNewGraphic)->parent()));
    // With a count of 10 the items run from offset 0 to 9, and their labels from 1 to 10. Only
    // single digits can serve as the shortcut character, so label 9 has an ampersand and label 10
    // has none.
    ASSERT_NE(menu.action(cmd::kGraphicCodeFirst + 9), nullptr);
    EXPECT_EQ(menu.action(cmd::kGraphicCodeFirst + 8)->text(), QStringLiteral("Graphic Code &9"));
    EXPECT_EQ(menu.action(cmd::kGraphicCodeFirst + 9)->text(), QStringLiteral("Graphic Code 10"));

    // Choosing an item runs its command.
    config.runtime.ConsolePort = kNoConsolePort;
    // WorkOffline was set to 1 above, so triggering the item switches it back to 0.
    menu.action(cmd::kWorkOffline)->trigger();
    EXPECT_EQ(config.runtime.WorkOffline, 0);
}

TEST_F(CommandQtTest, AGreyedItemSaysWhyInItsToolTip) {
    ui::CommandMenu& menu = commands.menu();
    // Gives text for kExport alone, so the tip found on that item must have come through this
    // function.
    menu.toolTipOf = [](int command) {
        return command == cmd::kExport ? std::string("no driver manager") : std::string();
    };
    QAction* exportItem = menu.action(cmd::kExport);
    ASSERT_NE(exportItem, nullptr);
    menu.refresh(qobject_cast<QMenu*>(exportItem->parent()));
    // The host of this test has no database: the item is greyed and says why.
    EXPECT_FALSE(exportItem->isEnabled());
    EXPECT_EQ(exportItem->toolTip(), QStringLiteral("no driver manager"));
}

TEST_F(CommandQtTest, F10OpensThePopupMenu) {
    QTest::keyClick(window(), Qt::Key_F10);
    // Polled, because the menu need not be visible by the time keyClick returns.
    EXPECT_TRUE(ui::testing::SpinUntil([&] { return commands.menu().popup().isVisible(); }));
    // An open popup grabs mouse and keyboard input, which would disturb whatever runs next.
    commands.menu().popup().close();
}

// Covers three ways a topic finds its page: 5600 has a page of its own, 7591 is an anchor inside
// the page for 7500, and the unknown 1234 falls back to the index.
TEST(HelpWindowTest, TopicsOpenTheirPages) {
    EXPECT_EQ(ui::HelpWindow::pageOf(help_topic::kContents), QStringLiteral("index.html"));
    EXPECT_EQ(ui::HelpWindow::pageOf(help_topic::kIndex), QStringLiteral("keywords.html"));
    EXPECT_EQ(ui::HelpWindow::pageOf(5600), QStringLiteral("topic_5600.html"));
    EXPECT_EQ(ui::HelpWindow::pageOf(7591), QStringLiteral("topic_7500.html#t7591"));
    EXPECT_EQ(ui::HelpWindow::pageOf(1234), QStringLiteral("index.html"));
    ui::HelpWindow help;
    for (int topic : {help_topic::kContents, help_topic::kIndex, 3310, 4100, 5100, 5130, 5140, 5150, 5160, 5170, 5200,
                      5300, 5400, 5500, 5600, 5700, 5800, 5900, 7599}) {
        SCOPED_TRACE(topic);
        help.showTopic(topic);
        // A missing or nearly empty page fails here, since each listed topic must show more than
        // 200 characters of text.
        EXPECT_GT(help.browser()->document()->toPlainText().size(), 200);
    }
    help.showTopic(4100);
    EXPECT_TRUE(help.browser()->document()->toPlainText().contains(QStringLiteral("Ctrl+Shift+F7")));
    help.close();
}

}  // namespace
}  // namespace lumicast::app::testing

namespace lumicast::app::testing {
namespace {

// Moving the selection writes the unit into the window at once, as a preview. Rejecting puts the
// old unit back and leaves the UnitWindows change unmarked; accepting keeps the new unit and marks
// the change. Each dialog has its own scope, so the first is gone before the second reads the
// config.
TEST_F(CommandTest, SelectUnitDialogShowsAtOnceAndCancelRestores) {
    bool showAll = false;
    {
        ui::SelectUnitDialog dialog(editor, showAll);
        ASSERT_EQ(dialog.units()->count(), 2);  // layout 0 holds units 0 and 1
        dialog.units()->setCurrentRow(1);
        EXPECT_EQ(config.windows[0].units[0], 1u);
        dialog.reject();
        EXPECT_EQ(config.windows[0].units[0], 0u);
        EXPECT_FALSE(config.runtime.changes.test(Change::UnitWindows));
    }
    {
        ui::SelectUnitDialog dialog(editor, showAll);
        // Extends the list from the window's layout to all units, so unit 2 from layout 1 becomes
        // row 2.
        dialog.showAllBox()->setChecked(true);
        ASSERT_EQ(dialog.units()->count(), 3);
        dialog.units()->setCurrentRow(2);
        dialog.accept();
        EXPECT_EQ(config.windows[0].units[0], 2u);
        EXPECT_TRUE(config.runtime.changes.test(Change::UnitWindows));
    }
    EXPECT_TRUE(showAll);  // kept for the next time
}

// Appends without looking for an existing entry, so a caller should use each name once.
void SetVariable(SystemConfig& config, const char* name, const char* text) {
    MessageEntry e;
    e.Name = name;
    e.text = text;
    config.globalMessages.push_back(e);
}

TEST_F(CommandTest, SelectMessageDialogWritesTheSelection) {
    // Entry #1#0 holds the number of texts in group 1, and the texts follow from #1#1 on.
    SetVariable(config, "#1#0", "3");
    SetVariable(config, "#1#1", "ONE");
    SetVariable(config, "#1#2", "TWO");
    SetVariable(config, "#1#3", "THREE");
    // The dialog offers the groups that the unit refers to; V($1) makes group 1 the single entry.
    Unit(0).sections[0].Control = "ON(V($1),\"A\",\"B\",\"C\")";
    ui::SelectMessageDialog dialog(editor);
    ASSERT_EQ(dialog.groups()->count(), 1);
    EXPECT_TRUE(dialog.groups()->itemText(0).startsWith(QStringLiteral("Global: ")));
    ASSERT_EQ(dialog.messages()->count(), 3);
    // Rows count from 0 and entries from 1, so row 1 shows the text of #1#2.
    EXPECT_EQ(dialog.messages()->item(1)->text(), QStringLiteral("TWO"));
    dialog.messages()->setCurrentRow(2);
    // The choice is stored as soon as the row changes: the dialog is never accepted here.
    EXPECT_EQ(SelectedMessage(editor, 1), 2);
}

}  // namespace
}  // namespace lumicast::app::testing

namespace lumicast::app::testing {
namespace {

TEST_F(CommandQtTest, ARightClickOnAUnitWindowOpensTheMenuThere) {
    // The event carries the point twice, relative to the window and on the screen, and both must
    // name the same spot.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(30, 10), window()->mapToGlobal(QPoint(30, 10)));
    // sendEvent delivers at once and does not take ownership, so an event on the stack is fine
    // here.
    QApplication::sendEvent(window(), &event);
    EXPECT_TRUE(ui::testing::SpinUntil([&] { return commands.menu().popup().isVisible(); }));
    commands.menu().popup().close();
}

TEST_F(CommandQtTest, DialogsDisableTheUnitWindowsAndRaiseAnUnfinishedDownload) {
    link.downloading = true;
    bool allDisabled = false;
    // The state is captured inside the callback because the windows are enabled again once the
    // helper returns.
    ui::RunWithToolWindowsDisabled(
        qtWindows, [&] { allDisabled = !window(0)->isEnabled() && !window(1)->isEnabled() && !window(2)->isEnabled(); },
        link);
    EXPECT_TRUE(allDisabled);
    EXPECT_TRUE(window(0)->isEnabled());
    EXPECT_TRUE(window(2)->isEnabled());
    // A download was in progress around the dialog, so exactly one full download is requested.
    EXPECT_EQ(link.fullDownloads, 1);
    link.downloading = false;
    ui::RunWithToolWindowsDisabled(
        qtWindows, [] {}, link);
    // With no download running, the second call adds no request and the count stays at 1.
    EXPECT_EQ(link.fullDownloads, 1);
}

}  // namespace
}  // namespace lumicast::app::testing
