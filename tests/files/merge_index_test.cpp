// A merge finds the record a file record matches through hash indexes; they
// must find what the model's searches in collection order find, records
// appended and changed by the merge included.

#include "merge_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "files_support.h"
#include "lumicast/files/open_config.h"
#include "lumicast/model/create.h"
#include "lumicast/model/lookups.h"

namespace lumicast::files {
namespace {

using test::Lines;
using test::ScriptedPrompt;
using Rng = std::mt19937;

// Texts that collide in every way a comparison could get wrong: repeated,
// differing only in case, one a prefix of another, an 8-bit character, and
// two whose bytes differ only after a zero byte (a field ends at its first).
const std::string_view kNames[] = {
    "CAM1", "cam1", "CAM", "CAM10", std::string_view("CAM1\0X", 6), std::string_view("CAM1\0Y", 6), "\xC4X", "",
};

std::string_view PickName(Rng& rng) {
    return kNames[rng() % std::size(kNames)];
}

// One kind of record a merge folds: how to make one at random and the
// model's search the index replaces. Most are found by name alone.
template <typename R, std::vector<R> SystemConfig::*Collection, int (*Find)(const SystemConfig&, std::string_view)>
struct ByName {
    using Record = R;
    static std::vector<Record>& Of(SystemConfig& c) { return c.*Collection; }
    static Record Make(Rng& rng) {
        Record r;
        r.Name = PickName(rng);
        return r;
    }
    static int Search(const SystemConfig& c, const Record& r) { return Find(c, r.Name.view()); }
};

// The same name under up to three devices.
template <typename R, std::vector<R> SystemConfig::*Collection, int (*Find)(const SystemConfig&, std::string_view, int)>
struct ByDeviceAndName {
    using Record = R;
    static std::vector<Record>& Of(SystemConfig& c) { return c.*Collection; }
    static Record Make(Rng& rng) {
        Record r;
        r.Name = PickName(rng);
        r.Resource = rng() % 3;
        return r;
    }
    static int Search(const SystemConfig& c, const Record& r) {
        return Find(c, r.Name.view(), static_cast<int>(r.Resource));
    }
};

using Devices = ByName<ResourceDevice, &SystemConfig::devices, FindResourceDevice>;
using Items = ByDeviceAndName<ResourceItem, &SystemConfig::items, FindResourceItem>;
using Outputs = ByDeviceAndName<ResourceOutput, &SystemConfig::outputs, FindResourceOutput>;
using GPIOutputs = ByName<GPIOutput, &SystemConfig::gpiOutputs, FindGPIOutput>;
using Timers = ByName<TimerCounter, &SystemConfig::timers, FindTimerCounter>;

// Heads and ends of every usage, with the same names and connect texts.
struct Interconnections {
    using Record = Interconnection;
    static std::vector<Record>& Of(SystemConfig& c) { return c.interconnections; }
    static Record Make(Rng& rng) {
        Record r;
        r.Name = PickName(rng);
        r.Connect = PickName(rng);
        r.Type = static_cast<std::uint8_t>(rng() % 0x20);
        return r;
    }
    static int Search(const SystemConfig& c, const Record& r) {
        return FindInterconnection(c, r.Name.view(), r.Connect.view(),
                                   static_cast<std::uint8_t>(r.Type & interconnection_type::kHead));
    }
};

template <typename Kind>
class MergeIndexKind : public ::testing::Test {};
using Kinds = ::testing::Types<Devices, Items, Outputs, Interconnections, GPIOutputs, Timers>;
TYPED_TEST_SUITE(MergeIndexKind, Kinds);

TYPED_TEST(MergeIndexKind, FindsWhatTheSearchFinds) {
    using Record = typename TypeParam::Record;
    int appendedFound = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Rng rng(seed);
        SystemConfig c;
        std::vector<Record>& records = TypeParam::Of(c);
        for (unsigned n = rng() % 10; n > 0; --n) records.push_back(TypeParam::Make(rng));
        const std::size_t before = records.size();
        FirstByKey<Record> index(records);
        for (int step = 0; step < 40; ++step) {
            const Record probe = TypeParam::Make(rng);
            const int want = TypeParam::Search(c, probe);
            ASSERT_EQ(index.find(probe), want);
            if (want >= static_cast<int>(before)) ++appendedFound;
            // As a fold does: a match is overwritten, anything else appended;
            // now and then a duplicate is appended too, which must not win.
            if (want >= 0 && rng() % 4 != 0)
                records[static_cast<std::size_t>(want)] = probe;
            else
                records.push_back(probe);
        }
    }
    EXPECT_GT(appendedFound, 0);  // the cases reached records appended while in use
}

// The first unit with the file unit's non-empty name or serial, from the
// model's search by each.
int FirstMatchingUnit(const SystemConfig& c, const DisplayUnit& file) {
    const int byName = file.Name.empty() ? -1 : FindDisplayUnit(c, file.Name.view(), false);
    const int bySerial = file.Serial.empty() ? -1 : FindDisplayUnit(c, file.Serial.view(), true);
    if (byName < 0 || bySerial < 0) return std::max(byName, bySerial);
    return std::min(byName, bySerial);
}

// Whether a unit other than except holds a row of the column unit takes.
bool AnyOnTheSameRows(const std::vector<DisplayUnit>& units, const DisplayUnit& unit, int except) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const DisplayUnit& other = units[i];
        if (static_cast<int>(i) == except || other.Layout != unit.Layout || other.LayoutH != unit.LayoutH) continue;
        for (int row = unit.LayoutV; row < unit.LayoutV + unit.MonitorCode; ++row)
            if (row >= other.LayoutV && row < other.LayoutV + other.MonitorCode) return true;
    }
    return false;
}

