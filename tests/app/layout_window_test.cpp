// The layout window and its dialogs on real widgets (offscreen): the picture
// of the grid, the units and the cursor; the mouse; the keys the window takes
// first; its pop-up menu through the command table; New, Rename and Select
// Layout; and the dialog wrapper that disables the window.

#include "lumicast/ui/layout_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "command_fixture.h"
#include "dialog_test_support.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/model/create.h"
#include "lumicast/model/string_table.h"
#include "lumicast/ui/layout_dialogs.h"
#include "lumicast/ui/qt_command_host.h"
#include "qt_test_support.h"

namespace lumicast::ui {
namespace {

using testing::Item;
namespace cmd = app::cmd;

// What the command table asks of the window system, with the layout window
// as its layout view; the layout dialogs are only counted.
class LayoutHost final : public app::testing::RecordingHost {
public:
    // Keeps only a reference, so the view has to outlive the host; here the view is the fixture
    // that owns it.
    explicit LayoutHost(app::LayoutView& view) : view_(view) {}
    // Fixed to true, so commands whose effect depends on the focus take the layout window's side
    // in every test.
    [[nodiscard]] bool layoutWindowFocused() const override { return true; }
    app::LayoutView& layoutView() override { return view_; }
    // Opens nothing and only records the kind, so a test that picks a dialog item runs on without
    // a dialog waiting for input.
    void runLayoutDialog(app::LayoutDialogKind kind) override { dialogs.push_back(kind); }
    void activateConsole() override { ++activations; }

    std::vector<app::LayoutDialogKind> dialogs;
    // Tests compare this with an earlier reading, because the count runs on over a whole test.
    int activations = 0;

private:
    app::LayoutView& view_;
};

// Units placed by hand on layout "Wall" (0); layout "Gallery" (1) is empty.
//   A (0, 0) Single Under   B (0, 5) Dual Over   C (2, 0) Triple Under   D (3, 0) None
class LayoutWindowTest : public ::testing::Test,
                         public app::testing::ConsoleOnFakes,
                         public CommandRunner,
                         public app::LayoutView {
protected:
    // Builds the model first and the window last, so the window's first picture already shows
    // finished data. The two layouts get indices 0 and 1 and the units 0 to 3 in table order,
    // which the tests use as fixed numbers.
    LayoutWindowTest() {
        ResetSystemConfig(config);
        CreateLayout(config);
        CreateLayout(config);
        config.layouts[0].Name = "Wall";
        config.layouts[1].Name = "Gallery";
        // Each row gives name, column, row, code and side. The code matches the rows a unit
        // covers: A with code 5 takes rows 0 to 4, so B with code 4 starts at row 5 and ends at
        // row 8.
        const Placed placed[] = {{"A", 0, 0, 5, 0}, {"B", 0, 5, 4, 1}, {"C", 2, 0, 3, 0}, {"D", 3, 0, 1, 0}};
        for (const Placed& p : placed) {
            const int u = CreateDisplayUnit(config, 160, 1, 0);
            DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
            unit.Name = p.name;
            unit.LayoutH = p.column;
            unit.LayoutV = p.row;
            unit.MonitorCode = static_cast<std::uint8_t>(p.code);
            unit.MonitorSide = static_cast<std::uint8_t>(p.side);
            // Starts with nothing pending, so a bit found here later was set by the action under
            // test, as the drag test expects of the brightness bit.
            unit.PendingMask = 0;
        }
        Layout& wall = config.layouts[0];
        // Four columns and nine rows are what the units cover, and End is expected to land on
        // their last cell, (3, 8).
        wall.columnsUsed = 4;
        wall.rowsUsed = 9;
        wall.nextColumn = wall.nextRow = wall.lastPlacedColumn = wall.lastPlacedRow = 0;  // the cursor on A
        config.LayoutOrder = {0, 1};
        CreateUnitWindow(config, 0, 0);
        config.runtime.currentUnitWindow = 0;
        config.runtime.currentLayout = 0;
        // Drops the changes recorded while the fixture was set up, so a test starts from a clean
        // record.
        config.runtime.changes.clearAll();
        window = std::make_unique<LayoutWindow>(ctx, *this, names, *this, nullptr);
        // Makes the client area 720 by 153 pixels, which gives cells of 180 by 17 when four
        // columns and nine rows are in sight.
        window->resize(4 * 180, 9 * 17);
        window->show();
    }
    // Ends the window while the objects it was built with still exist. The reset also nulls the
    // pointer before deleting, so a layoutChanged arriving during the teardown would find no
    // window to update.
    ~LayoutWindowTest() override { window.reset(); }

    // One row of the constructor's table. A side of 0 puts the monitors below the display, as for
    // A, and 1 puts them above it, as for B.
    struct Placed {
        const char* name;
        int column;
        int row;
        int code;
        int side;
    };

    // CommandRunner: the commands the window hands on go to the command table.
    void runCommand(int command) override {
        // Noted before the command runs, so the list keeps the order in which commands arrived
        // even if one leads to another.
        handedOn.push_back(command);
        (void)app::DoCommand(ctx, command);
    }
    // LayoutView: the window follows, as the console's service makes it.
    void layoutChanged() override {
        // Counted even when there is no window yet; the check below covers calls that come while
        // the window is still being built or is already gone.
        ++pictures;
        if (window) window->follow();
    }

    // In window coordinates, and dependent on which column and row are shown first. A cell must be
    // in sight for the mouse to reach it, and a point should be worked out anew after scrolling.
    QPoint centre(int column, int row) const { return window->cellRect(column, row).center(); }
    void press(Qt::MouseButton button, QPoint at) { QTest::mousePress(window.get(), button, {}, at); }
    // Built by hand because a drag needs the held button in the event's button state. A move has
    // no button of its own, hence NoButton for the cause and the held one for the state. sendEvent
    // delivers at once, so the effect can be checked on return.
    void moveHeld(Qt::MouseButton button, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, button, {});
        QApplication::sendEvent(window.get(), &move);
    }
    void release(Qt::MouseButton button, QPoint at) { QTest::mouseRelease(window.get(), button, {}, at); }
    // Read from the model and not from the window, so the tests check what an action stored and
    // not merely what is drawn.
    app::LayoutCell cursor() const { return app::LayoutCursor(config); }
    int shownUnit() const { return app::CurrentUnit(config); }
    const DisplayUnit& unit(int u) const { return config.units[static_cast<std::size_t>(u)]; }

