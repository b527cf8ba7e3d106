/*
 * Checks the rules behind port setup without any widget: which fields and help topic a device type
 * has, how typed addresses become numbers, and when an entry may be stored. ApplyPortSetup takes a
 * whole entry, asks about conflicts through the scripted prompt and either writes the device and
 * marks it as changed, or leaves it as it was and names the field to return to.
 */
#include "lumicast/app/device_port_setup.h"

#include <gtest/gtest.h>

#include "lumicast/model/create.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/retire.h"
#include "scripted_prompt.h"

namespace lumicast::app {
namespace {

using test_support::ScriptedPrompt;

TEST(DevicePortSetup, FieldsAndHelpFollowTheType) {
    struct Case {
        int type;
        PortSetupFields fields;
        // Empty for a type without a help page, as type 40 shows.
        std::optional<int> topic;
    };
    const Case cases[] = {
        {0, {}, 7599},
        {2, {.ipAddress1 = true, .ipAddress2 = true}, 7502},
        {40, {.deviceAddress = true, .ipAddress1 = true}, std::nullopt},
        {9, {.deviceAddress = true}, 7551},
        {16, {.port = true, .format = true, .deviceAddress = true}, 7523},
        {22, {.port = true, .format = true, .secondaryPort = true}, 7524},
        {1, {.port = true, .format = true}, 7501},
        {25, {.port = true, .format = true}, 7581},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(FieldsForDeviceType(c.type), c.fields);
        EXPECT_EQ(DeviceTypeHelpTopic(c.type), c.topic);
    }
}

TEST(DevicePortSetup, AddressesAreReadWholeOrNotAtAll) {
    const std::pair<const char*, std::uint32_t> dotted[] = {
        {"10.0.0.1", 0x0A000001u},
        {"255.255.255.255", 0xFFFFFFFFu},
        {"192.168.001.020", 0xC0A80114u},
        {"1.2.3.300", 0},  // would spill into the next byte
        {"256.1.1.1", 0},
        {"1.2.3", 0},
        {"1.2.3.4.5", 0},
        {"1..3.4", 0},
        {"1.2.3.4 ", 0},
        {"", 0},
    };
    for (const auto& [text, value] : dotted) EXPECT_EQ(ParseDottedAddress(text), value) << text;
    // Hexadecimal without a prefix, so 1A is 26. Eight digits fill 32 bits; a ninth is refused
    // instead of pushing out the first.
    const std::pair<const char*, std::uint32_t> hex[] = {
        {"1A", 0x1Au}, {"ffffffff", 0xFFFFFFFFu}, {"123456789", 0}, {"12G", 0}, {"", 0}};
    for (const auto& [text, value] : hex) EXPECT_EQ(ParseDeviceAddress(text), value) << text;
}

class PortSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemConfig(config);
        CreateLayout(config);
        DisplayUnit& unit = config.units[static_cast<std::size_t>(CreateDisplayUnit(config, 160, 1, 0))];
        unit.Interface = 3;  // index 2
        unit.Port = 4;       // COM5
        device = CreateResourceDevice(config);
        Device().Type = 1;
        Device().Interface = 2;
        Device().Port = 2;
        Device().flags = 0;
        // Creating the layout, unit and device may leave change marks. Clearing them lets the
        // tests tie a mark to ApplyPortSetup alone.
        config.runtime.changes.clearAll();
    }
    ResourceDevice& Device() { return config.devices[static_cast<std::size_t>(device)]; }

    SystemConfig config;
    ScriptedPrompt prompt;
    int device = -1;
};

TEST_F(PortSetupTest, ARefusedPortIsNeverStored) {
    // A copy, not a reference, so it still holds the old values if the call writes to the device.
    const ResourceDevice before = Device();
    // Interface number 3 and port index 4 are exactly the unit's own interface and COM5.
    PortSetupEntry onUnits{.type = 1, .interfaceNumber = 3, .portIndex = 4, .format = 7};
    const PortSetupResult refused = ApplyPortSetup(config, device, onUnits, prompt);
    EXPECT_EQ(refused.outcome, Outcome::Refused);
    EXPECT_EQ(refused.focus, PortSetupRefusal::Port);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].caption, Caption::Error);
    EXPECT_EQ(Device().Port, before.Port);
    EXPECT_EQ(Device().Format, before.Format);
    EXPECT_EQ(Device().flags, 0);
    EXPECT_FALSE(config.runtime.changes.any());

    // The second port of a switcher is checked the same way.
    PortSetupEntry secondOnUnits{.type = 22, .interfaceNumber = 3, .portIndex = 6, .secondaryPort = 5};
    // The main port, index 6, is free here, so the refusal must come from the second one. That
    // field holds the COM number itself: 5 means COM5, the unit's port index 4.
    EXPECT_EQ(ApplyPortSetup(config, device, secondOnUnits, prompt).focus, PortSetupRefusal::SecondaryPort);
    // The entry asked for type 22, so the old type shows that nothing is written before both ports
    // have been checked.
    EXPECT_EQ(Device().Type, 1);
}

TEST_F(PortSetupTest, AnAcceptedEntryIsStoredAndMarked) {
    PortSetupEntry entry{.type = 22, .interfaceNumber = 3, .portIndex = 6, .format = 7, .secondaryPort = 8};
    ASSERT_EQ(ApplyPortSetup(config, device, entry, prompt).outcome, Outcome::Done);
    // The entry counts interfaces from 1 and the record from 0, so 3 is stored as 2.
    EXPECT_EQ(Device().Interface, 2);
    EXPECT_EQ(Device().Port, 6);
    EXPECT_EQ(Device().Address, 8u);  // COM8 as its second port
    EXPECT_EQ(Device().Format, 7);
    EXPECT_EQ(Device().flags & record_mark::kSend, record_mark::kSend);
    EXPECT_TRUE(config.runtime.changes.test(Change::ResourceDevices));

    // A network router holds no serial port, so even COM1 is no conflict.
    PortSetupEntry network{
        .type = 2, .interfaceNumber = 1, .portIndex = 0, .ipAddress1 = "10.1.2.3", .ipAddress2 = "10.1.2.300"};
    ASSERT_EQ(ApplyPortSetup(config, device, network, prompt).outcome, Outcome::Done);
    EXPECT_EQ(Device().IPAddress[0], 0x0A010203u);
    EXPECT_EQ(Device().IPAddress[1], 0u);

    // The S-BUS router's port is fixed.
    PortSetupEntry sbus{.type = 9, .interfaceNumber = 1, .portIndex = 0, .deviceAddress = "2F"};
    ASSERT_EQ(ApplyPortSetup(config, device, sbus, prompt).outcome, Outcome::Done);
    // The port index 0 in the entry is ignored for type 9.
    EXPECT_EQ(Device().Port, 11);
    EXPECT_EQ(Device().Address, 0x2Fu);
    // Covers the three entries together: none of them led to a question.
    EXPECT_TRUE(prompt.asked().empty());
}

}  // namespace
}  // namespace lumicast::app
