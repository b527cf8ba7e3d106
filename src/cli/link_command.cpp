// lumicast-cli link --port DEVICE [--config FILE] [--format INDEX] [--seconds N] [--offline]
//
// The console without windows on a real line: the refresh tick every 50 ms
// with the link service, then the send step; what the interface reports is
// applied and shown as event lines on stderr. This is the one place that
// runs on the machine's clock.

#include <poll.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "command.h"
#include "lumicast/display/tick.h"
#include "lumicast/files/open_config.h"
#include "lumicast/language/compile.h"
#include "lumicast/link/console_port.h"
#include "lumicast/link/link_tick_host.h"
#include "lumicast/link/send_step.h"
#include "lumicast/link/status_link_hooks.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/serial_port_system.h"
#include "lumicast/platform/settings_store.h"

namespace lumicast::cli {
namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void OnStopSignal(int) {
    g_stopRequested = 1;
}

struct LinkOptions {
    std::string port;
    std::optional<std::string> config;
    std::optional<int> format;
    std::optional<long> seconds;
    bool offline = false;
};

std::optional<long> Number(const std::string& text, long low, long high) {
    if (text.empty()) return std::nullopt;
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used, 0);
    } catch (...) {
        return std::nullopt;
    }
    if (used != text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// Returns 0 when parsed, else the exit status with the reason printed.
int ParseLinkOptions(CommandContext& context, LinkOptions& options) {
    const auto& a = context.args;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (const OptionTaken taken = TakeCommandOption(context, i); taken != OptionTaken::None) {
            if (taken == OptionTaken::Failed) return 2;
            continue;
        }
        const auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= a.size()) {
                std::fprintf(stderr, "lumicast-cli: %s needs a value\n", name);
                return std::nullopt;
            }
            return a[++i];
        };
        if (a[i] == "--port") {
            const auto v = value("--port");
            if (!v) return 2;
            options.port = *v;
        } else if (a[i] == "--config") {
            const auto v = value("--config");
            if (!v) return 2;
            options.config = *v;
        } else if (a[i] == "--format") {
            const auto v = value("--format");
            const auto n = v ? Number(*v, 0, 255) : std::nullopt;
            if (!n) {
                std::fputs(
                    "lumicast-cli: --format takes a line format 0..255 (bit 0 odd parity, bit 1 eight data bits, bit 2 "
                    "38400 baud)\n",
                    stderr);
                return 2;
            }
            options.format = static_cast<int>(*n);
        } else if (a[i] == "--seconds") {
            const auto v = value("--seconds");
            const auto n = v ? Number(*v, 0, 100000000) : std::nullopt;
            if (!n) {
                std::fputs("lumicast-cli: --seconds takes a whole number of seconds\n", stderr);
                return 2;
            }
            options.seconds = *n;
        } else if (a[i] == "--offline") {
            options.offline = true;
        } else {
            std::fprintf(stderr, "lumicast-cli: link: unknown argument %s\n", a[i].c_str());
            return 2;
        }
    }
    if (options.port.empty()) {
        std::fputs("lumicast-cli: link needs --port DEVICE (a terminal path or COMn)\n", stderr);
        return 2;
    }
    return 0;
}

void PrintSection(const SystemConfig& config, int unit, int section) {
    const DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
    const DisplaySection& s = u.sections[static_cast<std::size_t>(section)];
    std::fputs(
        PrintfDynamic(str::Text(str::kLinkEventSection).data(), u.Name.c_str(), section + 1, s.interfaceText.c_str())
            .c_str(),
        stderr);
}

void PrintClock(const SystemClock& c) {
    std::fputs(PrintfDynamic(str::Text(str::kLinkEventClock).data(), static_cast<unsigned>(c.hour),
                             static_cast<unsigned>(c.minute), static_cast<unsigned>(c.second),
                             static_cast<unsigned>(c.milliseconds), static_cast<unsigned>(c.year),
                             static_cast<unsigned>(c.month), static_cast<unsigned>(c.day))
                   .c_str(),
               stderr);
}

}  // namespace

