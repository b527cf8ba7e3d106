// The layout window in the console as the program assembles it, on the
// offscreen platform, with the interface simulator on a pseudo-terminal as
// the console port: F3, the keys of the layout window, its dialogs, and the
// "Layout" setting across a restart; what the layout editing marks must
// reach the interface.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "dialog_test_support.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/app/layout_editing.h"
#include "lumicast/app/shutdown.h"
#include "lumicast/model/string_table.h"
#include "lumicast/ui/console_assembly.h"
#include "qt_test_support.h"

namespace lumicast::ui {
namespace {

using testing::Item;
namespace cmd = app::cmd;

// The sample system (examples/studio-a.lmf) on the console port COM1: its
// layout "Studio A" holds Camera 1 at (0, 0) and Camera 2 at (0, 4), both
// Dual and Under, and the Monitor Wall at (1, 0), Triple and Over.
constexpr int kCamera1 = 0;
constexpr int kCamera2 = 1;
constexpr int kMonitorWall = 2;

// Started by each test, so that a test may exit and start again.
class LayoutConsole : public testing::ConsoleFixture {
protected:
    LayoutConsole() { SystemFile("studio.lmf", testing::OnConsolePort(testing::Sample())); }

    void Start() { StartOnline(dir.file("studio.lmf")); }
    // The operator closes the console: the settings are written. (The close
    // path itself, without ConsoleApp ending the event loop, which would end
    // every dialog's loop of the later tests at once.)
    void Exit() {
        ASSERT_TRUE(app::CloseConsole(console->console()));
        Finish();
        console.reset();
    }

    QWidget* UnitWindow() { return console->windows().unitWindow(console->config().runtime.currentUnitWindow); }
    LayoutWindow* Layout() { return console->layoutWindow().window(); }
    bool LayoutShown() { return Layout() != nullptr && Layout()->isVisible(); }
    // F3 on the current unit window, and the layout window has the keyboard.
    void OpenLayout() {
        QTest::keyClick(UnitWindow(), Qt::Key_F3);
        ASSERT_TRUE(LayoutShown());
        ASSERT_TRUE(testing::SpinUntil([&] { return console->layoutWindow().focused(); }));
    }
    // Keys typed into the layout window once it has the keyboard.
    void LayoutKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int times = 1) {
        ASSERT_TRUE(testing::SpinUntil([&] { return console->layoutWindow().focused(); }));
        for (int i = 0; i < times; ++i) QTest::keyClick(Layout(), key, modifiers);
    }
    // A command of the layout window's (More Layouts... is on its menu only
    // with ten layouts) run while it has the keyboard.
    void RunFromLayoutWindow(int command) {
        ASSERT_TRUE(testing::SpinUntil([&] { return console->layoutWindow().focused(); }));
        Layout()->dispatch(command);
    }
    app::LayoutCell Cursor() { return app::LayoutCursor(console->config()); }
    int CurrentUnit() { return app::CurrentUnit(console->config()); }
    const DisplayUnit& Unit(int u) { return console->config().units[static_cast<std::size_t>(u)]; }
};

TEST_F(LayoutConsole, F3OpensTheWindowBelowTheUnitWindowF3ClosesItAndItComesBackWhereItWas) {
    Start();
    EXPECT_EQ(Layout(), nullptr) << "no \"Layout\" setting: nothing opens at start-up";
    OpenLayout();
    // Two columns and eight rows used: the smallest window, 360 x 170, 10
    // pixels right of the unit window's left edge and 10 below its bottom.
    const QRect unit = UnitWindow()->frameGeometry();
    EXPECT_EQ(Layout()->geometry(), QRect(unit.left() + 10, unit.bottom() + 1 + 10, 360, 170));
    EXPECT_EQ(Layout()->windowTitle(), QStringLiteral("Studio A"));
    EXPECT_EQ(Layout()->cellSize(), QSize(180, 17));

    LayoutKey(Qt::Key_F3);
    EXPECT_FALSE(LayoutShown());
    EXPECT_FALSE(console->layoutWindow().windowRect().has_value());

    // The operator had moved and sized it: F3 brings it back there.
    OpenLayout();
    const QRect moved(300, 360, 500, 200);
    Layout()->setGeometry(moved);
    LayoutKey(Qt::Key_F3);
    OpenLayout();
    EXPECT_EQ(Layout()->geometry(), moved);
}

TEST_F(LayoutConsole, TheLayoutSettingIsWrittenAtExitAndTheWindowReopensThereAtStartUp) {
    Start();
    OpenLayout();
    Layout()->setGeometry(QRect(120, 300, 500, 200));
    Exit();
    EXPECT_EQ(settings.read("Layout"), std::optional<std::string>("120 300 620 500"));

    Start();
    ASSERT_TRUE(LayoutShown()) << "four numbers were read: the window opens at start-up";
    EXPECT_EQ(Layout()->geometry(), QRect(120, 300, 500, 200));
    LayoutKey(Qt::Key_Escape);
    EXPECT_FALSE(LayoutShown());
    Exit();
    EXPECT_EQ(settings.read("Layout"), std::optional<std::string>("")) << "closed at exit";
}

TEST_F(LayoutConsole, ArrowKeysMoveTheCursorAndTheCurrentUnitWindowShowsTheUnitUnderIt) {
    Start();
    OpenLayout();
    LayoutKey(Qt::Key_Home);
    EXPECT_EQ(Cursor(), (app::LayoutCell{0, 0}));
    EXPECT_EQ(CurrentUnit(), kCamera1);
    struct Step {
        Qt::Key key;
        int times;
        app::LayoutCell cursor;
        int unit;  // what the current unit window shows afterwards
    };
    const Step steps[] = {
        {Qt::Key_Down, 4, {0, 4}, kCamera2},
        {Qt::Key_Right, 1, {1, 4}, kCamera2},  // an empty cell: the unit stays
        {Qt::Key_Up, 2, {1, 2}, kMonitorWall},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        LayoutKey(s.key, {}, s.times);
        EXPECT_EQ(Cursor(), s.cursor);
        EXPECT_EQ(CurrentUnit(), s.unit);
        auto* shown = qobject_cast<UnitWindowWidget*>(UnitWindow());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->unitName(), QString::fromLatin1(Unit(s.unit).Name.c_str()));
    }
    EXPECT_TRUE(console->layoutWindow().focused()) << "the unit windows left the keyboard with the layout window";
    // Enter keeps that unit and closes the layout window.
    LayoutKey(Qt::Key_Return);
    EXPECT_FALSE(LayoutShown());
    EXPECT_EQ(CurrentUnit(), kMonitorWall);
}

