/*
 * Builds the text of interface messages: a keyword, then digits of mostly fixed width and names
 * closed by a NUL. The small helpers turn numbers into single characters and append fields, and
 * the message functions string them together in wire order. Nothing is sent, stored or framed
 * here; length, escaping and checksum are added by BuildFrame when a message is queued. Removal
 * messages follow the layout of the matching definition with zeros and empty fields, so a changed
 * field width usually has to be changed in both.
 */
#include "lumicast/link/interface_messages.h"

#include "lumicast/model/limits.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/serial_settings.h"
#include "lumicast/model/text_format.h"

namespace lumicast {
namespace {

// Lower case starts at "g", because "a" to "f" are read as hexadecimal digits. That gives 56
// numbers: 35 is "Z", 36 is "g" and 55 is "z".
constexpr std::string_view kInterfaceAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZghijklmnopqrstuvwxyz";
constexpr std::string_view kTypeAlphabet = "0123456789ABCDEFGHIJKLMNOPQ";

// The terminator is pushed as a character, since appending it as a C string would add nothing.
void Nul(std::string& m) {
    m.push_back('\0');
}

// An empty text still leaves its NUL, which keeps the later fields in their places.
void Field(std::string& m, std::string_view text) {
    m.append(text);
    Nul(m);
}

std::string Hex08(std::uint32_t value) {
    return Printf("%08lX", static_cast<unsigned long>(value));
}

// Gives the address as a new string that the message functions go on extending; the closing NUL is
// already in it.
std::string UnitAddress(std::string_view keyword, const DisplayUnit& unit, int sectionIndex) {
    std::string m;
    FormatUnitAddress(m, keyword, unit, sectionIndex);
    return m;
}

// "device::item" split at its first pair of colons.
std::pair<std::string_view, std::string_view> SplitEnd(std::string_view connect) {
    // Only the first pair of colons splits, so "A::B::C" gives "A" and "B::C". Without a pair the
    // whole text is the device and the item is empty. Both views point into the caller's text and
    // must not outlive it.
    const std::size_t at = connect.find("::");
    if (at == std::string_view::npos) return {connect, {}};
    return {connect.substr(0, at), connect.substr(at + 2)};
}

// Resource device types whose port digit is "0": no serial port of their own.
bool DeviceHasNoPort(int type) {
    switch (type) {
        case 0:
        case 2:
        case 9:
        case 34:
        case 37:
        case 40:
        case 41:
        case 43: return true;
        default: return false;
    }
}
bool DeviceFirstIsIp(int type) {
    return type == 2 || type == 34 || type == 37 || type == 40 || type == 41 || type == 43;
}
// Type 40 is left out here although its first value is an IP address; DeviceMessage sends its
// Address as the second value instead.
bool DeviceSecondIsIp(int type) {
    return type == 2 || type == 34 || type == 37 || type == 41 || type == 43;
}

constexpr int kSecondaryPortDevice = 22;

// Style 4 is sent as the letter the caller passes. Other styles give the first hexadecimal digit,
// so a style above 15 would keep only its high digit.
char StyleCharacter(std::uint8_t style, char other) {
    if (style == 4) return other;
    return Printf("%X", static_cast<unsigned>(style))[0];
}

}  // namespace

// Takes a zero-based number. Callers with one-based numbers subtract 1 first, and the -1 that
// results from 0 falls back to "0" like any other number out of range.
char InterfaceDigit(int number) {
    if (number < 0 || number >= static_cast<int>(kInterfaceAlphabet.size())) return '0';
    return kInterfaceAlphabet[static_cast<std::size_t>(number)];
}

// Reverses InterfaceDigit and also accepts "a" to "f" for 10 to 15. An unknown byte gives 0, which
// cannot be told from a real "0".
int InterfaceNumberFromDigit(std::uint8_t digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'Z') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'g' && digit <= 'z') return digit - 'g' + 36;
    return 0;
}

// Swaps the first two ports and leaves 2 to 11 as they are. An index out of range gives 0, the
// same value as index 1.
int PortTableValue(std::int64_t index) {
    if (index < 0 || index > 11) return 0;
    if (index == 0) return 1;
    if (index == 1) return 0;
    return static_cast<int>(index);
}

// The table value is always 0 to 11, so the lookup stays inside the twelve characters.
char PortDigit(std::int64_t index) {
    return "0123456789AB"[PortTableValue(index)];
}

