#include "lumicast/model/port_conflict.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lumicast/model/create.h"
#include "lumicast/model/retire.h"

namespace lumicast {
namespace {

// One record of each kind that takes a serial port, each on its own port of
// interface index 4 (interface number 5), plus records that never take one.
class PortConflictTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemConfig(config);
        CreateLayout(config);
        DisplayUnit& serialUnit = Unit(CreateDisplayUnit(config, 160, 1, 0));
        serialUnit.Interface = 5;  // numbers 1..56
        serialUnit.Port = 2;       // COM3
        DisplayUnit& networkUnit = Unit(CreateDisplayUnit(config, 160, 1, 0));
        networkUnit.Type = 12;  // its Port holds an address
        networkUnit.Interface = 5;
        networkUnit.Port = 9;
        Device("Router", 1, 3);                  // COM4
        Device("Switcher", 22, 4).Address = 11;  // COM5, and COM11 as its second port
        Device("Panel", 32, 5);                  // COM6, a remote panel
        Device("Network Router", 2, 7);          // never on a serial port
        GPIOutput& output = config.gpiOutputs[static_cast<std::size_t>(CreateGPIOutput(config, 4))];
        output.Interface = 5;
        output.Port = 6;                     // COM7
        config.gpiInputs.entries[4][7] = 1;  // COM8: base address 0, kept as 1
    }

    DisplayUnit& Unit(int u) { return config.units[static_cast<std::size_t>(u)]; }
    ResourceDevice& Device(const char* name, std::uint8_t type, std::uint8_t port) {
        ResourceDevice& d = config.devices[static_cast<std::size_t>(CreateResourceDevice(config))];
        d.Name = name;
        d.Type = type;
        d.Interface = 4;  // indexes 0..55
        d.Port = port;
        return d;
    }
    std::optional<std::string> Conflict(PortUser user, int port, int interfaceIndex = 4) {
        return PortConflict(config, user, SerialPlace{interfaceIndex, port});
    }

    SystemConfig config;
};

constexpr const char* kUnits =
    "COM3 is assigned to control remote display units.\nYou must select another port or remove or re-assign all "
    "remote display units controlled through COM3.";
constexpr const char* kGPIOutputs =
    "COM7 is assigned to control GPI outputs.\nYou must select another port or remove or re-assign all GPI outputs "
    "controlled through COM7.";
constexpr const char* kGPIInputs =
    "COM8 is assigned to detect GPI inputs.\nYou must select another port or remove or re-assign all GPI inputs "
    "detected through COM8.";
constexpr const char* kConsole = "COM1 is assigned to connect the console and Linkhub.\nYou must select another port.";

std::string DeviceText(const char* name, unsigned com) {
    const std::string c = std::to_string(com);
    return "COM" + c + " is assigned to connect with the resource device \"" + name +
           "\".\nYou must select another port or remove or re-assign the resource device connected to COM" + c + ".";
}

TEST_F(PortConflictTest, EachUserMeetsTheOthersInOrder) {
    using U = PortUser;
    struct Case {
        U user;
        int port;
        std::optional<std::string> text;
    };
    const std::optional<std::string> free;
    const Case cases[] = {
        // A unit does not refuse units; everything else refuses them.
        {U::DisplayUnit, 2, free},
        {U::ResourceDevice, 2, kUnits},
        {U::RemotePanelOrGPIOutput, 2, kUnits},
        {U::GPIInput, 2, kUnits},
        // Devices: a device does not refuse devices; panels count only for units.
        {U::DisplayUnit, 3, DeviceText("Router", 4)},
        {U::ResourceDevice, 3, free},
        {U::GPIInput, 3, DeviceText("Router", 4)},
        {U::DisplayUnit, 10, DeviceText("Switcher", 11)},  // the second port
        {U::RemotePanelOrGPIOutput, 4, DeviceText("Switcher", 5)},
        {U::DisplayUnit, 5, DeviceText("Panel", 6)},
        {U::RemotePanelOrGPIOutput, 5, free},
        {U::GPIInput, 5, free},
        {U::DisplayUnit, 7, kGPIInputs},  // the network router is not on COM8
        // GPIs refuse units and devices, never the GPI kinds.
        {U::DisplayUnit, 6, kGPIOutputs},
        {U::ResourceDevice, 6, kGPIOutputs},
        {U::RemotePanelOrGPIOutput, 6, free},
        {U::ResourceDevice, 7, kGPIInputs},
        {U::GPIInput, 7, free},
        // The network unit's Port is an address, not COM10.
        {U::ResourceDevice, 9, free},
        // COM1 is the console link's, for everyone.
        {U::DisplayUnit, 0, kConsole},
        {U::GPIInput, 0, kConsole},
        {U::ResourceDevice, 11, free},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "user " << static_cast<int>(c.user) << " port " << c.port);
        EXPECT_EQ(Conflict(c.user, c.port), c.text);
    }
    // Another interface shares nothing but the COM1 rule.
    EXPECT_EQ(Conflict(PortUser::ResourceDevice, 2, 5), std::nullopt);
    EXPECT_EQ(Conflict(PortUser::ResourceDevice, 0, 5), std::string(kConsole));
}

TEST_F(PortConflictTest, TheFirstHitDecides) {
    // A device on the units' port: the units are named, not the device.
    Device("Late Router", 1, 2);
    EXPECT_EQ(Conflict(PortUser::GPIInput, 2), std::string(kUnits));
    // GPI outputs come before GPI inputs on the same port.
    config.gpiInputs.entries[4][6] = 100;
    EXPECT_EQ(Conflict(PortUser::DisplayUnit, 6), std::string(kGPIOutputs));
}

TEST_F(PortConflictTest, RecordsWithoutAPortTakeNone) {
    Unit(0).Interface = 0;  // no interface
    config.gpiOutputs[0].Interface = 0;
    EXPECT_EQ(Conflict(PortUser::ResourceDevice, 2), std::nullopt);
    EXPECT_EQ(Conflict(PortUser::DisplayUnit, 6), std::nullopt);
    config.devices[1].Address = 0;  // the second port "None"
    EXPECT_EQ(Conflict(PortUser::DisplayUnit, 10), std::nullopt);
}

}  // namespace
}  // namespace lumicast
