// The unit window painted as LEDs: lit dots in their colours, unlit dots
// faintly visible, black outside the sections, at every view; and the
// refresh tick painting a real unit into a real window.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <utility>

#include "lumicast/display/tick.h"
#include "lumicast/model/create.h"
#include "lumicast/model/layout.h"
#include "lumicast/model/retire.h"
#include "lumicast/platform/clock.h"
#include "lumicast/ui/qt_console_windows.h"
#include "lumicast/ui/qt_tick_host.h"
#include "lumicast/ui/unit_window_widget.h"
#include "qt_test_support.h"

namespace lumicast::ui {
namespace {

// Renders unit windows to pictures with grab() and sorts the pixel at an LED's centre into one of
// these looks, so the tests depend on colour ranges and not on exact shades. The earlier tests
// hand the widget a UnitImage together with the set of columns that changed. The last two go the
// whole way instead: the refresh tick runs through a QtTickHost into a window, on a clock that
// moves only when the test advances it.
enum class Look { Red, Green, Amber, Unlit, Black };

const char* Name(Look l) {
    // Indexed by the enumerator's value, so the order must match Look.
    static const char* const kNames[] = {"red", "green", "amber", "unlit", "black"};
    return kNames[static_cast<int>(l)];
}

// What a pixel at the centre of an LED looks like.
::testing::AssertionResult LooksLike(QColor c, Look look) {
    // The ranges do not overlap, so a pixel has at most one look. Red and amber part at a green of
    // 120, and amber also keeps green more than 30 below red. Between unlit and black lies a gap:
    // rgb(10,10,10) sums to 30 and passes as neither, so a doubtful shade fails.
    const int r = c.red(), g = c.green(), b = c.blue();
    bool ok = false;
    switch (look) {
        case Look::Red: ok = r > 200 && g < 120 && b < 120; break;
        case Look::Green: ok = g > 200 && r < 140 && b < 140; break;
        case Look::Amber: ok = r > 200 && g > 120 && g < r - 30 && b < 100; break;
        case Look::Unlit: ok = r + g + b > 45 && std::max({r, g, b}) < 90; break;
        case Look::Black: ok = r + g + b < 20; break;
    }
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rgb(" << r << "," << g << "," << b << ") is not " << Name(look);
}

// Column and row count LEDs from the top left of the dot area, and adding half a pitch reaches the
// centre. At a pitch of 5, column 10 and row 3 lie 52 pixels right and 17 down. Widget coordinates
// index the picture directly, which needs a device pixel ratio of 1.
QColor LedPixel(const QImage& picture, const UnitWindowWidget& w, int column, int row) {
    const QRect dots = w.dotArea();
    const int p = kViewSizes[w.view()].dotPitch;
    return picture.pixelColor(dots.left() + column * p + p / 2, dots.top() + row * p + p / 2);
}

TEST(UnitWindowPaint, ColumnsShowTheirDotsInTheirColoursAtEveryView) {
    UnitImage image = EmptyUnitImage();
    // Bit n of the dots is row n from the top: 0x7F lights all seven rows, 0x05 rows 0 and 2.
    const auto set = [&](int i, std::uint8_t dots, std::uint8_t colour) {
        image.dots[static_cast<std::size_t>(i)] = dots;
        image.colours[static_cast<std::size_t>(i)] = colour;
    };
    set(10, 0x7F, led_colour::kRed);
    set(11, 0x7F, led_colour::kGreen);
    set(12, 0x7F, led_colour::kAmber);
    set(13, 0x7F, led_colour::kOff);  // seven unlit LEDs
    set(14, 0x05, led_colour::kRed);  // rows 0 and 2 lit
    set(15, 0x00, led_colour::kGreen);
    for (std::uint32_t view = 0; view < kViewSizes.size(); ++view) {
        SCOPED_TRACE(view);
        UnitWindowWidget w(view, QStringLiteral("Studio 1"));
        // The widget has no earlier picture, so every column is marked as changed.
        ColumnSet all;
        all.set();
        w.setImage(image, all);
        const QImage picture = w.grab().toImage();
        for (int row = 0; row < 7; ++row) {
            SCOPED_TRACE(row);
            EXPECT_TRUE(LooksLike(LedPixel(picture, w, 10, row), Look::Red));
            EXPECT_TRUE(LooksLike(LedPixel(picture, w, 11, row), Look::Green));
            EXPECT_TRUE(LooksLike(LedPixel(picture, w, 12, row), Look::Amber));
            EXPECT_TRUE(LooksLike(LedPixel(picture, w, 13, row), Look::Unlit));
            EXPECT_TRUE(LooksLike(LedPixel(picture, w, 14, row), row == 0 || row == 2 ? Look::Red : Look::Unlit));
            EXPECT_TRUE(LooksLike(LedPixel(picture, w, 15, row), Look::Unlit));
            // Column 0 was never set. It must be black, unlike column 15, which has no lit dots
            // but still shows its unlit LEDs.
            EXPECT_TRUE(LooksLike(LedPixel(picture, w, 0, row), Look::Black));  // outside every section
        }
        if (kViewSizes[view].dotPitch >= 3) {
            // Round dots: the corner of a lit LED's cell is darker than its centre.
            const QRect cell = w.columnRect(10);
            // The top left pixel of the column belongs to row 0, hence the comparison with that
            // row's centre.
            const QColor corner = picture.pixelColor(cell.topLeft());
            EXPECT_LT(corner.red(), LedPixel(picture, w, 10, 0).red() - 60);
        }
    }
}

// Collects the areas Qt is asked to paint.
class PaintSpy final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt may split one update into several paint events, so the regions are added up.
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        // The base class returns false, so the widget still receives the event and paints.
        return QObject::eventFilter(watched, event);
    }
    QRegion painted;
};

