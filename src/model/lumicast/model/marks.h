#pragma once
// Every pending-update mark of the configuration, one name per bit: what a
// display unit, a record, a message, an interface entry or the clock still
// has to send. Editing sets them; the send step sends and clears them.
// Composites are ORs of the bit names; nothing else spells a mask.

#include <cstdint>

namespace lumicast {

// Bits of a display unit's PendingMask and of the system-wide mask.
namespace pending {
inline constexpr std::uint32_t kContents = 1u << 0;    // << section: the compiled section contents
inline constexpr std::uint32_t kTimerSlot = 1u << 12;  // << slot: timer slot values (direct mode)
inline constexpr std::uint32_t kTallyOutputs = 1u << 16;
inline constexpr std::uint32_t kLineSync = 1u << 17;    // system-wide, direct mode
inline constexpr std::uint32_t kBrightness = 1u << 18;  // also the layout placement in interface mode
inline constexpr std::uint32_t kGraphicCharacters = 1u << 19;
inline constexpr std::uint32_t kVariableCharacters = 1u << 20;  // the variable-character slot table
inline constexpr std::uint32_t kArrangement = 1u << 21;         // section start and width registers
inline constexpr std::uint32_t kRemoteMenu = 1u << 22;
inline constexpr std::uint32_t kSaveToUnit = 1u << 23;
inline constexpr std::uint32_t kReset = 1u << 24;
inline constexpr std::uint32_t kUnitAddress = 1u << 25;  // unit address and registers
inline constexpr std::uint32_t kSerialDisplay = 1u << 26;
inline constexpr std::uint32_t kDefinition = 1u << 27;  // << section: the section definition
inline constexpr std::uint32_t kRetired = 1u << 31;     // a retired unit whose removal is still to be sent

inline constexpr std::uint32_t kAllContents = kContents | kContents << 1 | kContents << 2;
inline constexpr std::uint32_t kAllTimerSlots = kTimerSlot | kTimerSlot << 1 | kTimerSlot << 2 | kTimerSlot << 3;
inline constexpr std::uint32_t kAllDefinitions = kDefinition | kDefinition << 1 | kDefinition << 2;

// What a full download sends of every unit.
inline constexpr std::uint32_t kFullDownload = kAllContents | kBrightness | kArrangement | kAllDefinitions;
// A unit that is new to the tally system: everything but save, reset and the serial display.
inline constexpr std::uint32_t kCreated = kAllContents | kAllTimerSlots | kTallyOutputs | kLineSync | kBrightness |
                                          kGraphicCharacters | kVariableCharacters | kArrangement | kRemoteMenu |
                                          kUnitAddress | kAllDefinitions;
// A unit initialised again, or one whose serial changed.
inline constexpr std::uint32_t kInitialize = kCreated & ~(kLineSync | kRemoteMenu);
inline constexpr std::uint32_t kSerialChanged = kCreated & ~kRemoteMenu;
// A unit given another interface or port.
inline constexpr std::uint32_t kPortChanged = kAllContents | kBrightness | kAllDefinitions;
// A unit whose size or section arrangement changed.
inline constexpr std::uint32_t kUnitSize = kAllContents | kArrangement | kAllDefinitions;
// Section arrangement mode: entering it, keeping the new arrangement, discarding it.
inline constexpr std::uint32_t kArrangementEntered = kArrangement | kContents;
inline constexpr std::uint32_t kArrangementKept =
    kAllContents | kBrightness | kArrangement | kUnitAddress | kAllDefinitions;
inline constexpr std::uint32_t kArrangementDiscarded = kArrangement | kAllContents;
// What the periodic tick sends again: one unit in turn, and system-wide.
inline constexpr std::uint32_t kPeriodicUnit = kAllContents | kUnitAddress;
inline constexpr std::uint32_t kPeriodicSystem = kLineSync | kGraphicCharacters;

// The values the tally system's protocol documents, pinned here and only here.
static_assert(kCreated == 0x3A7FF007);
static_assert(kFullDownload == 0x38240007);
static_assert(kInitialize == 0x3A3DF007);
static_assert(kSerialChanged == 0x3A3FF007);
static_assert(kPortChanged == 0x38040007);
static_assert(kUnitSize == 0x38200007);
static_assert(kArrangementKept == 0x3A240007);
static_assert(kRetired == 0x80000000);
}  // namespace pending

// Mark words (16 bits) of resource devices, items, interconnections, GPI
// outputs, resource outputs and timers/counters.
namespace record_mark {
inline constexpr std::uint16_t kSend = 1u << 0;         // the definition
inline constexpr std::uint16_t kSendItem = 1u << 1;     // a resource item's definition
inline constexpr std::uint16_t kSendControl = 1u << 1;  // a GPI output's control message
inline constexpr std::uint16_t kSendValue = 1u << 1;    // a timer/counter with its current value
inline constexpr std::uint16_t kRemoval = 1u << 15;     // retired, its removal still to be sent
inline constexpr std::uint16_t kNotFound = kRemoval;    // a dialog copy's record that is gone by name
}  // namespace record_mark

// Flags of a MessageEntry.
namespace message_flags {
inline constexpr std::uint16_t kChanged = 1u << 0;
inline constexpr std::uint16_t kKeptInStep = 1u << 8;
inline constexpr std::uint16_t kRemovalPending = 1u << 15;
inline constexpr std::uint16_t kMerged = kChanged | kKeptInStep;
}  // namespace message_flags

// Pending bits of a SystemInterfaceTable entry.
namespace interface_pending {
inline constexpr std::uint16_t kAnnounce = 1u << 0;
inline constexpr std::uint16_t kChange = 1u << 2;
inline constexpr std::uint16_t kIdentityQuery = 1u << 3;
}  // namespace interface_pending

// The clock's pending commands.
namespace pending_clock {
inline constexpr std::uint16_t kTime = 1u << 0;
inline constexpr std::uint16_t kDate = 1u << 1;
inline constexpr std::uint16_t kOptions = 1u << 2;
inline constexpr std::uint16_t kTimeQuery = 1u << 4;
inline constexpr std::uint16_t kDateQuery = 1u << 5;
inline constexpr std::uint16_t kQueries = kTimeQuery | kDateQuery;
}  // namespace pending_clock

// Clears bits of a 16-bit mark word.
inline void ClearMarks(std::uint16_t& word, std::uint16_t bits) {
    word = static_cast<std::uint16_t>(word & ~bits);
}

}  // namespace lumicast
