/*
 * Checks how the sections of a configuration file become records, above all what a field holds
 * when its key is missing, malformed or out of range. Most tests are tables: a row gives the
 * section lines, a function that picks one field and the value expected; the loop builds the
 * section text, parses it with ConfigReader::FromText and calls the record reader. Other tests
 * call a reader for several record numbers on one ConfigReader to show how a list ends and when a
 * record is dropped.
 */
#include "lumicast/files/record_readers.h"

#include <gtest/gtest.h>

#include <functional>

#include "files_support.h"

namespace lumicast::files {
namespace {

// One key family: the section body, the field read back, its value.
template <typename Record>
struct FieldCase {
    const char* what;
    std::vector<std::string> body;
    // The result is 64 bits wide because some fields use the full unsigned 32-bit range: the
    // address 4294967295 would not fit in an int.
    std::function<std::int64_t(const Record&)> field;
    std::int64_t expected;
};

// Starts with a blank line and ends each line with CR LF, so that several sections can be joined
// with + into one file.
std::string Section(const std::string& header, const std::vector<std::string>& body) {
    std::string text = "\r\n[" + header + "]\r\n";
    for (const std::string& l : body) text += l + "\r\n";
    return text;
}

// A missing count and a bad one are separate cases: without a Units key the count is 0, but
// Units=-1 gives the limit 1024. ResourceItems gives 3000 either way.
TEST(RecordReaders, TotalsDefaultsAndLimits) {
    struct Case {
        const char* body;
        std::function<int(const FileTotals&)> field;
        int expected;
    };
    // 4294967297 is 2^32 + 1, so a reader that cut it to 32 bits would see 1 unit instead of a
    // count over the limit. GPIInputs is not brought down to its limit: 672 is kept, but 673 gives
    // 0.
    const Case cases[] = {
        {"", [](auto& t) { return t.units; }, 0},
        {"Units=-1", [](auto& t) { return t.units; }, 1024},
        {"Units=4294967297", [](auto& t) { return t.units; }, 1024},
        {"Units=12", [](auto& t) { return t.units; }, 12},
        {"", [](auto& t) { return t.resources; }, 0},
        {"Resources=201", [](auto& t) { return t.resources; }, 200},
        {"", [](auto& t) { return t.items; }, 3000},
        {"ResourceItems=-5", [](auto& t) { return t.items; }, 3000},
        {"ResourceItems=7", [](auto& t) { return t.items; }, 7},
        {"", [](auto& t) { return t.outputs; }, 3000},
        {"", [](auto& t) { return t.signals; }, 9000},
        {"Signals=9001", [](auto& t) { return t.signals; }, 9000},
        {"", [](auto& t) { return t.gpiOutputs; }, 2048},
        {"GPIInputs=673", [](auto& t) { return t.gpiInputs; }, 0},
        {"GPIInputs=672", [](auto& t) { return t.gpiInputs; }, 672},
        {"", [](auto& t) { return t.timers; }, 24},
        {"TimerCounters=25", [](auto& t) { return t.timers; }, 24},
        {"TimerCounters=3", [](auto& t) { return t.timers; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ConfigReader r = ConfigReader::FromText(Section("Total", {c.body}));
        EXPECT_EQ(c.field(ReadTotals(r)), c.expected);
    }
}

TEST(RecordReaders, UnitKeys) {
    using U = FileUnit;
    // With Base=100 and Size=100 the unit would end at 200, so Size is cut to 160 - 100 = 60. An
    // empty Size reads as 0, while -1 gives the default 160. Geometry is not cut but replaced as a
    // whole: a third section at 100 with width 61 ends at 161, past 160, and its width becomes the
    // default 0. A negative start in section 2 likewise puts section 1 back to the full 160.
    const std::vector<FieldCase<U>> cases = {
        {"type default", {}, [](const U& u) { return u.unit.Type; }, 1},
        {"type 10 does not exist", {"Type=10"}, [](const U& u) { return u.unit.Type; }, 1},
        {"type 27", {"Type=27"}, [](const U& u) { return u.unit.Type; }, 1},
        {"type 2", {"Type=2"}, [](const U& u) { return u.unit.Type; }, 2},
        {"single colour", {"Type=2"}, [](const U& u) { return u.unit.DefaultColour; }, 170},
        {"port default interface", {}, [](const U& u) { return u.unit.Interface; }, 1},
        {"port default index", {}, [](const U& u) { return u.unit.Port; }, 0},
        {"port", {"Port=5 11"}, [](const U& u) { return u.unit.Port; }, 11},
        {"port out of range", {"Port=5 12"}, [](const U& u) { return u.unit.Port; }, 0},
        {"interface out of range", {"Port=57 1"}, [](const U& u) { return u.unit.Interface; }, 1},
        {"tcp address", {"Type=12", "Port=3 c0a80001"}, [](const U& u) { return u.unit.Port; }, 0xc0a80001},
        {"base", {"Base=10"}, [](const U& u) { return u.unit.Base; }, 10},
        {"base 160", {"Base=160"}, [](const U& u) { return u.unit.Base; }, 0},
        {"base negative", {"Base=-4"}, [](const U& u) { return u.unit.Base; }, 0},
        {"size default", {}, [](const U& u) { return u.unit.Size; }, 160},
        {"size past base", {"Base=100", "Size=100"}, [](const U& u) { return u.unit.Size; }, 60},
        {"size empty", {"Size="}, [](const U& u) { return u.unit.Size; }, 0},
        {"size negative", {"Size=-1"}, [](const U& u) { return u.unit.Size; }, 160},
        {"intensity 37", {"Intensity=37"}, [](const U& u) { return u.unit.Intensity; }, 0},
        {"intensity 36", {"Intensity=36"}, [](const U& u) { return u.unit.Intensity; }, 36},
        {"geometry default 1", {}, [](const U& u) { return u.unit.sections[0].Width; }, 160},
        {"geometry default 2", {}, [](const U& u) { return u.unit.sections[1].Start; }, 160},
        {"geometry", {"Start=0 50 100", "Width=50 50 60"}, [](const U& u) { return u.unit.sections[2].Width; }, 60},
        {"geometry past size",
         {"Start=0 50 100", "Width=50 50 61"},
         [](const U& u) { return u.unit.sections[2].Width; },
         0},
        {"geometry negative",
         {"Start=0 -1 100", "Width=50 50 60"},
         [](const U& u) { return u.unit.sections[0].Width; },
         160},
        {"geometry one key", {"Start=0 50 100"}, [](const U& u) { return u.unit.sections[0].Width; }, 160},
        {"format", {"Format2=5"}, [](const U& u) { return u.unit.sections[1].Format; }, 5},
        {"format out of table", {"Format2=6"}, [](const U& u) { return u.unit.sections[1].Format; }, 0},
        {"lock above 0", {"Lock3=7"}, [](const U& u) { return u.unit.sections[2].Lock; }, 1},
        {"lock negative", {"Lock3=-7"}, [](const U& u) { return u.unit.sections[2].Lock; }, 0},
        {"messages",
         {"TVar2=1", "NVar21=a"},
         [](const U& u) { return static_cast<std::int64_t>(u.unit.sections[1].messages.size()); },
         1},
        {"layout", {"Layout=1 2 3 4 1"}, [](const U& u) { return u.layout ? (*u.layout)[3] : -1; }, 4},
        {"layout short", {"Layout=1 2 3 4"}, [](const U& u) { return u.layout ? 1 : 0; }, 0},
        {"pending", {}, [](const U& u) { return u.unit.PendingMask; }, 0x3A7FF007},
        {"ordinal", {}, [](const U& u) { return u.unit.ordinal; }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The name and serial are always given, since a unit with both empty counts as the end of
        // the list and would fail the check on end below.
        std::vector<std::string> body = {"Name=U", "Serial=000001"};
        body.insert(body.end(), c.body.begin(), c.body.end());
        ConfigReader r = ConfigReader::FromText(Section("Unit3", body));
        const auto read = ReadUnitRecord(r, 3);
        ASSERT_FALSE(read.end);
        EXPECT_EQ(c.field(read.record), c.expected);
    }
}

TEST(RecordReaders, UnitEndsWhenNameAndSerialAreEmpty) {
    ConfigReader r =
        ConfigReader::FromText(Section("Unit1", {"Name=", "Serial="}) + Section("Unit2", {"Serial=000002"}));
    // An ended record does not spoil the reader: the same object still finds [Unit2] on the next
    // call. Stopping at the first end is up to the caller.
    EXPECT_TRUE(ReadUnitRecord(r, 1).end);
    const auto second = ReadUnitRecord(r, 2);
    ASSERT_FALSE(second.end);  // a serial alone is enough
    EXPECT_EQ(second.record.unit.Serial, "000002");
    EXPECT_TRUE(ReadUnitRecord(r, 3).end);
}

TEST(RecordReaders, DeviceKeys) {
    // The system supplies the type names, because Type in a device section is a name, looked up
    // without regard to case. An unknown name gives 0.
    SystemConfig config = test::FreshSystem();
    using D = ResourceDevice;
    // Interface and port are folded into one number so that one row checks both: 107 is interface
    // 1, port 7, and 5511 is interface 55, port 11. In Port=56 12 both numbers are too high and
    // the default pair comes back. IPAddress needs both of its addresses; with one missing, the
    // other is not stored either.
    const std::vector<FieldCase<D>> cases = {
        {"port default", {}, [](const D& d) { return d.Interface * 100 + d.Port; }, 107},
        {"port", {"Port=55 11"}, [](const D& d) { return d.Interface * 100 + d.Port; }, 5511},
        {"port each out of range", {"Port=56 12"}, [](const D& d) { return d.Interface * 100 + d.Port; }, 107},
        {"type by name, any case", {"Type=pesa LYNX router (com port)"}, [](const D& d) { return d.Type; }, 7},
        {"type unknown", {"Type=Nonesuch"}, [](const D& d) { return d.Type; }, 0},
        {"address", {"Address=4294967295"}, [](const D& d) { return d.Address; }, 4294967295ll},
        {"address too large", {"Address=4294967296"}, [](const D& d) { return d.Address; }, 0},
        {"ip", {"IPAddress=c0a80001 0a000001"}, [](const D& d) { return d.IPAddress[1]; }, 0x0a000001},
        {"ip needs both", {"IPAddress=c0a80001"}, [](const D& d) { return d.IPAddress[0]; }, 0},
        {"format", {"Format=115200/8/odd"}, [](const D& d) { return d.Format; }, 35},
        {"format unknown", {"Format=300/8/odd"}, [](const D& d) { return d.Format; }, 0},
        {"flags", {}, [](const D& d) { return d.flags; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> body = {"Name=R"};
        body.insert(body.end(), c.body.begin(), c.body.end());
        ConfigReader r = ConfigReader::FromText(Section("Resource1", body));
        const auto read = ReadDeviceRecord(r, 1, config.typeNames);
        ASSERT_FALSE(read.end);
        EXPECT_EQ(c.field(read.record), c.expected);
    }
    // An empty name ends the list even though the section holds a usable Port key.
    ConfigReader empty = ConfigReader::FromText(Section("Resource1", {"Name=", "Port=1 1"}));
    EXPECT_TRUE(ReadDeviceRecord(empty, 1, config.typeNames).end);
}

TEST(RecordReaders, ItemsAndOutputsNeedTheirDevice) {
    SystemConfig config = test::FreshSystem();
    // Items and outputs name their device in the file but store its index, so the devices must be
    // in place before they are read. The router sits at index 1, the value expected in Resource
    // below.
    config.devices.resize(2);
    config.devices[1].Name = "Router";
    ConfigReader r = ConfigReader::FromText(
        Section("ResourceItem1", {"Name=CAM1", "Short=123456789", "Long=12345678901234567890", "Resource=Router",
                                  "Type=4", "Priority=256", "Style=3 5"}) +
        Section("ResourceItem2", {"Name=X", "Resource=Nowhere"}) + Section("ResourceItem3", {"Resource=Router"}) +
        Section("ResourceOutput1", {"Resource=Router", "Name=Out", "Control=C", "TVar=1", "NVar1=m"}));
    const auto item = ReadItemRecord(r, 1, config);
    ASSERT_FALSE(item.end || item.dropped);
    // Text that is too long is cut, nine characters to eight here and twenty to nineteen in Long.
    // Numbers are treated differently: Type=4 and Priority=256 fall back to 0, not to the nearest
    // allowed value.
    EXPECT_EQ(item.record.Short, "12345678");
    EXPECT_EQ(item.record.Long, "1234567890123456789");
    EXPECT_EQ(item.record.Resource, 1u);
    EXPECT_EQ(item.record.Type, 0);
    EXPECT_EQ(item.record.Priority, 0);
    EXPECT_EQ(item.record.StyleA, 3);
    EXPECT_EQ(item.record.StyleB, 4);  // above 4 keeps the default
    EXPECT_EQ(item.record.flags, 3);
    // Dropped and end mean different things to the caller. An unknown device costs this record
    // only, and later ones can still be read; a missing name ends the list, even when the device
    // is known.
    EXPECT_TRUE(ReadItemRecord(r, 2, config).dropped);
    EXPECT_TRUE(ReadItemRecord(r, 3, config).end);
    const auto output = ReadOutputRecord(r, 1, config);
    ASSERT_FALSE(output.end || output.dropped);
    EXPECT_EQ(output.record.Control, "C");
    EXPECT_EQ(output.record.messages.size(), 1u);
    EXPECT_EQ(output.record.flags, 2);
}

TEST(RecordReaders, SignalTypes) {
    // A value that is not accepted is replaced by 16 and not clamped: 19 gives 16, although 18 is
    // allowed. A missing key gives 16 too.
    const std::pair<const char*, int> cases[] = {{"Type=0", 0},    {"Type=16", 16}, {"Type=18", 18}, {"Type=19", 16},
                                                 {"Type=-16", 16}, {"Type=5", 16},  {"", 16}};
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        ConfigReader r = ConfigReader::FromText(Section("Signal1", {"Name=S", line, "Connect=A::B"}));
        const auto s = ReadSignalRecord(r, 1);
        ASSERT_FALSE(s.end);
        EXPECT_EQ(s.record.Type, expected);
        EXPECT_EQ(s.record.Connect, "A::B");
    }
}

TEST(RecordReaders, GPIOutputKeys) {
    using G = GPIOutput;
    // The range ends at 2048, so Base=2040 leaves room for 8 and Size=20 becomes 8. A size above
    // 32 is cut to 32 and a size of 0 becomes 1, but a base out of range goes back to 0.
    const std::vector<FieldCase<G>> cases = {
        {"port default", {}, [](const G& g) { return g.Interface * 100 + g.Port; }, 0},
        {"port", {"Port=56 11"}, [](const G& g) { return g.Interface * 100 + g.Port; }, 5611},
        {"port out of range", {"Port=57 12"}, [](const G& g) { return g.Interface * 100 + g.Port; }, 0},
        {"base 3000", {"Base=3000"}, [](const G& g) { return g.Base; }, 0},
        {"base negative", {"Base=-1"}, [](const G& g) { return g.Base; }, 0},
        {"size default", {}, [](const G& g) { return g.Size; }, 1},
        {"size 33", {"Size=33"}, [](const G& g) { return g.Size; }, 32},
        {"size past the end", {"Base=2040", "Size=20"}, [](const G& g) { return g.Size; }, 8},
        {"size 0", {"Size=0"}, [](const G& g) { return g.Size; }, 1},
        {"flags", {}, [](const G& g) { return g.flags; }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> body = {"Name=G"};
        body.insert(body.end(), c.body.begin(), c.body.end());
        ConfigReader r = ConfigReader::FromText(Section("GPIOutput1", body));
        const auto read = ReadGPIOutputRecord(r, 1);
        ASSERT_FALSE(read.end);
        EXPECT_EQ(c.field(read.record), c.expected);
    }
}

TEST(RecordReaders, TimerKeys) {
    using T = TimerCounter;
    // Packs the five parts into one decimal number, direction first and two digits for each of the
    // others, so 1 23 59 59 19 gives 123595919. Two digits are enough because no accepted part
    // exceeds 99. An expected 0 shows that a refused value clears all its parts, the good ones
    // included.
    auto value = [](const T& t) {
        return t.direction * 100000000ll + t.hours * 1000000ll + t.minutes * 10000 + t.seconds * 100 + t.fraction;
    };
    auto adjust = [](const T& t) {
        return t.adjustSign * 100000000ll + t.adjustHours * 1000000ll + t.adjustMinutes * 10000 +
               t.adjustSeconds * 100 + t.adjustFrames;
    };
    // Mode sets the limits of Value: 0 allows hours to 23, 1 allows hours to 99 with minutes below
    // 60, and 2 allows 99 in minutes and seconds as well. Without a Reference the last part counts
    // twentieths, so 25 is refused even at TotalFractions=30; with Reference=2 it counts frames
    // and 25 fits. AdjValue goes by TotalFractions even without a Reference: at 25, frame 24 is
    // kept and 25 clears the lot.
    const std::vector<FieldCase<T>> cases = {
        {"mode 3", {"Mode=3"}, [](const T& t) { return t.Mode; }, 0},
        {"reference missing", {}, [](const T& t) { return t.Reference; }, 0},
        {"reference 3", {"Reference=3"}, [](const T& t) { return t.Reference; }, 1},
        {"reference negative", {"Reference=-2"}, [](const T& t) { return t.Reference; }, 0},
        {"fps 0", {"TotalFractions=0"}, [](const T& t) { return t.TotalFractions; }, 1},
        {"fps 101", {"TotalFractions=101"}, [](const T& t) { return t.TotalFractions; }, 1},
        {"fps 25", {"TotalFractions=25"}, [](const T& t) { return t.TotalFractions; }, 25},
        {"overflow 2", {"Overflow=2"}, [](const T& t) { return t.Overflow; }, 1},
        {"value 24-hour", {"Mode=0", "Value=1 23 59 59 19"}, value, 123595919},
        {"value 24-hour hours 24", {"Mode=0", "Value=0 24 0 0 0"}, value, 0},
        {"value 100-hour", {"Mode=1", "Value=0 99 59 59 0"}, value, 99595900},
        {"value 100-hour minutes 60", {"Mode=1", "Value=0 1 60 0 0"}, value, 0},
        {"value counter runs to 99", {"Mode=2", "Value=0 99 99 99 0"}, value, 99999900},
        {"value counter 100", {"Mode=2", "Value=0 1 100 0 0"}, value, 0},
        {"fraction in twentieths", {"TotalFractions=30", "Value=0 1 0 0 25"}, value, 0},
        {"frames under clock control", {"Reference=2", "TotalFractions=30", "Value=0 1 0 0 25"}, value, 1000025},
        {"direction 2", {"Value=2 1 0 0 0"}, value, 0},
        {"value short", {"Value=0 1 0 0"}, value, 0},
        {"adjust", {"TotalFractions=25", "AdjValue=1 2 15 0 24"}, adjust, 102150024},
        {"adjust hours 24", {"AdjValue=0 24 0 0 0"}, adjust, 0},
        {"adjust frames past fps", {"TotalFractions=25", "AdjValue=0 1 0 0 25"}, adjust, 0},
        {"flags", {}, [](const T& t) { return t.flags; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> body = {"Name=T"};
        body.insert(body.end(), c.body.begin(), c.body.end());
        ConfigReader r = ConfigReader::FromText(Section("TimerCounter1", body));
        const auto read = ReadTimerRecord(r, 1);
        ASSERT_FALSE(read.end);
        EXPECT_EQ(c.field(read.record), c.expected);
    }
}

TEST(RecordReaders, GPIInputEntries) {
    ConfigReader r = ConfigReader::FromText(Section("GPIInput", {"Base1=2 4 100", "Base2=56 0 1", "Base3=1 2"}));
    // Two answers come back for an entry: a returned value says that the list goes on, and this
    // flag says whether the entry may be used.
    bool valid = false;
    const auto first = ReadGPIInput(r, 1, valid);
    ASSERT_TRUE(first);
    EXPECT_TRUE(valid);
    EXPECT_EQ(first->interfaceIndex, 2);
    EXPECT_EQ(first->portIndex, 4);
    EXPECT_EQ(first->base, 100);
    // An entry with a bad interface is still returned, so that the caller moves on to the next
    // one. Returning nothing here would end the list early.
    EXPECT_TRUE(ReadGPIInput(r, 2, valid));
    EXPECT_FALSE(valid);                      // interface 56 is out of range: ignored
    EXPECT_FALSE(ReadGPIInput(r, 3, valid));  // two numbers: the list ends
    EXPECT_FALSE(ReadGPIInput(r, 4, valid));
}

}  // namespace
}  // namespace lumicast::files
