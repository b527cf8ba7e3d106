/*
 * Turns the numbered sections of a configuration file into model records, one call per record.
 * Each reader resolves its section once, stops with end set when the identifying text is missing,
 * then fills the fields, replacing missing or out-of-range numbers with defaults. Items and
 * outputs name their device, so the devices must be read before them; a name that is not found
 * sets dropped instead. The totals bound how many records a caller asks for, while end marks where
 * the list really stops. Values are range-checked as 64-bit numbers before being narrowed to the
 * field types.
 */
#include "lumicast/files/record_readers.h"

#include <array>
#include <string>

#include "lumicast/files/value_parse.h"
#include "lumicast/model/display_unit.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/serial_settings.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::files {
namespace {

using str::Text;

// The key words, looked up in the string table once: a file at its limits
// asks for some 100000 keys, and a search of the table for each was a tenth
// of the open.
std::string_view Key(int wordId) {
    // Built on the first call and shared by later ones. The views are kept for the life of the
    // program, so the table's texts must stay where they are. A word id of 64 or more, or a
    // negative one, goes to the table directly.
    static const std::array<std::string_view, 64> words = [] {
        std::array<std::string_view, 64> w{};
        for (std::size_t i = 0; i < w.size(); ++i) w[i] = Text(static_cast<int>(i));
        return w;
    }();
    return wordId >= 0 && static_cast<std::size_t>(wordId) < words.size() ? words[static_cast<std::size_t>(wordId)]
                                                                          : Text(wordId);
}
// The word with the number n added, as used for numbered sections and for per-section keys of a
// unit.
KeyText Key(int wordId, int n) {
    return KeyText(Key(wordId), static_cast<unsigned>(n));
}
// A record's section, resolved once for all of its keys.
ConfigReader::SectionRef RecordSection(ConfigReader& reader, int wordId, int n) {
    return reader.section(Key(wordId, n));
}

// The number, or fallback when it lies outside [low, high].
std::int64_t Limited(std::int64_t value, std::int64_t low, std::int64_t high, std::int64_t fallback) {
    // This does not clamp: a value outside goes to the fallback, not to the nearer bound. For a
    // port with range 0 to 11 and fallback 7, the value 12 gives 7, not 11.
    return (value < low || value > high) ? fallback : value;
}

// Used for record names and also for the device names that items and outputs refer to. Both sides
// must be read with the same capacity, or a long name would no longer match its device.
constexpr std::size_t kNameCapacity = 27;
constexpr std::size_t kControlCapacity = 477;

}  // namespace

std::string SectionName(int wordId, int n) {
    // Copied into a string because the KeyText is a temporary that ends with this statement.
    return std::string(Key(wordId, n).view());
}

// emplace keeps an existing entry, so among devices of the same name the first wins: for A, B, A
// the name A leads to index 0.
DeviceIndex::DeviceIndex(const std::vector<ResourceDevice>& devices) {
    first_.reserve(devices.size());
    for (std::size_t i = 0; i < devices.size(); ++i) first_.emplace(devices[i].Name.view(), static_cast<int>(i));
}

int DeviceIndex::find(std::string_view name) const {
    const auto it = first_.find(name);
    return it != first_.end() ? it->second : -1;
}

int ReadUnitCount(ConfigReader& reader) {
    const auto total = reader.section(Key(str::kKeyTotal));
    const std::int64_t units = reader.readNumber(total, Key(str::kKeyUnits), 0);
    // A missing count means 0 units. A count that is negative or too high becomes the limit
    // instead, and the first record without name and serial then ends the reading.
    return static_cast<int>(Limited(units, 0, limits::kDisplayUnits, limits::kDisplayUnits));
}