TEST(UnitWindowPaint, OnlyTheChangedColumnsArePainted) {
    UnitWindowWidget w(0, QStringLiteral("Studio 1"));
    UnitImage image = EmptyUnitImage();
    image.dots.fill(0);
    ColumnSet all;
    all.set();
    w.setImage(image, all);
    PaintSpy spy;
    w.installEventFilter(&spy);
    w.show();
    // Showing the window paints all of it. That paint must arrive and be cleared first, or it
    // would count against the changed columns.
    ASSERT_TRUE(testing::SpinUntil([&] { return !spy.painted.isEmpty(); }));
    spy.painted = QRegion();

    // Two neighbouring columns and a distant one: repainting the single rectangle around all three
    // would also cover 42 to 89 and fail.
    image.dots[40] = 0x7F;
    image.colours[40] = led_colour::kRed;
    image.dots[41] = 0x7F;
    image.dots[90] = 0x01;
    ColumnSet changed;
    changed.set(40);
    changed.set(41);
    changed.set(90);
    w.setImage(image, changed);
    ASSERT_TRUE(testing::SpinUntil([&] { return !spy.painted.isEmpty(); }));
    // Lets any paint event still queued arrive before the areas are compared.
    QCoreApplication::processEvents();
    const QRegion expected = QRegion(w.columnRect(40).united(w.columnRect(41))) + QRegion(w.columnRect(90));
    // The difference keeps whatever was painted outside the three columns.
    EXPECT_TRUE((spy.painted - expected).isEmpty()) << spy.painted.boundingRect().width();
    EXPECT_EQ(w.image(), image);
}

TEST(UnitWindowPaint, TheActiveWindowStandsOutAndTheLampLights) {
    UnitWindowWidget w(1, QStringLiteral("Studio 1"));
    UnitImage image = EmptyUnitImage();
    ColumnSet all;
    all.set();
    w.setImage(image, all);
    const QImage plain = w.grab().toImage();
    w.setHighlighted(true);
    const QImage active = w.grab().toImage();
    // The bezel is brighter around the whole window, the dots untouched.
    int brighter = 0, total = 0;
    // Samples every seventh pixel along a line in the bezel, four pixels below the top edge. More
    // than half must be brighter by over 10 grey levels.
    for (int x = 0; x < plain.width(); x += 7) {
        ++total;
        brighter += qGray(active.pixel(x, 4)) > qGray(plain.pixel(x, 4)) + 10;
    }
    EXPECT_GT(brighter, total / 2);
    EXPECT_EQ(active.pixel(w.dotArea().center()), plain.pixel(w.dotArea().center()));

    // The highlight goes off again so that the lamp is the only difference from the plain picture.
    w.setHighlighted(false);
    w.setActivityLit(true);
    const QImage lit = w.grab().toImage();
    // The lamp's place is written out here and must follow the widget if its layout changes. The
    // sampled centre is (17, 45), as QRect rounds down.
    const QRect lamp(18 - 8, 42, 16, 8);
    const QColor on = lit.pixelColor(lamp.center());
    const QColor off = plain.pixelColor(lamp.center());
    EXPECT_GT(on.green(), off.green() + 80);
}

