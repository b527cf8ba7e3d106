// Configure Display Units: the unit's interface and port ("Display Unit Port").

#include <algorithm>
#include <cctype>

#include "lumicast/app/command_ids.h"
#include "lumicast/app/unit_config.h"
#include "lumicast/link/send_step.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/port_conflict.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::app {

// Reads and writes network addresses as text and stores a unit's interface and port.
// ParseUnitAddress takes exactly four decimal parts from 0 to 255 separated by dots and packs them
// with the first part highest; anything else gives no value. ApplyUnitPort uses it for network
// types and a port index for serial ones, and changes the unit only after all questions and checks
// have passed.
std::optional<std::uint32_t> ParseUnitAddress(std::string_view text) {
    std::uint32_t address = 0;
    std::size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.') return std::nullopt;
            ++at;
        }
        const std::size_t first = at;
        std::uint32_t value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
            value = value * 10 + static_cast<std::uint32_t>(text[at] - '0');
            // Checked after each digit, so value never exceeds 2559 and cannot overflow however
            // long the text is.
            if (value > 255) return std::nullopt;
            ++at;
        }
        // No digit was read, as between two adjacent dots.
        if (at == first) return std::nullopt;
        // Parts 1, 2, 3 and 4 give 0x01020304.
        address = address << 8 | value;
    }
    if (at != text.size()) return std::nullopt;
    return address;
}

// Undoes ParseUnitAddress, except that leading zeros are lost: a part typed as 007 comes back as
// 7.
std::string UnitAddressText(std::uint32_t address) {
    return Printf("%u.%u.%u.%u", address >> 24 & 0xFF, address >> 16 & 0xFF, address >> 8 & 0xFF, address & 0xFF);
}

UnitPortResult ApplyUnitPort(EditorContext& ctx, int unit, const UnitPortEntry& entry) {
    SystemConfig& config = ctx.config;
    if (unit < 0 || unit >= static_cast<int>(config.units.size())) return {Outcome::Refused, UnitPortRefusal::Dialog};
    // 0 stands for no interface; the others count from 1, which is why the conflict check gets the
    // number less one.
    const int interfaceNumber = std::clamp(entry.interfaceNumber, 0, limits::kGPIInterfaces);

    // 1. An interface is reached through the console port.
    if (interfaceNumber != 0 && config.runtime.ConsolePort == kNoConsolePort) {
        switch (ctx.prompt.ask(Caption::Confirm, str::Text(str::kUnitInterfaceNeedsPort), Buttons::YesNoCancel)) {
            // Yes and No both go on to store the entry, and ConsolePort is not tested again. Any
            // other answer leaves the unit unchanged.
            case Answer::Yes: ctx.host.runCommand(cmd::kSystemInterface); break;
            case Answer::No: break;
            default: return {Outcome::Refused, UnitPortRefusal::Dialog};
        }
    }

    DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
    std::uint32_t port = 0;
    if (IsTcpDisplayType(u.Type)) {
        // 2. A network unit's port is its address.
        const std::optional<std::uint32_t> address = ParseUnitAddress(entry.address);
        if (!address) {
            ctx.prompt.tell(Caption::Error, str::Text(str::kUnitAddressInvalid));
            return {Outcome::Refused, UnitPortRefusal::Address};
        }
        port = *address;
    } else {
        // 3. A serial port of an interface must not serve anything else.
        const int portIndex = std::clamp(entry.portIndex, 0, limits::kGPIPorts - 1);
        // Without an interface there is no shared port to check, so the index is stored directly.
        if (interfaceNumber != 0 &&
            !CheckPortConflict(config, ctx.prompt, PortUser::DisplayUnit, SerialPlace{interfaceNumber - 1, portIndex}))
            return {Outcome::Refused, UnitPortRefusal::Port};
        port = static_cast<std::uint32_t>(portIndex);
    }

    // 4. Stored, and the unit is defined again at its new address.
    u.Interface = static_cast<std::uint8_t>(interfaceNumber);
    u.Port = port;
    // With a console port the address includes interface and port, so Close finds no live unit at
    // the old address and marks the copy there for removal.
    MarkPending(config, unit, pending::kPortChanged);
    config.runtime.changes.set(Change::Units);
    return {};
}

}  // namespace lumicast::app
