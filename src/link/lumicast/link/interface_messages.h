#pragma once
// The messages the console sends to the interface unit, built byte for byte.
// A message is a byte string that carries NUL bytes as field separators, so
// it is built in a std::string and handled by its length, never by strlen.
// Builders return the whole message; the send step checks the length rule
// (display unit messages of kMessageTooLong bytes or more are not sent).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lumicast/model/system_config.h"

namespace lumicast {

using InterfaceMessage = std::string;

// The keyword table shared by both directions, in table order.
inline constexpr std::array<std::string_view, 28> kInterfaceKeywords{
    "DR", "RT", "RI", "RO", "RCI", "RCO", "DP", "DS", "SN", "DN", "SD", "SA", "SC", "SR",
    "OC", "DO", "CS", "VC", "XD",  "TS",  "TR", "QT", "YS", "YR", "QY", "DI", "AI", "DG"};

namespace keyword {
inline constexpr int kDR = 0, kRT = 1, kRI = 2, kRO = 3, kRCI = 4, kRCO = 5, kDP = 6, kDS = 7, kSN = 8, kDN = 9,
                     kSD = 10, kSA = 11, kSC = 12, kSR = 13, kOC = 14, kDO = 15, kCS = 16, kVC = 17, kXD = 18, kTS = 19,
                     kTR = 20, kQT = 21, kYS = 22, kYR = 23, kQY = 24, kDI = 25, kAI = 26, kDG = 27;
}  // namespace keyword

// Interface number 0..55 as one character of 0-9, A-Z, g-z; any other
// number (a unit or output without an interface, a bad file value) is "0".
char InterfaceDigit(int number);
// The number a received interface digit stands for: 0-9, A-Z, g-z, and a-f
// as 10..15; any other character is 0.
int InterfaceNumberFromDigit(std::uint8_t digit);

// A port index 0..11 through the port table (0 -> 1, 1 -> 0, 2..11 as they
// are); an index outside the table gives 0.
int PortTableValue(std::int64_t index);
// That value as one upper-case hexadecimal digit.
char PortDigit(std::int64_t index);

// Display unit type code 0..26 as 0-9, A-Q; any other code is "0".
char UnitTypeCharacter(int type);

bool IsScreenDisplayType(int type);   // 13, 15, 17, 20, 24: a window inside a multi-viewer
bool IsNetworkDisplayType(int type);  // 12, 14, 16, 19, 23, 26: reached over TCP/IP
// The display type whose units are the windows of a screen type, or -1.
int ScreenWindowType(int screenType);

// Appends keyword + interface digit + port digit + serial + section number
// (1..3) + NUL. Returns the bytes appended, NUL included.
std::size_t FormatUnitAddress(std::string& buffer, std::string_view keyword, const DisplayUnit& unit, int sectionIndex);

// Display units -------------------------------------------------------------

InterfaceMessage RemoteMenuMessage(const DisplayUnit& unit, int sectionIndex, std::string_view keys);
InterfaceMessage SerialDisplayMessage(const DisplayUnit& unit, int sectionIndex, bool showSerials);
InterfaceMessage SectionDefinitionMessage(const DisplayUnit& unit, int sectionIndex);
// The short form (brightness alone) or the long form with the layout place.
InterfaceMessage BrightnessMessage(const SystemConfig& config, const DisplayUnit& unit, int sectionIndex,
                                   bool shortForm);
InterfaceMessage SectionContentsMessage(const DisplayUnit& unit, int sectionIndex, std::string_view contents,
                                        std::uint16_t value1, std::uint16_t value2);
InterfaceMessage SectionRemovalMessage(const DisplayUnit& unit, int sectionIndex);

// Message lists -------------------------------------------------------------

InterfaceMessage VariableMessage(std::string_view prefix, const MessageEntry& entry);
std::string SectionListPrefix(const DisplayUnit& unit, int sectionIndex);
std::string GPIListPrefix(const GPIOutput& output);
std::string OutputListPrefix(std::string_view deviceName, const ResourceOutput& output);

// Records -------------------------------------------------------------------

InterfaceMessage DeviceMessage(const ResourceDevice& device);
// keyword is "SN" (source) or "DN" (destination).
InterfaceMessage ItemMessage(std::string_view keyword, std::string_view deviceName, const ResourceItem& item);
// name + usage + ends; origin and ends as "device::item" texts.
InterfaceMessage InterconnectionMessage(const SystemConfig& config, int head);
InterfaceMessage GPIDefinitionMessage(const GPIOutput& output);
InterfaceMessage GPIControlMessage(const GPIOutput& output);
// The GPI inputs of interface number 0..55.
InterfaceMessage GPIInputMessage(const GPIInputTable& table, int interfaceIndex);
InterfaceMessage OutputMessage(std::string_view deviceName, const ResourceOutput& output);
// sendValue: the mark asked for the current value (bit 1).
InterfaceMessage TimerMessage(const TimerCounter& timer, bool sendValue);

// Removals ------------------------------------------------------------------

InterfaceMessage OutputRemovalMessage(std::string_view deviceName, const ResourceOutput& output);
InterfaceMessage ItemRemovalMessage(std::string_view keyword, std::string_view deviceName, const ResourceItem& item);
InterfaceMessage DeviceRemovalMessage(const ResourceDevice& device);
InterfaceMessage InterconnectionRemovalMessage(const Interconnection& record);
InterfaceMessage GPIRemovalMessage(const GPIOutput& output);
InterfaceMessage TimerRemovalMessage(const TimerCounter& timer);
InterfaceMessage VariableRemovalMessage(const MessageEntry& entry);

// Clock and interface table --------------------------------------------------

// "TS": with the time when the time bit is pending, else eight spaces.
InterfaceMessage TimeSetMessage(const SystemClock& clock, bool withTime);
// "YS": with the date when the date bit is pending, else nine spaces.
InterfaceMessage DateSetMessage(const SystemClock& clock, bool withDate);
InterfaceMessage IdentityQueryMessage();
InterfaceMessage AnnounceMessage(const InterfaceEntry& entry);
// "AI" (number for every connected interface) or "DI" (change, add, remove).
InterfaceMessage InterfaceChangeMessage(const InterfaceEntry& entry);

}  // namespace lumicast
