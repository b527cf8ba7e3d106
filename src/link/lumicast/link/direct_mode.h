#pragma once
// The direct display mode: without a console port the console drives the
// display units itself, turning the units' pending marks into their own
// command language on the direct port. Nothing is read back.
//
// One pass (SendDisplayCommands) visits the units in record order: the
// remote menu, the system-wide commands, at most one configuration message
// in the whole pass (registers, tallies, glyphs, timers, brightness, one
// arrangement step), then each unit's contents message (sections, slot
// table, save and reset, glyphs of all units); then one retired unit's
// removal. A mark is cleared only once its message was accepted.

#include <cstdint>
#include <string>

#include "lumicast/display/render.h"
#include "lumicast/link/console_view.h"
#include "lumicast/link/direct_glyphs.h"
#include "lumicast/link/direct_port.h"
#include "lumicast/link/interface_link.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

namespace lumicast::direct {

// PendingMask bits as the direct mode reads them.
namespace bits {
inline constexpr std::uint32_t kContents = 0x7;      // << section
inline constexpr std::uint32_t kTimerSlot = 0x1000;  // << slot
inline constexpr std::uint32_t kTimerSlots = 0xF000;
inline constexpr std::uint32_t kTallies = 1U << 16;
inline constexpr std::uint32_t kLineSync = 1U << 17;    // system-wide
inline constexpr std::uint32_t kBrightness = 1U << 18;  // unit and system-wide
inline constexpr std::uint32_t kGraphics = 1U << 19;    // unit and system-wide
inline constexpr std::uint32_t kSlotTable = 1U << 20;
inline constexpr std::uint32_t kArrangement = 1U << 21;
inline constexpr std::uint32_t kRemoteMenu = 1U << 22;
inline constexpr std::uint32_t kSaveToUnit = 1U << 23;
inline constexpr std::uint32_t kReset = 1U << 24;
inline constexpr std::uint32_t kRegisters = 1U << 25;
inline constexpr std::uint32_t kSerialDisplay = 1U << 26;  // system-wide
inline constexpr std::uint32_t kRetired = 1U << 31;
// Unit bits this mode sends; the others are dropped with the contents.
// Bit 17 is only system-wide.
inline constexpr std::uint32_t kUnitSent = kContents | kTimerSlots | kTallies | 0x03FC0000U;
inline constexpr std::uint32_t kSystemSent = kLineSync | kBrightness | kGraphics | kSerialDisplay;
}  // namespace bits

struct DirectState {
    DirectWriter writer;
    bool remoteMenuOpen = false;  // the unit's menu was opened since RemoteMenu began
};

// Everything one pass uses, by reference.
struct DirectContext {
    SystemConfig& config;
    ConsoleLink& console;
    DirectState& state;
    const ConsoleView& consoleView;
    SerialPortOpener& opener;
    const SerialPortNames& names;
    Prompt& prompt;
    PortPresence present = DevicePresent;
};

// One pass of the direct mode.
void SendDisplayCommands(DirectContext& context);

// The send step without a console port: a pass unless the console works
// offline, a console port is chosen, or the program is closing.
void DirectSendStep(DirectContext& context, bool closing);

// "No communication ports available ..." under the caption "Error".
std::string_view NoDirectPortsText();

}  // namespace lumicast::direct
