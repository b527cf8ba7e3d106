// lumicast-cli direct [--port DEVICE] [--config FILE] [--seconds N]
//
// Drives the configuration's display units directly, without windows: the
// refresh tick every 50 ms, then a pass of the direct display commands.

#include <time.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "command.h"
#include "compile_system.h"
#include "lumicast/display/tick.h"
#include "lumicast/link/console_port.h"
#include "lumicast/link/direct_mode.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/serial_port_system.h"

namespace lumicast::cli {
namespace {

// Set by SIGINT and SIGTERM; the only state a signal handler may touch.
volatile std::sig_atomic_t gStopRequested = 0;

void RequestStop(int) {
    gStopRequested = 1;
}

int Usage(const char* problem) {
    std::fprintf(stderr, "lumicast-cli: direct: %s\n", problem);
    return 2;
}

class DirectTickHost final : public TickHost {
public:
    DirectTickHost(language::CompileContext& compiler, const Clock& clock) : compiler_(compiler), clock_(clock) {}
    language::CompileContext& compiler() override { return compiler_; }
    bool readLocalTime(LocalTime& now) override {
        now = clock_.localTime();
        return true;
    }

private:
    language::CompileContext& compiler_;
    const Clock& clock_;
};

void SleepMs(int ms) {
    timespec pause{0, static_cast<long>(ms) * 1000000L};
    while (nanosleep(&pause, &pause) != 0 && gStopRequested == 0) {
    }
}

}  // namespace

int RunDirect(CommandContext& context) {
    std::optional<std::string> port;
    std::optional<std::string> file;
    std::optional<double> seconds;
    const std::vector<std::string>& args = context.args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string error;
        if (TakeCommonOption(args, i, context.common, error)) {
            if (!error.empty()) return Usage(error.c_str());
            continue;
        }
        const std::string& w = args[i];
        if (w != "--port" && w != "--config" && w != "--seconds")
            return Usage(("unknown argument '" + w + "'").c_str());
        if (i + 1 >= args.size()) return Usage((w + " needs a value").c_str());
        const std::string& value = args[++i];
        if (w == "--port") {
            port = value;
        } else if (w == "--config") {
            file = value;
        } else {
            char* end = nullptr;
            const double n = std::strtod(value.c_str(), &end);
            if (end == value.c_str() || *end != '\0' || !(n >= 0)) return Usage("--seconds takes a number of seconds");
            seconds = n;
        }
    }

    SystemConfig config;
    language::CompileContext compiler(config);
    if (!LoadCompiledSystem(config, compiler, file, context.common)) return 1;
    config.runtime.WorkOffline = 0;
    config.runtime.ConsolePort = kNoConsolePort;

    SerialPortNames names;
    ConsoleLink console;
    ResetLink(console, config.runtime);
    direct::DirectState state;
    const FixedConsoleView shown;  // no operator: nothing edited, no mode
    SystemSerialPortOpener opener;
    CliPrompt prompt(context.common.answerYes);
    direct::DirectContext direct{config, console, state, shown, opener, names, prompt};
    std::string device;
    if (port) {
        device = names.resolve(*port);
        if (device.empty()) return Usage(("no such port '" + *port + "'").c_str());
        // The one device given stands as COM1; no other port is tried.
        names.setDevice(0, device);
        direct.present = [device](const std::string& candidate) { return candidate == device; };
    }

    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    SystemWallClock clock;
    DirectTickHost host(compiler, clock);
    TickState tick;
    const std::int64_t startMs = clock.nowMs();
    const std::int64_t limitMs = seconds ? static_cast<std::int64_t>(*seconds * 1000.0) : -1;
    while (gStopRequested == 0) {
        const std::int64_t now = clock.nowMs();
        Tick(tick, config, now, host);
        direct::DirectSendStep(direct, false);
        if (limitMs >= 0 && now - startMs >= limitMs) break;
        SleepMs(kTickPeriodMs);
    }

    int open = -1;
    for (int i = 0; i < kSerialPortCount; ++i)
        if (console.ports.ports[static_cast<std::size_t>(i)].handle != nullptr) open = i;
    if (open >= 0 && device.empty()) device = names.device(open);
    ClosePorts(console, config.runtime);
    const direct::DirectStatistics& stats = state.writer.stats;
    const double elapsed = static_cast<double>(clock.nowMs() - startMs) / 1000.0;
    if (open < 0) {
        std::printf("direct: no port, %zu units, %.1f s\n", config.units.size(), elapsed);
        return 1;
    }
    std::printf("direct: %s, %zu units, %llu messages, %llu bytes, %llu refused, %.1f s\n", device.c_str(),
                config.units.size(), static_cast<unsigned long long>(stats.messages),
                static_cast<unsigned long long>(stats.bytes), static_cast<unsigned long long>(stats.refused), elapsed);
    return 0;
}

}  // namespace lumicast::cli