int RunLink(CommandContext& context) {
    LinkOptions options;
    if (const int status = ParseLinkOptions(context, options); status != 0) return status;

    SystemConfig config;
    StartSystem(config, context.common);
    language::CompileContext compiler(config);
    if (options.config) {
        CliPrompt prompt(context.common.answerYes);
        files::SectionCompiler sections(compiler, false);
        ToolFiles tool(prompt, sections);  // the link starts below, on the port of --port
        if (files::OpenConfigFile(config, files::open_mode::kOpen, *options.config, tool.context) != 1) {
            std::fprintf(stderr, "lumicast-cli: %s: the configuration could not be opened\n", options.config->c_str());
            return 1;
        }
    }

    // The port: COMn of the port table, or any device path as COM1.
    SerialPortNames names;
    int portIndex = 0;
    if (const auto com = ParseComPortName(options.port)) {
        portIndex = *com;
    } else {
        names.setDevice(0, options.port);
    }
    RuntimeState& runtime = config.runtime;
    runtime.ConsolePort = static_cast<std::uint8_t>(portIndex);
    if (options.format) runtime.ConsoleLineFormat = static_cast<std::uint8_t>(*options.format);
    runtime.WorkOffline = options.offline ? 1 : 0;
    // Units without an interface do not take part in the link; a unit read
    // from a file always names one.

    ConsoleLink console;
    SystemSerialPortOpener opener;
    const ConsolePortResult opened = OpenConsolePort(console, runtime, opener, names);
    if (opened.outcome != ConsolePortOutcome::Opened) {
        std::fprintf(stderr, "%s\n%s: %s\n", ConsolePortUnavailableText(portIndex).c_str(), opened.device.c_str(),
                     opened.error.reason.c_str());
        return 1;
    }

    MemorySettingsStore settings;  // device type names reported by the interface live for this run only
    StatusContext status(config, &settings, &compiler);
    status.sectionText = [&](int unit, int section) { PrintSection(config, unit, section); };
    status.clockChanged = [&] { PrintClock(config.clock); };
    ConsoleLinkHooks hooks(status);
    bool downloading = false;
    hooks.onLinkUpChanged = [&](bool up) {
        std::fputs(str::Text(up ? str::kLinkEventUp : str::kLinkEventDown).data(), stderr);
        if (!up) downloading = false;
    };
    hooks.onFullDownload = [&] { downloading = true; };
    InterfaceSendState state;
    const FixedConsoleView view;  // no operator: nothing edited, no mode
    LinkTickHost host(compiler, console, config, hooks, state);
    TickState tick;

    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    g_stopRequested = 0;

    SystemWallClock clock;
    const std::int64_t start = clock.nowMs();
    const std::int64_t end = options.seconds ? start + *options.seconds * 1000 : -1;
    std::int64_t next = start;
    while (!g_stopRequested) {
        const std::int64_t now = clock.nowMs();
        if (end >= 0 && now >= end) break;
        if (now < next) {
            // Waits for the next tick without spinning; a signal ends it early.
            poll(nullptr, 0, static_cast<int>(next - now));
            continue;
        }
        next += kTickPeriodMs;
        if (next <= now) next = now + kTickPeriodMs;  // after a stall, no burst of catch-up ticks
        Tick(tick, config, now, host);
        if (runtime.WorkOffline == 0) {
            InterfaceSender sender{config, console, hooks, state, view};
            SendInterfaceRecords(sender);
            if (downloading && state.idle && BusyTxSlots(console.link) == 0 && console.link.LinkUp) {
                downloading = false;
                std::fputs(str::Text(str::kLinkEventDownloadComplete).data(), stderr);
            }
        }
    }

    const LinkStatistics& s = console.link.stats;
    std::printf(
        "%s", PrintfDynamic(str::Text(str::kLinkSummary).data(), static_cast<unsigned long long>(s.framesSent),
                            static_cast<unsigned long long>(s.acknowledged), static_cast<unsigned long long>(s.retried),
                            static_cast<unsigned long long>(s.givenUp), static_cast<unsigned long long>(s.received))
                  .c_str());
    std::fflush(stdout);
    ClosePorts(console, runtime);
    return 0;
}

}  // namespace lumicast::cli
