#pragma once
// The unit window host of the headless tests.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumicast/app/unit_window_commands.h"

namespace lumicast::app::testing {

// A unit window host that records what the unit window logic asks of it.
class RecordingUnitHost : public UnitWindowHost {
public:
    void beep() override { ++beeps; }
    void showTip(int x, std::string_view text) override {
        tipX = x;
        tip = std::string(text);
    }
    void placeFocus(FocusTarget target) override { focus = target; }
    void editorOpened(const EditorState&) override { ++editorOpens; }
    void editorClosed() override { ++editorCloses; }
    void runCommand(int command) override { commands.push_back(command); }
    void windowUnitChanged(int window, int direction) override { slides.push_back({window, direction}); }
    [[nodiscard]] ScreenSize screenSize() const override { return {1280, 800}; }
    // Calls the tests read through what they change in the system instead.
    [[nodiscard]] bool focusPlacementHeld() const override { return false; }
    void editorTextChanged(const EditorState&) override {}
    void unitChanged(int unit) override { redrawn.push_back(unit); }
    void allUnitsChanged() override { ++allRedraws; }
    void windowCreated(int) override {}
    void windowsRemoved() override {}
    void windowGeometryChanged(int) override {}
    void activateWindow(int) override {}
    void showNameLabel(int) override {}
    void pickListChanged() override {}
    void layoutWindowChanged() override {}
    [[nodiscard]] bool introShowing() const override { return false; }
    // The editor's font as a fixed 7 x 16 pixel cell.
    [[nodiscard]] int textWidth(std::string_view text) const override { return static_cast<int>(text.size()) * 7; }
    [[nodiscard]] int textHeight() const override { return 16; }

    int beeps = 0;
    int tipX = 0;
    std::string tip;
    FocusTarget focus = FocusTarget::MainWindow;
    int editorOpens = 0;
    int editorCloses = 0;
    std::vector<int> commands;
    std::vector<std::pair<int, int>> slides;
    std::vector<int> redrawn;
    int allRedraws = 0;
};

}  // namespace lumicast::app::testing
