// lumicast-cli firmware --port DEVICE [--format INDEX] [--file FILE] [--yes]
//
// The interface unit's firmware upgrade without windows: the check (a
// carriage return, the ready text within 500 ms), the offer and the
// transfer, exactly as the console runs them. The question goes to stderr
// and is answered No unless --yes is given: an upgrade is never started by
// default. The progress is a text bar on stderr; the result message (the
// unit's error reply first, then the success or failure text) goes to
// stdout. Ctrl+C acts as Cancel: the transfer stops after the current block.
//
// Exit status: 0 upgraded; 1 the upgrade failed; 2 wrong usage, no firmware
// file or a port that does not open; 3 the unit is not waiting for firmware
// or the question was answered No; 130 cancelled.

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "command.h"
#include "lumicast/link/console_port.h"
#include "lumicast/link/firmware_transfer.h"
#include "lumicast/model/string_table.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/serial_port_system.h"
#include "stop_signals.h"

namespace lumicast::cli {
namespace {

constexpr int kExitUpgraded = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNotUpgraded = 3;
constexpr int kExitCancelled = 130;  // as a shell reports an interrupted command

constexpr int kBarWidth = 40;
// Enough for the last records to leave a pseudo-terminal or a UART.
constexpr int kCloseDrainMs = 1000;

struct FirmwareOptions {
    std::string port;
    std::optional<int> format;
    std::optional<std::string> file;
};

// Returns 0 when parsed, else the exit status with the reason printed.
int ParseFirmwareOptions(CommandContext& context, FirmwareOptions& options) {
    const auto& a = context.args;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (const OptionTaken taken = TakeCommandOption(context, i); taken != OptionTaken::None) {
            if (taken == OptionTaken::Failed) return kExitUsage;
            continue;
        }
        const bool hasValue = i + 1 < a.size();
        if (a[i] == "--port" && hasValue) {
            options.port = a[++i];
        } else if (a[i] == "--file" && hasValue) {
            options.file = a[++i];
        } else if (a[i] == "--format" && hasValue) {
            char* end = nullptr;
            const long value = std::strtol(a[i + 1].c_str(), &end, 0);
            if (a[i + 1].empty() || *end != '\0' || value < 0 || value > 255) {
                std::fputs(
                    "lumicast-cli: --format takes a line format 0..255 (bit 0 odd parity, bit 1 eight data bits, bit 2 "
                    "38400 baud)\n",
                    stderr);
                return kExitUsage;
            }
            options.format = static_cast<int>(value);
            ++i;
        } else {
            std::fprintf(stderr, "lumicast-cli: firmware: unknown argument or missing value: %s\n", a[i].c_str());
            return kExitUsage;
        }
    }
    if (options.port.empty()) {
        std::fputs("lumicast-cli: firmware needs --port DEVICE (a terminal path or COMn)\n", stderr);
        return kExitUsage;
    }
    return 0;
}

// The folder of the running program, where the console keeps its firmware.
std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

// The tool has no window messages: a wait sleeps, and a signal ends it early.
class ToolPump final : public MessagePump {
public:
    void pumpOne(int maxWaitMs) override {
        if (maxWaitMs > 0 && !StopRequested()) poll(nullptr, 0, maxWaitMs);
    }
};

// "[#####.....]  12% complete" on one line of stderr, redrawn in place.
class TextProgress final : public FirmwareProgress {
public:
    void open() override { show(0); }
    void show(unsigned percent) override {
        const int filled = static_cast<int>(percent) * kBarWidth / 100;
        std::fprintf(stderr, "\r[%s%s] %s", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(kBarWidth - filled), '.').c_str(),
                     FirmwareProgressText(percent).c_str());
        std::fflush(stderr);
        drawn_ = true;
    }
    bool cancelled() override { return StopRequested(); }
    void close() override {
        if (drawn_) std::fputs("\n", stderr);
        drawn_ = false;
    }

private:
    bool drawn_ = false;
};

// Questions as the tool's other commands ask them, on stderr, but answered
// No unless --yes was given, and No once interrupted; the messages, which
// are the command's result, on stdout.
class FirmwarePrompt final : public Prompt {
public:
    explicit FirmwarePrompt(bool yes) : yes_(yes) {}
    Answer ask(Caption caption, std::string_view text, Buttons buttons) override {
        if (buttons == Buttons::Ok) {
            std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
            std::fflush(stdout);
            return Answer::Ok;
        }
        CliPrompt questions(std::optional<bool>(yes_ && !StopRequested()));
        return questions.ask(caption, text, buttons);
    }

private:
    bool yes_;
};

