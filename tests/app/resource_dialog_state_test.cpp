#include "lumicast/app/resource_dialog_state.h"

#include <gtest/gtest.h>

#include <string>

#include "lumicast/model/create.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/removal.h"
#include "scripted_prompt.h"

namespace lumicast::app {
namespace {

using test_support::ScriptedPrompt;

// Devices R1, R2 and R10, each with an item CAM1 and an output OUT, and an
// interconnection ON with ends on R1 and R10. Every mark starts cleared, as
// after a full send.
class ResourceDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemConfig(config);
        for (const char* name : {"R1", "R2", "R10"}) {
            const int d = CreateResourceDevice(config);
            config.devices[static_cast<std::size_t>(d)].Name = name;
            config.items[static_cast<std::size_t>(CreateResourceItem(config, item_type::kSource, d))].Name = "CAM1";
            ResourceOutput& o = config.outputs[static_cast<std::size_t>(CreateResourceOutput(config))];
            o.Name = "OUT";
            o.Resource = static_cast<std::uint32_t>(d);
            o.messages.push_back(MessageEntry{"M", "text", 0});
            o.messages.push_back(MessageEntry{});  // the list's end
        }
        Record("ON", interconnection_type::kHead, "R1::VTR");
        Record("ON", 0, "R1::CAM1");
        Record("ON", 0, "R10::CAM1");
        Record("OFF", interconnection_type::kHead, "R2::VTR");
        for (const char* name : {"G1", "G2"})
            config.gpiOutputs[static_cast<std::size_t>(CreateGPIOutput(config, 1))].Name = name;
        ClearAllMarks();
    }

    void Record(const char* name, std::uint8_t type, const char* connect) {
        Interconnection& r = config.interconnections[static_cast<std::size_t>(CreateInterconnection(config))];
        r.Name = name;
        r.Type = type;
        r.Connect = connect;
    }
    void ClearAllMarks() {
        for (auto& r : config.devices) r.flags = 0;
        for (auto& r : config.items) r.flags = 0;
        for (auto& r : config.outputs) r.flags = 0;
        for (auto& r : config.interconnections) r.flags = 0;
        for (auto& r : config.gpiOutputs) r.flags = 0;
        config.runtime.changes.clearAll();
    }
    int Device(const char* name) const { return FindResourceDevice(config, name); }

    SystemConfig config;
    ScriptedPrompt prompt;
};

TEST_F(ResourceDialogTest, OpenCopiesOnlyIntoEmptySlotsOfItsOwnKinds) {
    struct Case {
        ResourceDialog dialog;
        bool devices, items, outputs, interconnections, gpiOutputs;
    };
    const Case cases[] = {
        {ResourceDialog::Devices, true, true, true, false, false},
        {ResourceDialog::Interconnections, false, false, false, true, false},
        {ResourceDialog::GPIs, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dialog));
        config.retired = {};
        const ResourceDialogState state = OpenResourceDialog(config, c.dialog);
        EXPECT_EQ(config.retired.devices.size(), c.devices ? 3u : 0u);
        EXPECT_EQ(config.retired.items.size(), c.items ? 3u : 0u);
        EXPECT_EQ(config.retired.outputs.size(), c.outputs ? 3u : 0u);
        EXPECT_EQ(config.retired.interconnections.size(), c.interconnections ? 4u : 0u);
        EXPECT_EQ(config.retired.gpiOutputs.size(), c.gpiOutputs ? 2u : 0u);
        EXPECT_EQ(state.copiedDevices, c.devices);
        EXPECT_EQ(state.copiedInterconnections, c.interconnections);
        for (const ResourceOutput& o : config.retired.outputs) EXPECT_TRUE(o.messages.empty());
    }

    // A slot still holding a replaced system's records keeps them.
    config.retired = {};
    config.retired.devices.push_back(ResourceDevice{});
    const ResourceDialogState state = OpenResourceDialog(config, ResourceDialog::Devices);
    EXPECT_FALSE(state.copiedDevices);
    EXPECT_TRUE(state.copiedItems);
    ASSERT_EQ(config.retired.devices.size(), 1u);
    EXPECT_TRUE(config.retired.devices[0].Name.empty());
}

