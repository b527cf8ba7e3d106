#pragma once
// The one place the console is put together: the configuration, the
// compiler, the refresh tick, the unit windows and their editor, the files,
// the database, the serial link and the command table, each given the
// services it needs. The program, and the tests that drive the whole
// console, build it the same way; only the outside world differs (the
// prompt, the settings store, the clock and the serial ports).

#include <memory>
#include <string>

#include "lumicast/app/command_line.h"
#include "lumicast/app/console.h"
#include "lumicast/app/console_link_service.h"
#include "lumicast/app/console_live_view.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/display/tick.h"
#include "lumicast/language/compile.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/serial_port.h"
#include "lumicast/platform/settings_store.h"
#include "lumicast/ui/console_app.h"
#include "lumicast/ui/console_commands.h"
#include "lumicast/ui/firmware_progress_window.h"
#include "lumicast/ui/qt_console_windows.h"
#include "lumicast/ui/qt_database_service.h"
#include "lumicast/ui/qt_file_service.h"
#include "lumicast/ui/qt_layout_window_service.h"
#include "lumicast/ui/qt_tick_host.h"
#include "lumicast/ui/qt_unit_window_host.h"

namespace lumicast::ui {

// The outside world the console talks to.
struct ConsoleOutside {
    Prompt& prompt;
    SettingsStore& settings;
    const Clock& clock;
    SerialPortOpener& serialPorts;
    // Where the interface unit's firmware file lies: the folder of the
    // running program.
    std::string programFolder;
};

class ConsoleAssembly final : private CommandConsole, private FileViews, private TickLink, private CommandRunner {
public:
    explicit ConsoleAssembly(const ConsoleOutside& outside);
    ~ConsoleAssembly() override;
    ConsoleAssembly(const ConsoleAssembly&) = delete;
    ConsoleAssembly& operator=(const ConsoleAssembly&) = delete;

    // Start-up with the command line, then the 50 ms timer; false when the
    // program is to end.
    bool start(const app::CommandLine& line);
    // After the event loop: the timer stops, then everything is released.
    void finish();

    [[nodiscard]] SystemConfig& config() { return config_; }
    [[nodiscard]] app::Console& console() { return console_; }
    [[nodiscard]] ConsoleApp& app() { return app_; }
    [[nodiscard]] ConsoleCommands& commands() { return commands_; }
    [[nodiscard]] QtConsoleWindows& windows() { return windows_; }
    [[nodiscard]] QtUnitWindowHost& unitWindows() { return unitHost_; }
    [[nodiscard]] app::EditorContext& editor() { return editor_; }
    [[nodiscard]] app::ConsoleLinkService& serialLink() { return link_; }
    [[nodiscard]] FirmwareProgressWindow& firmwareProgress() { return firmwareProgress_; }
    [[nodiscard]] QtFileService& files() { return files_; }
    [[nodiscard]] TickState& tick() { return *tick_; }
    [[nodiscard]] QtLayoutWindowService& layoutWindow() { return layoutWindow_; }

private:
    // CommandConsole: what the commands reach beyond the windows.
    void requestClose() override;
    void requestSend() override { app_.requestSend(); }
    [[nodiscard]] bool databaseAvailable() const override { return database_.available(); }
    void runDatabase(bool forExport) override;
    void stateChanged() override;
    [[nodiscard]] QWidget* editorWidget() const override;
    void viewLayout() override { layoutWindow_.view(); }
    [[nodiscard]] bool layoutWindowFocused() const override { return layoutWindow_.focused(); }
    bool offerToLayoutWindow(int command) override { return layoutWindow_.offer(command); }
    [[nodiscard]] app::LayoutView& layoutView() override { return layoutWindow_; }
    // FileViews: what follows an open, merge or save on screen.
    void refreshTitle() override;
    void repaintUnitWindows() override { unitHost_.allUnitsChanged(); }
    void refreshLayoutWindow() override { unitHost_.layoutWindowChanged(); }
    // TickLink: the serial link as the refresh tick drives it.
    void runService() override { link_.tick(config_); }
    void requestKeepAlive() override { link_.sendState().keepAliveRequest = true; }
    [[nodiscard]] bool online() const override { return link_.linkUp() && config_.runtime.WorkOffline == 0; }
    bool takeActivity() override { return link_.takeActivity(); }
    // CommandRunner: the unit windows hand commands on to the command table.
    void runCommand(int command) override { (void)commands_.run(command); }

    ConsoleOutside outside_;
    SystemConfig config_;
    QtConsoleWindows windows_;
    // The refresh tick's state, the compiler it rebuilds sections with, and
    // the windows it paints.
    std::unique_ptr<TickState> tick_;
    language::CompileContext compiler_;
    QtTickHost tickHost_;
    // The unit windows' and the section editor's state, and their Qt side.
    app::UiState ui_;
    QtUnitWindowHost unitHost_;
    app::EditorContext editor_;
    app::ConsoleLiveView liveView_;
    // The firmware upgrade's event loop and progress window.
    QtMessagePump firmwarePump_;
    FirmwareProgressWindow firmwareProgress_;
    app::ConsoleLinkService link_;
    QtFileService files_;
    QtDatabaseService database_;
    app::NoIntroService intro_;  // the introduction picture is still to come
    app::Console console_;
    ConsoleApp app_;
    ConsoleCommands commands_;
    // After the command table it acts through; the console holds it by
    // reference from the start and first uses it once start-up runs.
    QtLayoutWindowService layoutWindow_;
};

}  // namespace lumicast::ui