// Covers types 0 to 26; type 10 is "A" and type 26 is "Q".
char UnitTypeCharacter(int type) {
    if (type < 0 || type >= static_cast<int>(kTypeAlphabet.size())) return '0';
    return kTypeAlphabet[static_cast<std::size_t>(type)];
}

bool IsScreenDisplayType(int type) {
    return type == 13 || type == 15 || type == 17 || type == 20 || type == 24;
}

bool IsNetworkDisplayType(int type) {
    return type == 12 || type == 14 || type == 16 || type == 19 || type == 23 || type == 26;
}

// Each result other than -1 is a type that IsScreenDisplayType accepts; -1 means the type has no
// window counterpart.
int ScreenWindowType(int screenType) {
    switch (screenType) {
        case 23: return 24;
        case 11:
        case 12: return 13;
        case 14: return 15;
        case 16: return 17;
        case 19:
        case 26: return 20;
        default: return -1;
    }
}

// Appends to the buffer without clearing it and returns the number of bytes added, closing NUL
// included. For keyword "XD", interface 3, port index 0, serial "12" and section index 0, a unit
// that is neither screen nor network type adds "XD21121" and the NUL, 8 bytes.
std::size_t FormatUnitAddress(std::string& buffer, std::string_view keyword, const DisplayUnit& unit,
                              int sectionIndex) {
    const std::size_t before = buffer.size();
    buffer.append(keyword);
    // Screen types have no interface digit of their own, and network types no port digit; a "0"
    // holds the place so that the serial always starts at the same offset.
    buffer.push_back(IsScreenDisplayType(unit.Type) ? '0' : InterfaceDigit(static_cast<int>(unit.Interface) - 1));
    buffer.push_back(IsNetworkDisplayType(unit.Type) ? '0' : PortDigit(unit.Port));
    buffer.append(unit.Serial.view());
    buffer.append(Printf("%d", sectionIndex + 1));
    Nul(buffer);
    return buffer.size() - before;
}

InterfaceMessage RemoteMenuMessage(const DisplayUnit& unit, int sectionIndex, std::string_view keys) {
    std::string m = UnitAddress("XD", unit, sectionIndex);
    Field(m, keys);
    return m;
}

// Uses the same keyword and layout as RemoteMenuMessage, with a fixed command text in place of the
// keys.
InterfaceMessage SerialDisplayMessage(const DisplayUnit& unit, int sectionIndex, bool showSerials) {
    std::string m = UnitAddress("XD", unit, sectionIndex);
    Field(m, Printf("***SSN%u", showSerials ? 1u : 0u));
    return m;
}

InterfaceMessage SectionDefinitionMessage(const DisplayUnit& unit, int sectionIndex) {
    // The index is not checked, so the caller must pass an existing section.
    const DisplaySection& section = unit.sections[static_cast<std::size_t>(sectionIndex)];
    std::string m = UnitAddress("SD", unit, sectionIndex);
    m.push_back(UnitTypeCharacter(unit.Type));
    // The widths are minimums: a start or width above 255 would take more than two digits and
    // shift what follows.
    m += Printf("%02X%02X", static_cast<unsigned>(section.Start), static_cast<unsigned>(section.Width));
    // The address carries only "0" as the port of a network type, so the full port number follows
    // here as eight digits.
    if (IsNetworkDisplayType(unit.Type)) m += Hex08(unit.Port);
    Field(m, unit.Name.view());
    return m;
}

InterfaceMessage BrightnessMessage(const SystemConfig& config, const DisplayUnit& unit, int sectionIndex,
                                   bool shortForm) {
    std::string m = UnitAddress("SA", unit, sectionIndex);
    m += Printf("%02X", static_cast<unsigned>(unit.Intensity));
    if (!shortForm) {
        // The four numbers have no fixed width; the space after each one separates them, and the
        // last space separates them from the layout name.
        m += Printf("%u %u %u %u ", static_cast<unsigned>(unit.LayoutH), static_cast<unsigned>(unit.LayoutV),
                    static_cast<unsigned>(unit.MonitorCode), static_cast<unsigned>(unit.MonitorSide));
        // A layout index outside the list leaves the name empty, and the NUL below still closes
        // the field.
        if (unit.Layout >= 0 && static_cast<std::size_t>(unit.Layout) < config.layouts.size())
            m.append(config.layouts[static_cast<std::size_t>(unit.Layout)].Name.view());
    }
    Nul(m);
    return m;
}

