/*
 * Checks that removing a record from a SystemConfig also repairs what refers to it by index.
 * Records live in vectors, so a removal moves the later ones down by one, and orders, windows,
 * section selections and current positions have to follow. Each test builds a small system,
 * removes one record and compares the remaining indexes. The last test covers replacing the whole
 * system, where the old records move to a retired slot with marks on them.
 */
#include "lumicast/model/removal.h"

#include <gtest/gtest.h>

#include "lumicast/model/create.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/retire.h"

namespace lumicast {
namespace {

class RemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemConfig(config);
        CreateLayout(config);
        CreateLayout(config);
        // Units 0 and 2 go to layout 0, units 1 and 3 to layout 1.
        for (int i = 0; i < 4; ++i) CreateDisplayUnit(config, 160, 1, i % 2);
    }
    // The reference points into config.windows and may dangle once another window is created, so
    // callers use it at once or not at all.
    UnitWindow& Window(std::initializer_list<std::uint32_t> units, std::uint32_t position) {
        const int w = CreateUnitWindow(config, 0, 0);
        UnitWindow& win = config.windows[static_cast<std::size_t>(w)];
        // Start from an empty list, so that the window shows exactly the given units.
        win.unitCount = 0;
        for (std::uint32_t u : units) win.units[win.unitCount++] = u;
        win.position = position;
        return win;
    }
    SystemConfig config;
};

