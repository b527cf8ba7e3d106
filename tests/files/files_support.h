#pragma once
// Shared pieces of the configuration file tests: the scripted prompt,
// temporary folders, fixtures and file helpers.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumicast/files/file_context.h"
#include "lumicast/model/system_config.h"
#include "scripted_prompt.h"
#include "test_files.h"

namespace lumicast::files::test {

using test_support::ReadFile;
using test_support::ScriptedPrompt;
using test_support::TempDir;
using test_support::WriteFile;

// A fixture of tests/fixtures.
std::string Fixture(const std::string& name);
std::string FixturePath(const std::string& name);
// Lines joined with CR LF, each line ended by it.
std::string Lines(std::initializer_list<std::string_view> lines);

// A started system: type names loaded, interface table cleared.
SystemConfig FreshSystem();

// The console around a file operation: what the operation asks of it is
// recorded, and the answers are the test's. By default no link, a screen of
// unknown size, windows made, and every dialog cancelled.
class RecordingConsole final : public FileCompiler, public FileLink, public FileWindows, public FileDialogs {
public:
    FileContext context(Prompt& prompt) { return FileContext(prompt, *this, *this, *this, *this); }

    bool up = false;
    std::optional<ScreenSize> screenSize;
    bool windowsMade = true;
    std::optional<std::string> fileChosen;
    std::optional<ItemSelection> itemsChosen;

    int recompiledAll = 0;
    std::vector<int> recompiledUnits;
    std::vector<std::string> portCalls;  // "close", "open"
    int fullDownloads = 0;
    int titleRefreshes = 0;
    std::vector<int> windowsCreated;
    std::vector<int> dialogTitles;
    std::vector<std::string> initialNames;
    std::vector<ItemSelection> presets;
    std::vector<std::string> startFiles;

    void recompileAll() override { ++recompiledAll; }
    void recompileUnit(int unit) override { recompiledUnits.push_back(unit); }
    void closePorts() override { portCalls.push_back("close"); }
    void openConsolePort() override { portCalls.push_back("open"); }
    void requestFullDownload() override { ++fullDownloads; }
    [[nodiscard]] bool linkUp() const override { return up; }
    void refreshTitle() override { ++titleRefreshes; }
    void repaintUnitWindows() override {}
    void refreshLayoutWindow() override {}
    void destroyUnitWindows() override {}
    bool createUnitWindow(int index) override {
        windowsCreated.push_back(index);
        return windowsMade;
    }
    [[nodiscard]] std::optional<ScreenSize> screen() const override { return screenSize; }
    std::optional<std::string> chooseFile(int titleId, const std::string& initialName) override {
        dialogTitles.push_back(titleId);
        initialNames.push_back(initialName);
        return fileChosen;
    }
    std::optional<ItemSelection> selectItems(int titleId, ItemSelection preset) override {
        dialogTitles.push_back(titleId);
        presets.push_back(preset);
        return itemsChosen;
    }
    void storeStartFile(const std::string& path) override { startFiles.push_back(path); }
};

}  // namespace lumicast::files::test