// Lets the port send what it still holds, then closes it; a port that did
// not drain is purged and closed by ClosePorts.
void DrainAndClose(ConsoleLink& console, RuntimeState& runtime) {
    if (SerialPort* port = ConsolePortHandle(console, runtime)) {
        const SerialCount waiting = port->drainOutput(std::chrono::milliseconds(kCloseDrainMs));
        if (waiting.ok() && waiting.count == 0) port->close();
    }
    ClosePorts(console, runtime);
}

int ExitStatus(FirmwareOutcome outcome) {
    const bool interrupted = StopRequested();
    switch (outcome) {
        case FirmwareOutcome::Succeeded: return kExitUpgraded;
        case FirmwareOutcome::Failed: return kExitFailed;
        case FirmwareOutcome::Cancelled: return kExitCancelled;
        case FirmwareOutcome::NotWaiting:
            if (interrupted) return kExitCancelled;
            std::fprintf(stderr,
                         "lumicast-cli: firmware: no \"%s\" within %lld ms of the carriage return: the interface unit "
                         "is not waiting for firmware\n",
                         str::Text(str::kFirmwareReadyText).data(), static_cast<long long>(kReadyWaitMs));
            return kExitNotUpgraded;
        case FirmwareOutcome::Declined: return interrupted ? kExitCancelled : kExitNotUpgraded;
        case FirmwareOutcome::NotStarted:
            std::fputs("lumicast-cli: firmware: the transfer could not start (the port or the file went away)\n",
                       stderr);
            return kExitFailed;
        case FirmwareOutcome::NoFile:
        case FirmwareOutcome::NoPort:
        case FirmwareOutcome::None: break;
    }
    std::fputs("lumicast-cli: firmware: the firmware file or the port went away\n", stderr);
    return kExitUsage;
}

}  // namespace

int RunFirmware(CommandContext& context) {
    FirmwareOptions options;
    if (const int status = ParseFirmwareOptions(context, options); status != 0) return status;

    const FirmwareSource source =
        options.file ? FirmwareSource::NamedFile(*options.file) : FirmwareSource::Folder(ProgramFolder());
    DiskFirmwareFiles files;
    if (!FindFirmwareFile(source, files)) {
        if (options.file)
            std::fprintf(stderr, "lumicast-cli: firmware: %s: no such firmware file\n", options.file->c_str());
        else
            std::fprintf(stderr, "lumicast-cli: firmware: no firmware file %s (or a later letter) in %s\n",
                         str::Text(str::kFirmwareFileName).data(), source.path.c_str());
        return kExitUsage;
    }

    // The port: COMn of the port table, or any device path as COM1.
    SerialPortNames names;
    RuntimeState runtime;
    int portIndex = 0;
    if (const auto com = ParseComPortName(options.port))
        portIndex = *com;
    else
        names.setDevice(0, options.port);
    runtime.ConsolePort = static_cast<std::uint8_t>(portIndex);
    if (options.format) runtime.ConsoleLineFormat = static_cast<std::uint8_t>(*options.format);
    runtime.WorkOffline = 0;

    ConsoleLink console;
    SystemSerialPortOpener opener;
    const ConsolePortResult opened = OpenConsolePort(console, runtime, opener, names);
    if (opened.outcome != ConsolePortOutcome::Opened) {
        std::fprintf(stderr, "%s\n%s: %s\n", ConsolePortUnavailableText(portIndex).c_str(), opened.device.c_str(),
                     opened.error.reason.c_str());
        return kExitUsage;
    }

    CatchStopSignals();

    SystemWallClock clock;
    ToolPump pump;
    TextProgress progress;
    FirmwarePrompt prompt(context.common.answerYes.value_or(false));
    FirmwareUpgrade upgrade(console, runtime, files, source, clock, pump, prompt, progress);
    upgrade.checkInterfaceFirmware();
    DrainAndClose(console, runtime);
    return ExitStatus(upgrade.outcome());
}

}  // namespace lumicast::cli
