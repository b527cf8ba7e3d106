/*
 * Checks what newly created records hold and when creation is refused. The fixture resets a
 * SystemConfig and adds one layout; the tests then call the create functions on it and read the
 * results back from its collections. Names, serials, section addresses and GPI addresses are
 * handed out in sequence from that shared config, so the order of calls within a test decides the
 * numbers it expects.
 */
#include "lumicast/model/create.h"

#include <gtest/gtest.h>

#include "lumicast/model/retire.h"

namespace lumicast {
namespace {

class CreateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemConfig(config);
        CreateLayout(config);
    }
    SystemConfig config;
};

// One expected layout: the width in dots and the section count go in, and the other fields are
// what the unit must hold. The arrays have three entries because a unit has three sections even
// when fewer are asked for.
struct GeometryCase {
    int width;
    int sections;
    int base;
    int widths[3];
    int starts[3];
    std::uint8_t monitorCode;
};

TEST_F(CreateTest, UnitGeometryAndDefaults) {
    // Base centres the unit in 160 dots and rounds down: (160 - 101) / 2 gives 29. Three sections
    // cut 100 dots at 33 and 67, which makes the widths 33, 34 and 33.
    const GeometryCase cases[] = {
        // Empty sections start where the section before them ends.
        {160, 1, 0, {160, 0, 0}, {0, 160, 160}, 5}, {159, 1, 0, {159, 0, 0}, {0, 159, 159}, 5},
        {1, 1, 79, {1, 0, 0}, {0, 1, 1}, 5},        {100, 2, 30, {50, 50, 0}, {0, 50, 100}, 4},
        {101, 2, 29, {50, 51, 0}, {0, 50, 101}, 4}, {100, 3, 30, {33, 34, 33}, {0, 33, 67}, 3},
        {2, 3, 79, {0, 2, 0}, {0, 0, 2}, 5},  // cuts at 0 and 2: one non-empty section
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " dots, " << c.sections << " sections");
        // The units pile up in one config from case to case, so each is reached through the index
        // returned for it.
        const int index = CreateDisplayUnit(config, c.width, c.sections, 0);
        ASSERT_GE(index, 0);
        const DisplayUnit& u = config.units[static_cast<std::size_t>(index)];
        EXPECT_EQ(u.Base, c.base);
        EXPECT_EQ(u.Size, c.width);
        EXPECT_EQ(u.widthDots, c.width);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(u.sections[static_cast<std::size_t>(s)].Width, c.widths[s]) << "section " << s;
            EXPECT_EQ(u.sections[static_cast<std::size_t>(s)].Start, c.starts[s]) << "section " << s;
            // An empty section gets address 0, which stands for none, and so uses up no address.
            EXPECT_EQ(u.sections[static_cast<std::size_t>(s)].SectionAddress == 0, c.widths[s] == 0);
        }
        // In these cases the code is 6 less the number of sections that are not empty. The unit 2
        // dots wide asks for three sections, has one with any width, and therefore gets 5.
        EXPECT_EQ(u.MonitorCode, c.monitorCode);
        EXPECT_EQ(u.chosenMonitorCode, c.monitorCode);
    }
}

TEST_F(CreateTest, FirstUnitDefaults) {
    const int i = CreateDisplayUnit(config, 160, 1, 0);
    ASSERT_EQ(i, 0);
    const DisplayUnit& u = config.units[0];
    EXPECT_EQ(u.Name, "Display Unit 1");
    EXPECT_EQ(u.Serial, "000001");
    EXPECT_EQ(u.Type, 1);
    EXPECT_EQ(u.DefaultColour, 246);
    EXPECT_EQ(u.Interface, 0);  // no console port
    EXPECT_EQ(u.Port, 2u);
    EXPECT_EQ(u.PendingMask, pending::kCreated);
    EXPECT_EQ(u.sections[0].SectionAddress, 1u);
    EXPECT_EQ(u.sections[0].refreshCountdown, -1);
    EXPECT_EQ(u.sections[0].lastSentStart, -1);
    for (std::uint8_t b : u.lastSentSlots) EXPECT_EQ(b, 0xFF);
    EXPECT_EQ(config.UnitOrder, std::vector<std::int32_t>{0});
    // Creating a unit sets its own PendingMask but does not raise the change marks of the running
    // system.
    EXPECT_FALSE(config.runtime.changes.any());

    // Interface depends on the console port at the moment of creation: 0 without one, 2 with port
    // index 0. The first unit is not touched by this later choice.
    config.runtime.ConsolePort = 0;
    const int j = CreateDisplayUnit(config, 80, 3, 0);
    EXPECT_EQ(config.units[static_cast<std::size_t>(j)].Interface, 2);
    EXPECT_EQ(config.units[static_cast<std::size_t>(j)].Name, "Display Unit 2");
    EXPECT_EQ(config.units[static_cast<std::size_t>(j)].Serial, "000002");
    // Three new sections take the next three addresses.
    EXPECT_EQ(config.units[1].sections[0].SectionAddress, 2u);
    EXPECT_EQ(config.units[1].sections[1].SectionAddress, 3u);
    EXPECT_EQ(config.units[1].sections[2].SectionAddress, 4u);
}