DisplayUnit RandomUnit(Rng& rng) {
    static const std::string_view serials[] = {"000001", "00000a", "00000A", "0000", std::string_view("0000\0Z", 6),
                                               ""};
    static const std::uint8_t monitorCodes[] = {1, 3, 4, 5};
    DisplayUnit u;
    u.Name = PickName(rng);
    u.Serial = serials[rng() % std::size(serials)];
    u.Layout = static_cast<std::int32_t>(rng() % 2);
    u.LayoutH = static_cast<std::int32_t>(rng() % 3);
    u.LayoutV = static_cast<std::int32_t>(rng() % 9);
    u.MonitorCode = monitorCodes[rng() % std::size(monitorCodes)];
    return u;
}

TEST(MergeIndex, UnitsMatchAndOccupyAsTheSearchesDo) {
    int nameAndSerialApart = 0;
    int changedFound = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Rng rng(seed);
        SystemConfig c;
        for (unsigned n = rng() % 10; n > 0; --n) c.units.push_back(RandomUnit(rng));
        UnitIndex index(c.units);
        std::vector<bool> changed(c.units.size(), false);
        for (int step = 0; step < 40; ++step) {
            const DisplayUnit probe = RandomUnit(rng);
            const int want = FirstMatchingUnit(c, probe);
            ASSERT_EQ(index.findMatching(probe), want);
            const int byName = probe.Name.empty() ? -1 : FindDisplayUnit(c, probe.Name.view(), false);
            const int bySerial = probe.Serial.empty() ? -1 : FindDisplayUnit(c, probe.Serial.view(), true);
            if (byName >= 0 && bySerial >= 0 && byName != bySerial) ++nameAndSerialApart;
            if (want >= 0 && changed[static_cast<std::size_t>(want)]) ++changedFound;
            for (int except : {-1, want, static_cast<int>(rng() % (c.units.size() + 1))})
                ASSERT_EQ(index.occupied(probe, except), AnyOnTheSameRows(c.units, probe, except)) << except;
            // As a merge does: a matched unit takes the file unit's name,
            // serial and place; an unmatched one is appended.
            if (want >= 0) {
                c.units[static_cast<std::size_t>(want)] = probe;
                index.refresh(static_cast<std::size_t>(want));
            } else {
                c.units.push_back(probe);
                changed.push_back(false);
                index.refresh(c.units.size() - 1);
            }
            changed[static_cast<std::size_t>(want >= 0 ? want : static_cast<int>(c.units.size()) - 1)] = true;
        }
    }
    EXPECT_GT(nameAndSerialApart, 0);  // a name matching one unit and the serial another
    EXPECT_GT(changedFound, 0);        // units appended or changed while in use were found
}