InterfaceMessage SectionContentsMessage(const DisplayUnit& unit, int sectionIndex, std::string_view contents,
                                        std::uint16_t value1, std::uint16_t value2) {
    std::string m = UnitAddress("SC", unit, sectionIndex);
    Field(m, contents);
    // Both values are 16 bits wide, so this tail is exactly eight digits and needs no NUL.
    m += Printf("%04X%04X", static_cast<unsigned>(value1), static_cast<unsigned>(value2));
    return m;
}

InterfaceMessage SectionRemovalMessage(const DisplayUnit& unit, int sectionIndex) {
    std::string m = UnitAddress("SD", unit, sectionIndex);
    m.push_back(UnitTypeCharacter(unit.Type));
    // Zero start and zero width, in the four digits where SectionDefinitionMessage puts the real
    // ones.
    m += "0000";
    Field(m, unit.Name.view());
    return m;
}

InterfaceMessage VariableMessage(std::string_view prefix, const MessageEntry& entry) {
    std::string m = "VC";
    // The prefix runs straight into the name without a NUL, so both form one field.
    m.append(prefix);
    Field(m, entry.Name.view());
    Field(m, entry.text.view());
    return m;
}

// Serial "12" and section index 0 give "121::".
std::string SectionListPrefix(const DisplayUnit& unit, int sectionIndex) {
    return Printf("%s%d::", unit.Serial.c_str(), sectionIndex + 1);
}

std::string GPIListPrefix(const GPIOutput& output) {
    // The base is padded with spaces here, while GPIAddress pads it with zeros: interface 1, port
    // index 0 and base 26 give "GO01 1A::".
    return Printf("GO%c%X%3X::", InterfaceDigit(static_cast<int>(output.Interface) - 1),
                  static_cast<unsigned>(PortTableValue(output.Port)), static_cast<unsigned>(output.Base));
}

std::string OutputListPrefix(std::string_view deviceName, const ResourceOutput& output) {
    return "RO" + std::string(deviceName) + "::" + output.Name.str() + "::";
}

InterfaceMessage DeviceMessage(const ResourceDevice& device) {
    const int type = device.Type;
    // What the two eight-digit values hold depends on the type: an IP address, a secondary port,
    // the plain Address or zero.
    std::uint32_t first = device.Address;
    if (DeviceFirstIsIp(type)) {
        first = device.IPAddress[0];
    } else if (type == kSecondaryPortDevice) {
        // The secondary port COM1..COM12 (1..12) through the port table;
        // "None" and anything outside the ports is sent as FFFFFFFF.
        first = (device.Address >= 1 && device.Address <= 12)
                    ? static_cast<std::uint32_t>(PortTableValue(static_cast<std::int64_t>(device.Address) - 1))
                    : 0xFFFFFFFFu;
    }
    std::uint32_t second = 0;
    if (DeviceSecondIsIp(type))
        second = device.IPAddress[1];
    else if (type == 40)
        second = device.Address;

    std::string m = "DR";
    // The device's interface number is used as it stands, without the subtraction made for display
    // units and GPI outputs.
    m.push_back(InterfaceDigit(device.Interface));
    m.push_back(DeviceHasNoPort(type) ? '0' : PortDigit(device.Port));
    m += Hex08(first) + Hex08(second);
    m += Printf("%02X", static_cast<unsigned>(type));
    m += "100100";
    Field(m, device.Name.view());
    // A format beyond the table falls back to entry 0, which keeps the lookup in range.
    m += SerialSettingsText(device.Format < kSerialSettingsCount ? device.Format : 0);
    m += "/1";
    Nul(m);
    return m;
}

InterfaceMessage ItemMessage(std::string_view keyword, std::string_view deviceName, const ResourceItem& item) {
    std::string m(keyword);
    Field(m, deviceName);
    Field(m, item.Name.view());
    // Two priority digits and two style characters make up the four places that ItemRemovalMessage
    // fills with zeros.
    m += Printf("%02X", static_cast<unsigned>(item.Priority));
    m.push_back(StyleCharacter(item.StyleA, 'B'));
    m.push_back(StyleCharacter(item.StyleB, 'A'));
    Field(m, item.Short.view());
    Field(m, item.Long.view());
    return m;
}

