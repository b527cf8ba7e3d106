#pragma once
// The refresh tick's host in the Qt console: the unit window widgets get
// their images, rolls and blinking from it; modal dialogs are Qt's.

#include "lumicast/app/services.h"
#include "lumicast/display/tick.h"
#include "lumicast/language/compile.h"
#include "lumicast/platform/clock.h"
#include "lumicast/ui/qt_console_windows.h"

namespace lumicast::ui {

// What the tick reaches of the serial link.
class TickLink {
public:
    virtual ~TickLink() = default;
    // The 50 ms link service: receive, retry, transmit (with a console port).
    virtual void runService() = 0;
    // Every 40 ticks: a keep-alive is due.
    virtual void requestKeepAlive() = 0;
    // Confirmed online: the link is up and the console works online.
    [[nodiscard]] virtual bool online() const = 0;
    // Whether the link had traffic since the last call (lights the lamp).
    virtual bool takeActivity() = 0;
};

// No serial link: never online, never any traffic.
class NoTickLink final : public TickLink {
public:
    void runService() override {}
    void requestKeepAlive() override {}
    [[nodiscard]] bool online() const override { return false; }
    bool takeActivity() override { return false; }
};

class QtTickHost final : public TickHost {
public:
    QtTickHost(QtConsoleWindows& windows, language::CompileContext& compiler, const Clock& clock, TickLink& link);

    language::CompileContext& compiler() override { return compiler_; }
    [[nodiscard]] bool modalDialogOpen() const override;
    [[nodiscard]] bool linkOnline() const override { return link_.online(); }
    bool readLocalTime(LocalTime& now) override;
    void rollWindow(int window, int offset, int direction) override;
    void windowImageChanged(int window, const UnitImage& image, const ColumnSet& changed) override;

    // The window is about to show another unit: its picture rolls (direction
    // 0 up, 1 down) from the image it shows now to the next one.
    void startRoll(TickState& state, int window, int direction);

    // After each tick: the active window's highlight, lamp and markers.
    void syncWindows(const TickState& state, const SystemConfig& config);

    void setLinkPeriodic() override { link_.requestKeepAlive(); }
    void runLinkService() override { link_.runService(); }

    // What the console has nothing to do for, and why.
    // Qt hands every key and click to its window before the next timer
    // event, so none is waiting when the tick runs.
    [[nodiscard]] bool userInputWaiting() const override { return false; }
    // The console has no demonstration mode.
    [[nodiscard]] bool demonstrationRunning() const override { return false; }
    void stepDemonstration() override {}
    // The section editor compiles on every edit, which moves the display
    // with it; the function assistant is not built.
    void followInPlaceEditor() override {}
    // The layout window scrolls and drags in its own mouse handlers, has
    // no popups, and shows the units' names and places, not their pictures
    // (it repaints through its LayoutView when they change).
    void animateLayoutWindow() override {}
    void countDownLayoutPopups() override {}
    void layoutCellChanged(int) override {}
    // The caret blinks in the window's picture (the tick repaints it), and
    // syncWindows sets the lamp and the markers after each tick.
    void blinkCaret(int, int) override {}
    void blinkActivityLamp(int, int) override {}
    // No popups or list windows yet.
    void closeExpiredPopups() override {}

private:
    QtConsoleWindows& windows_;
    language::CompileContext& compiler_;
    const Clock& clock_;
    TickLink& link_;
};

// The console's tick function: one tick at the clock's time, then the
// windows follow the tick's state.
app::TickFunction MakeConsoleTick(TickState& state, QtTickHost& host, const Clock& clock);

}  // namespace lumicast::ui
