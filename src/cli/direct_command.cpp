// lumicast-cli direct [--port DEVICE] [--config FILE] [--seconds N]
//
// Drives the configuration's display units directly, without windows: the
// refresh tick every 50 ms, then a pass of the direct display commands.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "command.h"
#include "compile_system.h"
#include "link_run_loop.h"
#include "lumicast/display/tick.h"
#include "lumicast/link/console_port.h"
#include "lumicast/link/direct_mode.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/serial_port_system.h"

namespace lumicast::cli {
namespace {

int Usage(const char* problem) {
    std::fprintf(stderr, "lumicast-cli: direct: %s\n", problem);
    return 2;
}

class DirectTickHost final : public WindowlessTickHost {
public:
    DirectTickHost(language::CompileContext& compiler, const Clock& clock) : compiler_(compiler), clock_(clock) {}
    language::CompileContext& compiler() override { return compiler_; }
    bool readLocalTime(LocalTime& now) override {
        now = clock_.localTime();
        return true;
    }
    // The display units are spoken to directly: there is no interface link.
    [[nodiscard]] bool linkOnline() const override { return false; }
    void setLinkPeriodic() override {}
    void runLinkService() override {}

private:
    language::CompileContext& compiler_;
    const Clock& clock_;
};

// The port is found by the first pass, as the console finds it; per tick
// the refresh tick and a pass; what was written at the end.
class DirectMode final : public RunMode {
public:
    DirectMode(direct::DirectContext& direct, DirectTickHost& host, const SerialPortNames& names, std::string device)
        : direct_(direct), host_(host), names_(names), device_(std::move(device)) {}

    int open() override { return 0; }

    void tick(std::int64_t nowMs) override {
        Tick(tick_, direct_.config, nowMs, host_);
        direct::DirectSendStep(direct_, false);
    }

    // The rest of a message the port took only part of belongs to the last
    // pass as much as what it took.
    bool flushHeld(SerialPort& port, int portIndex) override {
        direct::DirectWriter& writer = direct_.state.writer;
        if (writer.held.empty() || writer.heldPort != portIndex) return true;
        return direct::FlushHeld(port, writer, direct_.config, direct_.console.ports);
    }

    int report(const RunOutcome& outcome) override {
        const std::size_t units = direct_.config.units.size();
        const double elapsed = static_cast<double>(outcome.elapsedMs) / 1000.0;
        if (outcome.portIndex < 0) {
            std::printf("direct: no port, %zu units, %.1f s\n", units, elapsed);
            return 1;
        }
        const std::string device = device_.empty() ? names_.device(outcome.portIndex) : device_;
        const direct::DirectStatistics& stats = direct_.state.writer.stats;
        std::printf("direct: %s, %zu units, %llu messages, %llu bytes, %llu refused, %.1f s\n", device.c_str(), units,
                    static_cast<unsigned long long>(stats.messages), static_cast<unsigned long long>(stats.bytes),
                    static_cast<unsigned long long>(stats.refused), elapsed);
        return 0;
    }

private:
    direct::DirectContext& direct_;
    DirectTickHost& host_;
    const SerialPortNames& names_;
    std::string device_;
    TickState tick_;
};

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

    SystemWallClock clock;
    DirectTickHost host(compiler, clock);
    DirectMode mode(direct, host, names, device);
    std::optional<std::int64_t> limitMs;
    if (seconds) limitMs = static_cast<std::int64_t>(*seconds * 1000.0);
    return RunLinkLoop(mode, console, config.runtime, clock, limitMs);
}

}  // namespace lumicast::cli
