// The section editor on real widgets: clicking a section opens it in place,
// typing changes the compiled cells at once, Enter keeps, Esc discards.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "scripted_prompt.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/model/create.h"
#include "lumicast/platform/clock.h"
#include "lumicast/ui/qt_console_windows.h"
#include "lumicast/ui/qt_tick_host.h"
#include "lumicast/ui/qt_unit_window_host.h"

namespace lumicast::ui {
namespace {

class EditorWidgets : public ::testing::Test {
protected:
    EditorWidgets()
        : compiler(config), tickHost(windows, compiler, clock), host(windows, config, *tick, tickHost),
          ctx{config, compiler, ui, prompt, host} {
        ResetSystemConfig(config);
        CreateLayout(config);
        CreateDisplayUnit(config, 160, 2, 0);
        CreateUnitWindow(config, 0, 0);
        config.runtime.currentUnitWindow = 0;
        config.units[0].sections[0].Control = "ON";
        host.attach(ctx);
        windows.createUnitWindow(config, 0, 50, 50);
        widget()->show();
        host.onCommand = [this](int command) { handedOn.push_back(command); };
    }

    UnitWindowWidget* widget() { return windows.unitWindow(0); }
    DisplaySection& section(int s) { return config.units[0].sections[static_cast<std::size_t>(s)]; }
    std::vector<std::uint8_t> cells(int s) {
        const DisplayLine& l = section(s).lines[0];
        return {l.cells.begin(), l.cells.begin() + l.count};
    }
    // A click on the dot column of the unit (0..159) in the middle row.
    void clickColumn(int column) {
        const QRect dots = widget()->dotArea();
        const int p = kViewSizes[0].dotPitch;
        const QPoint at(dots.left() + (config.units[0].Base + column) * p + p / 2, dots.top() + 3 * p + p / 2);
        QTest::mouseClick(widget(), Qt::LeftButton, {}, at);
    }

    SystemConfig config;
    QtConsoleWindows windows;
    std::unique_ptr<TickState> tick = std::make_unique<TickState>();
    language::CompileContext compiler;
    ManualClock clock;
    QtTickHost tickHost;
    app::UiState ui;
    test_support::ScriptedPrompt prompt;
    QtUnitWindowHost host;
    app::EditorContext ctx;
    std::vector<int> handedOn;
};

TEST_F(EditorWidgets, TypingIntoTheSectionChangesTheCellsAndEnterKeeps) {
    clickColumn(5);
    SectionEditorWidget* editor = host.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("ON"));
    editor->setCursorPosition(2);
    QTest::keyClicks(editor, QStringLiteral(" AIR"));
    EXPECT_EQ(cells(0), (std::vector<std::uint8_t>{'O', 'N', ' ', 'A', 'I', 'R'}));
    EXPECT_EQ(section(0).Control.view(), "ON");
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(cells(0).size(), 5u);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(ui.editor.open);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(section(0).Control.view(), "ON AI");
}

TEST_F(EditorWidgets, EscapeDiscards) {
    clickColumn(5);
    ASSERT_NE(host.editor(), nullptr);
    host.editor()->end(false);
    QTest::keyClicks(host.editor(), QStringLiteral("XX"));
    QTest::keyClick(host.editor(), Qt::Key_Escape);
    EXPECT_EQ(section(0).Control.view(), "ON");
    EXPECT_EQ(cells(0), (std::vector<std::uint8_t>{'O', 'N'}));
}

TEST_F(EditorWidgets, InsertionsShowInTheEditorAndLatin1Survives) {
    clickColumn(5);
    host.editor()->end(false);
    app::InsertCommand(ctx, 1111);
    EXPECT_EQ(host.editor()->text(), QStringLiteral("ONAC(85)"));
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0xE9)));
    QApplication::sendEvent(host.editor(), &press);
    EXPECT_EQ(ui.editor.text, "ONAC(85)\xE9");
    const std::vector<std::uint8_t> line = cells(0);
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line[line.size() - 2], 0xFC);  // 0xFC 0x69: a high character
    EXPECT_EQ(line[line.size() - 1], 0x69);
}

TEST_F(EditorWidgets, PrefixKeysArriveAtTheUnitWindow) {
    clickColumn(5);
    host.editor()->end(false);
    ASSERT_EQ(app::StartPrefix(ctx, 1150), app::kDone);
    QTest::keyClicks(widget(), QStringLiteral("RAGB"));
    EXPECT_EQ(ui.editor.text, "ONAC(45)");
    EXPECT_EQ(ui.editState, app::EditState::Plain);
}

TEST_F(EditorWidgets, ALockedSectionOpensNoEditor) {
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
    EXPECT_GE(g.top(), origin.y() + dots.bottom() + 2);
    EXPECT_GE(g.left(), 1);
    EXPECT_EQ(g.height(), host.textHeight() + 6);
}

TEST_F(EditorWidgets, EditorGoesAboveTheDotsAtTheBottomOfTheScreen) {
    const app::ScreenSize screen = host.screenSize();
    ASSERT_GT(screen.height, 100);
    config.windows[0].PosV = screen.height - kViewSizes[0].height;
    host.windowGeometryChanged(0);
    clickColumn(5);
    const QRect g = host.editorGeometry(ui.editor);
    const QPoint origin = widget()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(g.bottom() + 1, origin.y() + widget()->dotArea().top() - 2);
}

}  // namespace
}  // namespace lumicast::ui
