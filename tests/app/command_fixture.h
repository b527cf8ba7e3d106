#pragma once
// A console with scripted answers and recording hosts, for the command
// table: one unit window per unit, no Qt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumicast/app/commands.h"
#include "lumicast/app/layout_editing.h"
#include "lumicast/model/create.h"
#include "lumicast/model/system_config.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/settings_store.h"
#include "recording_unit_host.h"
#include "scripted_prompt.h"

namespace lumicast::app::testing {

using test_support::ScriptedPrompt;

// Reports success without creating anything. activateUnitWindow is the one call with an effect: it
// moves currentUnitWindow, and with it the target of the next Do.
class NullWindows final : public ConsoleWindows {
public:
    ScreenSize screenSize() const override { return {1280, 1024}; }
    bool shiftHeld() const override { return false; }
    bool modalDialogOpen() const override { return false; }
    bool createMainWindow() override { return true; }
    void destroyMainWindow() override {}
    OpeningChoice runOpeningDialog(bool) override { return OpeningChoice::NewSystem; }
    bool createUnitWindow(SystemConfig&, int, int, int) override { return true; }
    void destroyUnitWindows(SystemConfig&) override {}
    void showUnitWindows(const SystemConfig&) override {}
    void activateUnitWindow(SystemConfig& config, int index) override { config.runtime.currentUnitWindow = index; }
    void raiseConsole(const SystemConfig&) override {}
};

class RecordingFiles final : public FileService {
public:
    std::vector<SaveMode> saveModes;
    std::vector<OpenMode> opens;
    // Handed back by each saveConfigFile call. The mode is recorded whatever this holds, so a test
    // can set another result and still see which save was tried.
    int saveResult = 1;
    int openConfigFile(SystemConfig&, OpenMode mode, const std::optional<std::string>&) override {
        opens.push_back(mode);
        return 1;
    }
    bool runSaveCommand(SystemConfig&) override { return true; }
    int saveConfigFile(SystemConfig&, SaveMode mode) override {
        saveModes.push_back(mode);
        return saveResult;
    }
};

// The link as the commands see it: full-download requests counted, up and
// downloading when told.
class RecordingLink final : public LinkService {
public:
    int fullDownloads = 0;
    bool up = false;
    bool downloading = false;
    void openConsolePort(SystemConfig&) override {}
    void closePorts(SystemConfig&) override {}
    void requestFullDownload() override { ++fullDownloads; }
    bool linkUp() const override { return up; }
    bool downloadInProgress() const override { return downloading; }
    RemoteKeyBuffer& remoteKeys() override { return keys_; }
    bool startupCheckPending() const override { return false; }
    bool firmwareTransferActive() const override { return false; }
    void checkInterfaceFirmware(SystemConfig&) override {}
    void sendInterfaceRecords(SystemConfig&) override {}
    int sendDialogRecords(SystemConfig&) override { return 0; }
    void sendDirectCommands(SystemConfig&) override {}

private:
    RemoteKeyBuffer keys_;
};

class RecordingHost : public CommandHost {
public:
    std::string title;
    std::vector<int> helpTopics;
    int closeRequests = 0;
    int popups = 0;
    void setTitle(std::string_view text) override { title = std::string(text); }
    void showHelp(int topic) override { helpTopics.push_back(topic); }
    void requestClose() override { ++closeRequests; }
    void openPopupMenu() override { ++popups; }
    std::vector<ResourceDialogKind> resourceDialogs;
    void runResourceDialog(ResourceDialogKind kind) override { resourceDialogs.push_back(kind); }
    int unitDialogs = 0;
    void runUnitDialog() override { ++unitDialogs; }
    std::vector<LinkDialogKind> linkDialogs;
    void runLinkDialog(LinkDialogKind kind, Console&) override { linkDialogs.push_back(kind); }
    // No layout window: never focused, View Layout counted, nothing drawn.
    int layoutViews = 0;
    std::vector<LayoutDialogKind> layoutDialogs;
    [[nodiscard]] bool layoutWindowFocused() const override { return false; }
    void viewLayout() override { ++layoutViews; }
    LayoutView& layoutView() override { return hiddenLayout_; }
    void runLayoutDialog(LayoutDialogKind kind) override { layoutDialogs.push_back(kind); }

