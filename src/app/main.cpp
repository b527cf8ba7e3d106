// lumicast: the operator's console of the tally system.

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "lumicast/app/command_line.h"
#include "lumicast/app/console.h"
#include "lumicast/app/console_link_service.h"
#include "lumicast/display/tick.h"
#include "lumicast/language/compile.h"
#include "lumicast/model/string_table.h"
#include "lumicast/platform/clock.h"
#include "lumicast/ui/console_app.h"
#include "lumicast/platform/serial_port_system.h"
#include "lumicast/ui/qt_console_windows.h"
#include "lumicast/ui/qt_file_service.h"
#include "lumicast/ui/qt_prompt.h"
#include "lumicast/ui/qt_settings_store.h"
#include "lumicast/ui/qt_tick_host.h"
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
    ui::QtFileService files(prompt, settings, windows, compiler);
    SystemSerialPortOpener serialPorts;
    app::ConsoleLinkService link(config, prompt, settings, serialPorts, compiler);
    tickHost.onLinkService = [&link, &config, &tickHost] {
        link.tick(config);
        tickHost.setLinkOnline(link.linkUp() && config.runtime.WorkOffline == 0);
    };
    tickHost.onLinkPeriodic = [&link] { link.sendState().keepAliveRequest = true; };
    app::Console console{config,
                         app::ConsoleServices{prompt,
                                              settings,
                                              clock,
                                              windows,
                                              files,
                                              link,
                                              defaults.database,
                                              defaults.intro,
                                              defaults.layoutWindow,
                                              ui::MakeConsoleTick(*tickState, tickHost, clock)},
                         {}};
    ui::ConsoleApp consoleApp(console, windows);
    instance.onHandOver = [&consoleApp](const std::vector<std::string>& names) { consoleApp.handOver(names); };

    if (!consoleApp.start(line)) return 0;
    const int code = QApplication::exec();
    consoleApp.finish();
    return code;
}
