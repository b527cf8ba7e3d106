/*
 * Brings the display units up to date over a direct serial port, driven by pending marks on the
 * units and on the system. DirectSendStep decides whether direct sending applies,
 * SendDisplayCommands finds a port and finishes any held rest, and a Pass then visits the units in
 * turn. Messages are built whole and handed to Send, which clears their marks when the port
 * accepts them, so refused work stays marked for a later pass. Configuration goes before contents,
 * and retired units are handled last, when no unit has ended the pass.
 */
#include "lumicast/link/direct_mode.h"

#include <algorithm>

#include "lumicast/language/compile_lines.h"
#include "lumicast/link/direct_arrangement.h"
#include "lumicast/link/direct_commands.h"
#include "lumicast/link/direct_contents.h"
#include "lumicast/model/string_table.h"

namespace lumicast::direct {
namespace {

// Configuration starts the countdown after an arrangement step, and the unit's own marks wait
// until it reaches 0. System marks bring the unit in regardless, since they are sent in the course
// of a unit's visit.
bool TakesPart(const DisplayUnit& unit, const RuntimeState& runtime) {
    return (unit.PendingMask != 0 && unit.arrangementCountdown == 0) || runtime.systemMarks != 0;
}

bool AnySlotInUse(const DisplayUnit& unit) {
    return std::any_of(unit.lastSentSlots.begin(), unit.lastSentSlots.end(),
                       [](std::uint8_t entry) { return entry != kFreeSlot; });
}

// One pass over the port.
class Pass {
public:
    Pass(DirectContext& context, SerialPort& port, int portIndex)
        : c_(context),
          config_(context.config),
          port_(port),
          portIndex_(portIndex),
          shown_(context.consoleView.renderState()),
          testUnit_(context.consoleView.testUnit()),
          preview_(context.consoleView.glyphPreview()) {}

    // Writes one message; when accepted, clears its marks and returns true.
    // A message held part-written remembers them, to set them again should
    // its rest never get out.
    bool Send(const std::string& bytes, int unit, std::uint32_t unitBits, std::uint32_t systemBits) {
        // Refused leaves the marks alone, so the message is built again in a later pass. An empty
        // message counts as written when nothing is held, which clears marks that need no bytes.
        const WriteOutcome outcome = WriteBytes(port_, portIndex_, c_.state.writer, bytes);
        if (outcome == WriteOutcome::Refused) return false;
        std::uint32_t* mask = unit >= 0 ? &config_.units[static_cast<std::size_t>(unit)].PendingMask : nullptr;
        // Just the marks that were really set are remembered, so setting them again later adds no
        // work that was not pending. WriteBytes empties heldMarks, hence the assignment after it.
        const std::uint32_t clearedUnit = mask != nullptr ? *mask & unitBits : 0;
        const std::uint32_t clearedSystem = config_.runtime.systemMarks & systemBits;
        if (outcome == WriteOutcome::Held) c_.state.writer.heldMarks = {unit, clearedUnit, clearedSystem};
        if (mask != nullptr) *mask &= ~unitBits;
        config_.runtime.systemMarks &= ~systemBits;
        return true;
    }

    // Returns false when the pass ends.
    bool VisitUnit(int u);
    void RetiredUnits();

private:
    bool RemoteMenu(int u);
    void SystemWide(int u);
    bool Configuration(int u, bool& lastUnit);
    bool Contents(int u);

