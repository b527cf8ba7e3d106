#pragma once
// The display units' own command language, one small pure function per
// command. A command is "%", an optional signed decimal number and a letter;
// every other byte is text for the selected lines ("%" in text is doubled).
// Each function appends its bytes to `out` and returns nothing else, so the
// tests can compare the streams byte for byte.

#include <cstdint>
#include <string>
#include <string_view>

#include "lumicast/model/display_unit.h"

namespace lumicast::direct {

inline constexpr char kEscape = 0x1B;
inline constexpr int kResetEscapes = 20;  // puts every unit's command reader in a known state
inline constexpr std::string_view kAllUnitsSerial = "*ALL*";
inline constexpr std::uint8_t kTestBrightness = 18;

// Register numbers.
namespace reg {
inline constexpr unsigned kReset = 255;           // := 3
inline constexpr unsigned kSectionAddress = 111;  // + s
inline constexpr unsigned kStart = 121;           // + s
inline constexpr unsigned kWidth = 131;           // + s
inline constexpr unsigned kSectionIndex = 141;    // + s
inline constexpr unsigned kStoreFirst = 151;      // + 10 s + l
inline constexpr unsigned kStoreSecond = 211;     // + 10 s + l
inline constexpr unsigned kCommitStore = 251;     // := 111
inline constexpr unsigned kCharacterSet = 191;
inline constexpr unsigned kColour = 192;
inline constexpr unsigned kResetValue = 3;
inline constexpr unsigned kCommitValue = 111;
}  // namespace reg

// "%20" ESC bytes.
void AppendResetEscapes(std::string& out);

// "%D": every unit listens.
void AppendAllUnits(std::string& out);
// "%%%uD": the section with this address (a new addressing).
void AppendSectionAddressing(std::string& out, std::uint32_t sectionAddress);
// "%%+%uD": one more section in the current addressing.
void AppendAddSection(std::string& out, std::uint32_t sectionAddress);
// "%%%uU%s" by serial number, or "%%D" for the serial "*ALL*".
void AppendSerialAddressing(std::string& out, std::string_view serial);
// "%%%uU%s" by serial number, whatever it is.
void AppendSerialAddressingLiteral(std::string& out, std::string_view serial);
// The address of the unit's first section with a width (0 when it has none).
std::uint32_t FirstSectionAddress(const DisplayUnit& unit);

// Register r := v: "%%%uN%%-%uN%%%uW%%-%uW".
void AppendRegister(std::string& out, unsigned value, unsigned registerNumber);
// "%%0X": end of a register block.
void AppendRegisterBlockEnd(std::string& out);

// Serial addressing, then section addresses and indexes, default character
// set and colour, and the end of the block.
void AppendUnitRegisters(std::string& out, const DisplayUnit& unit);

// "%%%uO" for each tally whose state can be sent.
void AppendTallyOutputs(std::string& out, const DisplayUnit& unit);

// "%%%uI".
void AppendBrightness(std::string& out, unsigned brightness);

// "%%%uV..." for timer slot k (1..4).
void AppendTimerSlot(std::string& out, int slotNumber, const TimerSlot& slot);
// The digit that tells the unit how the slot runs.
unsigned TimerModeDigit(const TimerSlot& slot);
// Digit of tally control t (0, 1) of the slot.
unsigned TimerTallyDigit(const TimerSlot& slot, int tally);

// The save-to-unit registers: stored line numbers, commit, stored lines again.
void AppendSaveToUnit(std::string& out, const DisplayUnit& unit);
// Whether line l of a section is stored by save-to-unit.
bool IsStoredLine(const DisplayLine& line, int lineIndex);

// Register 255 := 3.
void AppendUnitReset(std::string& out);

// "%%%uU%s%%2X": open the unit's own menu.
void AppendOpenRemoteMenu(std::string& out, std::string_view serial);

// "%%D%%%uI": brightness of every unit.
void AppendAllBrightness(std::string& out, unsigned brightness);

// Removal of a retired unit: its serial, then registers 111..113 := 0.
void AppendRetiredUnitRemoval(std::string& out, std::string_view serial);
// "%%0D%%7S%%0F %%Z": blanks the sections without an address.
void AppendBlankUnaddressed(std::string& out);

}  // namespace lumicast::direct
