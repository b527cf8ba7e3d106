#pragma once
// Configure Display Units without its window: what the dialog shows for a
// unit, the changes its controls make at once, Add / Rename / Remove with
// their proposals and checks, the unit's interface port, and Close, which
// applies the chosen widths and monitors, tells the link which units (or
// old unit addresses) went away and moves units whose place in their new
// layout is taken. Also the unit size step the Unit Size commands share.
//
// Every function takes the unit by index and does nothing (or refuses) for
// an index out of range. Changes set the "display units" change flag and
// the send marks the interface needs; nothing is sent from here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lumicast/app/outcome.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/model/system_config.h"

namespace lumicast::app {

inline constexpr int kUnitDialogHelpTopic = 5100;

// The size radios and the width each writes into the width edit.
enum class UnitSizeChoice { None, Inch17, Inch13, Inch8 };
UnitSizeChoice SizeChoiceForWidth(int width);  // None for widths no radio stands for
int WidthOfSizeChoice(UnitSizeChoice choice);  // 0 for None

// The monitor radios None, Single, Dual, Triple are choices 0..3; the codes
// they stand for are 1, 5, 4, 3.
inline constexpr int kMonitorChoices = 4;
std::uint8_t MonitorCodeOfChoice(int choice);
int MonitorChoiceOfCode(int code);  // -1 when no radio stands for the code

// The Type box lists the display types 0..26 without type 10.
int TypeListPosition(int type);
int TypeAtListPosition(int position);

// What the dialog shows for one unit.
struct UnitSectionView {
    int format = 0;
    bool locked = false;
    bool enabled = false;  // Format, Locked and Details... (a section of width 0 has none)
};
struct UnitView {
    std::string name;
    std::string serial;
    int width = 0;  // the chosen width
    UnitSizeChoice size = UnitSizeChoice::None;
    int monitorChoice = -1;
    int side = 0;  // 0 below, 1 above
    int layout = 0;
    int typePosition = 0;
    std::array<UnitSectionView, 3> sections{};
    bool portEnabled = false;
    bool addEnabled = false;
    bool removeEnabled = false;
};
UnitView ViewOfUnit(const SystemConfig& config, int unit);
// Add and Remove as the unit count allows them (also while names are typed).
[[nodiscard]] bool UnitAddAllowed(const SystemConfig& config);
[[nodiscard]] bool UnitRemoveAllowed(const SystemConfig& config);

// Opening: the previous-units copy is taken into the retired units slot.
// A slot that holds units already (a replaced system, or an earlier dialog,
// whose removals are still to be sent) keeps them and takes only the units
// at addresses it does not hold. The copies keep no message lists and no
// marks.
struct UnitDialogState {
    bool copiedUnits = false;
};
UnitDialogState OpenUnitDialog(SystemConfig& config);

// Field changes ---------------------------------------------------------------

// The width edit changed: a value 1..160 becomes the unit's chosen width
// (true); any other value leaves it (false).
bool ChooseWidth(SystemConfig& config, int unit, int width);
// The width edit lost the focus holding value: outside 1..160 the error is
// shown and Refused returned; the edit then shows the chosen width again.
Outcome CheckWidthLeft(Prompt& prompt, int width);
// Monitor radio choice 0..3 and side 0 / 1: kept as the unit's chosen
// values until Close.
void ChooseMonitor(SystemConfig& config, int unit, int choice);
void ChooseSide(SystemConfig& config, int unit, int side);
// The unit moves to another layout; it keeps its place until Close checks
// it. The unit's layout record is marked for sending.
void ChooseLayout(EditorContext& ctx, int unit, int layout);
// The type at a Type box position, with its default colour; the unit's
// definition is marked for sending and its sections are recompiled.
void ChooseType(EditorContext& ctx, int unit, int position);
void ChooseFormat(SystemConfig& config, int unit, int section, int format);
void ChooseLock(SystemConfig& config, int unit, int section, bool locked);
// Lock All / Unlock All: every section of every unit.
void LockAllSections(SystemConfig& config, bool locked);

// Add, Rename and Remove ------------------------------------------------------

struct UnitNames {
    std::string name;
    std::string serial;
};

// The name and serial the last Add took, for the whole run (empty at start).
struct UnitNameMemory {
    UnitNames last;
};

// Add's proposal: the last serial, else the Serial box text, else "000000";
// the last name, else the Name box text, else "Display Unit 0"; each
// numbered on (MakeUniqueName) until no unit holds it, unless Shift is held.
// The boxes hold the selected unit's name and serial or what was typed.
UnitNames ProposeNewUnit(const SystemConfig& config, const UnitNameMemory& memory, const UnitNames& boxes, bool shift);
// Rename's proposal: the boxes' texts, where empty the unit's own.
UnitNames ProposeRename(const SystemConfig& config, int unit, const UnitNames& boxes);

// The OK checks of the Add and Rename dialog, in this order: empty name,
// empty serial, name taken, serial taken (self: the renamed unit, whose own
// name and serial count as free; -1 for Add). The refusal's string id and
// the field that gets the focus.
enum class UnitNameField { Name, Serial };
struct UnitNameRefusal {
    int text = 0;
    UnitNameField field = UnitNameField::Name;
};
std::optional<UnitNameRefusal> CheckUnitNames(const SystemConfig& config, const UnitNames& names, int self);
// The same with the refusal shown (caption "Error").
std::optional<UnitNameRefusal> AcceptUnitNames(const SystemConfig& config, Prompt& prompt, const UnitNames& names,
                                               int self);

// What the dialog holds when Add's naming dialog is accepted.
struct NewUnitSettings {
    UnitNames names;
    int width = 160;   // the width edit
    int sections = 1;  // enabled Format boxes (at least 1 is made)
    int layout = 0;
    int typePosition = 0;
    std::array<int, 3> formats{};
    std::array<bool, 3> locks{};
    // The unit whose serial the Serial box selects: the new unit takes its
    // interface and port; -1: the defaults of a new unit.
    int portFrom = -1;
};
// Creates the unit, remembers its name and serial and shows it in the
// current position of the current unit window. The new index, or -1 (with
// a beep) when the names are refused or the collection is full.
int AddDisplayUnit(EditorContext& ctx, UnitNameMemory& memory, const NewUnitSettings& settings);
// A changed name marks the unit's definition; a changed serial marks
// everything to be sent again. Refused (nothing changed) for names that
// CheckUnitNames refuses.
Outcome RenameDisplayUnit(EditorContext& ctx, int unit, const UnitNames& names);
// Removes the unit at once. Refused with a beep for the last unit: a system
// always keeps one.
Outcome RemoveUnitFromDialog(EditorContext& ctx, int unit);

// Port -----------------------------------------------------------------------------

// The network types keep an IPv4 address in Port, most significant byte first.
// Exactly four decimal numbers 0..255 separated by single dots, or none.
std::optional<std::uint32_t> ParseUnitAddress(std::string_view text);
std::string UnitAddressText(std::uint32_t address);

struct UnitPortEntry {
    int interfaceNumber = 0;  // 0 None, 1..56
    int portIndex = 0;        // 0..11, COM1..COM12 (types with a serial port)
    std::string address;      // dotted (network types)
};
// Which control keeps the focus when OK is refused; Dialog: the operator
// cancelled the interface question and the dialog stays as it is.
enum class UnitPortRefusal { None, Dialog, Address, Port };
struct UnitPortResult {
    Outcome outcome = Outcome::Done;
    UnitPortRefusal focus = UnitPortRefusal::None;
};
// The OK step of "Display Unit Port". With an interface chosen and no console
// port the operator is asked whether to open the System Interface dialog
// (command 2557, run through the host) first; then the address or the
// port is checked, and only then stored and marked for sending.
UnitPortResult ApplyUnitPort(EditorContext& ctx, int unit, const UnitPortEntry& entry);

// Close --------------------------------------------------------------------------------

// Applies every unit's chosen width (unit size step) and monitors, marks for
// removal each unit of the previous-units copy whose address no unit holds
// any more, moves the units that changed layout off the units already there
// (one Notice for all of them), and redraws the units. Returns how many units
// were moved.
int CloseUnitDialog(EditorContext& ctx);

// The unit size step ---------------------------------------------------------------------

// The unit takes a new width; its non-empty sections share it from dot 0 on,
// are recompiled, and the unit is marked for sending. Refused with a beep
// when the width would leave a section without a dot. The caller asks for
// the send and shows the status tip.
Outcome UnitSizeStep(EditorContext& ctx, int unit, int width);

}  // namespace lumicast::app