    // Member order matters from here on: the context refers to the host, so the host is declared
    // first, and the window, which is built with the context and the names, comes last.
    LayoutHost host{*this};
    app::CommandContext ctx{console, editor, host};
    app::UnitNameMemory names;
    std::vector<int> handedOn;
    int pictures = 0;
    std::unique_ptr<LayoutWindow> window;
};

// How many pixels of a colour a rectangle of the picture holds.
int Count(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    // QRect's bottom and right are inclusive, hence the <= in both loops. Points outside the image
    // are skipped, so a rectangle wholly off the picture counts 0. The mask drops the alpha byte:
    // an opaque pixel 0xff080808 then equals the constant 0x080808.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++n;
    return n;
}

// These must equal the colours the window paints with, since Count looks for exact matches. Pixels
// blended at the edge of a letter or line are not counted, which is why the tests ask for minimum
// numbers and not exact ones.
constexpr QRgb kDisplayFace = 0x080808;
constexpr QRgb kDisplayText = 0xffb43c;
constexpr QRgb kMonitorScreen = 0x2c4a66;
constexpr QRgb kCurrentFrame = 0xffd24a;
constexpr QRgb kCursorFrame = 0x38e0ff;

TEST_F(LayoutWindowTest, DrawsEachUnitWithItsMonitorsBelowOrAboveItTheCurrentUnitAndTheCursor) {
    (void)app::PlaceLayoutCursor(editor, *this, {1, 2});  // an empty cell
    // The cell rectangles are used directly as pixel positions in this image, which holds as long
    // as the device pixel ratio is 1.
    const QImage picture = window->grab().toImage();
    const QSize cell = window->cellSize();
    ASSERT_EQ(cell, QSize(180, 17));
    // The row of a unit's display and one row of its monitors, both counted from the top of the
    // layout: B covers rows 5 to 8, so its display is row 8 and row 6 is a monitor row.
    struct Rows {
        int unit;
        int displayRow;
        int monitorRow;
    };
    // A and C show their display in their first row, B (Over) in its last.
    for (const Rows& r : {Rows{0, 0, 2}, Rows{1, 8, 6}, Rows{2, 0, 1}}) {
        SCOPED_TRACE(unit(r.unit).Name.str());
        const int column = unit(r.unit).LayoutH;
        // Taking 3 pixels off each side leaves out frames drawn round the cell. Of 180 by 17
        // pixels 174 by 11 remain, and more than a third of them, 638, must show the face; the
        // name covers some of the rest.
        const QRect display = window->cellRect(column, r.displayRow).adjusted(3, 3, -3, -3);
        const QRect monitors = window->cellRect(column, r.monitorRow);
        EXPECT_GT(Count(picture, display, kDisplayFace), display.width() * display.height() / 3);
        EXPECT_GT(Count(picture, display, kDisplayText), 5) << "the name is written in the display";
        EXPECT_EQ(Count(picture, monitors, kDisplayFace), 0);
        EXPECT_GT(Count(picture, monitors, kMonitorScreen), cell.width() / 2);
    }
    // D has no monitors: its one row is the display.
    EXPECT_EQ(Count(picture, window->cellRect(3, 1), kDisplayFace), 0);
    // The current unit (A, shown in the window) is framed; B is not.
    const QRect a = window->cellRect(0, 0).united(window->cellRect(0, 4));
    // Rows 5 to 8 of the same column touch A's last row, so a frame drawn too far down would show
    // up in this rectangle.
    const QRect b = window->cellRect(0, 5).united(window->cellRect(0, 8));
    EXPECT_GT(Count(picture, a, kCurrentFrame), a.height());
    EXPECT_EQ(Count(picture, b, kCurrentFrame), 0);
    // The cursor is on the empty cell and nowhere else.
    EXPECT_GT(Count(picture, window->cellRect(1, 2), kCursorFrame), cell.width());
    // Two rows below the cursor cell, so the frame's own border cannot reach into it.
    EXPECT_EQ(Count(picture, window->cellRect(1, 4), kCursorFrame), 0);
}

TEST_F(LayoutWindowTest, TheCellsFollowTheWindowHeightAndTheColumnsShownFollowTheCursor) {
    // 440 by 90 pixels over the same four columns and nine rows, hence cells of 110 by 10.
    window->resize(4 * 110, 9 * 10);
    EXPECT_EQ(window->cellSize(), QSize(110, 10));
    (void)app::PlaceLayoutCursor(editor, *this, {3, 0});
    // 27 steps from column 3 end in column 30, far beyond the four columns in sight, so the window
    // has to scroll to keep the cursor visible.
    for (int i = 0; i < 27; ++i) ASSERT_TRUE(window->offer(cmd::kRight));
    ASSERT_EQ(cursor(), (app::LayoutCell{30, 0}));
    EXPECT_TRUE(window->rect().contains(window->cellRect(30, 0))) << "first column " << window->firstColumn();
    ASSERT_TRUE(window->offer(cmd::kHome));
    EXPECT_EQ(window->firstColumn(), 0);
    // Below the rows in use the rows shown follow too.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(window->offer(cmd::kDown));
    // Home left the cursor on (0, 0), so 20 steps reach row 20, although only rows 0 to 8 are in
    // use.
    EXPECT_TRUE(window->rect().contains(window->cellRect(0, 20))) << "first row " << window->firstRow();
}

TEST_F(LayoutWindowTest, APressPlacesTheCursorAndShowsTheUnitThereAndClearsTheLock) {
    config.runtime.keyboardLock = 1;
    // Row 1 is C's second row: a press on any row a unit covers has to find it, not just on the
    // row where it starts.
    press(Qt::LeftButton, centre(2, 1));
    release(Qt::LeftButton, centre(2, 1));
    EXPECT_EQ(cursor(), (app::LayoutCell{2, 1}));
    EXPECT_EQ(shownUnit(), 2);  // C
    EXPECT_EQ(config.runtime.keyboardLock, 0);
    EXPECT_EQ(prompt.questions(), 0) << "a press clears the lock without asking";
    // Below the grid the cell is clamped.
    const QPoint below(centre(3, 0).x(), window->cellSize().height() * limits::kLayoutRows + 50);
    press(Qt::LeftButton, below);
    release(Qt::LeftButton, below);
    EXPECT_EQ(cursor(), (app::LayoutCell{3, limits::kLayoutRows - 1}));
}

TEST_F(LayoutWindowTest, ALeftDragCarriesTheUnitAndARightDragMarksARange) {
    press(Qt::LeftButton, centre(3, 0));
    // Two moves, as a real drag sends several; D must follow from column to column and then also
    // down to row 1.
    moveHeld(Qt::LeftButton, centre(4, 0));
    moveHeld(Qt::LeftButton, centre(5, 1));
    release(Qt::LeftButton, centre(5, 1));
    EXPECT_EQ(unit(3).LayoutH, 5);
    EXPECT_EQ(unit(3).LayoutV, 1);
    EXPECT_NE(unit(3).PendingMask & pending::kBrightness, 0u) << "the interface learns the new place";
    // Into C's column the drag stops: the rows are taken.
    press(Qt::LeftButton, centre(5, 1));
    // A single move that spans three columns. D is carried through columns 4 and 3 and stops
    // there, because C covers rows 0 to 2 of column 2 and D is on row 1.
    moveHeld(Qt::LeftButton, centre(2, 1));
    release(Qt::LeftButton, centre(2, 1));
    EXPECT_EQ(unit(3).LayoutH, 3) << "as far as the steps go";

    ASSERT_TRUE(window->offer(cmd::kHome));  // column 0 in sight again

    press(Qt::RightButton, centre(0, 0));
    // The range covers columns 0 to 2 and rows 0 to 5. B only begins at row 5 and still counts, so
    // touching the range is enough; D in column 3 stays out.
    moveHeld(Qt::RightButton, centre(2, 5));
    release(Qt::RightButton, centre(2, 5));
    // The anchor stays where the button went down and the cursor goes with the mouse; the two are
    // opposite corners of the range.
    EXPECT_EQ(app::LayoutAnchor(config), (app::LayoutCell{0, 0}));
    EXPECT_EQ(cursor(), (app::LayoutCell{2, 5}));
    std::vector<std::string> marked;
    for (const DisplayUnit& u : config.units)
        if (u.layoutMark != 0) marked.push_back(u.Name.str());
    EXPECT_EQ(marked, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(window->openMenuWidget(), nullptr) << "a range was marked: no menu";
}

TEST_F(LayoutWindowTest, ARightClickWithoutARangeOpensTheMenuAtTheMouse) {
    press(Qt::RightButton, centre(0, 1));
    release(Qt::RightButton, centre(0, 1));
    QMenu* menu = window->openMenuWidget();
    ASSERT_NE(menu, nullptr);
    // The menu may need the event loop to run before it appears, so the test waits before it reads
    // a position.
    ASSERT_TRUE(testing::SpinUntil([&] { return menu->isVisible(); }));
    EXPECT_LT((menu->pos() - window->mapToGlobal(centre(0, 1))).manhattanLength(), 10);
    menu->close();
}

TEST_F(LayoutWindowTest, ADoubleClickOpensAUnitWindowOnAUnitAndAddsAUnitOnAnEmptyCell) {
    // On C, so the window hands a command on and the command table opens the second unit window.
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, centre(2, 1));
    EXPECT_EQ(handedOn, std::vector<int>{cmd::kWindowNew});
    EXPECT_EQ(config.windows.size(), 2u);
    EXPECT_EQ(config.runtime.currentUnitWindow, 1) << "the new window is current";

    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, centre(1, 3));
    // The fixture makes four units, so the added one has index 4.
    ASSERT_EQ(config.units.size(), 5u);
    const DisplayUnit& added = unit(4);
    EXPECT_EQ(added.Layout, 0);
    EXPECT_EQ(added.LayoutH, 1);
    EXPECT_EQ(added.LayoutV, 3);
    EXPECT_EQ(names.last.name, added.Name.str()) << "the next new unit starts from it";
}

