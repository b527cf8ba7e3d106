/*
 * Builds one small system in memory and checks the text BuildConfigText makes of it. A complete
 * save is compared byte for byte with a fixture, the messages-only form with an exact string, and
 * the other selections by pieces that must or must not occur. These expectations repeat values set
 * in SmallSystem, so changing a value there can break several tests and the fixture at once. Two
 * tests go their own way: one drives ConfigTextWriter directly, the other changes the unit's type
 * and port before each build.
 */
#include "lumicast/files/config_writer.h"

#include <gtest/gtest.h>

#include "files_support.h"

namespace lumicast::files {
namespace {

// The system that tests/fixtures/writer_small.lmf holds.
SystemConfig SmallSystem() {
    SystemConfig c = test::FreshSystem();
    c.globalMessages.push_back({"Greeting", "HELLO\r\nWORLD", 0x0101});

    UnitWindow w;
    w.view = 1;
    w.PosH = -10;
    w.PosV = 20;
    w.unitCount = 1;
    c.windows.push_back(w);

    DisplayUnit u;
    u.Name = "Desk";
    u.Serial = "000001";
    u.Interface = 2;
    u.Port = 3;
    // The sections lie end to end in the 160 dots: the first from 0 to 79, the second from 80 to
    // 159, and the third starts at 160, where the unit ends.
    u.Size = u.widthDots = 160;
    u.Intensity = 5;
    u.sections[0].Width = 80;
    u.sections[1].Start = 80;
    u.sections[1].Width = 80;
    u.sections[2].Start = 160;
    SetSectionControl(u.sections[0], "IF(PGM(R1::CAM1),AC(85),AC(170))CAM 1");
    u.sections[0].Format = 3;
    u.sections[1].Lock = 1;
    // Expected further down as NVar11, VVar11 and TVar1=1: the first digit is the section, the
    // second the entry. The other two sections have no messages but still get TVar2=0 and TVar3=0.
    u.sections[0].messages.push_back({"$", "X", 1});
    u.MonitorCode = 4;
    c.units.push_back(u);
    Layout layout;
    layout.Name = "Main";
    c.layouts.push_back(layout);

    ResourceDevice d;
    d.Name = "R1";
    d.Interface = 0;
    d.Port = 2;
    d.Address = 16;
    d.IPAddress = {0xc0a80a01, 0};
    d.Format = 4;
    c.devices.push_back(d);
    ResourceItem item;
    item.Name = "CAM1";
    item.Short = "C1";
    item.Type = 1;
    item.Priority = 3;
    c.items.push_back(item);
    ResourceOutput o;
    o.Resource = 0;
    o.Name = "Tally";
    o.Control = "IF(PGM(R1::CAM1),1,0)";
    c.outputs.push_back(o);
    Interconnection s;
    s.Name = "Feed";
    s.Type = 0x11;
    s.Connect = "R1::CAM1";
    c.interconnections.push_back(s);
    GPIOutput g;
    g.Name = "Lamp";
    g.Interface = 2;
    g.Port = 6;
    g.Base = 10;
    g.Size = 2;
    c.gpiOutputs.push_back(g);
    // The stored number is one above the base, so 101 is written as 100. Both indexes are written
    // from zero, which gives Base1=2 4 100.
    c.gpiInputs.entries[2][4] = 101;  // interface 3, port 5, base 100
    TimerCounter t;
    t.Name = "T/C 1";
    t.hours = 12;
    t.minutes = 30;
    t.ClockControl = "TICK";
    c.timers.push_back(t);
    return c;
}

TEST(ConfigWriter, CompleteSaveIsByteExact) {
    const SystemConfig c = SmallSystem();
    EXPECT_EQ(BuildConfigText(c, item_selection::kAll, true), test::Fixture("writer_small.lmf"));
}

TEST(ConfigWriter, MessagesOnlyWritesUnitNamesControlsAndLists) {
    const SystemConfig c = SmallSystem();
    // The text begins with an empty line because a section header has one before it, even at the
    // very start. Of the counts in [Total] only Units is written, although the system also holds
    // timers, resources and outputs.
    const std::string expected = "\r\n" + test::Lines({"[Total]", "Units=1", "", "[Unit1]", "Name=Desk",
                                                       "Control1=IF(PGM(R1::CAM1),AC(85),AC(170))CAM 1", "NVar11=$",
                                                       "VVar11=X", "TVar1=1", "TVar2=0", "TVar3=0"});
    EXPECT_EQ(BuildConfigText(c, item_selection::kMessagesOnly, false), expected);
}

TEST(ConfigWriter, SelectionsWriteOnlyTheirBlocks) {
    const SystemConfig c = SmallSystem();
    struct Case {
        ItemSelection selection;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    // Some selections bring related blocks along: GPI outputs the inputs, resource items the
    // resource outputs, and display units the layouts. The names are searched as plain substrings,
    // so brackets and equal signs matter: "Resources=" does not match "ResourceItems=1".
    const Case cases[] = {
        {item_selection::kTimerCounters,
         {"[Total]", "TimerCounters=1", "[TimerCounter1]"},
         {"[Interface]", "Units=", "[Unit1]", "[Resource1]", "TVar="}},
        {item_selection::kGPIOutputs,
         {"GPIOutputs=1", "GPIInputs=1", "[GPIOutput1]", "[GPIInput]", "Base1=2 4 100"},
         {"[Unit1]", "[TimerCounter1]"}},
        {item_selection::kResourceItems,
         {"ResourceItems=1", "ResourceOutputs=1", "[ResourceItem1]", "[ResourceOutput1]"},
         {"[Resource1]", "Resources="}},
        {item_selection::kGlobalMessages, {"NVar1=Greeting", "TVar=1"}, {"Units="}},
        {item_selection::kUnitWindows, {"[Window1]", "Units=1 0 0", "PosH=-10"}, {"[Total]"}},
        {item_selection::kDisplayUnits,
         {"[Unit1]", "Serial=000001", "Layout=0 0 0 4 0", "[Layout1]", "Format1=3"},
         {"[Window1]"}},
    };
    for (const Case& c2 : cases) {
        SCOPED_TRACE(c2.selection);
        const std::string text = BuildConfigText(c, c2.selection, false);
        for (const char* p : c2.present) EXPECT_NE(text.find(p), std::string::npos) << p;
        for (const char* a : c2.absent) EXPECT_EQ(text.find(a), std::string::npos) << a;
    }
    EXPECT_EQ(BuildConfigText(c, 0, false), "");  // nothing selected: nothing to write
}

TEST(ConfigWriter, ValuesCannotInjectLines) {
    ConfigTextWriter w;
    // The length is given because the text holds a NUL after 19 characters, where a plain literal
    // would end. Each CR, LF and NUL becomes one blank, so a CR LF pair leaves two and the whole
    // value stays on one line.
    w.value("S", "Name", std::string("a\r\n[Total]\r\nUnits=9\0x", 21));
    EXPECT_EQ(w.text(), "\r\n[S]\r\nName=a  [Total]  Units=9 x\r\n");
}

TEST(ConfigWriter, PortFormsByType) {
    SystemConfig c = SmallSystem();
    const std::pair<int, const char*> cases[] = {{12, "Port=2 c0a80001"}, {13, "Port=0 0"}, {1, "Port=2 3"}};
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(type);
        SetUnitType(c.units[0], type);
        // Set after SetUnitType, so the expected port does not depend on what a change of type
        // does to it. Type 12 writes the port in hex, type 1 in decimal, and type 13 writes 0 even
        // though 3 is stored.
        c.units[0].Port = type == 12 ? 0xc0a80001 : 3;
        EXPECT_NE(BuildConfigText(c, item_selection::kDisplayUnits, false).find(expected), std::string::npos);
    }
}

}  // namespace
}  // namespace lumicast::files