TEST_F(LayoutConsole, CtrlArrowMovesAUnitAndTheInterfaceLearnsItsNewPlace) {
    Start();
    OpenLayout();
    LayoutKey(Qt::Key_Home);
    LayoutKey(Qt::Key_Down, Qt::ControlModifier);  // Camera 1 would run into Camera 2
    EXPECT_EQ(Unit(kCamera1).LayoutV, 0);
    LayoutKey(Qt::Key_Right);
    ASSERT_EQ(CurrentUnit(), kMonitorWall);
    const std::size_t before = sim.messages.size();
    LayoutKey(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Unit(kMonitorWall).LayoutV, 1);
    EXPECT_EQ(Cursor(), (app::LayoutCell{1, 1}));
    EXPECT_TRUE(console->config().runtime.changes.test(Change::UnitLocation));
    StepUntilQuiet();
    // The unit's brightness record carries its layout, column, row, monitor code and side.
    const std::vector<std::string> sent = SentSince(before);
    EXPECT_TRUE(std::any_of(
        sent.begin(), sent.end(),
        [](const std::string& m) { return m.rfind("SA", 0) == 0 && m.find("1 1 3 1 Studio A") != std::string::npos; }))
        << sent.size() << " messages";
}

TEST_F(LayoutConsole, DeleteAsksAndRemovesTheMarkedUnitFromTheSystemAndTheInterface) {
    Start();
    OpenLayout();
    LayoutKey(Qt::Key_Home);
    LayoutKey(Qt::Key_Right);  // on the Monitor Wall, which is marked
    const std::string name = Unit(kMonitorWall).Name.str();
    const std::size_t before = sim.messages.size();
    const int questions = prompt.questions();
    prompt.script({Answer::Yes});
    LayoutKey(Qt::Key_Delete);
    ASSERT_EQ(prompt.questions(), questions + 1);
    EXPECT_EQ(prompt.asked().back().caption, Caption::Confirm);
    EXPECT_EQ(prompt.asked().back().text, std::string(str::Text(str::kRemoveOneUnitQuestion)));
    const auto& units = console->config().units;
    ASSERT_EQ(units.size(), 4u);
    EXPECT_TRUE(std::none_of(units.begin(), units.end(), [&](const DisplayUnit& u) { return u.Name.str() == name; }));
    StepUntilQuiet();
    // Each of its sections is defined away: no width, under its name.
    const std::vector<std::string> sent = SentSince(before);
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [&](const std::string& m) {
                                return m.rfind("SD", 0) == 0 && m.find("0000") != std::string::npos &&
                                       m.find(name) != std::string::npos;
                            }))
        << sent.size() << " messages";
}

