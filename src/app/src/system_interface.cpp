#include "lumicast/app/system_interface.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "lumicast/model/marks.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "lumicast/platform/serial_port_names.h"

namespace lumicast::app {
namespace {

constexpr std::uint8_t kKeepNumber = 255;

bool OnlyBlanks(std::string_view rest) {
    return std::all_of(rest.begin(), rest.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

bool IsByte(int n) {
    return n >= 0 && n <= 255;
}

}  // namespace

std::optional<int> ReadDecimal(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t end = text.find_last_not_of(" \t") + 1;
    int value = 0;
    const auto [at, error] = std::from_chars(text.data() + first, text.data() + end, value);
    if (error != std::errc() || at != text.data() + end || text[first] == '-') return std::nullopt;
    return value;
}

namespace {

InterfaceEntry* FindEntry(SystemInterfaceTable& table, std::uint32_t currentAddress) {
    for (InterfaceEntry& e : table.entries)
        if (e.currentAddress == currentAddress) return &e;
    return nullptr;
}

// Sends what is marked until the interface unit has acknowledged it all,
// or the time is up.
bool WaitForInterfaceSend(SystemInterfaceContext& ctx) {
    const std::int64_t start = ctx.clock.nowMs();
    for (;;) {
        // The firmware check and transfer own the port while they run.
        const bool held = ctx.link.startupCheckPending() || ctx.link.firmwareTransferActive();
        if (!held && ctx.link.sendDialogRecords(ctx.config) == 0) return true;
        if (ctx.clock.nowMs() - start >= kInterfaceSendWaitMs) return false;
        ctx.pump.pumpOne(kInterfaceWaitSliceMs);
    }
}

}  // namespace

std::vector<std::string> ConsolePortChoices() {
    std::vector<std::string> out{std::string(str::Text(str::kNone))};
    for (int i = 0; i < kSerialPortCount; ++i) out.push_back(ComPortName(i));
    return out;
}

int ConsolePortChoice(const RuntimeState& runtime) {
    return runtime.ConsolePort < kSerialPortCount ? runtime.ConsolePort + 1 : 0;
}

std::string DottedAddress(std::uint32_t a) {
    return PrintfDynamic(str::Text(str::kDottedAddress).data(), a >> 24 & 0xFFu, a >> 16 & 0xFFu, a >> 8 & 0xFFu,
                         a & 0xFFu);
}

std::optional<std::uint32_t> ReadDottedAddress(std::string_view text) {
    const std::string s(text);
    int b[4] = {};
    int used = 0;
    if (std::sscanf(s.c_str(), "%d.%d.%d.%d%n", &b[0], &b[1], &b[2], &b[3], &used) != 4) return std::nullopt;
    if (!std::all_of(std::begin(b), std::end(b), IsByte)) return std::nullopt;
    if (!OnlyBlanks(std::string_view(s).substr(static_cast<std::size_t>(used)))) return std::nullopt;
    return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
           static_cast<std::uint32_t>(b[2]) << 8 | static_cast<std::uint32_t>(b[3]);
}

std::vector<std::string> InterfaceListLines(const SystemInterfaceTable& table) {
    std::vector<std::string> out;
    for (const InterfaceEntry& e : table.entries) {
        if (e.currentAddress == 0) continue;
        const std::uint32_t a = e.currentAddress;
        out.push_back(PrintfDynamic(str::Text(str::kInterfaceLine).data(), e.currentNumber + 1u, a >> 24 & 0xFFu,
                                    a >> 16 & 0xFFu, a >> 8 & 0xFFu, a & 0xFFu));
    }
    return out;
}

std::optional<InterfaceSelection> ReadInterfaceLine(std::string_view line) {
    const std::string s(line);
    int n[5] = {};
    if (std::sscanf(s.c_str(), "#%d - %d.%d.%d.%d", &n[0], &n[1], &n[2], &n[3], &n[4]) != 5) return std::nullopt;
    return InterfaceSelection{n[0], static_cast<std::uint32_t>(n[1]) << 24 | static_cast<std::uint32_t>(n[2]) << 16 |
                                        static_cast<std::uint32_t>(n[3]) << 8 | static_cast<std::uint32_t>(n[4])};
}

std::optional<InterfaceSelection> BeginInterfaceChange(InterfaceChangeMode mode, std::string_view selectedLine,
                                                       Prompt& prompt) {
    if (mode == InterfaceChangeMode::Add) return InterfaceSelection{};
    const std::optional<InterfaceSelection> selected = ReadInterfaceLine(selectedLine);
    if (!selected) prompt.beep();
    return selected;
}

InterfaceChangeView OpenInterfaceChange(InterfaceChangeMode mode, const InterfaceSelection& selected) {
    InterfaceChangeView v;
    switch (mode) {
        case InterfaceChangeMode::Change: v.title = str::kChangeInterfaceTitle; break;
        case InterfaceChangeMode::Add: v.title = str::kAddInterfaceTitle; break;
        case InterfaceChangeMode::Remove: v.title = str::kRemoveInterfaceTitle; break;
    }
    v.showAddress = mode != InterfaceChangeMode::Add;
    v.showNewFields = mode != InterfaceChangeMode::Remove;
    if (mode != InterfaceChangeMode::Add) {
        v.address = DottedAddress(selected.address);
        v.number = std::to_string(selected.number);
        v.newAddress = v.address;
    }
    return v;
}

std::optional<InterfaceChange> CheckInterfaceChange(InterfaceChangeMode mode, std::string_view number,
                                                    std::string_view address, Prompt& prompt) {
    if (mode == InterfaceChangeMode::Remove) return InterfaceChange{};
    const std::optional<int> n = ReadDecimal(number);
    const std::optional<std::uint32_t> a = ReadDottedAddress(address);
    if (!n || *n < 1 || *n > kInterfaceNumbers || !a) {
        prompt.beep();
        return std::nullopt;
    }
    if (*a == 0) {
        // Every interface unit on the line takes the number: only an add,
        // and only when the operator says so.
        if (mode != InterfaceChangeMode::Add) {
            prompt.beep();
            return std::nullopt;
        }
        const std::string question =
            PrintfDynamic(str::Text(str::kAssignInterfaceNumber).data(), static_cast<unsigned>(*n));
        if (prompt.ask(Caption::Confirm, question, Buttons::YesNo) != Answer::Yes) return std::nullopt;
    }
    return InterfaceChange{*n, *a};
}

InterfaceChangeResult ApplyInterfaceChange(SystemInterfaceContext& ctx, InterfaceChangeMode mode,
                                           const InterfaceSelection& selected, const InterfaceChange& change) {
    // An add takes the first free entry, whose current address is 0.
    InterfaceEntry* entry = FindEntry(ctx.config.interfaces, mode == InterfaceChangeMode::Add ? 0u : selected.address);
    if (entry == nullptr) return InterfaceChangeResult::NoEntry;
    const RuntimeState& rt = ctx.config.runtime;
    if (rt.WorkOffline != 0 || rt.ConsolePort == kNoConsolePort) return InterfaceChangeResult::Dropped;
    if (mode == InterfaceChangeMode::Remove) {
        entry->newAddress = 0;
        entry->newNumber = kKeepNumber;
    } else {
        entry->newAddress = change.address;
        entry->newNumber = static_cast<std::uint8_t>(change.number - 1);
    }
    entry->pending |= interface_pending::kChange;
    return WaitForInterfaceSend(ctx) ? InterfaceChangeResult::Sent : InterfaceChangeResult::TimedOut;
}

void ApplyConsolePortChoice(SystemInterfaceContext& ctx, int choice) {
    RuntimeState& rt = ctx.config.runtime;
    const std::uint8_t port =
        choice >= 1 && choice <= kSerialPortCount ? static_cast<std::uint8_t>(choice - 1) : kNoConsolePort;
    if (port == rt.ConsolePort) return;
    ctx.link.closePorts(ctx.config);
    rt.ConsolePort = port;
    ctx.link.openConsolePort(ctx.config);
    if (rt.ConsolePort == kNoConsolePort || rt.WorkOffline != 0) return;
    if (ctx.prompt.ask(Caption::Confirm, str::Text(str::kPortChangeOnline), Buttons::YesNo) == Answer::Yes) return;
    rt.WorkOffline = 1;
    ctx.title.refreshTitle();
    ctx.prompt.tell(Caption::Notice, str::Text(str::kNowOffline));
}

}  // namespace lumicast::app