InterfaceMessage InterconnectionMessage(const SystemConfig& config, int head) {
    const Interconnection& h = config.interconnections[static_cast<std::size_t>(head)];
    // The other ends are collected first because their count is written ahead of them.
    std::string ends;
    unsigned count = 0;
    for (const Interconnection& r : config.interconnections) {
        // Records belong together by equal name; those with the head bit, normally including the
        // head itself, are not counted as ends.
        if ((r.Type & interconnection_type::kHead) != 0 || !(r.Name == h.Name)) continue;
        const auto [device, item] = SplitEnd(r.Connect.view());
        Field(ends, device);
        Field(ends, item);
        ++count;
    }
    std::string m = "DS";
    Field(m, h.Name.view());
    // One usage digit and a three-digit hexadecimal count: usage 2 with 10 ends gives "200A".
    m += Printf("%X%03X", static_cast<unsigned>(h.Type & interconnection_type::kUsageMask), count);
    const auto [device, item] = SplitEnd(h.Connect.view());
    Field(m, device);
    Field(m, item);
    m += ends;
    return m;
}

namespace {
// One-based interface as a digit, port through the port table, then the base in three hexadecimal
// digits: interface 1, port index 0 and base 26 give "0101A" and a NUL.
std::string GPIAddress(const GPIOutput& output) {
    std::string m;
    m.push_back(InterfaceDigit(static_cast<int>(output.Interface) - 1));
    m += Printf("%X%03X", static_cast<unsigned>(PortTableValue(output.Port)), static_cast<unsigned>(output.Base));
    Nul(m);
    return m;
}
}  // namespace

InterfaceMessage GPIDefinitionMessage(const GPIOutput& output) {
    std::string m = "SD" + GPIAddress(output);
    // Has the shape of a section definition: a type character, two digits of start, here zero, and
    // two digits of width, here the size.
    m += Printf("A00%02X", static_cast<unsigned>(output.Size));
    Field(m, output.Name.view());
    return m;
}

InterfaceMessage GPIControlMessage(const GPIOutput& output) {
    std::string m = "SC" + GPIAddress(output);
    Field(m, output.Control.view());
    m += "FFFFFFFF";
    return m;
}

// Lists only ports in use, each as one port digit and four digits of its entry less 1; an entry of
// 5 at port 2 gives "20004". An interface outside the table gets an empty list.
InterfaceMessage GPIInputMessage(const GPIInputTable& table, int interfaceIndex) {
    std::string m = "DG";
    m.push_back(InterfaceDigit(interfaceIndex));
    if (interfaceIndex >= 0 && interfaceIndex < limits::kGPIInterfaces) {
        const auto& ports = table.entries[static_cast<std::size_t>(interfaceIndex)];
        for (std::size_t p = 0; p < ports.size(); ++p) {
            if (ports[p] == 0) continue;
            m += Printf("%X%04X", static_cast<unsigned>(p), static_cast<unsigned>(ports[p] - 1));
        }
    }
    Nul(m);
    return m;
}

InterfaceMessage OutputMessage(std::string_view deviceName, const ResourceOutput& output) {
    std::string m = "OC";
    Field(m, deviceName);
    Field(m, output.Name.view());
    Field(m, output.Control.view());
    return m;
}

InterfaceMessage TimerMessage(const TimerCounter& timer, bool sendValue) {
    std::string m = "CS";
    Field(m, timer.Name.view());
    // The highest frame number is one below the frame count, 24 for 25; the test keeps a count of
    // 0 from wrapping round.
    const unsigned highestFrame = timer.TotalFractions > 0 ? timer.TotalFractions - 1u : 0u;
    m += Printf("%u%u%u%u%u%02u", timer.Mode + 1u, static_cast<unsigned>(timer.direction),
                static_cast<unsigned>(timer.Reference), static_cast<unsigned>(timer.adjustSign),
                static_cast<unsigned>(timer.Overflow), highestFrame);
    // With reference 1 the adjustment is sent whatever sendValue says.
    if (timer.Reference == 1) {
        m += Printf("%02u%02u%02u%02u", static_cast<unsigned>(timer.adjustHours),
                    static_cast<unsigned>(timer.adjustMinutes), static_cast<unsigned>(timer.adjustSeconds),
                    static_cast<unsigned>(timer.adjustFrames));
    } else if (sendValue) {
        // The fraction counts twentieths of a second and is scaled to frames, rounding down: 10 at
        // 25 frames gives 250 / 20 = 12.
        m += Printf("%02u%02u%02u%02u", static_cast<unsigned>(timer.hours), static_cast<unsigned>(timer.minutes),
                    static_cast<unsigned>(timer.seconds),
                    static_cast<unsigned>(timer.fraction) * timer.TotalFractions / 20u);
    } else {
        m += std::string(10, ' ');
    }
    Field(m, timer.ClockControl.view());
    Field(m, timer.ResetControl.view());
    return m;
}

InterfaceMessage OutputRemovalMessage(std::string_view deviceName, const ResourceOutput& output) {
    std::string m = "OC";
    Field(m, deviceName);
    Field(m, output.Name.view());
    Nul(m);
    return m;
}

