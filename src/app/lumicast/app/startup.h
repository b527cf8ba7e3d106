#pragma once
// Start-up: the run-time state reset, the settings read, the console port
// opened, the command line's files or the start file opened, the opening
// dialog when there is still no system, and the windows shown.

#include <optional>
#include <string>

#include "lumicast/app/command_line.h"
#include "lumicast/app/console.h"

namespace lumicast::app {

// Initialisation and the driver manager load. False when the program ends
// (the main window could not be made, or the opening dialog's Exit).
bool StartConsole(Console& console, const CommandLine& line);

// The initialisation steps alone, in their order.
bool Initialise(Console& console, const CommandLine& line);

// Opens a file (none: the operator chooses) as the whole system; units
// that came without a unit window get one. 1 when the open ran.
int OpenWholeSystem(Console& console, const std::optional<std::string>& name);

// True while there is no unit window or no display unit.
bool NoSystem(const SystemConfig& config);

// The opening dialog until there is a system; false when the operator
// chose Exit or the new system could not be made.
bool RunOpeningDialog(Console& console, bool filePending);

// The system of one display in a new unit window; its index, or -1.
int NewSystem(Console& console);

struct WindowPosition {
    int x = 0;
    int y = 0;
};
// View 1 on screens narrower than 800 pixels, else view 0.
std::uint32_t NewSystemView(ScreenSize screen);
// Centred horizontally (10 when the window is wider than the screen), y 100.
WindowPosition NewWindowPosition(ScreenSize screen, std::uint32_t view);

// The configuration warning once, then every window; the layout window when
// the settings asked for it; the firmware check when it is due. Nothing
// while the introduction shows.
void ShowMainWindows(Console& console);

}  // namespace lumicast::app
