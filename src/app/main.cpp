// lumicast: the operator's console of the tally system.

#include <unistd.h>

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lumicast/app/command_ids.h"
#include "lumicast/app/command_line.h"
#include "lumicast/app/console.h"
#include "lumicast/app/console_link_service.h"
#include "lumicast/display/tick.h"
#include "lumicast/language/compile.h"
#include "lumicast/model/string_table.h"
#include "lumicast/platform/clock.h"
#include "lumicast/ui/console_app.h"
#include "lumicast/ui/console_commands.h"
#include "lumicast/platform/serial_port_system.h"
#include "lumicast/ui/qt_console_windows.h"
#include "lumicast/ui/qt_database_service.h"
#include "lumicast/ui/qt_file_service.h"
#include "lumicast/ui/qt_prompt.h"
#include "lumicast/ui/qt_settings_store.h"
#include "lumicast/ui/qt_tick_host.h"
#include "lumicast/ui/qt_unit_window_host.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/ui/single_instance.h"

namespace {

using namespace lumicast;

std::vector<std::string> Words(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

bool FileExists(const std::string& name) {
    return ::access(name.c_str(), F_OK) == 0;
}

std::string CurrentDirectory() {
    return QFile::encodeName(QDir::currentPath()).toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    // Answered before Qt needs a display.
    if (app::WantsHelpOrVersion(Words(argc, argv))) {
        const app::CommandLine line = app::ParseCommandLine(Words(argc, argv), nullptr);
        if (line.help) {
            std::fputs(app::UsageText().c_str(), stdout);
        } else {
            std::puts("lumicast " LUMICAST_VERSION);
        }
        return 0;
    }

    QApplication qapp(argc, argv);  // takes out Qt's own options
    QApplication::setOrganizationName(QString::fromUtf8(str::Text(str::kMakerName).data()));
    QApplication::setApplicationName(QString::fromUtf8(str::Text(str::kProductName).data()));
    QApplication::setApplicationVersion(QStringLiteral(LUMICAST_VERSION));
    // The console ends through its close path, never by a last window going.
    QApplication::setQuitOnLastWindowClosed(false);

    const app::CommandLine line = app::ParseCommandLine(Words(argc, argv), FileExists);
    if (!line.error.empty()) {
        std::fprintf(stderr, "lumicast: %s\n\n%s", line.error.c_str(), app::UsageText().c_str());
        return 2;
    }

    ui::SingleInstance instance(ui::SingleInstance::DefaultServerName());
    const std::vector<std::string> handed = app::AbsoluteNames(line.files, CurrentDirectory());
    if (instance.claim(handed) == ui::SingleInstance::Role::HandedOver) {
        for (const std::string& name : line.tooLong) {
            std::fprintf(stderr, "lumicast: file name longer than %zu characters not handed over: %.80s...\n",
                         app::kMaxFileName, name.c_str());
        }
        return 0;
    }

    SystemConfig config;
    ui::QtPrompt prompt;
    ui::QtSettingsStore settings;
    SystemWallClock clock;
    ui::QtConsoleWindows windows;
    app::DefaultServices defaults;
    // The refresh tick: its state, the compiler it rebuilds sections with,
    // and the windows it paints.
    auto tickState = std::make_unique<TickState>();
    language::CompileContext compiler(config);
    compiler.unitChanged = [&config, &tickState](int unit) { UnitRecompiled(*tickState, config, unit); };
    ui::QtTickHost tickHost(windows, compiler, clock);
    // The unit windows' and the section editor's state, and their Qt side.
    app::UiState uiState;
    ui::QtUnitWindowHost unitHost(windows, config, *tickState, tickHost);
    app::EditorContext editorContext{config, compiler, uiState, prompt, unitHost};
    unitHost.attach(editorContext);
    ui::QtFileService files(prompt, settings, windows, compiler);
    ui::QtDatabaseService database(prompt, settings, compiler);
    SystemSerialPortOpener serialPorts;
    app::ConsoleLinkService link(config, prompt, settings, serialPorts, compiler);
    tickHost.onLinkService = [&link, &config, &tickHost] {
        link.tick(config);
        tickHost.setLinkOnline(link.linkUp() && config.runtime.WorkOffline == 0);
    };
    tickHost.onLinkPeriodic = [&link] { link.sendState().keepAliveRequest = true; };
    tickHost.takeLinkActivity = [&link] { return link.takeActivity(); };
    app::Console console{config,
                         app::ConsoleServices{prompt,
                                              settings,
                                              clock,
                                              windows,
                                              files,
                                              link,
                                              database,
                                              defaults.intro,
                                              defaults.layoutWindow,
                                              ui::MakeConsoleTick(*tickState, tickHost, clock)},
                         {}};
    ui::ConsoleApp consoleApp(console, windows);
    instance.onHandOver = [&consoleApp](const std::vector<std::string>& names) { consoleApp.handOver(names); };
    // The command table: pop-up menu, accelerator keys, title, help.
    ui::ConsoleCommands commands(console, editorContext, windows);
    ui::QtCommandHost& commandHost = commands.host();
    commandHost.onClose = [&consoleApp] {
        // After the key or menu event that asked for it has returned.
        QTimer::singleShot(0, &consoleApp, [&consoleApp] { consoleApp.requestClose(); });
    };
    commandHost.onFullDownload = [&link] { link.link().link.FullDownloadRequest = true; };
    commandHost.isLinkUp = [&link] { return link.linkUp(); };
    commandHost.isDownloading = [&link] { return link.link().link.DownloadInProgress; };
    commandHost.remoteKeyBuffer = [&link, &config]() -> std::string& {
        return config.runtime.ConsolePort != kNoConsolePort ? link.sendState().typedKeys : link.directView().remoteKeys;
    };
    commandHost.onRequestSend = [&consoleApp] { consoleApp.requestSend(); };
    commandHost.isDatabaseAvailable = [&database] { return database.available(); };
    commandHost.onDatabase = [&database, &config](bool forExport) {
        if (forExport) {
            database.exportDatabase(config);
        } else {
            database.importDatabase(config);
        }
    };
    // A greyed Import or Export says why the driver manager is missing.
    commands.menu().toolTipOf = [&database](int command) {
        const bool databaseCommand = command == app::cmd::kImport || command == app::cmd::kExport;
        return databaseCommand && !database.available() ? database.unavailableReason() : std::string();
    };
    commandHost.editorWidget = [&unitHost]() -> QWidget* { return unitHost.editor(); };
    // The refresh, the direct mode and the interface link follow the modes.
    commandHost.onStateChanged = [&editorContext, &uiState, &tickState, &link] {
        app::FillRenderState(editorContext, tickState->render);
        tickState->render.showSerials = uiState.showSerials;
        link.directView().render = tickState->render;
        link.directView().testUnit = uiState.testUnit;
        InterfaceSendState& send = link.sendState();
        send.remoteMenu = uiState.unitMode == UnitMode::RemoteMenu;
        send.showSerials = uiState.showSerials;
        send.testUnit = uiState.testUnit;
    };
    unitHost.onCommand = [&commands](int command) { commands.run(command); };
    files.afterChange = [&commands] { app::SetTitle(commands.context()); };
    commands.install();

    if (!consoleApp.start(line)) return 0;
    // The current window as the operator starts with it: name label, section, focus.
    app::SelectUnitWindow(editorContext, std::max(config.runtime.currentUnitWindow, 0));
    app::SetTitle(commands.context());
    const int code = QApplication::exec();
    consoleApp.finish();
    return code;
}