    // The window-system calls without a result of their own, by name, in order.
    std::vector<std::string> calls;
    void showAbout() override { calls.emplace_back("showAbout"); }
    void minimise() override { calls.emplace_back("minimise"); }
    void showDesktop() override { calls.emplace_back("showDesktop"); }
    void hideDesktop() override { calls.emplace_back("hideDesktop"); }
    void startKeyboardMove() override { calls.emplace_back("startKeyboardMove"); }
    void activateConsole() override { calls.emplace_back("activateConsole"); }
    void editorClipboard(int command) override { calls.push_back("editorClipboard " + std::to_string(command)); }
    void runSelectUnit() override { calls.emplace_back("runSelectUnit"); }
    void runSelectMessage() override { calls.emplace_back("runSelectMessage"); }
    void closeAssistant() override { calls.emplace_back("closeAssistant"); }
    void requestSend() override { calls.emplace_back("requestSend"); }
    void runDatabase(bool forExport) override { calls.emplace_back(forExport ? "export" : "import"); }
    void stateChanged() override { calls.emplace_back("stateChanged"); }
    // The window system's state as a test sets it.
    bool minimised = false;
    bool maximised = false;
    bool selection = false;
    bool clipboardText = false;
    bool database = false;
    [[nodiscard]] bool mainMinimised() const override { return minimised; }
    [[nodiscard]] bool mainMaximised() const override { return maximised; }
    [[nodiscard]] bool editorHasSelection() const override { return selection; }
    [[nodiscard]] bool clipboardHasText() const override { return clipboardText; }
    [[nodiscard]] bool databaseAvailable() const override { return database; }

private:
    HiddenLayoutView hiddenLayout_;
};

using TipHost = RecordingUnitHost;

// The console on the fakes above with the unit windows' editor; a test
// gives its own command host.
struct ConsoleOnFakes {
    SystemConfig config;
    ScriptedPrompt prompt;
    MemorySettingsStore settings;
    ManualClock clock;
    NullWindows windows;
    RecordingFiles files;
    RecordingLink link;
    NoDatabaseService database;
    NoIntroService intro;
    NoLayoutWindow layoutWindow;
    Console console{
        config, ConsoleServices{prompt, settings, clock, windows, files, link, database, intro, layoutWindow, {}}, {}};
    language::CompileContext compiler{config};
    UiState ui;
    TipHost unitHost;
    EditorContext editor{config, compiler, ui, prompt, unitHost};
};

class CommandTest : public ::testing::Test, public ConsoleOnFakes {
protected:
    // The members below are already constructed when this body runs, so the console and editor
    // exist before the config they were given is filled.
    CommandTest() {
        ResetSystemConfig(config);
        // Two layouts, because the third unit below goes into layout 1.
        CreateLayout(config);
        CreateLayout(config);
        // Units 0 and 1 land in layout 0 and unit 2 in layout 1, each with size 160. Window i
        // shows unit i at first, which the tests rely on when they index both with the same
        // number.
        for (int i = 0; i < 3; ++i) {
            const int u = CreateDisplayUnit(config, 160, i + 1, i == 2 ? 1 : 0);
            CreateUnitWindow(config, 0, static_cast<std::uint32_t>(u));
        }
        config.runtime.currentUnitWindow = 0;
        config.runtime.WorkOffline = 0;
        // Tests compare PendingMask with 0 after a command, so bits left over from creating the
        // units must not remain.
        for (DisplayUnit& u : config.units) u.PendingMask = 0;
        config.runtime.systemMarks = 0;
    }

    Outcome Do(int id, int extra = 0) { return DoCommand(ctx, config.runtime.currentUnitWindow, id, extra); }
    DisplayUnit& Unit(int u = 0) { return config.units[static_cast<std::size_t>(u)]; }
    // Port 0 is a real port, not the "none" value, which is kNoConsolePort. The link still reports
    // down until the test sets link.up.
    void UsePort() { config.runtime.ConsolePort = 0; }

    RecordingHost host;
    CommandContext ctx{console, editor, host};
};

}  // namespace lumicast::app::testing