    DirectContext& c_;
    SystemConfig& config_;
    SerialPort& port_;
    int portIndex_;
    // The console as it is when the pass runs.
    const RenderState shown_;
    const int testUnit_;
    const GlyphPreview preview_;
};

// Returns true while the remote menu has the unit, which keeps configuration and contents from
// being sent to it. Once the closing escapes are accepted the mark is gone, and the rest of the
// visit goes on in the same pass; if they are refused, the unit waits.
bool Pass::RemoteMenu(int u) {
    DisplayUnit& unit = config_.units[static_cast<std::size_t>(u)];
    RemoteKeyBuffer& typed = c_.console.remoteKeys;
    const bool menuOn = u == shown_.modeUnit && shown_.mode == UnitMode::RemoteMenu;
    if (!menuOn && (unit.PendingMask & pending::kRemoteMenu) == 0) return false;
    if ((unit.PendingMask & pending::kRemoteMenu) != 0) {
        std::string out;
        if (!menuOn)
            AppendResetEscapes(out);  // closes the unit's menu
        else if (!c_.state.remoteMenuOpen)
            AppendOpenRemoteMenu(out, unit.Serial.view());
        if (menuOn) out += typed.keys();
        if (Send(out, u, pending::kRemoteMenu, 0)) {
            c_.state.remoteMenuOpen = menuOn;
            if (menuOn) typed.taken();
        }
    }
    return menuOn || (unit.PendingMask & pending::kRemoteMenu) != 0;
}

// The results of Send are not needed, since a refused mark stays set and the next unit visited
// tries again. The brightness value comes from whichever unit is being visited, and an empty
// serial message simply clears its mark.
void Pass::SystemWide(int u) {
    std::uint32_t& marks = config_.runtime.systemMarks;
    if ((marks & pending::kLineSync) != 0)
        Send(std::string(str::Text(str::kDirectLineSync)), -1, 0, pending::kLineSync);
    if ((marks & pending::kBrightness) != 0) {
        std::string out;
        AppendAllBrightness(out, config_.units[static_cast<std::size_t>(u)].Intensity);
        Send(out, -1, 0, pending::kBrightness);
    }
    if ((marks & pending::kSerialDisplay) != 0) {
        const std::string out = shown_.showSerials ? std::string(str::Text(str::kDirectSerialDisplay)) : std::string();
        Send(out, -1, 0, pending::kSerialDisplay);
    }
}

// Collects the marked settings in one message and returns false once it is accepted, which ends
// the pass and leaves the contents for a later one. It returns true when there is nothing to send
// or the port refused.
bool Pass::Configuration(int u, bool& lastUnit) {
    DisplayUnit& unit = config_.units[static_cast<std::size_t>(u)];
    const std::uint32_t mask = unit.PendingMask;
    std::string out;
    std::uint32_t carried = 0;
    // Whether the bytes so far leave this unit addressed.
    bool addressed = false;
    auto address = [&]() {
        if (addressed) return;
        AppendSectionAddressing(out, FirstSectionAddress(unit));
        addressed = true;
    };

    if ((mask & pending::kUnitAddress) != 0) {
        AppendUnitRegisters(out, unit);
        addressed = true;
        carried |= pending::kUnitAddress;
    }
    if ((mask & pending::kTallyOutputs) != 0) {
        address();
        AppendTallyOutputs(out, unit);
        carried |= pending::kTallyOutputs;
    }
    if ((mask & pending::kGraphicCharacters) != 0) {
        address();
        const GlyphPreview preview = u == shown_.modeUnit ? preview_ : GlyphPreview{};
        FormatGlyphTable(config_.graphics, preview, out);
        carried |= pending::kGraphicCharacters;
    }
    if ((mask & pending::kAllTimerSlots) != 0) {
        if (AnySlotInUse(unit)) {
            AppendAllUnits(out);
            addressed = false;  // the timers go to every unit
            for (int k = 0; k < 4; ++k) {
                if ((mask & (pending::kTimerSlot << k)) == 0) continue;
                AppendTimerSlot(out, k + 1, unit.timerSlots[static_cast<std::size_t>(k)]);
            }
            carried |= mask & pending::kAllTimerSlots;
            // This matters when the send is refused: the contents may still go, but VisitUnit then
            // ends the pass.
            lastUnit = true;
        } else {
            unit.PendingMask &= ~pending::kAllTimerSlots;  // no variable character shows them
        }
    }
    if ((mask & pending::kBrightness) != 0) {
        address();
        AppendBrightness(out, u == testUnit_ ? kTestBrightness : unit.Intensity);
        carried |= pending::kBrightness;
    }
    ArrangementStep step;
    if ((mask & pending::kArrangement) != 0) {
        step = ChooseArrangementStep(unit);
        if (step.section >= 0) {
            FormatArrangementStep(unit, step, out);
            carried |= pending::kArrangement;
        } else {
            unit.PendingMask &= ~pending::kArrangement;  // the unit has it already
        }
    }
    if (out.empty()) return true;
    if (!Send(out, u, carried, 0)) return true;  // the contents may still go
    // A default step must have a negative section, or a message without an arrangement would be
    // stored as one. Storing waits for acceptance, so a refused step keeps its mark and is chosen
    // anew.
    if (step.section >= 0) {
        StoreArrangementStep(unit, step);
        unit.arrangementCountdown = kArrangementCountdownTicks;
        // The step blanked the unit: its contents follow once it is arranged.
        unit.PendingMask |= pending::kAllContents;
    }
    return false;
}

bool Pass::Contents(int u) {
    DisplayUnit& unit = config_.units[static_cast<std::size_t>(u)];
    const RenderState& view = shown_;
    // While serials are on show no section contents go out; the marks are dropped, not kept, so
    // they must be set again afterwards.
    if (view.showSerials) unit.PendingMask &= ~pending::kAllContents;
    const std::uint32_t mask = unit.PendingMask;
    const GlyphCodes codes = GlyphCodesFor(config_.graphics);

    SlotAssignment slots;
    slots.slotCount = codes.slotCount;
    // Slots may be handed out from empty when all sections are marked. A partial update has to
    // start from the table last sent, because sections not sent again still use its codes.
    slots.freshTable = (mask & pending::kAllContents) == pending::kAllContents;
    if (slots.freshTable)
        slots.table.fill(kFreeSlot);
    else
        slots.table = unit.lastSentSlots;

    std::string out;
    const bool isCurrent = u == view.modeUnit;
    // The current unit shows the preview of the graphic character being edited.
    LineAttributes glyphs;
    if (isCurrent && codes.preview != kNoGlyph && preview_.character >= 0 && preview_.character < codes.userCount) {
        glyphs.replacedGlyph = language::cell::GraphicCode(preview_.character);
        glyphs.replacementGlyph = static_cast<std::uint8_t>(codes.preview);
    }
    const bool arranging = isCurrent && view.mode == UnitMode::ArrangeSections;
    for (int s = 0; s < 3 && !arranging; ++s) {
        if ((mask & (1U << s)) == 0) continue;
        // An absent section has no address of its own: nothing to show.
        if (unit.sections[static_cast<std::size_t>(s)].Width == 0) continue;
        bool ok = false;
        if (view.edit.unit == u && view.edit.section == s) {
            EditPicture edit;
            edit.line = view.edit.cellLine[0];
            edit.selectionStart = view.edit.cellIndex[0];
            edit.selectionEnd = view.edit.cellLine[1] == edit.line ? view.edit.cellIndex[1] : edit.selectionStart;
            edit.blinkPhase = view.edit.blinkPhase;
            ok = AppendEditedSection(out, unit, s, edit, config_.graphics, slots);
        } else {
            ok = AppendSectionContents(out, unit, s, slots, glyphs);
        }
        if (!ok) {
            // Out of slots: the next pass sends every section from an empty table.
            unit.PendingMask |= pending::kAllContents;
            // The text built so far is dropped. The retry starts with an empty table, where
            // SlotCodeFor gives 0 instead of -1, so it cannot fail for lack of slots.
            return false;
        }
    }
    if (arranging && (mask & pending::kAllContents) != 0) {
        AppendSectionAddressing(out, FirstSectionAddress(unit));
        AppendArrangementPicture(out, view.arrangement, codes);
    }
    if ((mask & pending::kAllContents) != 0) out += "%Z";

    std::uint32_t carried = mask & pending::kAllContents;
    const bool tableChanged = slots.table != unit.lastSentSlots;
    if (tableChanged || (mask & pending::kVariableCharacters) != 0) {
        AppendSectionAddressing(out, FirstSectionAddress(unit));
        AppendSlotTable(out, slots.table, slots.slotCount);
        carried |= pending::kVariableCharacters;
    }
    if ((mask & pending::kSaveToUnit) != 0) {
        AppendSectionAddressing(out, FirstSectionAddress(unit));
        AppendSaveToUnit(out, unit);
        carried |= pending::kSaveToUnit;
    }
    if ((mask & pending::kReset) != 0) {
        AppendSectionAddressing(out, FirstSectionAddress(unit));
        AppendUnitReset(out);
        carried |= pending::kReset;
    }
    std::uint32_t systemCarried = ~bits::kSystemSent;
    if ((config_.runtime.systemMarks & pending::kGraphicCharacters) != 0) {
        bool first = true;
        // The table goes once to the other units together: the first address selects, the rest are
        // added. The unit in modeUnit is left out because its table may carry a preview and is
        // written in Configuration.
        for (std::size_t other = 0; other < config_.units.size(); ++other) {
            if (static_cast<int>(other) == view.modeUnit) continue;
            const std::uint32_t address = FirstSectionAddress(config_.units[other]);
            if (address == 0) continue;
            if (first)
                AppendSectionAddressing(out, address);
            else
                AppendAddSection(out, address);
            first = false;
        }
        if (!first) FormatGlyphTable(config_.graphics, GlyphPreview{}, out);
        systemCarried |= pending::kGraphicCharacters;
    }
    // The table is recorded just when its message is accepted; after a refusal the comparison
    // finds the change again and sends it.
    if (Send(out, u, carried | ~bits::kUnitSent, systemCarried) && tableChanged) unit.lastSentSlots = slots.table;
    return true;
}

bool Pass::VisitUnit(int u) {
    if (!TakesPart(config_.units[static_cast<std::size_t>(u)], config_.runtime)) return true;
    if (RemoteMenu(u)) return true;
    SystemWide(u);
    bool lastUnit = false;
    if (!Configuration(u, lastUnit)) return false;
    if (!Contents(u)) return false;
    return !lastUnit;
}

// Removes at most one marked unit in a pass. Once none is left marked, a later pass sends the
// blanking command, and the list is released when that is accepted; until then it counts as work
// in SendDisplayCommands.
void Pass::RetiredUnits() {
    std::vector<DisplayUnit>& retired = config_.retired.units;
    if (retired.empty()) return;
    for (DisplayUnit& unit : retired) {
        if ((unit.PendingMask & pending::kRetired) == 0) continue;
        std::string out;
        AppendRetiredUnitRemoval(out, unit.Serial.view());
        if (Send(out, -1, 0, 0)) unit.PendingMask = 0;
        return;
    }
    std::string out;
    AppendBlankUnaddressed(out);
    if (Send(out, -1, 0, 0)) std::vector<DisplayUnit>().swap(retired);
}

void DropAllMarks(SystemConfig& config) {
    for (DisplayUnit& unit : config.units) unit.PendingMask = 0;
    config.runtime.systemMarks = 0;
}

}  // namespace

std::string_view NoDirectPortsText() {
    return str::Text(str::kNoDirectPorts);
}

void SendDisplayCommands(DirectContext& context) {
    SystemConfig& config = context.config;
    DirectWriter& writer = context.state.writer;
    bool work = config.runtime.systemMarks != 0 || !config.retired.units.empty() || !writer.held.empty();
    for (const DisplayUnit& unit : config.units) work = work || TakesPart(unit, config.runtime);
    if (!work) return;

    int portIndex = -1;
    SerialPort* port =
        FindDirectPort(context.console, config.runtime, context.opener, context.names, context.present, portIndex);
    PortTable& table = context.console.ports;
    if (port == nullptr) {
        const bool shown = std::any_of(table.ports.begin(), table.ports.end(),
                                       [](const PortEntry& entry) { return entry.messageShown; });
        if (!shown) {
            for (PortEntry& entry : table.ports) entry.messageShown = true;
            context.prompt.tell(Caption::Error, NoDirectPortsText());
        }
        // With no port the marks are dropped, not kept, so work has to be marked again once one is
        // found.
        DropAllMarks(config);
        return;
    }
    PortEntry& entry = table.ports[static_cast<std::size_t>(portIndex)];
    // A rest meant for a port that was closed since does not belong here.
    if (!writer.held.empty() && (writer.heldPort != portIndex || entry.resetNeeded)) DropHeld(writer, config);
    // Held bytes come before anything else: a new command in the middle of a half-sent one would
    // break both. A false result means the port still has not taken them all.
    if (!FlushHeld(*port, writer, config, table)) return;

    if (entry.resetNeeded) {
        std::string escapes;
        AppendResetEscapes(escapes);
        if (!WritePort(*port, portIndex, writer, escapes)) return;
        entry.resetNeeded = false;
    }

    Pass pass(context, *port, portIndex);
    for (int u = 0; u < static_cast<int>(config.units.size()); ++u)
        if (!pass.VisitUnit(u)) return;
    pass.RetiredUnits();
}

// Direct sending stands back when working offline, while a console port is set, and during
// closing; the marks then stay as they are.
void DirectSendStep(DirectContext& context, bool closing) {
    const RuntimeState& runtime = context.config.runtime;
    if (runtime.WorkOffline != 0 || runtime.ConsolePort != kNoConsolePort || closing) return;
    SendDisplayCommands(context);
}

}  // namespace lumicast::direct