TEST_F(RemovalTest, UnitRemovalFixesOrdinalsOrderAndWindows) {
    Window({0, 1, 2, 3}, 3);
    Window({1}, 0);
    Window({3, 1, 2}, 1);
    // Dropping unit 1 leaves 3, 0, 2; the indexes above 1 then move down, which gives 2, 0, 1.
    config.UnitOrder = {3, 1, 0, 2};
    RemoveDisplayUnit(config, 1);
    ASSERT_EQ(config.units.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(config.units[i].ordinal, i);
    EXPECT_EQ(config.units[1].Name, "Display Unit 3");
    EXPECT_EQ(config.UnitOrder, (std::vector<std::int32_t>{2, 0, 1}));

    const UnitWindow& a = config.windows[0];
    EXPECT_EQ(a.unitCount, 3u);
    EXPECT_EQ(a.units[0], 0u);
    EXPECT_EQ(a.units[1], 1u);
    EXPECT_EQ(a.units[2], 2u);
    EXPECT_EQ(a.position, 2u);  // one removed position before it
    const UnitWindow& b = config.windows[1];
    EXPECT_EQ(b.unitCount, 1u);  // its only position now shows the first unit
    EXPECT_EQ(b.units[0], 0u);
    const UnitWindow& c = config.windows[2];
    EXPECT_EQ(c.unitCount, 2u);
    // From 3, 1, 2 the middle entry goes and the others are renumbered, leaving 2, 1.
    EXPECT_EQ(c.units[0], 2u);
    EXPECT_EQ(c.units[1], 1u);
    EXPECT_EQ(c.position, 1u);  // the removed current position is taken by the next one
    EXPECT_TRUE(config.runtime.changes.test(Change::UnitWindows));
}

TEST_F(RemovalTest, RemovingTheLastCurrentPositionSelectsTheNewLast) {
    // Position 2 shows the unit being removed and nothing follows it, so the position steps back
    // to 1.
    Window({2, 0, 1}, 2);
    RemoveDisplayUnit(config, 1);
    EXPECT_EQ(config.windows[0].unitCount, 2u);
    EXPECT_EQ(config.windows[0].position, 1u);
}

TEST_F(RemovalTest, LayoutRemovalTakesItsUnitsAndRenumbers) {
    config.runtime.currentLayout = 1;
    RemoveLayout(config, 0);
    ASSERT_EQ(config.layouts.size(), 1u);
    ASSERT_EQ(config.units.size(), 2u);
    // The survivors belonged to layout 1, which is now layout 0.
    for (const DisplayUnit& u : config.units) EXPECT_EQ(u.Layout, 0);
    EXPECT_EQ(config.LayoutOrder, std::vector<std::int32_t>{0});
    EXPECT_EQ(config.runtime.currentLayout, 0);
}

TEST_F(RemovalTest, DeviceRemovalTakesItsItemsAndOutputs) {
    for (int d = 0; d < 3; ++d) {
        CreateResourceDevice(config);
        CreateResourceItem(config, 1, d);
        const int o = CreateResourceOutput(config);
        // Outputs name their device by index: 0, 1, 2. Removing device 1 takes the middle output
        // along and turns the 2 into 1.
        config.outputs[static_cast<std::size_t>(o)].Resource = static_cast<std::uint32_t>(d);
    }
    RemoveResourceDevice(config, 1);
    ASSERT_EQ(config.devices.size(), 2u);
    ASSERT_EQ(config.items.size(), 2u);
    EXPECT_EQ(config.items[0].Resource, 0u);
    EXPECT_EQ(config.items[1].Resource, 1u);
    ASSERT_EQ(config.outputs.size(), 2u);
    EXPECT_EQ(config.outputs[1].Resource, 1u);
}

TEST_F(RemovalTest, InterconnectionHeadGoesWithItsEnds) {
    auto add = [&](const char* name, std::uint8_t type) {
        const int i = CreateInterconnection(config);
        config.interconnections[static_cast<std::size_t>(i)].Name = name;
        config.interconnections[static_cast<std::size_t>(i)].Type = type;
    };
    add("A", 0x10);
    add("B", 0x10);
    add("A", 0);
    add("B", 0);
    add("A", 0);
    // Removing the 0x10 record named A takes both type 0 records of that name too, five down to
    // two. The second removal starts from a type 0 record and takes just that one, so B's 0x10
    // record stays.
    RemoveInterconnection(config, FindInterconnection(config, "A", std::nullopt, 0x10));
    ASSERT_EQ(config.interconnections.size(), 2u);
    for (const Interconnection& r : config.interconnections) EXPECT_EQ(r.Name, "B");
    RemoveInterconnection(config, FindInterconnection(config, "B", std::nullopt, 0));
    EXPECT_EQ(config.interconnections.size(), 1u);
}

TEST_F(RemovalTest, TimerRemovalFixesSectionSelections) {
    for (int i = 0; i < 4; ++i) CreateTimerCounter(config);
    DisplaySection& s = config.units[0].sections[0];
    // Three entries count; the fourth in the array is outside the selection. Removing timer 1
    // closes the gap, and 3, 2 become 2, 1.
    s.timerCount = 3;
    s.timerIndexes = {3, 1, 2, 0};
    RemoveTimerCounter(config, 1);
    EXPECT_EQ(s.timerCount, 2);
    EXPECT_EQ(s.timerIndexes[0], 2);
    EXPECT_EQ(s.timerIndexes[1], 1);
}

TEST_F(RemovalTest, WindowRemovalFixesCurrentAndGroups) {
    Window({0}, 0);
    // groupNumber holds a window index. When window 0 goes, a reference to it becomes -1 and a
    // reference to window 1 becomes 0.
    Window({1}, 0).groupNumber = 0;
    Window({2}, 0).groupNumber = 1;
    config.runtime.currentUnitWindow = 2;
    RemoveUnitWindow(config, 0);
    EXPECT_EQ(config.runtime.currentUnitWindow, 1);
    EXPECT_EQ(config.windows[0].groupNumber, -1);
    EXPECT_EQ(config.windows[1].groupNumber, 0);
}

TEST_F(RemovalTest, RetireMarksAndKeepsTheOldRecords) {
    config.units[0].sections[0].messages.push_back({"M", "m", 0});
    CreateResourceDevice(config);
    CreateGPIOutput(config, 1);
    config.gpiOutputs[0].messages.push_back({"G", "g", 0});
    config.globalMessages.push_back({"X", "x", 0x0101});
    config.gpiInputs.entries[3][2] = 17;
    CreateUnitWindow(config, 0, 0);

    // The live lists are replaced by a fresh system and the old records wait in config.retired,
    // with their marks set and their messages emptied.
    const int window = CreateNewSystem(config, 0);
    EXPECT_EQ(window, 0);
    ASSERT_EQ(config.retired.units.size(), 4u);
    EXPECT_EQ(config.retired.units[0].PendingMask, pending::kRetired | pending::kDefinition);
    EXPECT_TRUE(config.retired.units[0].sections[0].messages.empty());
    ASSERT_EQ(config.retired.devices.size(), 1u);
    EXPECT_EQ(config.retired.devices[0].flags, record_mark::kRemoval);
    EXPECT_TRUE(config.retired.gpiOutputs[0].messages.empty());
    // The earlier 0x0101 is replaced, not combined with the new flag.
    EXPECT_EQ(config.retired.globalMessages[0].flags, message_flags::kRemovalPending);
    EXPECT_EQ(config.gpiInputs.entries[3][2], 0);
    // Interface 3 had an entry in use, so clearing it leaves that interface pending.
    EXPECT_EQ(config.gpiInputs.pending[3], 1);
    EXPECT_EQ(config.gpiInputs.anyPending, 1);

    // A second replacement while the slot is still taken drops the newer records.
    CreateNewSystem(config, 0);
    // Still the four units of the first system; the single unit of the second one was not added.
    EXPECT_EQ(config.retired.units.size(), 4u);
    EXPECT_EQ(config.units.size(), 1u);
    EXPECT_EQ(config.windows.size(), 1u);
    EXPECT_EQ(config.layouts.size(), 1u);
}

}  // namespace
}  // namespace lumicast