// The keys a focused layout window takes first, each from the cursor on C's
// second row with nothing marked.
TEST_F(LayoutWindowTest, TheCursorKeysMoveMarkAndCarry) {
    // The state expected after one command. The anchor equals the cursor when no range is marked.
    struct Case {
        int command;
        app::LayoutCell cursor;
        app::LayoutCell anchor;
        app::LayoutCell unitC;  // where C stands afterwards
    };
    // Plain keys take the anchor along, Shift leaves it at (2, 1), and Ctrl carries C with the
    // cursor. With Ctrl+Down, for example, C goes from row 0 to row 1 and the cursor from (2, 1)
    // to (2, 2), so it stays on C's second row.
    const Case cases[] = {
        {cmd::kRight, {3, 1}, {3, 1}, {2, 0}},      {cmd::kLeft, {1, 1}, {1, 1}, {2, 0}},
        {cmd::kUp, {2, 0}, {2, 0}, {2, 0}},         {cmd::kDown, {2, 2}, {2, 2}, {2, 0}},
        {cmd::kShiftRight, {3, 1}, {2, 1}, {2, 0}}, {cmd::kShiftLeft, {1, 1}, {2, 1}, {2, 0}},
        {cmd::kShiftUp, {2, 0}, {2, 1}, {2, 0}},    {cmd::kShiftDown, {2, 2}, {2, 1}, {2, 0}},
        {cmd::kCtrlRight, {2, 1}, {2, 1}, {2, 0}},  // D is in the way: refused, nothing moves
        {cmd::kCtrlLeft, {1, 1}, {1, 1}, {1, 0}},   {cmd::kCtrlDown, {2, 2}, {2, 2}, {2, 1}},
        {cmd::kHome, {0, 0}, {0, 0}, {2, 0}},       {cmd::kEnd, {3, 8}, {3, 8}, {2, 0}},
        {cmd::kShiftHome, {0, 0}, {2, 1}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // C is put back by hand before each case, since the Ctrl keys move it; the cases therefore
        // do not depend on their order.
        DisplayUnit& moved = config.units[2];
        moved.LayoutH = 2;
        moved.LayoutV = 0;
        (void)app::PlaceLayoutCursor(editor, *this, {2, 1});
        // True even for the refused Ctrl+Right: the result says that the window took the key, not
        // that something moved.
        EXPECT_TRUE(window->offer(c.command));
        EXPECT_EQ(cursor(), c.cursor);
        EXPECT_EQ(app::LayoutAnchor(config), c.anchor);
        EXPECT_EQ((app::LayoutCell{moved.LayoutH, moved.LayoutV}), c.unitC);
    }
    // What the window does not take goes on to the command table.
    EXPECT_FALSE(window->offer(cmd::kBrighter));
    EXPECT_FALSE(window->offer(cmd::kConfigureUnits));
}

TEST_F(LayoutWindowTest, EnterEscAndF3CloseTheWindow) {
    for (const int command : {cmd::kCommit, cmd::kCancel, cmd::kViewLayout}) {
        SCOPED_TRACE(command);
        // The previous round hid the window, so each command needs it shown again.
        window->show();
        const int activations = host.activations;
        EXPECT_TRUE(window->offer(command));
        EXPECT_FALSE(window->isVisible());
        // Enter activates the console; Esc and F3 select the current unit window again.
        EXPECT_EQ(host.activations, activations + (command == cmd::kCommit ? 1 : 0));
        EXPECT_EQ(config.runtime.currentUnitWindow, 0);
    }
}

TEST_F(LayoutWindowTest, TheKeyboardLockAsksBeforeAKeyActs) {
    (void)app::PlaceLayoutCursor(editor, *this, {1, 1});
    config.runtime.keyboardLock = 1;
    // One answer for each of the two keys offered below.
    prompt.script({Answer::No, Answer::No});
    EXPECT_TRUE(window->offer(cmd::kRight));  // taken, and dropped
    EXPECT_EQ(cursor(), (app::LayoutCell{1, 1}));
    // Asserted before the first question is read, so the index 0 is valid.
    ASSERT_EQ(prompt.questions(), 1);
    EXPECT_EQ(prompt.asked()[0].text, std::string(str::Text(str::kKeyboardLocked)));
    EXPECT_TRUE(window->offer(cmd::kViewLayout));
    EXPECT_TRUE(window->isVisible()) << "F3 is a key too";
}

TEST_F(LayoutWindowTest, TheMenuShowsTheRulesAndItsItemsRunThroughTheCommandTable) {
    (void)app::PlaceLayoutCursor(editor, *this, {0, 1});  // on A, the current unit
    ASSERT_TRUE(window->offer(cmd::kPopupMenu));
    QMenu* menu = window->openMenuWidget();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(testing::SpinUntil([&] { return menu->isVisible(); }));
    EXPECT_LT((menu->pos() - window->mapToGlobal(centre(0, 1))).manhattanLength(), 10) << "at the cursor cell";
    ASSERT_NE(Item(menu, QStringLiteral("&New Window\tCtrl+F2")), nullptr);
    EXPECT_EQ(Item(menu, QStringLiteral("&New Unit\tCtrl+Shift+F2")), nullptr);
    // Items are looked up by their full label, with the & and the shortcut after the tab, so a
    // changed label has to be changed here as well.
    EXPECT_TRUE(Item(menu, QStringLiteral("&Remove Unit\tDel"))->isEnabled());
    EXPECT_TRUE(Item(menu, QStringLiteral("&Single"))->isChecked());
    EXPECT_TRUE(Item(menu, QStringLiteral("&Under"))->isChecked());
    EXPECT_FALSE(Item(menu, QStringLiteral("&Over"))->isChecked());
    EXPECT_TRUE(Item(menu, QStringLiteral("&1 Wall"))->isChecked());
    EXPECT_FALSE(Item(menu, QStringLiteral("&2 Gallery"))->isChecked());
    // Every unit of the system sits in this layout: deleting it is not offered.
    EXPECT_FALSE(Item(menu, QStringLiteral("&Delete Layout"))->isEnabled());

    // Taken before the trigger, so the later comparison proves that the menu command led to a
    // layoutChanged call.
    const int before = pictures;
    Item(menu, QStringLiteral("&Dual"))->trigger();
    // The same code the fixture gives B, its Dual unit.
    EXPECT_EQ(unit(0).MonitorCode, 4);
    EXPECT_GT(pictures, before);
    menu->close();

    ASSERT_TRUE(window->offer(cmd::kPopupMenu));
    // Fetched again, as the earlier pointer belongs to the menu that was closed.
    menu = window->openMenuWidget();
    Item(menu, QStringLiteral("&2 Gallery"))->trigger();
    EXPECT_EQ(config.runtime.currentLayout, 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Gallery"));
    menu->close();

    // Off the current unit the second item adds a unit; New... asks for its dialog.
    ASSERT_TRUE(window->offer(cmd::kPopupMenu));
    menu = window->openMenuWidget();
    // trigger() runs an item without closing the menu, so the same menu serves for the next two
    // items as well.
    Item(menu, QStringLiteral("&New Unit\tCtrl+Shift+F2"))->trigger();
    EXPECT_EQ(config.units.size(), 5u);
    EXPECT_EQ(unit(4).Layout, 1);
    Item(menu, QStringLiteral("&New..."))->trigger();
    // The host only noted the request, so no dialog is open when the next item is triggered.
    EXPECT_EQ(host.dialogs, std::vector<app::LayoutDialogKind>{app::LayoutDialogKind::New});
    Item(menu, QStringLiteral("&Hide\tF3"))->trigger();
    EXPECT_FALSE(window->isVisible());
}

// The dialogs ---------------------------------------------------------------------

QPushButton* OkButton(QDialog& dialog) {
    // Expects the dialog to hold a button box with an Ok button; neither lookup is checked.
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

TEST_F(LayoutWindowTest, NewLayoutProposesAUntitledNameRefusesEmptyAndTakenNamesAndShowsTheNewLayout) {
    LayoutNameDialog dialog(editor, *this, app::LayoutDialogKind::New);
    // show() and not exec(), so the test keeps control and can type and click itself.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Layout"));
    QLineEdit* name = dialog.nameEdit();
    // Two layouts exist already, and the proposed number is the next one, 3.
    EXPECT_EQ(name->text(), QStringLiteral("Untitled 3"));
    EXPECT_EQ(name->maxLength(), 26);
    struct Attempt {
        const char* typed;
        const char* refusal;
    };
    // An empty name and one held by the other layout. Each is refused with its own message, and
    // the dialog stays open for another try.
    for (const Attempt& a : {Attempt{"", "Please supply a name for the layout."},
                             Attempt{"Gallery", "Please supply a unique name for the layout."}}) {
        SCOPED_TRACE(a.typed);
        name->clear();
        QTest::keyClicks(name, a.typed);
        OkButton(dialog)->click();
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_FALSE(prompt.asked().empty());
        EXPECT_EQ(prompt.asked().back().caption, Caption::Error);
        EXPECT_EQ(prompt.asked().back().text, a.refusal);
    }
    EXPECT_EQ(config.layouts.size(), 2u);
    name->clear();
    // The & must come through unchanged to the window title and not be lost as a shortcut mark.
    QTest::keyClicks(name, "Studio B & C");
    OkButton(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(config.layouts.size(), 3u);
    EXPECT_EQ(config.runtime.currentLayout, 2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Studio B & C"));
}

TEST_F(LayoutWindowTest, RenameLayoutStartsFromTheNameAndKeepsItsOwnNameFree) {
    LayoutNameDialog dialog(editor, *this, app::LayoutDialogKind::Rename);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename Layout"));
    EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("Wall"));
    // Taken by the other layout, so it is refused, while the layout's own name is accepted a few
    // lines on.
    dialog.nameEdit()->setText(QStringLiteral("Gallery"));
    OkButton(dialog)->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.asked().back().text, "Please supply a unique name for the layout.");
    dialog.nameEdit()->setText(QStringLiteral("Wall"));
    OkButton(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The first dialog closed when it was accepted, so a real change of name needs a new one.
    LayoutNameDialog again(editor, *this, app::LayoutDialogKind::Rename);
    again.show();
    again.nameEdit()->setText(QStringLiteral("North Wall"));
    OkButton(again)->click();
    EXPECT_EQ(config.layouts[0].Name.str(), "North Wall");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("North Wall"));
}

TEST_F(LayoutWindowTest, SelectLayoutShowsTheChosenRowAtOnceAndCancelReturns) {
    {
        SelectLayoutDialog dialog(editor, *this, true);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Layout"));
        ASSERT_EQ(dialog.layouts()->count(), 2);
        EXPECT_EQ(dialog.layouts()->currentRow(), 0);
        // Changing the row already switches the layout, before any button is pressed; that is why
        // Cancel has something to undo.
        dialog.layouts()->setCurrentRow(1);
        EXPECT_EQ(config.runtime.currentLayout, 1);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Gallery"));
        dialog.reject();
        EXPECT_EQ(config.runtime.currentLayout, 0);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Wall"));
    }
    // Starts from Wall again, because the cancelled dialog restored layout 0.
    SelectLayoutDialog dialog(editor, *this, true);
    dialog.show();
    dialog.layouts()->setCurrentRow(1);
    OkButton(dialog)->click();
    EXPECT_EQ(config.runtime.currentLayout, 1);
    // The order began as 0, 1; accepting the choice brings the chosen layout to the front.
    EXPECT_EQ(config.LayoutOrder.front(), 1);
}

TEST_F(LayoutWindowTest, TheDialogWrapperDisablesTheLayoutWindowOfTheMainWindow) {
    QtConsoleWindows qtWindows;
    ASSERT_TRUE(qtWindows.createMainWindow());
    // Unlike the fixture's window this one has the main window as parent. It is declared after
    // qtWindows so that it is destroyed first; otherwise the parent would try to delete a child
    // that lives on the stack.
    LayoutWindow owned(ctx, *this, names, *this, qtWindows.mainWindow());
    owned.show();
    bool disabled = false;
    // The state is sampled inside the callback, the only time the window should be disabled; after
    // the call it must be enabled again.
    RunWithToolWindowsDisabled(
        qtWindows, [&] { disabled = !owned.isEnabled(); }, link);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(owned.isEnabled());
}

}  // namespace
}  // namespace lumicast::ui