TEST(UnitWindowPaint, ARollMovesTheOldImageOutAndTheNewOneIn) {
    UnitWindowWidget w(0, QStringLiteral("Studio 1"));
    UnitImage before = EmptyUnitImage(), after = EmptyUnitImage();
    before.dots[20] = 0x7F;
    before.colours[20] = led_colour::kRed;
    after.dots[20] = 0x7F;
    after.colours[20] = led_colour::kGreen;
    ColumnSet all;
    all.set();
    w.setImage(before, all);
    // Must come while the old image is still set, because the roll needs both: the one shown now
    // and the one set next.
    w.beginRoll(0);
    w.setImage(after, ColumnSet{});  // the roll repaints, not the columns
    w.setRollOffset(0);
    EXPECT_TRUE(LooksLike(LedPixel(w.grab().toImage(), w, 20, 3), Look::Red));
    const int p = kViewSizes[0].dotPitch;
    // At seven pitches the old row 6 has just left at the top. Row 0 shows the blank row between
    // the images, and row 6 shows row 5 of the new one.
    w.setRollOffset(7 * p);  // rolling up: the old image is gone, the new one a row below home
    QImage picture = w.grab().toImage();
    EXPECT_TRUE(LooksLike(LedPixel(picture, w, 20, 0), Look::Black));
    EXPECT_TRUE(LooksLike(LedPixel(picture, w, 20, 6), Look::Green));
    // An offset of -1 ends the roll and leaves the new image in its home position.
    w.setRollOffset(-1);
    picture = w.grab().toImage();
    for (int row = 0; row < 7; ++row) EXPECT_TRUE(LooksLike(LedPixel(picture, w, 20, row), Look::Green));
}

TEST(UnitWindowPaint, TheTickPaintsTheUnitIntoItsWindow) {
    SystemConfig config;
    ResetSystemConfig(config);
    const int window = CreateNewSystem(config, 0);
    ASSERT_GE(window, 0);
    QtConsoleWindows windows;
    ASSERT_TRUE(windows.createUnitWindow(config, window, 0, 0));
    language::CompileContext compiler(config);
    TickState state;
    // Connected before the first compile, so the tick state learns which unit has to be drawn
    // again.
    compiler.unitChanged = [&](int unit) { UnitRecompiled(state, config, unit); };
    ManualClock clock({}, 1000);
    NoTickLink noLink;
    QtTickHost host(windows, compiler, clock, noLink);
    const app::TickFunction tick = MakeConsoleTick(state, host, clock);

    DisplayUnit& unit = config.units[0];
    SetSectionControl(unit.sections[0], "AC(85)II");
    language::CompileSection(compiler, 0, 0);
    tick(config);
    // The first tick only takes the time. The clock has to advance before the second one draws.
    clock.advanceMs(50);
    tick(config);
    UnitWindowWidget* w = windows.unitWindow(window);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->hasImage());
    // The section starts relative to the unit, so the unit's base is added to get the window
    // column.
    const int first = unit.Base + unit.sections[0].Start;
    // "I" in set 0 lights its middle columns top to bottom.
    QImage picture = w->grab().toImage();
    int redColumns = 0;
    // Row 3 is scanned over six columns, so the test need not know which of them the letter
    // lights.
    for (int c = first; c < first + 6; ++c) redColumns += LooksLike(LedPixel(picture, *w, c, 3), Look::Red) ? 1 : 0;
    EXPECT_GE(redColumns, 1);

    SetSectionControl(unit.sections[0], "AC(170)II");
    language::CompileSection(compiler, 0, 0);
    // Without this step the tick would see no time pass since the last one.
    clock.advanceMs(50);
    tick(config);
    picture = w->grab().toImage();
    int greenColumns = 0;
    for (int c = first; c < first + 6; ++c) greenColumns += LooksLike(LedPixel(picture, *w, c, 3), Look::Green) ? 1 : 0;
    // The text is the same and only the AC value differs, so the same number of columns must be
    // lit, now in green.
    EXPECT_EQ(greenColumns, redColumns);
}

TEST(UnitWindowPaint, TheLampLightsForTheTickAfterLinkTraffic) {
    SystemConfig config;
    ResetSystemConfig(config);
    const int window = CreateNewSystem(config, 0);
    ASSERT_GE(window, 0);
    config.runtime.currentUnitWindow = window;
    QtConsoleWindows windows;
    ASSERT_TRUE(windows.createUnitWindow(config, window, 0, 0));
    language::CompileContext compiler(config);
    TickState state;
    ManualClock clock({}, 1000);
    // A link without a console port that had traffic when told.
    struct TrafficLink final : TickLink {
        bool traffic = false;
        void runService() override {}
        void requestKeepAlive() override {}
        bool online() const override { return false; }
        // Reading clears the flag, so one burst of traffic is reported to one tick only.
        bool takeActivity() override { return std::exchange(traffic, false); }
    } link;
    bool& traffic = link.traffic;
    // The host is given the link itself, so the link is declared first and outlives it.
    QtTickHost host(windows, compiler, clock, link);
    const app::TickFunction tick = MakeConsoleTick(state, host, clock);
    UnitWindowWidget* w = windows.unitWindow(window);
    ASSERT_NE(w, nullptr);

    tick(config);
    EXPECT_FALSE(w->activityLit());  // no port: no blinking either
    // Stays set until a tick asks for it, so the lamp lights on the next tick and not at once.
    traffic = true;
    clock.advanceMs(50);
    tick(config);
    EXPECT_TRUE(w->activityLit());
    clock.advanceMs(50);
    tick(config);
    EXPECT_FALSE(w->activityLit());  // a flash, not a steady light
}

}  // namespace
}  // namespace lumicast::ui
