// lumicast: the operator's console of the tally system.

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <string>
#include <vector>

#include "lumicast/app/command_line.h"
#include "lumicast/model/string_table.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/serial_port_system.h"
#include "lumicast/ui/console_assembly.h"
#include "lumicast/ui/qt_prompt.h"
#include "lumicast/ui/qt_settings_store.h"
#include "lumicast/ui/single_instance.h"

namespace {

using namespace lumicast;

// Leaves out the program name in argv[0], so argc must be at least 1; with no further arguments
// the list is empty.
std::vector<std::string> Words(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

// F_OK asks only whether the name exists, so a folder or an unreadable file passes too.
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
        // No file check is passed in, since only the help flag is read; the full parse comes
        // later.
        const app::CommandLine line = app::ParseCommandLine(Words(argc, argv), nullptr);
        if (line.help) {
            std::fputs(app::UsageText().c_str(), stdout);
        } else {
            std::puts("lumicast " LUMICAST_VERSION);
        }
        return 0;
    }

    QApplication qapp(argc, argv);  // takes out Qt's own options
    // Qt derives defaults such as the QSettings location from these names, so they are set before
    // the settings store is built.
    QApplication::setOrganizationName(QString::fromUtf8(str::Text(str::kMakerName).data()));
    QApplication::setApplicationName(QString::fromUtf8(str::Text(str::kProductName).data()));
    QApplication::setApplicationVersion(QStringLiteral(LUMICAST_VERSION));
    // The console ends through its close path, never by a last window going.
    QApplication::setQuitOnLastWindowClosed(false);

    // The words are taken again here because QApplication has changed argc and argv.
    const app::CommandLine line = app::ParseCommandLine(Words(argc, argv), FileExists);
    if (!line.error.empty()) {
        std::fprintf(stderr, "lumicast: %s\n\n%s", line.error.c_str(), app::UsageText().c_str());
        return 2;
    }

    ui::SingleInstance instance(ui::SingleInstance::DefaultServerName());
    // The instance that receives these names may run in another folder, so relative names are made
    // absolute first.
    const std::vector<std::string> handed = app::AbsoluteNames(line.files, CurrentDirectory());
    if (instance.claim(handed) == ui::SingleInstance::Role::HandedOver) {
        for (const std::string& name : line.tooLong) {
            std::fprintf(stderr, "lumicast: file name longer than %zu characters not handed over: %.80s...\n",
                         app::kMaxFileName, name.c_str());
        }
        return 0;
    }

    ui::QtPrompt prompt;
    ui::QtSettingsStore settings;
    SystemWallClock clock;
    SystemSerialPortOpener serialPorts;
    const std::string programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    ui::ConsoleAssembly console(ui::ConsoleOutside{prompt, settings, clock, serialPorts, programFolder});
    // Set only once the console exists, because the callback refers to it.
    instance.onHandOver = [&console](const std::vector<std::string>& names) { console.app().handOver(names); };
    // If start returns false, the event loop is never entered, finish is skipped and the exit code
    // is still 0.
    if (!console.start(line)) return 0;
    const int code = QApplication::exec();
    console.finish();
    return code;
}