FileTotals ReadTotals(ConfigReader& reader) {
    const auto total = reader.section(Key(str::kKeyTotal));
    // fallback stands in for a missing key, outside for a number beyond 0 to high. The two differ
    // for resources, where a missing key means 0 but a bad number means the limit.
    auto count = [&](int word, std::int64_t fallback, std::int64_t high, std::int64_t outside) {
        return static_cast<int>(Limited(reader.readNumber(total, Key(word), fallback), 0, high, outside));
    };
    FileTotals t;
    t.units = ReadUnitCount(reader);
    t.resources = count(str::kKeyResources, 0, limits::kResourceDevices, limits::kResourceDevices);
    // From here on, apart from GPI inputs, a missing total counts as the limit, so records are
    // still looked for and the end mark of the record readers has to stop the search.
    t.items = count(str::kKeyResourceItems, limits::kResourceItems, limits::kResourceItems, limits::kResourceItems);
    t.outputs =
        count(str::kKeyResourceOutputs, limits::kResourceOutputs, limits::kResourceOutputs, limits::kResourceOutputs);
    t.signals =
        count(str::kKeySignals, limits::kInterconnections, limits::kInterconnections, limits::kInterconnections);
    t.gpiOutputs = count(str::kKeyGPIOutputs, limits::kGPIOutputs, limits::kGPIOutputs, limits::kGPIOutputs);
    // For inputs both a missing and a bad total give 0, so none are read without a sound count.
    t.gpiInputs = count(str::kKeyGPIInputs, 0, limits::kGPIInterfaces * limits::kGPIPorts, 0);
    t.timers = count(str::kKeyTimerCounters, limits::kTimerCounters, limits::kTimerCounters, limits::kTimerCounters);
    return t;
}

// Reads device n. A section without a name ends the list; other missing or bad values fall back to
// defaults and keep the device.
RecordRead<ResourceDevice> ReadDeviceRecord(ConfigReader& reader, int n, const ResourceTypeNames& names) {
    RecordRead<ResourceDevice> out;
    const auto sec = RecordSection(reader, str::kKeyResource, n);
    ResourceDevice& d = out.record;
    std::string name;
    if (reader.readValue(sec, Key(str::kKeyName), {}, kNameCapacity, name) == 0) {
        out.end = true;
        return out;
    }
    d.Name = name;
    // Set first so that each part of the port value can replace its own default. A value of "0"
    // gives Interface 0 and leaves Port at 7; "0 12" also leaves Port at 7, because 12 is out of
    // range.
    d.Interface = 1;
    d.Port = 7;
    if (const auto port = reader.find(sec, Key(str::kKeyPort))) {
        const auto v = ParseIntegers(*port, 2);
        if (v.size() >= 1) d.Interface = static_cast<std::uint8_t>(Limited(v[0], 0, limits::kGPIInterfaces - 1, 1));
        if (v.size() >= 2) d.Port = static_cast<std::uint8_t>(Limited(v[1], 0, 11, 7));
    }
    d.Type = static_cast<std::uint8_t>(FindDeviceType(names, reader.readText(sec, Key(str::kKeyType), 256), 0));
    d.Address =
        static_cast<std::uint32_t>(Limited(reader.readNumber(sec, Key(str::kKeyAddress), 0), 0, 0xFFFFFFFFll, 0));
    if (const auto ip = reader.find(sec, Key(str::kKeyIPAddress))) {
        const auto v = ParseHexNumbers(*ip, 2);
        // Taken only when both numbers are there; half an address would be worse than the initial
        // value.
        if (v.size() == 2) d.IPAddress = {v[0], v[1]};
    }
    const int format = SerialSettingsIndex(reader.readText(sec, Key(str::kKeyFormat), 64));
    // An index at or past the number of known settings falls back to setting 0, so Format can be
    // used to look one up.
    d.Format = static_cast<std::uint8_t>(format < kSerialSettingsCount ? format : 0);
    d.flags = record_mark::kSend;
    return out;
}

RecordRead<ResourceItem> ReadItemRecord(ConfigReader& reader, int n, const SystemConfig& config) {
    // Builds a device index for this one record, which walks all devices. When reading many items,
    // build the index once and call the other overload.
    return ReadItemRecord(reader, n, DeviceIndex(config.devices));
}

RecordRead<ResourceItem> ReadItemRecord(ConfigReader& reader, int n, const DeviceIndex& devices) {
    RecordRead<ResourceItem> out;
    const auto sec = RecordSection(reader, str::kKeyResourceItem, n);
    ResourceItem& item = out.record;
    std::string name;
    if (reader.readValue(sec, Key(str::kKeyName), {}, kNameCapacity, name) == 0) {
        out.end = true;
        return out;
    }
    item.Name = name;
    item.Short = reader.readText(sec, Key(str::kKeyShort), 9);
    item.Long = reader.readText(sec, Key(str::kKeyLong), 20);
    const int device = devices.find(reader.readText(sec, Key(str::kKeyResource), kNameCapacity));
    // An item cannot exist without its device. dropped rather than end is set, so a caller can
    // tell an unusable record from the end of the list and go on with the next number.
    if (device < 0) {
        out.dropped = true;
        return out;
    }
    item.Resource = static_cast<std::uint32_t>(device);
    item.Type = static_cast<std::uint8_t>(Limited(reader.readNumber(sec, Key(str::kKeyType), 0), 0, 3, 0));
    item.Priority = static_cast<std::uint8_t>(Limited(reader.readNumber(sec, Key(str::kKeyPriority), 0), 0, 255, 0));
    // Each half of the style falls back on its own: "3" gives 3 and 4, and "5 2" gives 0 and 2.
    item.StyleA = 0;
    item.StyleB = 4;
    if (const auto style = reader.find(sec, Key(str::kKeyStyle))) {
        const auto v = ParseIntegers(*style, 2);
        if (v.size() >= 1) item.StyleA = static_cast<std::uint8_t>(Limited(v[0], 0, 4, 0));
        if (v.size() >= 2) item.StyleB = static_cast<std::uint8_t>(Limited(v[1], 0, 4, 4));
    }
    item.flags = record_mark::kSend | record_mark::kSendItem;
    return out;
}

