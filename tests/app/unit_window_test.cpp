/*
 * Checks the unit window widget alone and as managed by QtConsoleWindows. Alone, it must be a
 * frameless top-level window of exactly its view's size, with a centred area of 160 by 7 dots in
 * which the unit name is painted. Under the console, the window record holds the widget's address
 * as its handle until the windows are destroyed, and a request to close is passed to a callback
 * while the window stays open.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "lumicast/model/layout.h"
#include "lumicast/model/retire.h"
#include "lumicast/ui/qt_console_windows.h"
#include "lumicast/ui/unit_window_widget.h"

namespace lumicast::ui {
namespace {

TEST(UnitWindowWidget, TakesTheSizeOfItsViewWithoutAFrame) {
    for (std::uint32_t view = 0; view < kViewSizes.size(); ++view) {
        SCOPED_TRACE(view);
        UnitWindowWidget w(view, QStringLiteral("Display Unit 1"));
        w.show();
        EXPECT_EQ(w.size(), QSize(kViewSizes[view].width, kViewSizes[view].height));
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(w.isWindow());
        const QRect dots = w.dotArea();
        EXPECT_EQ(dots.width(), 160 * kViewSizes[view].dotPitch);
        EXPECT_EQ(dots.height(), 7 * kViewSizes[view].dotPitch);
        EXPECT_EQ(dots.left(), (w.width() - dots.width()) / 2);  // integer halves of the spare room
        EXPECT_EQ(dots.top(), (w.height() - dots.height()) / 2);
    }
}

TEST(UnitWindowWidget, ShowsTheUnitName) {
    UnitWindowWidget named(0, QStringLiteral("CAM 1 Tally"));
    // The same view without a name serves as the reference: with equal sizes, a difference between
    // the images comes from the name.
    UnitWindowWidget blank(0, QString());
    const QImage a = named.grab().toImage();
    const QImage b = blank.grab().toImage();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(a, b);
    // The name's light pixels sit in the dot area, readable on the dark field.
    int light = 0;
    const QRect dots = named.dotArea();
    for (int y = dots.top(); y <= dots.bottom(); ++y) {
        for (int x = dots.left(); x <= dots.right(); ++x) light += qGray(a.pixel(x, y)) > 128;
    }
    EXPECT_GT(light, 50);
    EXPECT_LT(qGray(a.pixel(2, 2)), 64);  // the bezel is dark
}

TEST(UnitWindowWidget, ClosingAsksTheConsoleInstead) {
    QtConsoleWindows windows;
    SystemConfig config;
    ResetSystemConfig(config);
    const int index = CreateNewSystem(config, 1);
    ASSERT_GE(index, 0);
    int closeRequests = 0;
    windows.onUnitWindowClosed = [&] { ++closeRequests; };
    ASSERT_TRUE(windows.createUnitWindow(config, index, 40, 100));
    windows.showUnitWindows(config);

    UnitWindowWidget* w = windows.unitWindow(index);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->unitName(), QStringLiteral("Display Unit 1"));
    EXPECT_EQ(w->size(), QSize(521, 52));
    EXPECT_EQ(config.windows[0].handle, reinterpret_cast<std::uintptr_t>(w));
    EXPECT_TRUE(w->isVisible());

    // close() returns false because the widget declines the close event. The callback runs once,
    // and whether the window goes is left to the console.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(closeRequests, 1);
    EXPECT_TRUE(w->isVisible());

    // The handle must return to 0 with the widget, or the record would keep the address of a
    // destroyed object.
    windows.destroyUnitWindows(config);
    EXPECT_EQ(windows.unitWindow(index), nullptr);
    EXPECT_EQ(config.windows[0].handle, 0u);
}

}  // namespace
}  // namespace lumicast::ui
