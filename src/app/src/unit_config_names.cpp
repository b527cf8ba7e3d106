// Configure Display Units: Add, Rename and Remove.

#include <algorithm>
#include <vector>

#include "lumicast/app/command_select.h"
#include "lumicast/app/unit_config.h"
#include "lumicast/display/tick.h"
#include "lumicast/language/compile.h"
#include "lumicast/link/send_step.h"
#include "lumicast/model/create.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/removal.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "lumicast/model/unique_name.h"

namespace lumicast::app {
namespace {

// Proposes, checks and applies the names and serials of units, and adds and removes the units
// themselves. The proposals fill the boxes, AcceptUnitNames reports a refusal, and AddDisplayUnit
// and RenameDisplayUnit run the same CheckUnitNames again before they change anything. Texts are
// cut to the fields' capacity before they are compared, so uniqueness is judged on what is stored.
// Units are known by index, so a removal shifts the later ones, and the windows' shown units have
// to be compared in the new numbering.
constexpr std::size_t kNameLength = decltype(DisplayUnit::Name)::kCapacity;
constexpr std::size_t kSerialLength = decltype(DisplayUnit::Serial)::kCapacity;

// Numbers the text on until no unit holds it (or it cannot grow).
void NumberOn(const SystemConfig& config, std::string& text, std::size_t maxLength, bool bySerial) {
    // The lookup comes first, so a free text stays as it is. If MakeUniqueName gives up, the text
    // is still taken, and CheckUnitNames refuses it later.
    while (FindDisplayUnit(config, text, bySerial) >= 0 && MakeUniqueName(text, maxLength)) {
    }
}

std::string Cut(std::string_view text, std::size_t maxLength) {
    return std::string(text.substr(0, maxLength));
}

// Taken by a unit other than self.
bool TakenByOther(const SystemConfig& config, std::string_view text, bool bySerial, int self) {
    for (int u = 0; u < static_cast<int>(config.units.size()); ++u) {
        // A self of -1 matches no index, so a new unit is compared with all units.
        if (u == self) continue;
        const DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
        if ((bySerial ? unit.Serial.view() : unit.Name.view()) == text) return true;
    }
    return false;
}

// The windows whose shown unit is another record now, or shows new names.
void RefreshWindows(EditorContext& ctx, const std::vector<int>& shownBefore, const std::vector<int>& shownAfter,
                    int renamed) {
    // A window is told once even if both conditions hold; one without an entry in the earlier list
    // counts as changed.
    for (std::size_t w = 0; w < shownAfter.size(); ++w) {
        const bool other = w >= shownBefore.size() || shownBefore[w] != shownAfter[w];
        if (other || shownAfter[w] == renamed) ctx.host.windowUnitChanged(static_cast<int>(w), 1);
    }
}

std::vector<int> ShownUnits(const SystemConfig& config) {
    std::vector<int> shown;
    shown.reserve(config.windows.size());
    for (const UnitWindow& w : config.windows) shown.push_back(WindowUnit(w));
    return shown;
}

}  // namespace

UnitNames ProposeNewUnit(const SystemConfig& config, const UnitNameMemory& memory, const UnitNames& boxes, bool shift) {
    UnitNames proposal;
    // The last added unit's text comes first, then what the box holds, and only then the default
    // text formatted with number 0. The name below follows the same order.
    proposal.serial = !memory.last.serial.empty() ? memory.last.serial
                      : !boxes.serial.empty()     ? boxes.serial
                                                  : Printf(str::Text(str::kDefaultSerial).data(), 0);
    proposal.name = !memory.last.name.empty() ? memory.last.name
                    : !boxes.name.empty()     ? boxes.name
                                              : Printf(str::Text(str::kDefaultUnitName).data(), 0);
    proposal.serial = Cut(proposal.serial, kSerialLength);
    proposal.name = Cut(proposal.name, kNameLength);
    // With shift the texts are proposed unnumbered and may already be in use; adding with them is
    // then refused. Otherwise serial and name are numbered separately and can end in different
    // numbers.
    if (!shift) {
        NumberOn(config, proposal.serial, kSerialLength, true);
        NumberOn(config, proposal.name, kNameLength, false);
    }
    return proposal;
}

UnitNames ProposeRename(const SystemConfig& config, int unit, const UnitNames& boxes) {
    UnitNames proposal = boxes;
    // Text already in the boxes wins; only an empty box takes the unit's own value. Without a
    // valid unit an empty box stays empty.
    if (unit >= 0 && unit < static_cast<int>(config.units.size())) {
        const DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
        if (proposal.name.empty()) proposal.name = u.Name.str();
        if (proposal.serial.empty()) proposal.serial = u.Serial.str();
    }
    proposal.name = Cut(proposal.name, kNameLength);
    proposal.serial = Cut(proposal.serial, kSerialLength);
    return proposal;
}

std::optional<UnitNameRefusal> CheckUnitNames(const SystemConfig& config, const UnitNames& names, int self) {
    // Only the first refusal is returned: empty texts before duplicates, and the name before the
    // serial.
    if (names.name.empty()) return UnitNameRefusal{str::kUnitNameEmpty, UnitNameField::Name};
    if (names.serial.empty()) return UnitNameRefusal{str::kSerialEmpty, UnitNameField::Serial};
    // Two names that differ only beyond kNameLength would be stored alike, so they count as equal.
    if (TakenByOther(config, Cut(names.name, kNameLength), false, self))
        return UnitNameRefusal{str::kUnitNameNotUnique, UnitNameField::Name};
    if (TakenByOther(config, Cut(names.serial, kSerialLength), true, self))
        return UnitNameRefusal{str::kSerialNotUnique, UnitNameField::Serial};
    return std::nullopt;
}

std::optional<UnitNameRefusal> AcceptUnitNames(const SystemConfig& config, Prompt& prompt, const UnitNames& names,
                                               int self) {
    const std::optional<UnitNameRefusal> refusal = CheckUnitNames(config, names, self);
    if (refusal) prompt.tell(Caption::Error, str::Text(refusal->text));
    return refusal;
}

int AddDisplayUnit(EditorContext& ctx, UnitNameMemory& memory, const NewUnitSettings& settings) {
    SystemConfig& config = ctx.config;
    // A returned value means refusal. Here it only beeps; the message comes from AcceptUnitNames.
    if (CheckUnitNames(config, settings.names, -1)) {
        ctx.prompt.beep();
        return -1;
    }
    // A request for 0 sections gives 1, and one for 5 gives 3.
    const int sections = std::clamp(settings.sections, 1, 3);
    const int u = CreateDisplayUnit(config, settings.width, sections, settings.layout);
    if (u < 0) {
        ctx.prompt.beep();
        return -1;
    }
    // Taken only after the creation, since growing the vector can move its units and leave earlier
    // references dangling.
    DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
    unit.Name = settings.names.name;
    unit.Serial = settings.names.serial;
    // The source must be a unit before the new one; with -1 the interface and port stay as
    // CreateDisplayUnit left them.
    if (settings.portFrom >= 0 && settings.portFrom < u) {
        const DisplayUnit& from = config.units[static_cast<std::size_t>(settings.portFrom)];
        unit.Interface = from.Interface;
        unit.Port = from.Port;
    }
    const int type = TypeAtListPosition(settings.typePosition);
    // An invalid type falls back to 1. The type must be settled before the next step, which
    // depends on it.
    SetUnitType(unit, IsValidDisplayType(type) ? type : 1);
    // A network unit's port is its address: one copied from a serial unit means nothing.
    if (IsTcpDisplayType(unit.Type)) unit.Port = 0;
    for (std::size_t s = 0; s < 3; ++s) {
        unit.sections[s].Format = static_cast<std::uint32_t>(std::clamp(settings.formats[s], 0, 5));
        unit.sections[s].Lock = settings.locks[s] ? 1 : 0;
    }
    // Read back from the unit, so the next proposal starts from the stored texts and numbers on
    // from them.
    memory.last = {unit.Name.str(), unit.Serial.str()};
    config.runtime.changes.set(Change::Units);
    config.runtime.changes.set(Change::UnitLocation);

    for (int s = 0; s < 3; ++s) language::CompileSection(ctx.compiler, u, s);
    // Compared with the shown unit afterwards, so the windows count as changed only if the display
    // really switched to another unit.
    const int shownBefore = ShownUnit(config);
    ShowUnitInPosition(ctx, u);
    if (ShownUnit(config) != shownBefore) config.runtime.changes.set(Change::UnitWindows);
    ctx.host.layoutWindowChanged();
    return u;
}

Outcome RenameDisplayUnit(EditorContext& ctx, int unit, const UnitNames& names) {
    SystemConfig& config = ctx.config;
    // The unit passes its own index as self, so keeping its name while changing the serial is not
    // taken for a duplicate.
    if (unit < 0 || unit >= static_cast<int>(config.units.size()) || CheckUnitNames(config, names, unit))
        return Outcome::Refused;
    DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
    const std::string name = Cut(names.name, kNameLength);
    const std::string serial = Cut(names.serial, kSerialLength);
    // Compared with the cut text: entering the stored name with extra characters beyond the
    // capacity is no change.
    const bool nameChanged = u.Name.view() != name;
    const bool serialChanged = u.Serial.view() != serial;
    if (!nameChanged && !serialChanged) return Outcome::Done;
    u.Name = name;
    u.Serial = serial;
    // The definitions carry the name; a new serial is a new unit to the
    // tally system, which gets everything again.
    if (nameChanged) MarkPending(config, unit, pending::kAllDefinitions);
    // Assigned rather than added: this replaces all earlier marks, including those just set for a
    // new name.
    if (serialChanged) u.PendingMask = pending::kSerialChanged;
    config.runtime.changes.set(Change::Units);
    const std::vector<int> shown = ShownUnits(config);
    // The same list serves as before and after, so only windows showing the renamed unit are told.
    RefreshWindows(ctx, shown, shown, unit);
    ctx.host.layoutWindowChanged();
    return Outcome::Done;
}

Outcome RemoveUnitFromDialog(EditorContext& ctx, int unit) {
    SystemConfig& config = ctx.config;
    if (unit < 0 || unit >= static_cast<int>(config.units.size()) || !UnitRemoveAllowed(config)) {
        ctx.prompt.beep();
        return Outcome::Refused;
    }
    // Must run while the index still refers to the unit being removed.
    BeforeUnitRemoved(ctx, unit);
    std::vector<int> before = ShownUnits(config);
    // The same record, by its index after the removal; -1 for the removed one.
    for (int& shown : before) shown = shown == unit ? -1 : shown > unit ? shown - 1 : shown;
    RemoveDisplayUnit(config, unit);
    config.runtime.changes.set(Change::Units);
    config.runtime.changes.set(Change::UnitLocation);
    RefreshWindows(ctx, before, ShownUnits(config), -1);
    // Later units have moved down by one index, so the host is told about all of them.
    ctx.host.allUnitsChanged();
    ctx.host.layoutWindowChanged();
    return Outcome::Done;
}

}  // namespace lumicast::app
