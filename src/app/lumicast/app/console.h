#pragma once
// One running console: the configuration, the services it drives and the
// start-up state that is not part of the configuration. Built by main (or by
// a test) and passed by reference; nothing here is global.

#include <optional>

#include "lumicast/app/console_windows.h"
#include "lumicast/app/services.h"
#include "lumicast/app/settings.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/settings_store.h"

namespace lumicast::app {

struct ConsoleServices {
    Prompt& prompt;
    SettingsStore& settings;
    const Clock& clock;
    ConsoleWindows& windows;
    FileService& files;
    LinkService& link;
    DatabaseService& database;
    IntroService& intro;
    LayoutWindowService& layoutWindow;
    TickFunction tick;  // may be empty
};

struct ConsoleState {
    std::optional<LayoutRect> layoutSetting;  // from "Layout", until the layout window opens
    bool running = false;                     // start-up finished, the event loop runs
    bool closing = false;                     // the close path passed the save prompt
};

struct Console {
    SystemConfig& config;
    ConsoleServices services;
    ConsoleState state;
};

// The do-nothing services, held together for the tests that need a console
// without them.
struct DefaultServices {
    NoFileService files;
    NoLinkService link;
    NoDatabaseService database;
    NoIntroService intro;
    NoLayoutWindow layoutWindow;
};

}  // namespace lumicast::app
