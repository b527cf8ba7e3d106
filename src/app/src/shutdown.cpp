#include "lumicast/app/shutdown.h"

namespace lumicast::app {

bool CloseConsole(Console& c) {
    ConsoleServices& s = c.services;
    s.intro.endDemo();
    if (c.config.runtime.changes.any() && !s.files.runSaveCommand(c.config)) return false;
    // A store that refuses values keeps what it had; nothing to tell the operator.
    WriteCloseSettings(s.settings, c.config, s.layoutWindow.windowRect());
    c.state.closing = true;
    s.link.closePorts(c.config);
    s.layoutWindow.destroyLayoutWindow();
    s.windows.destroyUnitWindows(c.config);
    s.intro.destroyIntro();
    s.windows.destroyMainWindow();
    c.state.running = false;
    return true;
}

void FinishConsole(Console& c) {
    c.services.database.releaseDriverManager();
    c.config = SystemConfig{};
}

}  // namespace lumicast::app
