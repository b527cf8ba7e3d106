/*
 * Checks how a format byte becomes serial line settings, how a COM name becomes a device path, and
 * how stored settings change that mapping. Ports are zero-based indexes in the calls but one-based
 * in names and setting keys, so index 15 is COM16. Each test builds its own objects, so the order
 * of the tests does not matter.
 */
#include <gtest/gtest.h>

#include "lumicast/platform/serial_port.h"
#include "lumicast/platform/serial_port_names.h"
#include "lumicast/platform/settings_store.h"

namespace lumicast {
namespace {

// Bit 0 selects odd parity, bit 1 eight data bits and bit 2 38400 baud: 6 is binary 110, so 38400
// baud, 8 bits, even parity.
TEST(ConsoleLineFormat, EachBitChoosesOneSetting) {
    struct Case {
        std::uint8_t format;
        std::uint32_t baud;
        std::uint8_t bits;
        SerialParity parity;
    };
    const Case cases[] = {
        {0, 9600, 7, SerialParity::Even},     {1, 9600, 7, SerialParity::Odd},   {2, 9600, 8, SerialParity::Even},
        {3, 9600, 8, SerialParity::Odd},      {4, 38400, 7, SerialParity::Even}, {5, 38400, 7, SerialParity::Odd},
        {6, 38400, 8, SerialParity::Even},    {7, 38400, 8, SerialParity::Odd},  {0xF8, 9600, 7, SerialParity::Even},
        {0xFC, 38400, 7, SerialParity::Even},  // bits 3..7 unused
    };
    for (const Case& c : cases) {
        // Without the cast, a uint8_t would stream as a character, not a number.
        SCOPED_TRACE(static_cast<int>(c.format));
        const SerialLineSettings s = LineSettingsFromConsoleFormat(c.format);
        EXPECT_EQ(s.baudRate, c.baud);
        EXPECT_EQ(s.dataBits, c.bits);
        EXPECT_EQ(s.parity, c.parity);
        EXPECT_EQ(s.stopBits, 1);
    }
}

TEST(SerialPortNames, ComPortsMapToDevicesAndPathsPassThrough) {
    SerialPortNames names;
    EXPECT_EQ(names.device(0), "/dev/ttyS0");
    EXPECT_EQ(names.device(15), "/dev/ttyS15");
    EXPECT_EQ(names.device(16), "");
    EXPECT_EQ(names.device(-1), "");
    EXPECT_TRUE(names.setDevice(2, "/dev/ttyUSB0"));
    EXPECT_FALSE(names.setDevice(16, "/dev/ttyUSB1"));
    EXPECT_FALSE(names.setDevice(3, ""));

    // COM3 follows the override set on index 2 above. Numbers outside 1 to 16 or with a leading
    // zero resolve to an empty string, while COMPORT, having no number, passes through as a path.
    const std::pair<const char*, const char*> cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"com3", "/dev/ttyUSB0"},
        {"Com16", "/dev/ttyS15"},
        {"COM0", ""},
        {"COM17", ""},
        {"COM01", ""},
        {"/dev/ttyACM0", "/dev/ttyACM0"},
        {"", ""},
        {"COMPORT", "COMPORT"},
    };
    for (const auto& [text, device] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(names.resolve(text), device);
    }
}

TEST(SerialPortNames, SettingsReplaceOnlyTheNamedPorts) {
    MemorySettingsStore store;
    store.write(SerialDeviceSettingKey(0), "/dev/ttyUSB0");
    store.write(SerialDeviceSettingKey(15), "/dev/pts/7");
    // An empty stored value leaves the default in place, so index 4 stays /dev/ttyS4.
    store.write(SerialDeviceSettingKey(4), "");
    SerialPortNames names;
    LoadSerialPortNames(store, names);
    EXPECT_EQ(SerialDeviceSettingKey(0), "Devices/COM1");
    EXPECT_EQ(names.device(0), "/dev/ttyUSB0");
    EXPECT_EQ(names.device(4), "/dev/ttyS4");
    EXPECT_EQ(names.device(15), "/dev/pts/7");
    EXPECT_EQ(ComPortName(15), "COM16");
    EXPECT_EQ(ParseComPortName("cOm9"), 8);
    EXPECT_FALSE(ParseComPortName("COM").has_value());
}

}  // namespace
}  // namespace lumicast
