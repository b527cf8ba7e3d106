/*
 * Lets the periodic tick act on the real unit windows. The tick calls back into the host to roll
 * windows or replace their images, and once it returns, syncWindows copies highlight, lamp and
 * marker states to the widgets. Window indexes may have no widget behind them, so each lookup is
 * tested before use.
 */
#include "lumicast/ui/qt_tick_host.h"

#include <QApplication>

namespace lumicast::ui {

QtTickHost::QtTickHost(QtConsoleWindows& windows, language::CompileContext& compiler, const Clock& clock,
                       TickLink& link)
    : windows_(windows), compiler_(compiler), clock_(clock), link_(link) {}

bool QtTickHost::modalDialogOpen() const {
    return QApplication::activeModalWidget() != nullptr;
}

bool QtTickHost::readLocalTime(LocalTime& now) {
    now = clock_.localTime();
    return true;
}

void QtTickHost::rollWindow(int window, int offset, int direction) {
    (void)direction;  // the widget took it when the roll began
    if (UnitWindowWidget* w = windows_.unitWindow(window)) w->setRollOffset(offset);
}

// The widget learns the direction before the tick state starts counting offsets, because
// rollWindow later passes on the offset alone. With no widget, neither side starts.
void QtTickHost::startRoll(TickState& state, int window, int direction) {
    UnitWindowWidget* w = windows_.unitWindow(window);
    if (!w) return;
    w->beginRoll(direction);
    StartRoll(state, window, clock_.nowMs(), direction);
}

void QtTickHost::windowImageChanged(int window, const UnitImage& image, const ColumnSet& changed) {
    if (UnitWindowWidget* w = windows_.unitWindow(window)) w->setImage(image, changed);
}

void QtTickHost::syncWindows(const TickState& state, const SystemConfig& config) {
    const int count = static_cast<int>(std::min<std::size_t>(config.windows.size(), limits::kUnitWindows));
    const int active = config.runtime.currentUnitWindow;
    const bool hasPort = config.runtime.ConsolePort != kNoConsolePort;
    const bool editing = compiler_.edit.unit >= 0;
    // Taken once before the loop, so the windows are all judged by the same answer.
    const bool traffic = link_.takeActivity();
    for (int i = 0; i < count; ++i) {
        UnitWindowWidget* w = windows_.unitWindow(i);
        if (!w) continue;
        const lumicast::UnitWindow& record = config.windows[static_cast<std::size_t>(i)];
        const bool isActive = i == active;
        // A single window is not highlighted, as there is no other to tell it from.
        w->setHighlighted(isActive && count > 1);
        // The lamp shows link traffic, and blinks while a port waits for the link.
        w->setActivityLit(isActive && (traffic || (state.blinkPhase == 2 && hasPort && !link_.online())));
        // Markers go dark in phases 2 and 3 on the active window only, and stay lit while a unit
        // is being edited.
        const bool blinkedOff = isActive && !editing && (state.blinkPhase == 2 || state.blinkPhase == 3);
        w->setMarkers(static_cast<int>(record.unitCount), static_cast<int>(record.position), blinkedOff);
    }
}

// The function keeps references, so state, host and clock must outlive it. Syncing after Tick
// makes the widgets show the blink phase just computed.
app::TickFunction MakeConsoleTick(TickState& state, QtTickHost& host, const Clock& clock) {
    return [&state, &host, &clock](SystemConfig& config) {
        Tick(state, config, clock.nowMs(), host);
        host.syncWindows(state, config);
    };
}

}  // namespace lumicast::ui
