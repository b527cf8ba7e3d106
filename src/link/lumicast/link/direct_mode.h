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
#include "lumicast/model/marks.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

namespace lumicast::direct {

// Unit bits this mode sends; the others are dropped with the contents.
// Line sync is only system-wide.
namespace bits {
inline constexpr std::uint32_t kUnitSent = pending::kAllContents | pending::kAllTimerSlots | pending::kTallyOutputs |
                                           pending::kBrightness | pending::kGraphicCharacters |
                                           pending::kVariableCharacters | pending::kArrangement | pending::kRemoteMenu |
                                           pending::kSaveToUnit | pending::kReset | pending::kUnitAddress;
inline constexpr std::uint32_t kSystemSent =
    pending::kLineSync | pending::kBrightness | pending::kGraphicCharacters | pending::kSerialDisplay;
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