// Runs `body` on the first dialog of that object name once it shows (inside
// its own event loop); a dialog still open afterwards is cancelled, so that
// no test can hang on it.
class DialogDriver final : public QObject {
public:
    DialogDriver(QString name, std::function<void(QDialog*)> body) : name_(std::move(name)), body_(std::move(body)) {
        qApp->installEventFilter(this);
    }
    ~DialogDriver() override { qApp->removeEventFilter(this); }
    [[nodiscard]] bool ran() const { return ran_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (seen_ || event->type() != QEvent::Show || dialog == nullptr || dialog->objectName() != name_) return false;
        seen_ = true;
        QTimer::singleShot(0, dialog, [this, dialog] {
            body_(dialog);
            ran_ = true;
            if (dialog->isVisible()) dialog->reject();
        });
        return false;
    }

private:
    QString name_;
    std::function<void(QDialog*)> body_;
    bool seen_ = false;
    bool ran_ = false;
};

QPushButton* Button(QDialog* dialog, QDialogButtonBox::StandardButton which) {
    return dialog->findChild<QDialogButtonBox*>()->button(which);
}

TEST_F(LayoutConsole, NewLayoutFromTheLayoutMenuAndSelectLayoutThroughTheirDialogs) {
    Start();
    OpenLayout();
    LayoutKey(Qt::Key_F10);
    QMenu* menu = Layout()->openMenuWidget();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(testing::SpinUntil([&] { return menu->isVisible(); }));
    QAction* newLayout = Item(menu, QStringLiteral("&New..."));
    ASSERT_NE(newLayout, nullptr);
    menu->close();

    bool layoutDisabled = false;
    QString proposal;
    DialogDriver newDialog(QStringLiteral("NewLayoutDlg"), [&](QDialog* dialog) {
        layoutDisabled = !Layout()->isEnabled();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("Name"));
        proposal = name->text();
        name->selectAll();
        QTest::keyClicks(name, "Gallery");
        Button(dialog, QDialogButtonBox::Ok)->click();
    });
    newLayout->trigger();
    ASSERT_TRUE(newDialog.ran());
    EXPECT_EQ(proposal, QStringLiteral("Untitled 3"));
    EXPECT_TRUE(layoutDisabled) << "the layout window is disabled while a dialog is open";
    EXPECT_TRUE(Layout()->isEnabled());
    const SystemConfig& config = console->config();
    ASSERT_EQ(config.layouts.size(), 3u);
    EXPECT_EQ(config.runtime.currentLayout, 2);
    EXPECT_EQ(Layout()->windowTitle(), QStringLiteral("Gallery"));
    EXPECT_TRUE(config.runtime.changes.test(Change::Layouts));
    ASSERT_TRUE(testing::SpinUntil([&] { return console->layoutWindow().focused(); })) << "back to the layout window";

    // More Layouts...: a row shows its layout at once; Cancel goes back.
    QString shownWhileOpen;
    DialogDriver cancelled(QStringLiteral("SelectLayoutDlg"), [&](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("Layouts"));
        ASSERT_EQ(list->count(), 3);
        list->setCurrentRow(1);
        shownWhileOpen = Layout()->windowTitle();
        Button(dialog, QDialogButtonBox::Cancel)->click();
    });
    RunFromLayoutWindow(cmd::kMoreLayouts);
    ASSERT_TRUE(cancelled.ran());
    EXPECT_EQ(shownWhileOpen, QStringLiteral("Master Control"));
    EXPECT_EQ(config.runtime.currentLayout, 2);
    EXPECT_EQ(Layout()->windowTitle(), QStringLiteral("Gallery"));

    DialogDriver kept(QStringLiteral("SelectLayoutDlg"), [&](QDialog* dialog) {
        dialog->findChild<QListWidget*>(QStringLiteral("Layouts"))->setCurrentRow(1);
        Button(dialog, QDialogButtonBox::Ok)->click();
    });
    RunFromLayoutWindow(cmd::kMoreLayouts);
    ASSERT_TRUE(kept.ran());
    EXPECT_EQ(config.runtime.currentLayout, 1);
    EXPECT_EQ(Layout()->windowTitle(), QStringLiteral("Master Control"));
    // The layout items list the layouts shown last first.
    LayoutKey(Qt::Key_F10);
    menu = Layout()->openMenuWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(Item(menu, QStringLiteral("&1 Master Control")), nullptr);
    EXPECT_NE(Item(menu, QStringLiteral("&2 Gallery")), nullptr);
    EXPECT_NE(Item(menu, QStringLiteral("&3 Studio A")), nullptr);
    menu->close();
}

}  // namespace
}  // namespace lumicast::ui