TEST(MergeIndex, InterconnectionsMatchTheFirstRecordWithTheirKey) {
    SystemConfig c = test::FreshSystem();
    c.interconnections.push_back({"Feed", 0x10, "R1::A", 1});  // head
    c.interconnections.push_back({"Feed", 0x00, "R1::A", 1});  // end with the same name and connect text
    c.interconnections.push_back({"Feed", 0x10, "R1::A", 1});  // a second head with the same key
    ScriptedPrompt prompt(Answer::Yes);
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    const std::string text = Lines({"", "[Total]", "Signals=5",
                                    // the same end, other usage: replaces record 1 (the end), not the head
                                    "", "[Signal1]", "Name=Feed", "Type=2", "Connect=R1::A",
                                    // a new head, appended
                                    "", "[Signal2]", "Name=Feed", "Type=16", "Connect=R1::B",
                                    // the appended head again, other usage: replaces the appended record
                                    "", "[Signal3]", "Name=Feed", "Type=17", "Connect=R1::B",
                                    // the first head again, unchanged: nothing happens
                                    "", "[Signal4]", "Name=Feed", "Type=16", "Connect=R1::A",
                                    // the first head with another usage: only the first of the two heads is replaced
                                    "", "[Signal5]", "Name=Feed", "Type=18", "Connect=R1::A"});
    ConfigReader reader = ConfigReader::FromText(text);
    ASSERT_EQ(OpenConfigReader(c, OpenMode::MergeAll, item_selection::kAll, reader, "merge.lmf", true, context), 1);
    ASSERT_EQ(c.interconnections.size(), 4u);
    EXPECT_EQ(c.interconnections[0].Type, 0x12);
    EXPECT_EQ(c.interconnections[1].Type, 0x02);
    EXPECT_EQ(c.interconnections[2].Type, 0x10);
    EXPECT_EQ(c.interconnections[3].Connect, "R1::B");
    EXPECT_EQ(c.interconnections[3].Type, 0x11);
    EXPECT_EQ(prompt.questions(), 3);
}

// Records the merge appends are matched by later records of the same file,
// and a unit the merge renamed is no longer found by its old name.
TEST(MergeIndex, MergedFileMatchesWhatItAppended) {
    SystemConfig c = test::FreshSystem();
    CreateLayout(c);
    c.layouts[0].Name = "Main";
    CreateDisplayUnit(c, 160, 1, 0);
    c.units[0].Name = "A";
    CreateResourceDevice(c);
    c.devices[0].Name = "R1";
    CreateResourceItem(c, 1, 0);
    c.items[0].Name = "CAM1";
    const std::string text = Lines({"", "[Total]", "ResourceItems=2", "Units=3",
                                    // appended, then replaced by the next record
                                    "", "[ResourceItem1]", "Name=CAM2", "Resource=R1", "Priority=1",  //
                                    "", "[ResourceItem2]", "Name=CAM2", "Resource=R1", "Priority=2",
                                    // appended; the next unit matches it by serial and renames it
                                    "", "[Unit1]", "Name=N", "Serial=000009", "Layout=0 1 0 5 0",  //
                                    "", "[Unit2]", "Name=M", "Serial=000009", "Layout=0 1 0 5 0",
                                    // N is gone now: a new unit
                                    "", "[Unit3]", "Name=N", "Serial=000010", "Layout=0 2 0 5 0",  //
                                    "", "[Layout1]", "Name=Main"});
    test::TempDir dir;
    const std::string path = dir.file("merge.lmf");
    test::WriteFile(path, text);
    ScriptedPrompt prompt(Answer::Yes);
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    ASSERT_EQ(OpenConfigFile(c, OpenMode::MergeAll, path, context), 1);

    EXPECT_EQ(prompt.texts(), (std::vector<std::string>{
                                  "Replace resource item from file?\n\nName:  CAM2",
                                  "Replace display unit from file?\n\nSerial#: 000009\nOld name: N\nNew name: M",
                              }));
    ASSERT_EQ(c.items.size(), 2u);
    EXPECT_EQ(c.items[1].Name, "CAM2");
    EXPECT_EQ(c.items[1].Priority, 2);
    ASSERT_EQ(c.units.size(), 3u);
    EXPECT_EQ(c.units[1].Name, "M");
    EXPECT_EQ(c.units[1].Serial, "000009");
    EXPECT_EQ(c.units[2].Name, "N");
    EXPECT_EQ(c.units[2].Serial, "000010");
}

}  // namespace
}  // namespace lumicast::files
