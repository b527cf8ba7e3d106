// lumicast-cli link --port DEVICE [--config FILE] [--format INDEX] [--seconds N] [--offline]
//
// The console without windows on a real line: the refresh tick every 50 ms
// with the link service, then the send step; what the interface reports is
// applied and shown as event lines on stderr. The run itself, on the
// machine's clock, is the one `direct` uses too (link_run_loop.h).

#include <cstdio>
#include <optional>
#include <string>

#include "command.h"
#include "link_run_loop.h"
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

// An unset format keeps the line format the configuration already has, and unset seconds means
// running until a signal.
struct LinkOptions {
    std::string port;
    std::optional<std::string> config;
    std::optional<int> format;
    std::optional<long> seconds;
    bool offline = false;
};

// Accepts decimal, 0x and octal forms within low..high. stol throws both for text that is no
// number and for one too large for a long, and either becomes an empty result. It also stops
// quietly at the first foreign character, so "12x" is caught by comparing used (2) with the size
// (3).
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
        // Moves i onto the value, so it may be called only after a[i] has been compared with the
        // option name. It prints its own message when the arguments end.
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
            // The upper bound is that of the 8-bit field RunLink stores the format in. By the bits
            // named in the message, 6 means eight data bits at 38400 baud without odd parity.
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
    // Can be checked only after the loop, as the options may come in any order.
    if (options.port.empty()) {
        std::fputs("lumicast-cli: link needs --port DEVICE (a terminal path or COMn)\n", stderr);
        return 2;
    }
    return 0;
}

// Both numbers are zero-based indexes that must be in range; the section is shown counted from 1.
// The format comes from the string table at run time, so the compiler cannot check that the
// arguments fit it: their order and types must follow that text.
void PrintSection(const SystemConfig& config, int unit, int section) {
    const DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
    const DisplaySection& s = u.sections[static_cast<std::size_t>(section)];
    std::fputs(
        PrintfDynamic(str::Text(str::kLinkEventSection).data(), u.Name.c_str(), section + 1, s.interfaceText.c_str())
            .c_str(),
        stderr);
}

// The casts give each field one known type for the run-time format, whatever width SystemClock
// uses.
void PrintClock(const SystemClock& c) {
    std::fputs(PrintfDynamic(str::Text(str::kLinkEventClock).data(), static_cast<unsigned>(c.hour),
                             static_cast<unsigned>(c.minute), static_cast<unsigned>(c.second),
                             static_cast<unsigned>(c.milliseconds), static_cast<unsigned>(c.year),
                             static_cast<unsigned>(c.month), static_cast<unsigned>(c.day))
                   .c_str(),
               stderr);
}

// The console port of --port; per tick the refresh tick with the link
// service, then the send step; event lines on stderr and the link
// statistics at the end.
class LinkMode final : public RunMode {
public:
    LinkMode(SystemConfig& config, language::CompileContext& compiler, const SerialPortNames& names, int portIndex)
        : config_(config),
          names_(names),
          portIndex_(portIndex),
          status_(config, &settings_, &compiler),
          hooks_(status_, noFirmwareCheck_),
          host_(compiler, console_, config, hooks_, state_) {
        status_.sectionText = [this](int unit, int section) { PrintSection(config_, unit, section); };
        status_.clockChanged = [this] { PrintClock(config_.clock); };
        hooks_.onLinkUpChanged = [this](bool up) {
            std::fputs(str::Text(up ? str::kLinkEventUp : str::kLinkEventDown).data(), stderr);
            if (!up) downloading_ = false;
        };
        hooks_.onFullDownload = [this] { downloading_ = true; };
    }

    ConsoleLink& console() { return console_; }

    // A nonzero result ends the run before the first tick. portIndex_ serves only the message
    // here; the opening itself works from the runtime state and names_.
    int open() override {
        SystemSerialPortOpener opener;
        const ConsolePortResult opened = OpenConsolePort(console_, config_.runtime, opener, names_);
        if (opened.outcome == ConsolePortOutcome::Opened) return 0;
        std::fprintf(stderr, "%s\n%s: %s\n", ConsolePortUnavailableText(portIndex_).c_str(), opened.device.c_str(),
                     opened.error.reason.c_str());
        return 1;
    }