TEST_F(CreateTest, SingleColourTypesDefaultToGreen) {
    DisplayUnit u;
    for (int type : {2, 4, 6}) {
        SetUnitType(u, type);
        EXPECT_EQ(u.DefaultColour, 170) << type;
    }
    for (int type : {0, 1, 3, 5, 7, 26}) {
        SetUnitType(u, type);
        EXPECT_EQ(u.DefaultColour, 246) << type;
    }
}

TEST_F(CreateTest, SectionAddressesRunOut) {
    // 85 three-section units take all 255 addresses.
    for (int i = 0; i < 85; ++i) ASSERT_GE(CreateDisplayUnit(config, 90, 3, 0), 0);
    // 85 x 3 = 255 addresses are in use, and 0 reports that none is left. The next unit is still
    // created, with address 0 in its section.
    EXPECT_EQ(AllocateSectionAddress(config), 0u);
    const int extra = CreateDisplayUnit(config, 160, 1, 0);
    EXPECT_EQ(config.units[static_cast<std::size_t>(extra)].sections[0].SectionAddress, 0u);
    // A freed address is found again, lowest first.
    config.units[10].sections[1].SectionAddress = 0;
    // Unit 10 holds the addresses 31 to 33, so its middle section gives back 10 * 3 + 2 = 32.
    EXPECT_EQ(AllocateSectionAddress(config), 32u);
}

TEST_F(CreateTest, CollectionLimitsRefuseFurtherRecords) {
    // Creation returns the index of the new record, counted from 0. At the limit it returns -1 and
    // the collection keeps its size.
    for (int i = 0; i < limits::kTimerCounters; ++i) ASSERT_EQ(CreateTimerCounter(config), i);
    EXPECT_EQ(CreateTimerCounter(config), -1);
    EXPECT_EQ(config.timers.size(), static_cast<std::size_t>(limits::kTimerCounters));
    while (config.layouts.size() < static_cast<std::size_t>(limits::kLayouts)) ASSERT_GE(CreateLayout(config), 0);
    EXPECT_EQ(CreateLayout(config), -1);
    // The fixture has already made the first layout, so the loop above fills only the places that
    // remain.
    EXPECT_EQ(config.layouts.back().Name, "Untitled 20");
}

TEST_F(CreateTest, OtherRecordDefaults) {
    const int d = CreateResourceDevice(config);
    EXPECT_EQ(config.devices[static_cast<std::size_t>(d)].Name, "Resource Device 1");
    EXPECT_EQ(config.devices[0].Interface, 1);
    EXPECT_EQ(config.devices[0].Port, 7);
    EXPECT_EQ(config.devices[0].flags, 1);

    const int i = CreateResourceItem(config, item_type::kSource | item_type::kDestination, d);
    EXPECT_EQ(config.items[static_cast<std::size_t>(i)].Resource, 0u);
    // Source and destination are separate bits, and setting both gives 3.
    EXPECT_EQ(config.items[0].Type, 3);
    EXPECT_EQ(config.items[0].StyleA, 1);
    EXPECT_EQ(config.items[0].StyleB, 4);
    EXPECT_EQ(config.items[0].flags, 3);

    CreateInterconnection(config);
    EXPECT_EQ(config.interconnections[0].Type, 0x10);
    EXPECT_TRUE(config.interconnections[0].Name.empty());

    CreateResourceOutput(config);
    // An output starts with all bits set here, whereas 0 would be the index of the first device.
    EXPECT_EQ(config.outputs[0].Resource, 0xFFFFFFFFu);
    EXPECT_EQ(config.outputs[0].flags, 0);
}

