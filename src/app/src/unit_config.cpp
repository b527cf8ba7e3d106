// Configure Display Units: what it shows and the changes its controls make
// at once.

#include "lumicast/app/unit_config.h"

#include <algorithm>

#include "lumicast/language/compile.h"
#include "lumicast/link/send_step.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/string_table.h"
#include "unit_config_internal.h"

namespace lumicast::app {
namespace {

using unit_config_detail::SameUnitAddress;

// Translates between a unit's stored values and the positions the dialog's controls use, fills the
// view from a unit, and applies the controls' changes to the configuration. OpenUnitDialog tops up
// config.retired.units with copies of the live units, which CloseUnitDialog later compares with
// the units as they then are. Width, monitor and side choices only go into widthDots,
// chosenMonitorCode and chosenMonitorSide; the working Size, MonitorCode and MonitorSide take them
// over at Close. Layout, type, format and lock changes write the working fields directly and set
// change flags.
constexpr std::array<std::uint8_t, kMonitorChoices> kMonitorCodes{1, 5, 4, 3};
constexpr int kSkippedType = 10;  // no such display type

DisplayUnit* UnitAt(SystemConfig& config, int unit) {
    if (unit < 0 || unit >= static_cast<int>(config.units.size())) return nullptr;
    return &config.units[static_cast<std::size_t>(unit)];
}

}  // namespace

// Only an exact match counts: a width of 100 gives None, so a freely typed width selects no size.
UnitSizeChoice SizeChoiceForWidth(int width) {
    switch (width) {
        case 160: return UnitSizeChoice::Inch17;
        case 120: return UnitSizeChoice::Inch13;
        case 80: return UnitSizeChoice::Inch8;
        default: return UnitSizeChoice::None;
    }
}

// None gives 0, which ChooseWidth refuses because it is below 1.
int WidthOfSizeChoice(UnitSizeChoice choice) {
    switch (choice) {
        case UnitSizeChoice::Inch17: return 160;
        case UnitSizeChoice::Inch13: return 120;
        case UnitSizeChoice::Inch8: return 80;
        case UnitSizeChoice::None: break;
    }
    return 0;
}

// The choice is an index into the table, so choice 2 gives 4. Clamping keeps the access in bounds:
// the -1 that MonitorChoiceOfCode returns for an unknown code becomes choice 0, which gives 1.
std::uint8_t MonitorCodeOfChoice(int choice) {
    return kMonitorCodes[static_cast<std::size_t>(std::clamp(choice, 0, kMonitorChoices - 1))];
}

// Searches the table for the code and returns its index: 4 is found at index 2, while a code such
// as 2 is not in it and gives -1.
int MonitorChoiceOfCode(int code) {
    const auto* at = std::find(kMonitorCodes.begin(), kMonitorCodes.end(), code);
    return at == kMonitorCodes.end() ? -1 : static_cast<int>(at - kMonitorCodes.begin());
}

// The list leaves out type 10, so higher types sit one place earlier: type 9 is at position 9,
// type 11 at position 10.
int TypeListPosition(int type) {
    return type > kSkippedType ? type - 1 : type;
}

// Undoes TypeListPosition: position 10 gives 11, and no position gives 10. The range is not
// checked here; callers test the result with IsValidDisplayType.
int TypeAtListPosition(int position) {
    return position >= kSkippedType ? position + 1 : position;
}

bool UnitAddAllowed(const SystemConfig& config) {
    return static_cast<int>(config.units.size()) < limits::kDisplayUnits;
}

// The last unit has to stay, so the configuration never becomes empty through the dialog.
bool UnitRemoveAllowed(const SystemConfig& config) {
    return config.units.size() > 1;
}

UnitView ViewOfUnit(const SystemConfig& config, int unit) {
    UnitView view;
    // Set before the range check, so a view without a valid unit still has the right states for
    // Add and Remove.
    view.addEnabled = UnitAddAllowed(config);
    view.removeEnabled = UnitRemoveAllowed(config);
    if (unit < 0 || unit >= static_cast<int>(config.units.size())) return view;
    const DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
    view.name = u.Name.str();
    view.serial = u.Serial.str();
    // This is the chosen width, which can differ from Size until Close.
    view.width = u.widthDots;
    view.size = SizeChoiceForWidth(u.widthDots);
    view.monitorChoice = MonitorChoiceOfCode(u.chosenMonitorCode);
    view.side = u.chosenMonitorSide != 0 ? 1 : 0;
    view.layout = u.Layout;
    view.typePosition = TypeListPosition(u.Type);
    for (std::size_t s = 0; s < 3; ++s) {
        const DisplaySection& section = u.sections[s];
        // The third value says whether the section exists: a section without width counts as
        // absent.
        view.sections[s] = {static_cast<int>(section.Format), section.Lock != 0, section.Width != 0};
    }
    view.portEnabled = !HasNoOwnPortDisplayType(u.Type);
    return view;
}

UnitDialogState OpenUnitDialog(SystemConfig& config) {
    UnitDialogState state;
    std::vector<DisplayUnit>& copy = config.retired.units;
    // Read before the loop below fills the list, so it records that no earlier copies were held.
    state.copiedUnits = copy.empty();
    // A slot held already (a replaced system, or an earlier dialog whose
    // removals are not sent yet) also takes the units it does not know, so
    // that removing one of them here still reaches the tally system.
    const bool consolePort = config.runtime.ConsolePort != kNoConsolePort;
    // Marks where the old entries end. With two held and one unknown unit added, before is 2: the
    // search compares only entries 0 and 1, and the clearing loop touches only entry 2, leaving
    // removal marks on the older ones intact.
    const std::size_t before = copy.size();
    for (const DisplayUnit& unit : config.units) {
        const bool known = std::any_of(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(before),
                                       [&](const DisplayUnit& c) { return SameUnitAddress(c, unit, consolePort); });
        if (!known) copy.push_back(unit);
    }
    // Removals need only the address, the name, the sections' widths and
    // the place; the marks are the ones Close sets.
    for (std::size_t i = before; i < copy.size(); ++i) {
        copy[i].PendingMask = 0;
        for (DisplaySection& s : copy[i].sections) MessageList().swap(s.messages);
    }
    return state;
}

// A refused width leaves the earlier choice standing. Size and the sections stay as they are;
// UnitSizeStep needs Size to still hold the old width to notice the change.
bool ChooseWidth(SystemConfig& config, int unit, int width) {
    DisplayUnit* u = UnitAt(config, unit);
    if (u == nullptr || width < 1 || width > limits::kUnitDots) return false;
    u->widthDots = width;
    return true;
}

// Uses the same range as ChooseWidth, which refuses silently; the message comes from here.
Outcome CheckWidthLeft(Prompt& prompt, int width) {
    if (width >= 1 && width <= limits::kUnitDots) return Outcome::Done;
    prompt.tell(Caption::Error, str::Text(str::kUnitWidthRange));
    return Outcome::Refused;
}

void ChooseMonitor(SystemConfig& config, int unit, int choice) {
    if (DisplayUnit* u = UnitAt(config, unit)) u->chosenMonitorCode = MonitorCodeOfChoice(choice);
}

void ChooseSide(SystemConfig& config, int unit, int side) {
    if (DisplayUnit* u = UnitAt(config, unit)) u->chosenMonitorSide = side != 0 ? 1 : 0;
}

void ChooseLayout(EditorContext& ctx, int unit, int layout) {
    DisplayUnit* u = UnitAt(ctx.config, unit);
    // Choosing the current layout again returns here, so nothing is marked for sending without a
    // change.
    if (u == nullptr || layout < 0 || layout >= static_cast<int>(ctx.config.layouts.size()) || u->Layout == layout)
        return;
    u->Layout = layout;
    // The interface keeps each unit's layout with its brightness.
    MarkPending(ctx.config, unit, pending::kBrightness);
    ctx.config.runtime.changes.set(Change::Units);
    ctx.config.runtime.changes.set(Change::UnitLocation);
    ctx.host.layoutWindowChanged();
}

void ChooseType(EditorContext& ctx, int unit, int position) {
    DisplayUnit* u = UnitAt(ctx.config, unit);
    const int type = TypeAtListPosition(position);
    if (u == nullptr || !IsValidDisplayType(type) || u->Type == type) return;
    // The type is set before the sections are compiled, because their result depends on the
    // default colour it brings.
    SetUnitType(*u, type);
    // The section definitions carry the type; the default colour changes
    // what the sections show.
    MarkPending(ctx.config, unit, pending::kAllDefinitions);
    for (int s = 0; s < 3; ++s) language::CompileSection(ctx.compiler, unit, s);
    ctx.host.unitChanged(unit);
    ctx.config.runtime.changes.set(Change::Units);
}

void ChooseFormat(SystemConfig& config, int unit, int section, int format) {
    DisplayUnit* u = UnitAt(config, unit);
    // Formats run from 0 to 5 and sections from 0 to 2; anything else is dropped without a
    // message.
    if (u == nullptr || section < 0 || section > 2 || format < 0 || format > 5) return;
    u->sections[static_cast<std::size_t>(section)].Format = static_cast<std::uint32_t>(format);
    config.runtime.changes.set(Change::Units);
}

void ChooseLock(SystemConfig& config, int unit, int section, bool locked) {
    DisplayUnit* u = UnitAt(config, unit);
    if (u == nullptr || section < 0 || section > 2) return;
    u->sections[static_cast<std::size_t>(section)].Lock = locked ? 1 : 0;
    config.runtime.changes.set(Change::Units);
}

void LockAllSections(SystemConfig& config, bool locked) {
    // Covers the sections of every unit, not just the one the dialog shows.
    for (DisplayUnit& u : config.units)
        for (DisplaySection& s : u.sections) s.Lock = locked ? 1 : 0;
    config.runtime.changes.set(Change::Units);
}

}  // namespace lumicast::app