    void tick(std::int64_t nowMs) override {
        Tick(tick_, config_, nowMs, host_);
        // The refresh tick runs offline too; only the sending is left out.
        if (config_.runtime.WorkOffline != 0) return;
        // The sender is made anew for each tick. What has to last from one tick to the next lives
        // in state_ and console_.
        InterfaceSender sender{config_, console_, hooks_, state_, view_};
        SendInterfaceRecords(sender);
        // An idle send state alone is not the end, because the last records may still occupy
        // transmit slots. The download counts as complete once those are free as well and the link
        // is still up. Clearing the flag first gives one line per download.
        if (downloading_ && state_.idle && BusyTxSlots(console_.link) == 0 && console_.link.LinkUp) {
            downloading_ = false;
            std::fputs(str::Text(str::kLinkEventDownloadComplete).data(), stderr);
        }
    }

    // Runs after the ports are closed; the counters belong to the link and not to the port, so
    // they can still be read. The summary goes to stdout, apart from the event lines on stderr.
    int report(const RunOutcome&) override {
        const LinkStatistics& s = console_.link.stats;
        std::printf(
            "%s",
            PrintfDynamic(str::Text(str::kLinkSummary).data(), static_cast<unsigned long long>(s.framesSent),
                          static_cast<unsigned long long>(s.acknowledged), static_cast<unsigned long long>(s.retried),
                          static_cast<unsigned long long>(s.givenUp), static_cast<unsigned long long>(s.received))
                .c_str());
        std::fflush(stdout);
        return 0;
    }

private:
    SystemConfig& config_;
    const SerialPortNames& names_;
    int portIndex_;
    ConsoleLink console_;
    MemorySettingsStore settings_;  // device type names reported by the interface live for this run only
    StatusContext status_;
    NoFirmwareCheck noFirmwareCheck_;  // the tool never arms the start-up check
    ConsoleLinkHooks hooks_;
    InterfaceSendState state_;
    const FixedConsoleView view_;  // no operator: nothing edited, no mode
    LinkTickHost host_;
    TickState tick_;
    // True from the start of a full download until its completion line or the loss of the link.
    bool downloading_ = false;
};

}  // namespace

int RunLink(CommandContext& context) {
    LinkOptions options;
    if (const int status = ParseLinkOptions(context, options); status != 0) return status;

    SystemConfig config;
    StartSystem(config, context.common);
    // Shared by the loading of the file and by the ticks of LinkMode, so it must outlive both.
    language::CompileContext compiler(config);
    if (options.config) {
        CliPrompt prompt(context.common.answerYes);
        files::SectionCompiler sections(compiler, false);
        ToolFiles tool(prompt, sections);  // the link starts below, on the port of --port
        if (files::OpenConfigFile(config, OpenMode::Open, *options.config, tool.context) != 1) {
            std::fprintf(stderr, "lumicast-cli: %s: the configuration could not be opened\n", options.config->c_str());
            return 1;
        }
    }

    // The port: COMn of the port table, or any device path as COM1.
    SerialPortNames names;
    // Stays 0 for a device path, which is the table entry setDevice replaces below.
    int portIndex = 0;
    if (const auto com = ParseComPortName(options.port)) {
        portIndex = *com;
    } else {
        names.setDevice(0, options.port);
    }
    RuntimeState& runtime = config.runtime;
    // These settings come after the file has been opened, so that the command line wins over what
    // the configuration says.
    runtime.ConsolePort = static_cast<std::uint8_t>(portIndex);
    // Without --format the value from the file, or from StartSystem when there is no file, stays
    // in force.
    if (options.format) runtime.ConsoleLineFormat = static_cast<std::uint8_t>(*options.format);
    runtime.WorkOffline = options.offline ? 1 : 0;
    // Units without an interface do not take part in the link; a unit read
    // from a file always names one.

    LinkMode mode(config, compiler, names, portIndex);
    SystemWallClock clock;
    std::optional<std::int64_t> limitMs;
    // --seconds 3 gives a limit of 3000 ms; left empty, the loop has no time limit.
    if (options.seconds) limitMs = *options.seconds * 1000;
    // The exit status is that of a failed open, else what report returns.
    return RunLinkLoop(mode, mode.console(), runtime, clock, limitMs);
}

}  // namespace lumicast::cli
