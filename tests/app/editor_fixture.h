#pragma once
// A one-layout system with unit windows, the console's compiler and a host
// that records what the window system was asked to do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumicast/app/unit_window_commands.h"
#include "lumicast/model/create.h"
#include "lumicast/model/system_config.h"
#include "recording_unit_host.h"
#include "scripted_prompt.h"

namespace lumicast::app::testing {

using test_support::ScriptedPrompt;

using RecordingHost = RecordingUnitHost;

// One layout, a unit of three sections and one of one, and a window on the
// first unit, current.
inline void CreateEditorSystem(SystemConfig& config) {
    ResetSystemConfig(config);
    CreateLayout(config);
    CreateDisplayUnit(config, 160, 3, 0);
    CreateDisplayUnit(config, 160, 1, 0);
    CreateUnitWindow(config, 0, 0);
    config.runtime.currentUnitWindow = 0;
}

class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() : compiler(config), ctx{config, compiler, ui, prompt, host} {
        CreateEditorSystem(config);
        compiler.unitChanged = [this](int) { ++compilations; };
    }

    DisplayUnit& unit(int u = 0) { return config.units[static_cast<std::size_t>(u)]; }
    DisplaySection& section(int s, int u = 0) { return unit(u).sections[static_cast<std::size_t>(s)]; }
    std::vector<std::uint8_t> cells(int s, int line = 0, int u = 0) {
        const DisplayLine& l = section(s, u).lines[static_cast<std::size_t>(line)];
        // Only the first count cells belong to the compiled line; the rest of the array is left
        // out.
        return {l.cells.begin(), l.cells.begin() + l.count};
    }
    // Types into the editor the way the widget reports it: the whole text.
    void type(std::string_view text) {
        // Appends at the end wherever the caret was, and puts caret and selection there: KEEP
        // followed by XYZ reports KEEPXYZ with position 7. The text is copied first because the
        // call replaces the editor's own.
        std::string now = ui.editor.text + std::string(text);
        const int n = static_cast<int>(now.size());
        EditorTextChanged(ctx, now, n, n, n);
    }

    SystemConfig config;
    language::CompileContext compiler;
    UiState ui;
    ScriptedPrompt prompt;
    RecordingHost host;
    EditorContext ctx;
    int compilations = 0;
};

}  // namespace lumicast::app::testing
