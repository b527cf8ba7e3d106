// The mouse on real unit windows, one gesture per path: what the operator
// sees after clicking a position mark, pressing above the dots, dragging out
// of the left margin or the window itself, double clicking, clicking and
// dragging over a section, arranging, and the demo and the right button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include "lumicast/app/command_ids.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/app/unit_window_hit_test.h"
#include "lumicast/language/variables.h"
#include "lumicast/model/create.h"
#include "lumicast/platform/clock.h"
#include "lumicast/ui/qt_console_windows.h"
#include "lumicast/ui/qt_tick_host.h"
#include "lumicast/ui/qt_unit_window_host.h"
#include "scripted_prompt.h"
#include "unit_window_fixture.h"

namespace lumicast::ui {
namespace {

constexpr int kPitch = 5;  // the large view

class UnitWindowMouse : public testing::UnitWindowFixture {
protected:
    UnitWindowMouse() {
        ResetSystemConfig(config);
        // As the console wires it: a recompiled unit is drawn by the next tick.
        compiler.unitChanged = [this](int unit) { UnitRecompiled(*tick, config, unit); };
        CreateLayout(config);
        CreateDisplayUnit(config, 160, 3, 0);
        CreateDisplayUnit(config, 160, 1, 0);
        auto& sections = config.units[0].sections;  // dots 0..49, 50..109, 110..159
        sections[0].Width = 50;
        sections[1].Start = 50;
        sections[1].Width = 60;
        sections[2].Start = 110;
        sections[2].Width = 50;
        CreateUnitWindow(config, 0, 0);
        lumicast::UnitWindow& record = config.windows[0];
        record.unitCount = 2;
        record.units[1] = 1;
        record.PosH = 50;
        record.PosV = 50;
        config.runtime.currentUnitWindow = 0;
        host.attach(ctx);
        windows.createUnitWindow(config, 0, record.PosH, record.PosV);
        widget()->show();
    }

    // What the command table would get; Add Unit runs as the table runs it.
    void runCommand(int command) override {
        handedOn.push_back(command);
        if (command == app::cmd::kAddUnit) (void)app::AddUnitPosition(ctx);
    }