TEST_F(CreateTest, GPIOutputsTakeConsecutiveAddressesWithinRange) {
    // A size of 0 is raised to 1, so the output still takes address 0 and the next one starts at
    // 1. Sixteen more addresses move the counter to 17.
    EXPECT_EQ(CreateGPIOutput(config, 0), 0);
    EXPECT_EQ(config.gpiOutputs[0].Size, 1u);
    EXPECT_EQ(config.gpiOutputs[0].Base, 0u);
    EXPECT_EQ(config.gpiOutputs[0].Name, "GP Output 1");
    CreateGPIOutput(config, 16);
    EXPECT_EQ(config.gpiOutputs[1].Base, 1u);
    EXPECT_EQ(config.runtime.NextGPIAddress, 17);

    // Near the end of the address range a new output starts over at 0
    // instead of reaching past address 2047.
    config.runtime.NextGPIAddress = 2040;
    CreateGPIOutput(config, 16);
    // 2040 + 16 = 2056 would pass the end at 2048, so the output starts at 0.
    EXPECT_EQ(config.gpiOutputs[2].Base, 0u);
    EXPECT_LE(config.gpiOutputs[2].Base + config.gpiOutputs[2].Size, 2048u);
    config.runtime.NextGPIAddress = 2032;
    CreateGPIOutput(config, 16);
    // 2032 + 16 = 2048 fits exactly, so the output stays where it is and only the counter goes
    // back to 0.
    EXPECT_EQ(config.gpiOutputs[3].Base, 2032u);
    EXPECT_EQ(config.runtime.NextGPIAddress, 0);
}

TEST_F(CreateTest, TimerCounterStartsFromTheClock) {
    config.clock.hour = 13;
    config.clock.minute = 45;
    config.clock.second = 7;
    config.clock.milliseconds = 999;
    config.clock.framesPerSecond = 25;
    CreateTimerCounter(config);
    const TimerCounter& t = config.timers[0];
    EXPECT_EQ(t.Name, "T/C 1");
    EXPECT_EQ(t.hours, 13);
    EXPECT_EQ(t.minutes, 45);
    EXPECT_EQ(t.seconds, 7);
    EXPECT_EQ(t.fraction, 19);
    EXPECT_EQ(t.TotalFractions, 25);
    EXPECT_EQ(t.Reference, 1);
    EXPECT_EQ(t.Overflow, 1);

    // A frame rate nothing can divide by is never copied into a timer.
    for (std::uint8_t bad : {std::uint8_t{0}, std::uint8_t{101}, std::uint8_t{255}}) {
        config.clock.framesPerSecond = bad;
        const int i = CreateTimerCounter(config);
        // The timer gets 1 in place of 0, 101 or 255, so a later division by TotalFractions cannot
        // meet a zero.
        EXPECT_EQ(config.timers[static_cast<std::size_t>(i)].TotalFractions, 1) << int(bad);
    }
}

// Written without the fixture, whose SetUp would already have added a layout. CreateNewSystem must
// make the layout, the unit and the window itself from an empty config.
TEST(NewSystemTest, OneUnitInOneLayoutAndOneWindow) {
    SystemConfig config;
    ResetSystemConfig(config);
    EXPECT_EQ(CreateNewSystem(config, 1), 0);
    ASSERT_EQ(config.units.size(), 1u);
    ASSERT_EQ(config.layouts.size(), 1u);
    ASSERT_EQ(config.windows.size(), 1u);
    EXPECT_EQ(config.layouts[0].Name, "Untitled 1");
    EXPECT_EQ(config.units[0].widthDots, 160);
    EXPECT_EQ(config.windows[0].view, 1u);
    EXPECT_EQ(config.windows[0].unitCount, 1u);
    EXPECT_EQ(config.runtime.currentUnitWindow, 0);
    EXPECT_EQ(config.LayoutOrder, std::vector<std::int32_t>{0});
}

}  // namespace
}  // namespace lumicast
