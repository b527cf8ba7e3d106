#pragma once
// Collection limits of the tally system. Dialogs disable their Add buttons at
// these counts and a merge discards the surplus; the Create functions refuse
// to go past them, so no later array sized by a limit can be overrun.

#include <cstddef>

namespace lumicast::limits {

inline constexpr int kDisplayUnits = 1024;
inline constexpr int kLayouts = 20;
inline constexpr int kUnitWindows = 128;
inline constexpr int kResourceDevices = 200;
inline constexpr int kResourceItems = 3000;
inline constexpr int kResourceOutputs = 3000;
inline constexpr int kInterconnections = 9000;  // heads and ends together
inline constexpr int kGPIOutputs = 2048;
inline constexpr int kGPIInterfaces = 56;
inline constexpr int kGPIPorts = 12;
inline constexpr int kTimerCounters = 24;
inline constexpr int kGraphicCharacters = 31;
inline constexpr int kGraphicColumns = 80;
inline constexpr int kDeviceTypeSlots = 50;
inline constexpr int kBuiltinDeviceTypes = 44;
inline constexpr int kInterfaceEntries = 112;
inline constexpr int kDisplayTypes = 27;  // 0..26, no type 10

inline constexpr int kNameLength = 26;
inline constexpr int kControlLength = 476;
inline constexpr int kMessageTextLength = 482;
inline constexpr int kInterfaceTextLength = 200;

inline constexpr int kUnitDots = 160;
inline constexpr int kLineCells = 140;
inline constexpr int kLayoutColumns = 50;
inline constexpr int kLayoutRows = 36;
inline constexpr int kUnitsPerWindow = 9;
inline constexpr int kGPIAddresses = 2048;
inline constexpr int kGPIMaxSize = 32;
inline constexpr int kSectionAddresses = 255;
inline constexpr int kVariableCharacters = 69;
inline constexpr int kSlotTable = 31;

}  // namespace lumicast::limits