RecordRead<ResourceOutput> ReadOutputRecord(ConfigReader& reader, int n, const SystemConfig& config) {
    // As with items, this indexes the devices anew on each call and suits single records.
    return ReadOutputRecord(reader, n, DeviceIndex(config.devices));
}

// Resolves the device before filling the output, so a dropped record carries neither name nor
// messages.
RecordRead<ResourceOutput> ReadOutputRecord(ConfigReader& reader, int n, const DeviceIndex& devices) {
    RecordRead<ResourceOutput> out;
    const auto sec = RecordSection(reader, str::kKeyResourceOutput, n);
    ResourceOutput& o = out.record;
    std::string name;
    if (reader.readValue(sec, Key(str::kKeyName), {}, kNameCapacity, name) == 0) {
        out.end = true;
        return out;
    }
    const int device = devices.find(reader.readText(sec, Key(str::kKeyResource), kNameCapacity));
    if (device < 0) {
        out.dropped = true;
        return out;
    }
    o.Name = name;
    o.Resource = static_cast<std::uint32_t>(device);
    o.Control = reader.readText(sec, Key(str::kKeyControl), kControlCapacity);
    o.messages = reader.readMessageList(sec, Key(str::kKeyVar), 0);
    o.flags = 2;
    return out;
}

RecordRead<Interconnection> ReadSignalRecord(ConfigReader& reader, int n) {
    RecordRead<Interconnection> out;
    const auto sec = RecordSection(reader, str::kKeySignal, n);
    Interconnection& s = out.record;
    std::string name;
    if (reader.readValue(sec, Key(str::kKeyName), {}, kNameCapacity, name) == 0) {
        out.end = true;
        return out;
    }
    s.Name = name;
    // An end (0) or a head (0x10) with usage 0..2; anything else is a plain
    // head. An end may carry its usage too (a database import gives every
    // end the usage of its row): it stays an end.
    const std::int64_t type = reader.readNumber(sec, Key(str::kKeyType), interconnection_type::kHead);
    const bool known =
        (type >= 0 && type <= 2) || (type >= interconnection_type::kHead && type <= interconnection_type::kHead + 2);
    // With the head at 0x10, the values 0 to 2 and 0x10 to 0x12 are kept as they are; 5 or a
    // negative number becomes 0x10. A missing type is read as a head as well.
    s.Type = static_cast<std::uint8_t>(known ? type : interconnection_type::kHead);
    s.Connect = reader.readText(sec, Key(str::kKeyConnect), 55);
    s.flags = record_mark::kSend;
    return out;
}

