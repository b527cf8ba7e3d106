/*
 * Brings the console from an empty configuration to a running one. Initialise resets the state,
 * creates the main window, reads the settings, opens the port and then looks for a system: first
 * in the command line files, then in the start file, and at last through the opening dialog.
 * NoSystem decides after each source whether the next one is needed. ShowMainWindows may be called
 * more than once, since it does nothing while the introduction exists and uses up the pending
 * warning and layout setting. StartConsole marks the console as running only after all this has
 * succeeded.
 */
#include "lumicast/app/startup.h"

#include <algorithm>
#include <vector>

#include "lumicast/app/unit_window_commands.h"
#include "lumicast/model/create.h"
#include "lumicast/model/layout.h"
#include "lumicast/model/retire.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/system_clock.h"
#include "lumicast/model/text_format.h"

namespace lumicast::app {
namespace {

constexpr int kNarrowScreen = 800;
constexpr int kNewWindowTop = 100;
constexpr int kNarrowLeft = 10;

// The window of config.windows[index] where a new system's window goes.
bool PlaceNewWindow(Console& c, int index, ScreenSize screen, std::uint32_t view) {
    // The position is also stored in the window record, so the configuration agrees with the place
    // where the window is created.
    const WindowPosition pos = NewWindowPosition(screen, view);
    UnitWindow& window = c.config.windows[static_cast<std::size_t>(index)];
    window.PosH = pos.x;
    window.PosV = pos.y;
    return c.services.windows.createUnitWindow(c.config, index, pos.x, pos.y);
}

// A unit window showing the first units in their order, placed as a new
// system's window.
void GiveUnitsAWindow(Console& c) {
    SystemConfig& config = c.config;
    // Only a configuration with units but no windows gets one; without it, NoSystem would still
    // report that there is no system.
    if (!config.windows.empty() || config.units.empty()) return;
    const ScreenSize screen = c.services.windows.screenSize();
    const std::uint32_t view = NewSystemView(screen);
    std::vector<std::int32_t> order = config.UnitOrder;
    // Without a stored order the units are shown by ascending index.
    if (order.empty())
        for (std::size_t u = 0; u < config.units.size(); ++u) order.push_back(static_cast<std::int32_t>(u));
    const int index = CreateUnitWindow(config, view, static_cast<std::uint32_t>(order.front()));
    if (index < 0) return;
    UnitWindow& window = config.windows[static_cast<std::size_t>(index)];
    // Units beyond the capacity of one window stay in the configuration but are not shown in it.
    const std::size_t shown = std::min<std::size_t>(order.size(), limits::kUnitsPerWindow);
    for (std::size_t i = 0; i < shown; ++i) window.units[i] = static_cast<std::uint32_t>(order[i]);
    window.unitCount = static_cast<std::uint32_t>(shown);
    PlaceNewWindow(c, index, screen, view);
}

void OpenCommandLineFiles(Console& c, const CommandLine& line) {
    // Names that are too long are only reported and never opened.
    for (const std::string& name : line.tooLong) {
        c.services.prompt.tell(Caption::Warning, PrintfDynamic(str::Text(str::kFileNameTooLong).data(),
                                                               static_cast<unsigned>(kMaxFileName), name.c_str()));
    }
    for (const std::string& name : line.files) {
        // Nothing opened and nothing asked: the file is missing, unreadable
        // or holds no usable unit. Say which file; the start file or the
        // opening dialog follows as before.
        if (OpenWholeSystem(c, name) == 0 && NoSystem(c.config))
            c.services.prompt.tell(Caption::Warning, PrintfDynamic(str::Text(str::kOpenError).data(), name.c_str()));
    }
}

// Returns the start file that was tried, empty when none.
std::string OpenStartFile(Console& c) {
    RuntimeState& rt = c.config.runtime;
    // A system from the command line takes precedence: the start file is then not opened, and the
    // empty return value says that none was tried.
    if (!NoSystem(c.config)) {
        rt.configurationWarning = ConfigurationWarning::None;
        return {};
    }
    // Set before opening, so an attempt that leaves it unchanged ends with the warning still
    // pending for ShowMainWindows. An empty setting clears it, as there was no file to miss.
    rt.configurationWarning = ConfigurationWarning::NotSpecified;
    // Without a store the warning stays: no file was specified.
    if (!c.services.settings.available()) return {};
    const std::string start = ReadStartFile(c.services.settings);
    if (start.empty()) {
        rt.configurationWarning = ConfigurationWarning::None;
    } else {
        OpenWholeSystem(c, start);
    }
    return start;
}

}  // namespace

// Returns what the file service returned; callers treat 0 as nothing opened. Units that arrive
// without a window get one here, before any caller asks NoSystem.
int OpenWholeSystem(Console& c, const std::optional<std::string>& name) {
    const int ran = c.services.files.openConfigFile(c.config, OpenMode::Open, name);
    if (ran) GiveUnitsAWindow(c);
    return ran;
}

// Both are needed: units without a window cannot be shown, and a window without units has nothing
// to show.
bool NoSystem(const SystemConfig& config) {
    return config.windows.empty() || config.units.empty();
}

std::uint32_t NewSystemView(ScreenSize screen) {
    return screen.width < kNarrowScreen ? 1u : 0u;
}

WindowPosition NewWindowPosition(ScreenSize screen, std::uint32_t view) {
    // An unknown view number falls back to the size of view 0.
    const ViewSize& size = kViewSizes[view < kViewSizes.size() ? view : 0];
    WindowPosition pos;
    // A view that fits is centred: 640 wide on a screen of 1024 gives (1024 - 640) / 2 = 192. A
    // wider view starts near the left edge, as the formula would give a negative position.
    pos.x = screen.width < size.width ? kNarrowLeft : (screen.width - size.width) / 2;
    pos.y = kNewWindowTop;
    return pos;
}

// Returns the index of the new window, or -1 when either the system or its window could not be
// created.
int NewSystem(Console& c) {
    const ScreenSize screen = c.services.windows.screenSize();
    const std::uint32_t view = NewSystemView(screen);
    // Comes before CreateNewSystem, so the service still receives the configuration to which the
    // old windows belong.
    c.services.windows.destroyUnitWindows(c.config);
    const int index = CreateNewSystem(c.config, view);
    if (index < 0) return -1;
    return PlaceNewWindow(c, index, screen, view) ? index : -1;
}

void ShowMainWindows(Console& c) {
    ConsoleServices& s = c.services;
    // Nothing is consumed on this path, so the warning and layout setting wait for the call made
    // once the introduction is gone.
    if (s.intro.introExists()) return;
    RuntimeState& rt = c.config.runtime;
    if (rt.configurationWarning != ConfigurationWarning::None) {
        // The id is found by offset, so the warning strings must follow kWarningNone in the order
        // of the enumeration.
        const int id = str::kWarningNone + static_cast<int>(rt.configurationWarning);
        rt.configurationWarning = ConfigurationWarning::None;
        s.prompt.tell(Caption::ConfigurationWarning, str::Text(id));
    }
    s.windows.showUnitWindows(c.config);
    // Opened once: a later merge must not bring back a window the operator closed.
    if (c.state.layoutSetting) {
        const LayoutRect rect = *c.state.layoutSetting;
        c.state.layoutSetting.reset();
        s.layoutWindow.viewLayout(rect);
    }
    if (rt.ConsolePort != kNoConsolePort && rt.WorkOffline == 0 && s.link.startupCheckPending()) {
        s.link.checkInterfaceFirmware(c.config);
    }
}

// Repeats until a system is present or a new one is chosen. False means that the operator chose to
// exit or that the new system could not be created; the caller must then undo its own setup.
bool RunOpeningDialog(Console& c, bool filePending) {
    ConsoleServices& s = c.services;
    RuntimeState& rt = c.config.runtime;
    s.intro.destroyIntro();
    bool newChosen = false;
    do {
        const OpeningChoice choice = s.windows.runOpeningDialog(filePending);
        // Set again on each pass, so that a different value after OpenWholeSystem shows that
        // opening recorded a warning of its own, which is then shown at once.
        rt.configurationWarning = ConfigurationWarning::NotSpecified;
        switch (choice) {
            case OpeningChoice::Exit: return false;
            case OpeningChoice::NewSystem: newChosen = true; break;
            case OpeningChoice::OpenFile:
                OpenWholeSystem(c, std::nullopt);
                if (rt.configurationWarning != ConfigurationWarning::NotSpecified) ShowMainWindows(c);
                break;
        }
    } while (NoSystem(c.config) && !newChosen);
    if (NoSystem(c.config)) {
        rt.configurationWarning = ConfigurationWarning::None;
        if (NewSystem(c) < 0) return false;
    }
    ShowMainWindows(c);
    return true;
}

bool Initialise(Console& c, const CommandLine& line) {
    SystemConfig& config = c.config;
    ConsoleServices& s = c.services;
    RuntimeState& rt = config.runtime;

    ResetSystemConfig(config);
    // Before any file is read: messages compiled while opening show today's date.
    SetClockFromLocalTime(config.clock, s.clock.localTime());

    if (!s.windows.createMainWindow()) return false;
    const bool shift = s.windows.shiftHeld();
    if (!shift) s.intro.createIntro();

    int selectedWindow = ReadSelectedWindow(s.settings);
    // The port from the command line is stored first, and the flag on the next call keeps the
    // stored setting from replacing it. Both must be done before openConsolePort.
    if (line.consolePort) rt.ConsolePort = *line.consolePort;
    ReadStartupSettings(s.settings, config, line.consolePort.has_value());
    // The file that opens at start, so that saving to it says so.
    if (s.settings.available()) config.runtime.startFile = ReadStartFile(s.settings);

    s.link.openConsolePort(config);

    OpenCommandLineFiles(c, line);
    const std::string startFile = OpenStartFile(c);

    if (NoSystem(config)) {
        const bool filePending = !line.files.empty() || !startFile.empty();
        if (!RunOpeningDialog(c, filePending)) {
            s.link.closePorts(config);
            s.windows.destroyMainWindow();
            return false;
        }
    }

    // Stacked windows from a file move and size as one group from the start.
    Regroup(config);
    const int windowCount = static_cast<int>(config.windows.size());
    // The stored selection can be checked only now, when the number of windows is known. With two
    // windows, index 5 falls back to 0.
    if (selectedWindow < 0 || selectedWindow >= windowCount) selectedWindow = 0;
    rt.currentUnitWindow = selectedWindow;
    s.windows.activateUnitWindow(config, selectedWindow);

    // Opening files may have flagged changes. Clearing them keeps CloseConsole from running the
    // save command for a system nobody edited, while a warning still pending marks it as changed
    // again.
    rt.changes.clearAll();
    if (rt.configurationWarning != ConfigurationWarning::None) rt.changes.set(Change::SystemCreated);
    rt.keyboardLock = 0;

    // Must precede the call below, because ShowMainWindows opens the layout window from this value
    // and then resets it.
    c.state.layoutSetting = ReadLayoutSetting(s.settings);

    // Without an introduction nothing else would show the windows.
    if (shift || !s.intro.introExists()) ShowMainWindows(c);
    // Again now: the opening dialog may have waited a long time.
    SetClockFromLocalTime(config.clock, s.clock.localTime());
    return true;
}

bool StartConsole(Console& c, const CommandLine& line) {
    if (!Initialise(c, line)) return false;
    // Loaded only after a successful start; FinishConsole releases it.
    c.services.database.loadDriverManager();
    c.state.running = true;
    return true;
}

}  // namespace lumicast::app
