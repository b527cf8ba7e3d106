#pragma once
// Real unit window widgets on the offscreen platform with the unit window
// host and the section editor, wired as the console wires them, but without
// a link: each test builds its system in its own constructor.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lumicast/app/unit_window_commands.h"
#include "lumicast/display/tick.h"
#include "lumicast/language/compile.h"
#include "lumicast/platform/clock.h"
#include "lumicast/ui/qt_console_windows.h"
#include "lumicast/ui/qt_tick_host.h"
#include "lumicast/ui/qt_unit_window_host.h"
#include "scripted_prompt.h"

namespace lumicast::ui::testing {

class UnitWindowFixture : public ::testing::Test, public CommandRunner {
protected:
    UnitWindowFixture()
        : compiler(config),
          tickHost(windows, compiler, clock, noLink),
          host(windows, config, *tick, tickHost, *this),
          ctx{config, compiler, ui, prompt, host} {}

    // What the command table would get.
    void runCommand(int command) override { handedOn.push_back(command); }

    UnitWindowWidget* widget(int window = 0) { return windows.unitWindow(window); }

    SystemConfig config;
    QtConsoleWindows windows;
    std::unique_ptr<TickState> tick = std::make_unique<TickState>();
    language::CompileContext compiler;
    ManualClock clock;
    NoTickLink noLink;
    QtTickHost tickHost;
    app::UiState ui;
    test_support::ScriptedPrompt prompt;
    QtUnitWindowHost host;
    app::EditorContext ctx;
    std::vector<int> handedOn;
};

}  // namespace lumicast::ui::testing