InterfaceMessage ItemRemovalMessage(std::string_view keyword, std::string_view deviceName, const ResourceItem& item) {
    std::string m(keyword);
    Field(m, deviceName);
    Field(m, item.Name.view());
    m += "0000";
    Nul(m);
    Nul(m);
    return m;
}

InterfaceMessage DeviceRemovalMessage(const ResourceDevice& device) {
    std::string m = "DR";
    m.push_back(InterfaceDigit(device.Interface));
    // The 25 zeros stand for the port digit, two values of eight digits, two type digits and the
    // six fixed digits of DeviceMessage.
    m += std::string(25, '0');
    Field(m, device.Name.view());
    Nul(m);
    return m;
}

InterfaceMessage InterconnectionRemovalMessage(const Interconnection& record) {
    std::string m = "DS";
    Field(m, record.Name.view());
    // The zeros replace the usage digit and the count; the two NULs below are the empty device and
    // item of the head.
    m += "0000";
    Nul(m);
    Nul(m);
    return m;
}

InterfaceMessage GPIRemovalMessage(const GPIOutput& output) {
    std::string m = "SD";
    m.push_back(InterfaceDigit(static_cast<int>(output.Interface) - 1));
    m += "0000";
    Nul(m);
    m += "A0000";
    Field(m, output.Name.view());
    return m;
}

InterfaceMessage TimerRemovalMessage(const TimerCounter& timer) {
    std::string m = "CS";
    Field(m, timer.Name.view());
    // Five one-digit settings, two digits of highest frame and eight digits of time make 15.
    m += std::string(15, '0');
    Nul(m);
    Nul(m);
    return m;
}

InterfaceMessage VariableRemovalMessage(const MessageEntry& entry) {
    std::string m = "VC";
    Field(m, entry.Name.view());
    Nul(m);
    return m;
}

InterfaceMessage TimeSetMessage(const SystemClock& clock, bool withTime) {
    const unsigned fps = clock.framesPerSecond;
    std::string m = "TS" + Printf("%u", static_cast<unsigned>(clock.options));
    if (withTime) {
        // Milliseconds become a frame number, rounded down: 500 at 25 frames per second gives 12.
        m += Printf("%02u%02u%02u%02u", static_cast<unsigned>(clock.hour), static_cast<unsigned>(clock.minute),
                    static_cast<unsigned>(clock.second), clock.milliseconds * fps / 1000u);
    } else {
        // Eight spaces keep the width of the omitted time, so the frame digits stay in place.
        m += std::string(8, ' ');
    }
    m += Printf("%02u", fps > 0 ? fps - 1 : 0u);
    return m;
}

InterfaceMessage DateSetMessage(const SystemClock& clock, bool withDate) {
    std::string m = "YS" + Printf("%u", static_cast<unsigned>(clock.dateSource));
    if (withDate) {
        m += Printf("%04u%02u%02u%u", static_cast<unsigned>(clock.year), static_cast<unsigned>(clock.month),
                    static_cast<unsigned>(clock.day), static_cast<unsigned>(clock.dayOfWeek));
    } else {
        // Nine spaces match four digits of year, two of month, two of day and one weekday digit.
        m += std::string(9, ' ');
    }
    return m;
}

// The 17 zeros fill the number digit and both addresses of the "DI" layout that AnnounceMessage
// uses.
InterfaceMessage IdentityQueryMessage() {
    return "DI" + std::string(17, '0');
}

InterfaceMessage AnnounceMessage(const InterfaceEntry& entry) {
    std::string m = "DI";
    m.push_back(InterfaceDigit(entry.currentNumber));
    m += Hex08(entry.currentAddress) + "00000000";
    return m;
}

// A newNumber of 255 means that the number stays. If only the number changes, the short "AI" form
// is enough, for example "AIC" for 12. Otherwise the new address goes first and the current one
// second, under the new number if there is one.
InterfaceMessage InterfaceChangeMessage(const InterfaceEntry& entry) {
    const bool newNumber = entry.newNumber != 255;
    if (entry.newAddress == 0 && newNumber) {
        std::string m = "AI";
        m.push_back(InterfaceDigit(entry.newNumber));
        return m;
    }
    std::string m = "DI";
    m.push_back(InterfaceDigit(newNumber ? entry.newNumber : entry.currentNumber));
    m += Hex08(entry.newAddress) + Hex08(entry.currentAddress);
    return m;
}

}  // namespace lumicast