// Reads GPI output n and fits its address range into the address space, so that Base + Size never
// exceeds kGPIAddresses.
RecordRead<GPIOutput> ReadGPIOutputRecord(ConfigReader& reader, int n) {
    RecordRead<GPIOutput> out;
    const auto sec = RecordSection(reader, str::kKeyGPIOutput, n);
    GPIOutput& g = out.record;
    std::string name;
    if (reader.readValue(sec, Key(str::kKeyName), {}, kNameCapacity, name) == 0) {
        out.end = true;
        return out;
    }
    g.Name = name;
    g.Interface = 0;
    g.Port = 0;
    if (const auto port = reader.find(sec, Key(str::kKeyPort))) {
        const auto v = ParseIntegers(*port, 2);
        if (v.size() >= 1) g.Interface = static_cast<std::uint8_t>(Limited(v[0], 0, limits::kGPIInterfaces, 0));
        if (v.size() >= 2) g.Port = static_cast<std::uint8_t>(Limited(v[1], 0, 11, 0));
    }
    // Base is at most the last address, which leaves room for at least one; cutting the size to
    // that room below can therefore not bring it to 0.
    const std::int64_t base = Limited(reader.readNumber(sec, Key(str::kKeyBase), 0), 0, limits::kGPIAddresses - 1, 0);
    std::int64_t size = reader.readNumber(sec, Key(str::kKeySize), 1);
    if (size < 1) size = 1;  // an output has at least one address
    // A base on the last address with a size of 8 is cut to size 1. This must follow the check of
    // the base, since the room depends on it.
    if (size > limits::kGPIAddresses - base) size = limits::kGPIAddresses - base;
    if (size > limits::kGPIMaxSize) size = limits::kGPIMaxSize;
    g.Base = static_cast<std::uint32_t>(base);
    g.Size = static_cast<std::uint32_t>(size);
    SetGPIControl(g, reader.readText(sec, Key(str::kKeyControl), kControlCapacity));
    g.messages = reader.readMessageList(sec, Key(str::kKeyVar), 0);
    g.flags = record_mark::kSend | record_mark::kSendControl;
    return out;
}

namespace {

// Accepts a "%u %u %u %u %u" time value whose fields lie within the limits.
bool TakeTime(std::optional<std::string_view> value, const std::array<std::int64_t, 5>& limitsOf,
              std::array<std::uint8_t, 5>& fields) {
    if (!value) return false;
    // The limits are exclusive and all five numbers must be present. With limits {2, 24, 60, 60,
    // 20}, "0 23 59 59 19" is accepted and "0 24 0 0 0" is refused.
    const auto v = ParseIntegers(*value, 5);
    if (v.size() < 5) return false;
    for (std::size_t i = 0; i < 5; ++i)
        if (v[i] < 0 || v[i] >= limitsOf[i]) return false;
    // Written only after all five have passed, so a refused value leaves fields untouched and the
    // narrowing cannot change a number.
    for (std::size_t i = 0; i < 5; ++i) fields[i] = static_cast<std::uint8_t>(v[i]);
    return true;
}

}  // namespace

RecordRead<TimerCounter> ReadTimerRecord(ConfigReader& reader, int n) {
    RecordRead<TimerCounter> out;
    const auto sec = RecordSection(reader, str::kKeyTimerCounter, n);
    TimerCounter& t = out.record;
    std::string name;
    if (reader.readValue(sec, Key(str::kKeyName), {}, kNameCapacity, name) == 0) {
        out.end = true;
        return out;
    }
    t.Name = name;
    // Mode, Reference and TotalFractions have to be settled before the time values, whose ranges
    // are derived from them.
    t.Mode = static_cast<std::uint8_t>(Limited(reader.readNumber(sec, Key(str::kKeyMode), 0), 0, 2, 0));
    const std::int64_t reference = reader.readNumber(sec, Key(str::kKeyReference), 0);
    // Too low and too high go different ways here: -1 becomes 0, while 3 or more becomes 1. The
    // values 0 to 2 are kept.
    t.Reference = static_cast<std::uint8_t>(reference < 0 ? 0 : (reference >= 3 ? 1 : reference));
    // At least 1 even when the key is missing, since 0 lies outside the range. It serves as an
    // exclusive limit for the fraction, and a limit of 0 would refuse every time value.
    t.TotalFractions =
        static_cast<std::uint8_t>(Limited(reader.readNumber(sec, Key(str::kKeyTotalFractions), 0), 1, 100, 1));
    const std::int64_t overflow = reader.readNumber(sec, Key(str::kKeyOverflow), 0);
    // A negative number gives 0 and a positive one gives 1.
    t.Overflow = static_cast<std::uint8_t>(overflow < 0 ? 0 : (overflow >= 2 ? 1 : overflow));

    // Each mode has its own ranges: a counter's minutes and seconds run to
    // 99, a 24-hour value's hours to 23; fractions count frames only under
    // clock control, else twentieths.
    const std::int64_t hours = t.Mode == 0 ? 24 : 100;
    // Example: mode 2 with a Reference other than 2 accepts "1 99 99 99 19". Mode 1 also allows 99
    // hours but stops minutes and seconds at 59, and mode 0 stops the hours at 23.
    const std::int64_t base = t.Mode == 2 ? 100 : 60;
    const std::int64_t fractions = t.Reference == 2 ? t.TotalFractions : 20;
    std::array<std::uint8_t, 5> v{};
    if (TakeTime(reader.find(sec, Key(str::kKeyValue)), {2, hours, base, base, fractions}, v)) {
        t.direction = v[0];
        t.hours = v[1];
        t.minutes = v[2];
        t.seconds = v[3];
        t.fraction = v[4];
    } else {
        // A value with one bad field is dropped whole, so no mixture of read and default fields
        // arises.
        t.direction = t.hours = t.minutes = t.seconds = t.fraction = 0;
    }
    // The adjustment is a time of day added to local time.
    if (TakeTime(reader.find(sec, Key(str::kKeyAdjValue)), {2, 24, 60, 60, t.TotalFractions}, v)) {
        t.adjustSign = v[0];
        t.adjustHours = v[1];
        t.adjustMinutes = v[2];
        t.adjustSeconds = v[3];
        t.adjustFrames = v[4];
    } else {
        // v still holds the fields of the main value when the adjustment is refused, so the
        // adjustment is set to zero here rather than copied from v.
        t.adjustSign = t.adjustHours = t.adjustMinutes = t.adjustSeconds = t.adjustFrames = 0;
    }
    t.ResetControl = reader.readText(sec, Key(str::kKeyResetControl), kControlCapacity);
    t.ClockControl = reader.readText(sec, Key(str::kKeyClockControl), kControlCapacity);
    t.flags = record_mark::kSend;
    return out;
}

