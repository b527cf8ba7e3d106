#pragma once
// The windows start-up and shutdown drive, as the user interface provides
// them: the hidden main window, the opening dialog and the unit windows.

#include <optional>
#include <string>

#include "lumicast/model/system_config.h"

namespace lumicast::app {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

enum class OpeningChoice { OpenFile, NewSystem, Exit };

class ConsoleWindows {
public:
    virtual ~ConsoleWindows() = default;
    [[nodiscard]] virtual ScreenSize screenSize() const = 0;
    [[nodiscard]] virtual bool shiftHeld() const = 0;
    // A dialog or message box runs its own loop: the send step waits.
    [[nodiscard]] virtual bool modalDialogOpen() const = 0;
    virtual bool createMainWindow() = 0;
    virtual void destroyMainWindow() = 0;
    // "OpeningDlg"; openPreselected chooses which choice starts checked.
    virtual OpeningChoice runOpeningDialog(bool openPreselected) = 0;
    // The window for config.windows[index], at (x, y) on the screen.
    virtual bool createUnitWindow(SystemConfig& config, int index, int x, int y) = 0;
    virtual void destroyUnitWindows(SystemConfig& config) = 0;
    virtual void showUnitWindows(const SystemConfig& config) = 0;
    // Makes the window current and gives it the focus.
    virtual void activateUnitWindow(SystemConfig& config, int index) = 0;
    // Brings the console to the front (a second launch asked for it).
    virtual void raiseConsole(const SystemConfig& config) = 0;
};

}  // namespace lumicast::app
