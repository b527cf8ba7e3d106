#pragma once
// The refresh tick's host in the Qt console: the unit window widgets get
// their images, rolls and blinking from it; modal dialogs are Qt's.

#include <functional>

#include "lumicast/app/services.h"
#include "lumicast/display/tick.h"
#include "lumicast/language/compile.h"
#include "lumicast/platform/clock.h"
#include "lumicast/ui/qt_console_windows.h"

namespace lumicast::ui {

class QtTickHost final : public TickHost {
public:
    QtTickHost(QtConsoleWindows& windows, language::CompileContext& compiler, const Clock& clock);

    language::CompileContext& compiler() override { return compiler_; }
    [[nodiscard]] bool modalDialogOpen() const override;
    [[nodiscard]] bool linkOnline() const override { return linkOnline_; }
    bool readLocalTime(LocalTime& now) override;
    void rollWindow(int window, int offset, int direction) override;
    void windowImageChanged(int window, const UnitImage& image, const ColumnSet& changed) override;

    // The window is about to show another unit: its picture rolls (direction
    // 0 up, 1 down) from the image it shows now to the next one.
    void startRoll(TickState& state, int window, int direction);

    // After each tick: the active window's highlight, lamp and markers.
    void syncWindows(const TickState& state, const SystemConfig& config);

    // Set by the link: confirmed online.
    void setLinkOnline(bool online) { linkOnline_ = online; }

    void setLinkPeriodic() override {
        if (onLinkPeriodic) onLinkPeriodic();
    }
    void runLinkService() override {
        if (onLinkService) onLinkService();
    }
    // What the console plugs in: the link's periodic flag and its service
    // (run only with a console port), and whether the link had traffic since
    // the last tick (lights the lamp for that tick).
    std::function<void()> onLinkPeriodic;
    std::function<void()> onLinkService;
    std::function<bool()> takeLinkActivity;

private:
    QtConsoleWindows& windows_;
    language::CompileContext& compiler_;
    const Clock& clock_;
    bool linkOnline_ = false;
};

// The console's tick function: one tick at the clock's time, then the
// windows follow the tick's state.
app::TickFunction MakeConsoleTick(TickState& state, QtTickHost& host, const Clock& clock);

}  // namespace lumicast::ui
