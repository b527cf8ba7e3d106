#pragma once
// The 50 ms refresh tick: everything in the console that changes with time.
// The tick is a function of the configuration, its own state and the time
// it is handed; it never reads a clock and never sleeps. What it needs from
// the user interface (painting, the caret, the demonstration, the link) it
// asks of a TickHost, so the same tick drives the Qt console, the headless
// renderer and the tests.

#include <array>
#include <bitset>
#include <cstdint>

#include "lumicast/display/render.h"
#include "lumicast/language/compile.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/system_clock.h"
#include "lumicast/model/system_config.h"

namespace lumicast {

inline constexpr int kTickPeriodMs = 50;
inline constexpr int kMaxTickPeriods = 32767;     // periods one tick catches up at most
inline constexpr int kUnitRefreshTicks = 200;     // 10 s: the next unit is sent again
inline constexpr int kSystemRefreshTicks = 1000;  // 50 s: system-wide marks, timer slots
inline constexpr int kLinkPeriodTicks = 40;       // 2 s: the link's periodic work
inline constexpr int kBlinkTicks = 4;             // 200 ms per blink phase

namespace blink_phase {
inline constexpr int kStopped = 3;
}  // namespace blink_phase

using ColumnSet = std::bitset<limits::kUnitDots>;

// What the tick keeps of one unit window between ticks.
struct WindowTickState {
    bool repaint = false;       // render and compare on the next tick that is not late
    bool painted = false;       // lastImage is what the window shows
    std::uintptr_t handle = 0;  // the window record's handle when it was painted
    UnitImage lastImage;
    // Roll animation while the window changes the unit it shows.
    std::int64_t rollStartMs = 0;
    int rollOffset = -1;    // pixels the picture has rolled, -1 = no roll
    int rollDirection = 0;  // 0 up, 1 down
};

struct TickState {
    bool started = false;     // lastMs holds the time of the last tick
    std::int64_t lastMs = 0;  // T: the time the periods are counted from
    // The time base TICK() counts from: the first tick's reading (the
    // console's ticks start with it).
    std::int64_t baseMs = 0;
    int unitRefreshCount = 0;
    int systemRefreshCount = 0;
    int linkPeriodCount = 0;
    int nextRefreshUnit = 0;  // the unit whose periodic refresh is next
    int blinkCount = 0;
    int blinkPhase = 0;  // 0, 1, 2; blink_phase::kStopped = not blinking
    std::array<WindowTickState, limits::kUnitWindows> windows{};
    // The user interface's additions to the rendering (modes, serials, the
    // editor's selection); the tick fills in the blink phase.
    RenderState render;
    // What the last tick did, for callers and tests.
    int lastPeriods = 0;  // n of the last tick that ran (0 = it returned early)
    bool lastLate = false;
    // Scratch for render-and-compare, kept here so the tick allocates nothing.
    UnitImage scratch;
};

// What the tick asks of the user interface. Every host says what it does
// for each call; a host without windows starts from WindowlessTickHost.
class TickHost {
public:
    virtual ~TickHost() = default;

    // The compiler for sections whose refresh countdown expires. Its edit
    // names the section edited in place (the tick leaves that one alone).
    virtual language::CompileContext& compiler() = 0;

    [[nodiscard]] virtual bool modalDialogOpen() const = 0;
    [[nodiscard]] virtual bool userInputWaiting() const = 0;
    [[nodiscard]] virtual bool demonstrationRunning() const = 0;
    // The interface link is confirmed online.
    [[nodiscard]] virtual bool linkOnline() const = 0;
    // The computer's local time, for a clock re-read; false when unknown.
    virtual bool readLocalTime(LocalTime& now) = 0;

