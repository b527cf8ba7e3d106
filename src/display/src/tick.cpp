#include "lumicast/display/tick.h"

#include "lumicast/display/tick_steps.h"
#include "lumicast/language/timer_tick.h"
#include "lumicast/language/timer_variable_characters.h"

namespace lumicast {
namespace {

bool HasConsolePort(const SystemConfig& config) {
    return config.runtime.ConsolePort != kNoConsolePort;
}

int WindowCount(const SystemConfig& config) {
    const std::size_t n = config.windows.size();
    return static_cast<int>(n < limits::kUnitWindows ? n : limits::kUnitWindows);
}

// The clock is read again when a local-time slot whose tally went inactive
// asked for it.
bool RereadClock(SystemConfig& config, int periods, TickHost& host) {
    if (!config.runtime.clockRereadRequest || periods != 1 || HasConsolePort(config)) return false;
    config.runtime.clockRereadRequest = 0;
    LocalTime now;
    if (!host.readLocalTime(now)) return false;
    SetClockDateTime(config.clock, now);
    return true;
}

// The periodic refresh marks: one unit in turn, and the system-wide ones.
// The unit in turn is taken modulo the present count, so removals in between
// and an empty system are harmless.
bool PeriodicMarks(TickState& state, SystemConfig& config, TickHost& host) {
    const bool modal = host.modalDialogOpen();
    if (++state.unitRefreshCount >= kUnitRefreshTicks) {
        state.unitRefreshCount = 0;
        const int count = static_cast<int>(config.units.size());
        if (count == 0) {
            state.nextRefreshUnit = 0;
        } else if (!modal) {
            if (state.nextRefreshUnit < 0 || state.nextRefreshUnit >= count) state.nextRefreshUnit = 0;
            config.units[static_cast<std::size_t>(state.nextRefreshUnit)].PendingMask |= pending::kPeriodicUnit;
            state.nextRefreshUnit = (state.nextRefreshUnit + 1) % count;
        }
    }
    if (++state.systemRefreshCount >= kSystemRefreshTicks) {
        state.systemRefreshCount = 0;
        if (!modal) {
            config.runtime.systemMarks |= pending::kPeriodicSystem;
            return true;
        }
    }
    return false;
}

// The timed work of one section: its refresh countdown and its line
// rotation. True when the section needs drawing.
bool RunSection(SystemConfig& config, int unit, int s, std::int64_t elapsedMs, TickHost& host) {
    language::CompileContext& compiler = host.compiler();
    if (compiler.edit.edits(unit, s)) return false;
    DisplaySection& section = config.units[static_cast<std::size_t>(unit)].sections[static_cast<std::size_t>(s)];
    bool redraw = false;
    // With the link online the interface unit's report rebuilds the section.
    if (CountDownRefresh(section, elapsedMs) && (!HasConsolePort(config) || !host.linkOnline())) {
        // A section whose lines and slots came out as they were needs no drawing.
        redraw = language::CompileSection(compiler, unit, s, language::compile_direction::kFollowEditor, true) > 0 &&
                 !compiler.unchanged;
        if (redraw) language::RebuildVariableCharacters(config.units[static_cast<std::size_t>(unit)]);
    }
    redraw |= RotateLine(section);
    return redraw;
}

// The picture of one window: render its unit, keep and report what changed.
void RenderAndCompare(TickState& state, SystemConfig& config, int w, TickHost& host) {
    WindowTickState& ws = state.windows[static_cast<std::size_t>(w)];
    ws.repaint = false;
    const int unit = WindowUnit(config.windows[static_cast<std::size_t>(w)]);
    RenderUnit(config, unit, state.render, state.scratch);
    const UnitImage& image = state.scratch;
    ColumnSet changed;
    for (int i = 0; i < limits::kUnitDots; ++i) {
        const auto c = static_cast<std::size_t>(i);
        if (!ws.painted || image.dots[c] != ws.lastImage.dots[c] || image.colours[c] != ws.lastImage.colours[c])
            changed.set(c);
    }
    ws.painted = true;
    if (changed.none()) return;
    ws.lastImage = image;
    // A rolling window repaints itself as it rolls.
    host.windowImageChanged(w, ws.lastImage, ws.rollOffset >= 0 ? ColumnSet{} : changed);
    if (w == config.runtime.currentUnitWindow && unit >= 0) host.layoutCellChanged(unit);
}

// Rolls follow their timing; the picture moves by the difference.
void AnimateRolls(TickState& state, const SystemConfig& config, std::int64_t nowMs, TickHost& host) {
    const int windows = WindowCount(config);
    for (int w = 0; w < windows; ++w) {
        WindowTickState& ws = state.windows[static_cast<std::size_t>(w)];
        if (ws.rollOffset < 0) continue;
        const std::uint32_t view = config.windows[static_cast<std::size_t>(w)].view;
        const int pitch = kViewSizes[view < kViewSizes.size() ? view : 0].dotPitch;
        const int target = RollOffset(nowMs - ws.rollStartMs, pitch);
        if (target == ws.rollOffset) continue;
        ws.rollOffset = target >= 8 * pitch ? -1 : target;
        host.rollWindow(w, ws.rollOffset, ws.rollDirection);
    }
}

// The blink phase steps every few ticks; the current window's caret and,
// while the link is not online, its activity lamp blink with it.
void Blink(TickState& state, const SystemConfig& config, bool late, TickHost& host) {
    if (++state.blinkCount < kBlinkTicks) return;
    state.blinkCount = 0;
    if (state.blinkPhase != blink_phase::kStopped) state.blinkPhase = (state.blinkPhase + 1) % 3;
    if (late || state.blinkPhase == 1) return;
    const int active = config.runtime.currentUnitWindow;
    if (active < 0 || active >= WindowCount(config)) return;
    state.windows[static_cast<std::size_t>(active)].repaint = true;
    host.blinkCaret(active, state.blinkPhase);
    if (HasConsolePort(config) && !host.linkOnline()) host.blinkActivityLamp(active, state.blinkPhase);
}

}  // namespace

int WindowUnit(const UnitWindow& window) {
    const std::uint32_t count = window.unitCount < limits::kUnitsPerWindow ? window.unitCount : limits::kUnitsPerWindow;
    if (count == 0) return -1;
    const std::uint32_t position = window.position < count ? window.position : 0;
    const std::uint32_t unit = window.units[position];
    return unit < static_cast<std::uint32_t>(limits::kDisplayUnits) ? static_cast<int>(unit) : -1;
}

int CurrentWindowUnit(const SystemConfig& config) {
    const int w = config.runtime.currentUnitWindow;
    if (w < 0 || static_cast<std::size_t>(w) >= config.windows.size()) return -1;
    const int unit = WindowUnit(config.windows[static_cast<std::size_t>(w)]);
    return (unit >= 0 && static_cast<std::size_t>(unit) < config.units.size()) ? unit : -1;
}

void RequestUnitRedraw(TickState& state, const SystemConfig& config, int unit) {
    const int windows = WindowCount(config);
    for (int w = 0; w < windows; ++w) {
        if (WindowUnit(config.windows[static_cast<std::size_t>(w)]) == unit)
            state.windows[static_cast<std::size_t>(w)].repaint = true;
    }
}

void UnitRecompiled(TickState& state, SystemConfig& config, int unit) {
    if (unit < 0 || unit >= static_cast<int>(config.units.size())) return;
    language::RebuildVariableCharacters(config.units[static_cast<std::size_t>(unit)]);
    RequestUnitRedraw(state, config, unit);
}

void RequestWindowRepaint(TickState& state, int window) {
    if (window < 0 || window >= limits::kUnitWindows) return;
    WindowTickState& ws = state.windows[static_cast<std::size_t>(window)];
    ws.repaint = true;
    ws.painted = false;
}

void StartRoll(TickState& state, int window, std::int64_t nowMs, int direction) {
    if (window < 0 || window >= limits::kUnitWindows) return;
    WindowTickState& ws = state.windows[static_cast<std::size_t>(window)];
    ws.rollStartMs = nowMs;
    ws.rollOffset = 0;
    ws.rollDirection = direction ? 1 : 0;
    ws.repaint = true;
}

void RestartBlink(TickState& state) {
    state.blinkCount = 0;
    state.blinkPhase = 2;
}

int Tick(TickState& state, SystemConfig& config, std::int64_t nowMs, TickHost& host) {
    // 1. Timing: whole 50 ms periods since T.
    state.lastPeriods = 0;
    // A counter that went back before the base starts the base again, so
    // TICK() never shows a negative time wrapped round.
    if (!state.started || nowMs < state.baseMs) state.baseMs = nowMs;
    if (!state.started || nowMs < state.lastMs) {
        state.started = true;
        state.lastMs = nowMs;
    }
    // The time itself, not the whole periods: a late tick reads the lateness too.
    host.compiler().eval.elapsedMs = nowMs - state.baseMs;
    const int n = ElapsedPeriods(state.lastMs, nowMs);
    if (n == 0) return 0;
    state.lastMs += static_cast<std::int64_t>(kTickPeriodMs) * n;
    const bool late = nowMs >= state.lastMs + kTickPeriodMs;
    const std::int64_t elapsedMs = static_cast<std::int64_t>(kTickPeriodMs) * n;
    state.lastPeriods = n;
    state.lastLate = late;

    // 2. The in-place editor and the function assistant.
    host.followInPlaceEditor();

    // 3-5. Animations wait while the operator is typing or clicking.
    if (!host.userInputWaiting()) {
        AnimateRolls(state, config, nowMs, host);
        host.animateLayoutWindow();
    }

    // 6. Clock re-read.
    const bool reread = RereadClock(config, n, host);

    // 7. Periodic marks.
    const bool systemRefresh = PeriodicMarks(state, config, host);

    // 8. Clock and timers/counters.
    if (!ClockHeldOnFault(config.clock)) AdvanceSystemClock(config.clock, elapsedMs);
    const language::TimerSet advanced = language::AdvanceTimerCounters(config, n);

    // 9. Every display unit.
    const language::UnitTimerTick timerTick{
        .steps = n, .demonstration = host.demonstrationRunning(), .clockReread = reread, .markSlots = systemRefresh};
    for (int u = 0; u < static_cast<int>(config.units.size()); ++u) {
        bool redraw = language::RunUnitTimers(config, u, advanced, timerTick) != 0;
        redraw |= language::CountDownTallyPulse(config, u) != 0;
        for (int s = 0; s < 3; ++s) redraw |= RunSection(config, u, s, elapsedMs, host);
        DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
        if (unit.arrangementCountdown > 0 && --unit.arrangementCountdown == 0)
            unit.PendingMask |= pending::kArrangement;
        if (redraw) {
            RequestUnitRedraw(state, config, u);
            host.layoutCellChanged(u);
        }
    }

    // 10. Layout window popups.
    host.countDownLayoutPopups();

    // 11. Blink.
    Blink(state, config, late, host);

    // 12. Demonstration.
    host.stepDemonstration();

    // 13. Repaint what changed. A window record that was made anew (its
    // handle changed) or dropped shows nothing of what was painted before.
    const int windowCount = WindowCount(config);
    for (int w = 0; w < limits::kUnitWindows; ++w) {
        WindowTickState& ws = state.windows[static_cast<std::size_t>(w)];
        const std::uintptr_t handle = w < windowCount ? config.windows[static_cast<std::size_t>(w)].handle : 0;
        if (w >= windowCount || ws.handle != handle) {
            ws.painted = false;
            ws.handle = handle;
        }
    }
    if (!late) {
        state.render.edit.blinkPhase = state.blinkPhase;
        for (int w = 0; w < windowCount; ++w) {
            WindowTickState& ws = state.windows[static_cast<std::size_t>(w)];
            if (ws.repaint || !ws.painted) RenderAndCompare(state, config, w, host);
        }
    }

    // 14. Popups and the function assistant's window.
    host.closeExpiredPopups();

    // 15. The link.
    if (++state.linkPeriodCount >= kLinkPeriodTicks) {
        state.linkPeriodCount = 0;
        host.setLinkPeriodic();
    }
    if (HasConsolePort(config)) host.runLinkService();
    return n;
}

std::int64_t RunTicks(SystemConfig& config, TickState& state, std::int64_t startMs, int count, TickHost& host) {
    if (!state.started) Tick(state, config, startMs, host);
    std::int64_t now = startMs;
    for (int i = 1; i <= count; ++i) {
        now = startMs + static_cast<std::int64_t>(kTickPeriodMs) * i;
        Tick(state, config, now, host);
    }
    return now;
}

}  // namespace lumicast