    DisplaySection& section(int s) { return config.units[0].sections[static_cast<std::size_t>(s)]; }
    // The centre of a dot of the unit (column 0..159, row 0..6).
    QPoint dot(int column, int row = 3) {
        const QRect dots = widget()->dotArea();
        return {dots.left() + column * kPitch + kPitch / 2, dots.top() + row * kPitch + kPitch / 2};
    }
    QPoint mark(int position) {
        const app::PixelRect r = app::PositionMark(app::GeometryOf(config.windows[0], nullptr), position);
        return {r.left + r.width / 2, r.top + r.height / 2};
    }
    QPoint aboveTheDots() { return {widget()->dotArea().center().x(), widget()->dotArea().top() - 6}; }
    QPoint belowTheDots() { return {widget()->dotArea().center().x(), widget()->dotArea().bottom() + 8}; }
    QPoint leftMargin() { return {widget()->dotArea().left() - 16, widget()->height() / 2}; }
    QPoint rightMargin() { return {widget()->dotArea().right() + 16, widget()->height() / 2}; }
    // The first unit column showing a cell of the section's first line, as
    // the refresh tick draws it (its first call only takes the time).
    int columnOfCell(int s, int cell) {
        const app::TickFunction refresh = MakeConsoleTick(*tick, tickHost, clock);
        refresh(config);
        clock.advanceMs(50);
        refresh(config);
        const DisplaySection& sec = section(s);
        for (int c = 0; c < sec.Width; ++c)
            if (sec.columnMap[static_cast<std::size_t>(c)] == cell) return sec.Start + c;
        return -1;
    }
    // The mouse moves to a screen point with the left button held.
    void dragTo(UnitWindowWidget* w, QPoint global, Qt::KeyboardModifiers modifiers = {}) {
        QMouseEvent move(QEvent::MouseMove, w->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(w, &move);
    }
    void doubleClick(QPoint at) {
        QTest::mouseClick(widget(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(widget(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(widget(), Qt::LeftButton, {}, at);
    }
    QLabel* pickList() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("LMCListWC")) return qobject_cast<QLabel*>(w);
        return nullptr;
    }
    QPoint screenOrigin() { return QGuiApplication::primaryScreen()->geometry().topLeft(); }
};

TEST_F(UnitWindowMouse, ClickingAPositionMarkShowsItsUnitAndLightsTheMark) {
    tickHost.syncWindows(*tick, config);
    const QColor plain = widget()->grab().toImage().pixelColor(mark(1));
    QTest::mouseClick(widget(), Qt::LeftButton, {}, mark(1));
    EXPECT_EQ(config.windows[0].position, 1u);
    EXPECT_EQ(widget()->unitName(), QStringLiteral("Display Unit 2"));
    tickHost.syncWindows(*tick, config);
    const QColor lit = widget()->grab().toImage().pixelColor(mark(1));
    EXPECT_LT(plain.red(), 100);
    EXPECT_GT(lit.red(), 200);  // amber: the mark under the click is the current one
    EXPECT_FALSE(ui.editor.open);
}

TEST_F(UnitWindowMouse, PressingAboveTheDotsListsTheSectionsMessagesUntilRelease) {
    language::SetVariable(compiler.eval, "#1#", "Cameras");
    language::SetVariable(compiler.eval, "#1#0", "2");
    language::SetVariable(compiler.eval, "#1#1", "Studio");
    language::SetVariable(compiler.eval, "#1#2", "Edit");
    section(0).Control = "V($1)";
    QTest::mousePress(widget(), Qt::LeftButton, {}, aboveTheDots());
    QLabel* list = pickList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->text().contains(QStringLiteral("Cameras")));
    EXPECT_TRUE(list->text().contains(QStringLiteral("Studio")));
    EXPECT_TRUE(list->text().contains(QStringLiteral("Edit")));
    QTest::mouseRelease(widget(), Qt::LeftButton, {}, aboveTheDots());
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(ui.editor.open);
}

TEST_F(UnitWindowMouse, DraggingOutOfTheLeftMarginListsTheLayoutsUnits) {
    QTest::mousePress(widget(), Qt::LeftButton, {}, leftMargin());
    QTest::mouseMove(widget(), leftMargin() + QPoint(1, 1));
    QLabel* list = pickList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isVisible());  // one pixel is still a click
    QTest::mouseMove(widget(), leftMargin() + QPoint(2, 0));
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->text().contains(QStringLiteral("Display Unit 1")));
    EXPECT_TRUE(list->text().contains(QStringLiteral("Display Unit 2")));
    EXPECT_EQ(config.windows[0].PosH, 50);  // the margin drag never moves the window
    QTest::mouseRelease(widget(), Qt::LeftButton, {}, leftMargin() + QPoint(2, 0));
    EXPECT_FALSE(list->isVisible());
}

TEST_F(UnitWindowMouse, DraggingAWindowMovesItsGroupAndShiftTakesItOut) {
    CreateUnitWindow(config, 0, 1);
    config.windows[1].PosH = 50;
    config.windows[1].PosV = 50 + kViewSizes[0].height;
    app::Regroup(config);
    windows.createUnitWindow(config, 1, config.windows[1].PosH, config.windows[1].PosV);
    widget(1)->show();
    ASSERT_EQ(config.windows[1].groupNumber, config.windows[0].groupNumber);

    // From the band under the dots, where this section offers no messages.
    const QPoint start = widget()->mapToGlobal(belowTheDots());
    QTest::mousePress(widget(), Qt::LeftButton, {}, belowTheDots());
    dragTo(widget(), start + QPoint(1, 1));
    EXPECT_EQ(config.windows[0].PosH, 50);
    dragTo(widget(), start + QPoint(30, 20));
    QTest::mouseRelease(widget(), Qt::LeftButton, {}, widget()->mapFromGlobal(start + QPoint(30, 20)));
    EXPECT_EQ(widget(0)->pos(), screenOrigin() + QPoint(80, 70));
    EXPECT_EQ(widget(1)->pos(), screenOrigin() + QPoint(80, 70 + kViewSizes[0].height));
    EXPECT_TRUE(config.runtime.changes.test(Change::UnitWindows));

    const QPoint from = widget(1)->mapToGlobal(rightMargin());
    QTest::mousePress(widget(1), Qt::LeftButton, {}, rightMargin());
    dragTo(widget(1), from + QPoint(200, 0), Qt::ShiftModifier);
    QTest::mouseRelease(widget(1), Qt::LeftButton, Qt::ShiftModifier, widget(1)->mapFromGlobal(from + QPoint(200, 0)));
    EXPECT_EQ(widget(1)->pos(), screenOrigin() + QPoint(280, 70 + kViewSizes[0].height));
    EXPECT_EQ(widget(0)->pos(), screenOrigin() + QPoint(80, 70));
    EXPECT_NE(config.windows[1].groupNumber, config.windows[0].groupNumber);
}

TEST_F(UnitWindowMouse, DoubleClicksAddAUnitOnTheStripAndConfigureBesideTheDots) {
    doubleClick(mark(0));
    EXPECT_EQ(handedOn, std::vector<int>{2131});
    EXPECT_EQ(config.windows[0].unitCount, 3u);  // a third mark, showing the first unit
    EXPECT_EQ(config.windows[0].position, 2u);
    handedOn.clear();
    doubleClick(rightMargin());
    doubleClick(aboveTheDots());
    EXPECT_EQ(handedOn, (std::vector<int>{2442, 2442}));
}

TEST_F(UnitWindowMouse, DoubleClickingAWordOfTheEditedTextSelectsIt) {
    section(0).Control = "ON AIR";
    QTest::mouseClick(widget(), Qt::LeftButton, {}, dot(0));
    const int air = columnOfCell(0, 3);
    ASSERT_GE(air, 0);
    doubleClick(dot(air));  // the first dot of its first letter
    ASSERT_NE(host.editor(), nullptr);
    EXPECT_EQ(host.editor()->selectedText(), QStringLiteral("AIR"));
}

TEST_F(UnitWindowMouse, ClickingASectionOpensTheEditorOverIt) {
    section(1).Control = "MIDDLE";
    QTest::mouseClick(widget(), Qt::LeftButton, {}, dot(50));  // the first dot of the second section
    ASSERT_TRUE(ui.editor.open);
    EXPECT_EQ(ui.editor.section, 1);
    ASSERT_NE(host.editor(), nullptr);
    EXPECT_TRUE(host.editor()->isVisible());
    EXPECT_EQ(host.editor()->text(), QStringLiteral("MIDDLE"));
    const int middle = widget()->mapToGlobal(dot(50 + 30)).x();
    EXPECT_NEAR(host.editor()->geometry().center().x(), middle, kPitch);

    section(0).Control = "LEFT";
    QTest::mouseClick(widget(), Qt::LeftButton, {}, dot(49));  // the last dot of the first
    EXPECT_EQ(ui.editor.section, 0);
    EXPECT_EQ(host.editor()->text(), QStringLiteral("LEFT"));
    EXPECT_EQ(section(1).Control.view(), "MIDDLE");
}

TEST_F(UnitWindowMouse, DraggingOverTheTextMovesTheCaret) {
    section(0).Control = "ON AIR";
    QTest::mouseClick(widget(), Qt::LeftButton, {}, dot(0));
    const int o = columnOfCell(0, 0), r = columnOfCell(0, 5);
    ASSERT_GE(r, 0);
    QTest::mousePress(widget(), Qt::LeftButton, {}, dot(o));
    EXPECT_EQ(host.editor()->cursorPosition(), 0);
    QTest::mouseMove(widget(), dot(r));
    EXPECT_EQ(host.editor()->cursorPosition(), 5);
    QTest::mouseMove(widget(), QPoint(widget()->dotArea().left() - 3, dot(0).y()));  // left of the section
    EXPECT_EQ(host.editor()->cursorPosition(), 5);
    QTest::mouseRelease(widget(), Qt::LeftButton, {}, dot(r));
    EXPECT_EQ(section(0).Control.view(), "ON AIR");
}

TEST_F(UnitWindowMouse, DraggingOverAGraphicCharacterPaintsItsDots) {
    QTest::mouseClick(widget(), Qt::LeftButton, {}, dot(0));
    ASSERT_EQ(app::NewGraphic(ctx), app::Outcome::Done);  // six full columns
    int first = 0;
    while (first < 50 && app::GraphicColumnAt(ctx, first) != 0) ++first;
    ASSERT_LT(first, 50);
    const auto& dots = config.graphics.columns[0];
    QTest::mousePress(widget(), Qt::LeftButton, {}, dot(first + 1, 3));  // toggles off: the drag clears
    EXPECT_EQ(dots[1], 0x77);
    QTest::mouseMove(widget(), dot(first + 4, 3));
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(dots[static_cast<std::size_t>(c)], 0x77) << c;
    EXPECT_EQ(dots[5], 0x7F);
    QTest::mouseRelease(widget(), Qt::LeftButton, {}, dot(first + 4, 3));
}

TEST_F(UnitWindowMouse, ArrangingDragsTheGrabbedEdge) {
    ASSERT_EQ(app::EnterArrangeMode(ctx), app::Outcome::Done);
    QTest::mousePress(widget(), Qt::LeftButton, {}, dot(109));  // the last dot of the second section
    QTest::mouseMove(widget(), dot(119));
    QTest::mouseRelease(widget(), Qt::LeftButton, {}, dot(119));
    EXPECT_EQ(ui.editor.arrangement.width[1], 70);
    EXPECT_EQ(ui.editor.arrangement.start[2], 120);  // the next section gave way
}

TEST_F(UnitWindowMouse, WhileTheDemoRunsAPressOpensNothing) {
    ui.demoStep = 0;  // the press is the demonstration's
    QTest::mouseClick(widget(), Qt::LeftButton, {}, dot(10));
    QTest::mouseClick(widget(), Qt::LeftButton, {}, aboveTheDots());
    EXPECT_FALSE(ui.editor.open);
    EXPECT_FALSE(ui.editor.messageList.open);
}

TEST_F(UnitWindowMouse, TheRightButtonLeavesTheSectionsAlone) {
    // The window system's context menu event that follows opens the command
    // menu (the assembled console's tests show it).
    QTest::mouseClick(widget(), Qt::RightButton, {}, dot(10));
    EXPECT_FALSE(ui.editor.open);
}

}  // namespace
}  // namespace lumicast::ui