    // The in-place editor follows its selection and the function assistant
    // its caret (may call RestartBlink).
    virtual void followInPlaceEditor() = 0;
    // A roll moved: the window's picture is now `offset` pixels on (-1: the
    // roll ended and the new image stands).
    virtual void rollWindow(int window, int offset, int direction) = 0;
    // Layout window scrolling, hover and drag; then its popup countdowns.
    virtual void animateLayoutWindow() = 0;
    virtual void countDownLayoutPopups() = 0;
    // The window shows `image` now; `changed` are the columns to repaint
    // (none while a roll repaints the window itself).
    virtual void windowImageChanged(int window, const UnitImage& image, const ColumnSet& changed) = 0;
    // The unit's cell in the layout window is to be drawn again.
    virtual void layoutCellChanged(int unit) = 0;
    // The blink moved on: the caret band of the active window, and its
    // activity lamp when asked.
    virtual void blinkCaret(int window, int phase) = 0;
    virtual void blinkActivityLamp(int window, int phase) = 0;
    virtual void stepDemonstration() = 0;
    // Popups whose countdowns ran out, the list popups, the assistant.
    virtual void closeExpiredPopups() = 0;
    // Every 40 ticks a keep-alive is due; every tick the link is serviced.
    virtual void setLinkPeriodic() = 0;
    virtual void runLinkService() = 0;
};

// A host with no windows (the command-line tools, tests): no dialogs, no
// input, no demonstration, nothing to paint, roll, blink or animate. What
// remains to say is the compiler, the link and the local time.
class WindowlessTickHost : public TickHost {
public:
    [[nodiscard]] bool modalDialogOpen() const override { return false; }
    [[nodiscard]] bool userInputWaiting() const override { return false; }
    [[nodiscard]] bool demonstrationRunning() const override { return false; }
    void followInPlaceEditor() override {}
    void rollWindow(int, int, int) override {}
    void animateLayoutWindow() override {}
    void countDownLayoutPopups() override {}
    void windowImageChanged(int, const UnitImage&, const ColumnSet&) override {}
    void layoutCellChanged(int) override {}
    void blinkCaret(int, int) override {}
    void blinkActivityLamp(int, int) override {}
    void stepDemonstration() override {}
    void closeExpiredPopups() override {}
};

// A host without a user interface or a link: nothing is painted, the local
// time is never read (the system clock runs on as it is). It compiles with
// its own compiler, or with the caller's (whose edit and test unit apply).
class HeadlessTickHost : public WindowlessTickHost {
public:
    explicit HeadlessTickHost(SystemConfig& config) : own_(config), compiler_(own_) {}
    explicit HeadlessTickHost(language::CompileContext& compiler) : own_(compiler.config()), compiler_(compiler) {}
    language::CompileContext& compiler() override { return compiler_; }
    [[nodiscard]] bool linkOnline() const override { return false; }
    bool readLocalTime(LocalTime&) override { return false; }
    void setLinkPeriodic() override {}
    void runLinkService() override {}

private:
    language::CompileContext own_;
    language::CompileContext& compiler_;
};

// One tick at `nowMs` (a steadily increasing millisecond count). Ticks less
// than 50 ms after the last do nothing; the first only starts the count and
// the time base. Every tick hands the host's compiler the milliseconds since
// the time base, so TICK() in what compiles next reads them.
// Returns the number of 50 ms periods it processed.
int Tick(TickState& state, SystemConfig& config, std::int64_t nowMs, TickHost& host);

// `count` ticks 50 ms apart after startMs, so the clocks move `count`
// periods (a state that never ticked first starts its count at startMs).
// Returns the time of the last tick.
std::int64_t RunTicks(SystemConfig& config, TickState& state, std::int64_t startMs, int count, TickHost& host);

// Every window showing the unit is rendered and compared on the next tick.
void RequestUnitRedraw(TickState& state, const SystemConfig& config, int unit);
// After the unit's sections were compiled (the compiler's unitChanged): its
// variable characters follow the timer slots the compilation set up, even
// for a timer/counter that never runs, and its windows are drawn again.
void UnitRecompiled(TickState& state, SystemConfig& config, int unit);
// The window is drawn whole on the next tick (new window, new unit).
void RequestWindowRepaint(TickState& state, int window);
// Starts the roll of a window that changes its unit; direction 0 up, 1 down.
void StartRoll(TickState& state, int window, std::int64_t nowMs, int direction);
// The blink starts over showing the caret (after the editor's caret moved).
void RestartBlink(TickState& state);

// The unit a window shows now, -1 when its record names none.
int WindowUnit(const UnitWindow& window);
// The unit of the current unit window, or -1.
int CurrentWindowUnit(const SystemConfig& config);

}  // namespace lumicast
