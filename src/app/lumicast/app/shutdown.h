#pragma once
// The close path and the order in which the console goes down.

#include "lumicast/app/console.h"

namespace lumicast::app {

// Ends the demonstration, offers to save when anything changed (a cancel
// abandons the close: false), writes the settings, closes the ports and
// destroys the windows. The caller then ends the event loop.
bool CloseConsole(Console& console);

// After the event loop and its timer have stopped: the driver manager is
// released, then every record.
void FinishConsole(Console& console);

}  // namespace lumicast::app