RecordRead<FileUnit> ReadUnitRecord(ConfigReader& reader, int n) {
    RecordRead<FileUnit> out;
    const auto sec = RecordSection(reader, str::kKeyUnit, n);
    DisplayUnit& u = out.record.unit;
    const std::string name = reader.readText(sec, Key(str::kKeyName), kNameCapacity);
    const std::string serial = reader.readText(sec, Key(str::kKeySerial), 7);
    // A unit is known by name or serial, so either one is enough; the list ends when both are
    // empty.
    if (name.empty() && serial.empty()) {
        out.end = true;
        return out;
    }
    u.Name = name;
    u.Serial = serial;
    u.ordinal = static_cast<std::uint32_t>(n - 1);
    const int type = static_cast<int>(Limited(reader.readNumber(sec, Key(str::kKeyType), 1), 0, 26, 1));
    // The range check comes first so that the cast to int is harmless; numbers within the range
    // that are no display type become 1 as well.
    SetUnitType(u, IsValidDisplayType(type) ? type : 1);

    u.Interface = 1;
    u.Port = 0;
    // The type decides how the port value is read, so it has to be set on the unit by now.
    if (HasNoOwnPortDisplayType(u.Type)) {
        // A display inside another unit's screen has no port: it is saved as
        // "0 0" whatever it held, so reading it as anything else would not
        // survive a save.
        u.Interface = 0;
    } else if (const auto port = reader.find(sec, Key(str::kKeyPort))) {
        const auto first = ParseIntegers(*port, 1);
        // The interface number is first in both notations, so it is taken before they part.
        if (!first.empty()) u.Interface = static_cast<std::uint8_t>(Limited(first[0], 0, limits::kGPIInterfaces, 1));
        if (IsTcpDisplayType(u.Type)) {
            // "%u %08lx": the address follows the interface number.
            const std::size_t blank = port->find(' ');
            // The rest after the first blank is read as hexadecimal: "1 0000000a" gives Interface
            // 1 and Port 10. Without a blank, Port stays 0.
            if (blank != std::string_view::npos) {
                const auto ip = ParseHexNumbers(port->substr(blank), 1);
                if (!ip.empty()) u.Port = ip[0];
            }
        } else {
            const auto v = ParseIntegers(*port, 2);
            // For other types the second number is a decimal port from 0 to 11; if it is missing
            // or outside, Port is 0.
            if (v.size() >= 2) u.Port = static_cast<std::uint32_t>(Limited(v[1], 0, 11, 0));
        }
    }

    u.Base =
        static_cast<std::int32_t>(Limited(reader.readNumber(sec, Key(str::kKeyBase), 0), 0, limits::kUnitDots - 1, 0));
    std::int64_t size = reader.readNumber(sec, Key(str::kKeySize), limits::kUnitDots);
    // A negative size is read as the full width, then cut like any other so that Base + Size stays
    // within kUnitDots. A base of 10 with the full width leaves kUnitDots - 10.
    if (size < 0) size = limits::kUnitDots;
    if (size > limits::kUnitDots - u.Base) size = limits::kUnitDots - u.Base;
    u.Size = u.widthDots = static_cast<std::int32_t>(size);
    u.Intensity = static_cast<std::uint8_t>(Limited(reader.readNumber(sec, Key(str::kKeyIntensity), 0), 0, 36, 0));

    // Geometry from the file only when every section lies within the unit.
    // The numbers saturate rather than wrap, so start + width could
    // overflow: the width is compared with the room left after the start.
    for (DisplaySection& s : u.sections) {
        // The default arrangement: section 1 spans the whole unit, while 2 and 3 have no width and
        // start at its end. It stands unless the file gives a complete and fitting one.
        s.Start = u.Size;
        s.Width = 0;
    }
    u.sections[0].Start = 0;
    u.sections[0].Width = u.Size;
    const auto starts = reader.find(sec, Key(str::kKeyStart));
    const std::vector<std::int64_t> start = starts ? ParseIntegers(*starts, 3) : std::vector<std::int64_t>{};
    const auto widths = reader.find(sec, Key(str::kKeyWidth));
    const std::vector<std::int64_t> width = widths ? ParseIntegers(*widths, 3) : std::vector<std::int64_t>{};
    // Three starts and three widths are needed; with fewer of either, neither is used.
    if (start.size() == 3 && width.size() == 3) {
        bool fits = true;
        for (std::size_t s = 0; s < 3; ++s)
            fits = fits && start[s] >= 0 && width[s] >= 0 && start[s] <= u.Size && width[s] <= u.Size - start[s];
        // With a size of 100, starts 0 60 100 and widths 60 40 0 fit. A second width of 41 exceeds
        // the 40 dots left after 60, and then all three sections keep the default arrangement.
        if (fits) {
            for (std::size_t s = 0; s < 3; ++s) {
                u.sections[s].Start = static_cast<std::int32_t>(start[s]);
                u.sections[s].Width = static_cast<std::int32_t>(width[s]);
            }
        }
    }

    // Counted from 1 because the number is part of the key, while the array starts at 0.
    for (int s = 1; s <= 3; ++s) {
        DisplaySection& section = u.sections[static_cast<std::size_t>(s - 1)];
        SetSectionControl(section, reader.readText(sec, Key(str::kKeyControl, s), kControlCapacity));
        section.Format =
            static_cast<std::uint32_t>(Limited(reader.readNumber(sec, Key(str::kKeyFormat, s), 0), 0, 5, 0));
        section.Lock = reader.readNumber(sec, Key(str::kKeyLock, s), 0) > 0 ? 1 : 0;
        section.messages = reader.readMessageList(sec, Key(str::kKeyVar, s), 0);
    }

    if (const auto layout = reader.find(sec, Key(str::kKeyLayout))) {
        const auto v = ParseIntegers(*layout, 5);
        // Kept as raw 64-bit numbers and not judged here: PlaceFileUnit knows the layouts and
        // checks them. With fewer than five numbers layout stays empty, and the unit is given a
        // free place.
        if (v.size() == 5) out.record.layout = std::array<std::int64_t, 5>{v[0], v[1], v[2], v[3], v[4]};
    }
    u.lastSentSlots.fill(0xFF);
    u.PendingMask = pending::kCreated;
    return out;
}

// Inputs share one section, with n in the key rather than in the section name. There are three
// outcomes: nothing when the key is missing or has fewer than three numbers, an entry with valid
// false when a number is out of range, and a filled entry with valid true.
std::optional<GPIInputEntry> ReadGPIInput(ConfigReader& reader, int n, bool& valid) {
    valid = false;
    const auto value = reader.find(reader.section(Key(str::kKeyGPIInput)), Key(str::kKeyBase, n));
    if (!value) return std::nullopt;
    const auto v = ParseIntegers(*value, 3);
    if (v.size() < 3) return std::nullopt;
    GPIInputEntry e;
    // The upper bounds are exclusive, so the highest base accepted is 65534.
    valid = v[0] >= 0 && v[0] < limits::kGPIInterfaces && v[1] >= 0 && v[1] < limits::kGPIPorts && v[2] >= 0 &&
            v[2] < 0xFFFF;
    if (valid) {
        e.interfaceIndex = static_cast<int>(v[0]);
        e.portIndex = static_cast<int>(v[1]);
        e.base = static_cast<int>(v[2]);
    }
    // An entry out of range is returned with its fields unset, so a caller must look at valid
    // before using them.
    return e;
}

}  // namespace lumicast::files