// A removed device, a renamed device and a renamed item: whatever is no
// longer found under its old name goes, the rest stays.
TEST_F(ResourceDialogTest, CloseMarksDeviceCopiesGoneByName) {
    const ResourceDialogState state = OpenResourceDialog(config, ResourceDialog::Devices);
    config.retired.outputs[2].flags = record_mark::kRemoval | record_mark::kSend;  // R10::OUT, still there
    RemoveResourceDevice(config, Device("R1"));
    config.items[static_cast<std::size_t>(FindResourceItem(config, "CAM1", Device("R10")))].Name = "CAM9";
    ASSERT_EQ(RenameResourceDevice(config, prompt, Device("R2"), "R2B"), Outcome::Done);
    CloseResourceDialog(config, state);

    struct Case {
        const char* device;
        bool deviceGone, itemGone, outputGone;
    };
    const Case cases[] = {
        {"R1", true, true, true},     // removed with its item and output
        {"R2", true, true, true},     // renamed: the old name goes, with all it held
        {"R10", false, true, false},  // its item renamed
    };
    const RetiredCollections& r = config.retired;
    for (std::size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.device);
        ASSERT_EQ(r.devices[i].Name, c.device);
        EXPECT_EQ((r.devices[i].flags & record_mark::kRemoval) != 0, c.deviceGone);
        EXPECT_EQ((r.items[i].flags & record_mark::kRemoval) != 0, c.itemGone);
        EXPECT_EQ((r.outputs[i].flags & record_mark::kRemoval) != 0, c.outputGone);
    }
    EXPECT_EQ(r.outputs[2].flags, record_mark::kSend);  // only the removal mark is touched
}

// A replaced system's devices still wait in their slot while the items and
// outputs slots were free: the copies name their devices as they were at
// opening, not through the old devices.
TEST_F(ResourceDialogTest, CloseNamesCopiesByTheDevicesAtOpening) {
    ResourceDevice old;
    old.Name = "OLD";
    config.retired.devices.push_back(old);
    const ResourceDialogState state = OpenResourceDialog(config, ResourceDialog::Devices);
    RemoveResourceDevice(config, Device("R1"));  // moves R2 and R10 down
    CloseResourceDialog(config, state);

    const RetiredCollections& r = config.retired;
    EXPECT_NE(r.devices[0].flags & record_mark::kRemoval, 0);
    const bool gone[] = {true, false, false};  // R1's, R2's, R10's
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((r.items[i].flags & record_mark::kRemoval) != 0, gone[i]) << i;
        EXPECT_EQ((r.outputs[i].flags & record_mark::kRemoval) != 0, gone[i]) << i;
    }
}

TEST_F(ResourceDialogTest, CloseMarksInterconnectionHeadsAndGPIOutputsGoneByName) {
    const ResourceDialogState links = OpenResourceDialog(config, ResourceDialog::Interconnections);
    const ResourceDialogState gpis = OpenResourceDialog(config, ResourceDialog::GPIs);
    for (Interconnection& r : config.retired.interconnections) r.flags = record_mark::kRemoval;
    for (Interconnection& r : config.interconnections)
        if (r.Name == "ON") r.Name = "ON AIR";
    config.gpiOutputs.erase(config.gpiOutputs.begin());
    CloseResourceDialog(config, links);
    CloseResourceDialog(config, gpis);

    // The renamed head goes; its ends never carry the mark, the head takes them.
    const std::uint16_t interconnectionMarks[] = {record_mark::kRemoval, 0, 0, 0};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(config.retired.interconnections[i].flags, interconnectionMarks[i]) << i;
    EXPECT_EQ(config.retired.gpiOutputs[0].flags, record_mark::kRemoval);
    EXPECT_EQ(config.retired.gpiOutputs[1].flags, 0);
}

TEST_F(ResourceDialogTest, RenameRewritesConnectTextsOfThatDeviceOnly) {
    Record("X", interconnection_type::kHead, "R1:CAM1");
    Record("X", 0, "XR1::CAM1");
    Record("X", 0, "R1::");
    ClearAllMarks();
    ASSERT_EQ(RenameResourceDevice(config, prompt, Device("R1"), "R9"), Outcome::Done);

    const char* expected[] = {"R9::VTR", "R9::CAM1", "R10::CAM1", "R2::VTR", "R1:CAM1", "XR1::CAM1", "R9::"};
    const bool marked[] = {true, true, false, false, false, false, true};
    ASSERT_EQ(config.interconnections.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(config.interconnections[i].Connect, expected[i]) << i;
        EXPECT_EQ(config.interconnections[i].flags == record_mark::kSend, marked[i]) << i;
    }
    EXPECT_TRUE(config.runtime.changes.test(Change::Interconnections));
    EXPECT_TRUE(config.runtime.changes.test(Change::ResourceDevices));
    EXPECT_TRUE(prompt.asked().empty());
}

// Items, outputs and output messages are sent under the device's name, so
// the renamed device's own go out again, and nothing of another device.
TEST_F(ResourceDialogTest, RenameMarksWhatCarriesTheDeviceName) {
    ASSERT_EQ(RenameResourceDevice(config, prompt, Device("R1"), "R9"), Outcome::Done);
    for (std::size_t d = 0; d < 3; ++d) {
        const bool renamed = d == 0;
        SCOPED_TRACE(d);
        EXPECT_EQ(config.devices[d].flags == record_mark::kSend, renamed);
        EXPECT_EQ(config.items[d].flags == record_mark::kSendItem, renamed);
        EXPECT_EQ(config.outputs[d].flags == record_mark::kSend, renamed);
        const std::uint16_t message = renamed ? message_flags::kChanged | message_flags::kKeptInStep : 0;
        EXPECT_EQ(config.outputs[d].messages[0].flags, message);
        EXPECT_EQ(config.outputs[d].messages[1].flags, 0);  // the end entry
    }
    EXPECT_EQ(config.devices[0].Name, "R9");
}

TEST_F(ResourceDialogTest, RenameThatWouldCutAConnectIsRefusedWhole) {
    const std::string item(50, 'I');
    Record("LONG", 0, ("R1::" + item).c_str());  // 54 characters, the most a Connect holds

    const std::string head = config.interconnections[0].Connect.str();
    ASSERT_EQ(RenameResourceDevice(config, prompt, Device("R1"), "R12"), Outcome::Refused);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].caption, Caption::Error);
    EXPECT_NE(prompt.asked()[0].text.find("LONG"), std::string::npos);
    EXPECT_EQ(config.devices[0].Name, "R1");
    EXPECT_EQ(config.interconnections[0].Connect, head);
    EXPECT_EQ(config.devices[0].flags, 0);
    EXPECT_FALSE(config.runtime.changes.any());

    // Same length fits exactly.
    ASSERT_EQ(RenameResourceDevice(config, prompt, Device("R1"), "R7"), Outcome::Done);
    EXPECT_EQ(config.interconnections.back().Connect, "R7::" + item);
}

TEST_F(ResourceDialogTest, RenameOfNoDeviceBeeps) {
    EXPECT_EQ(RenameResourceDevice(config, prompt, 3, "R9"), Outcome::Refused);
    EXPECT_EQ(RenameResourceDevice(config, prompt, -1, "R9"), Outcome::Refused);
    EXPECT_EQ(prompt.beeps(), 2);
    EXPECT_TRUE(prompt.asked().empty());
}

}  // namespace
}  // namespace lumicast::app
