// Byte-exact messages to the interface unit. Expected texts are written with
// "\0" for the NUL separators (std::string literals keep them).
#include "lumicast/link/interface_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "lumicast/model/create.h"

namespace lumicast {
namespace {

using namespace std::string_literals;

// Numbers 0-9, 10-35 and 36-55 map to 0-9, A-Z and g-z. The lower-case run starts at g because a-f
// are read back as hex 10 to 15; the twenty letters from g to z then end exactly at 55. Numbers
// outside the range, such as 56 or -1, become '0'.
TEST(InterfaceDigits, AlphabetAndBounds) {
    struct Case {
        int number;
        char digit;
    };
    const Case cases[] = {{0, '0'},  {9, '9'},  {10, 'A'}, {35, 'Z'}, {36, 'g'},
                          {55, 'z'}, {56, '0'}, {-1, '0'}, {255, '0'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(InterfaceDigit(c.number), c.digit);
    }
    // On input a-f are read as 10..15 as well, anything else as 0.
    EXPECT_EQ(InterfaceNumberFromDigit('a'), 10);
    EXPECT_EQ(InterfaceNumberFromDigit('f'), 15);
    EXPECT_EQ(InterfaceNumberFromDigit('g'), 36);
    EXPECT_EQ(InterfaceNumberFromDigit('z'), 55);
    EXPECT_EQ(InterfaceNumberFromDigit('#'), 0);
    // Each number must survive the round trip. This would fail if 36 to 41 were sent as a-f, since
    // those letters read back as 10 to 15.
    for (int n = 0; n < 56; ++n) EXPECT_EQ(InterfaceNumberFromDigit(static_cast<std::uint8_t>(InterfaceDigit(n))), n);
}

// Index 11 is the last port with a digit of its own. From 12 on the result is '0', the same
// character that index 1 gets, so the digit alone can't tell a refused index from port 1.
TEST(InterfaceDigits, PortTableSwapsTheFirstTwoAndRefusesTheRest) {
    EXPECT_EQ(PortDigit(0), '1');
    EXPECT_EQ(PortDigit(1), '0');
    EXPECT_EQ(PortDigit(2), '2');
    EXPECT_EQ(PortDigit(11), 'B');
    EXPECT_EQ(PortDigit(12), '0');
    EXPECT_EQ(PortDigit(0xC0A80001), '0');  // an IP address is no port index
    EXPECT_EQ(UnitTypeCharacter(26), 'Q');
    EXPECT_EQ(UnitTypeCharacter(27), '0');
}

// Supplies a unit whose address is easy to read in the expected texts: interface digit 2, port
// digit 1, serial 000123, then the section index plus one.
class UnitMessages : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemConfig(config);
        config.layouts.push_back(Layout{});
        config.layouts[0].Name = "Studio";
        unit.Name = "Cam 1";
        unit.Serial = "000123";
        unit.Type = 1;
        unit.Interface = 3;  // interface number 2
        unit.Port = 0;       // COM1 travels as 1
        // Sent as two hex digits, so 36 appears as "24" in the brightness messages.
        unit.Intensity = 36;
        unit.sections[0].Start = 0;
        unit.sections[0].Width = 80;
        // Start and width are sent in hex as well: this section reads "5050", the first one
        // "0050".
        unit.sections[1].Start = 80;
        unit.sections[1].Width = 80;
        unit.LayoutH = 4;
        unit.LayoutV = 7;
        unit.MonitorCode = 5;
        unit.MonitorSide = 1;
    }
    SystemConfig config;
    DisplayUnit unit;
};

// The returned length counts the closing NUL: two keyword letters, interface digit, port digit,
// six serial characters, section digit and NUL make 12. Section index 1 is sent as 2.
TEST_F(UnitMessages, AddressDependsOnTheUnitType) {
    std::string out;
    EXPECT_EQ(FormatUnitAddress(out, "SC", unit, 1), 12u);
    EXPECT_EQ(out, "SC210001232\0"s);

    unit.Type = 13;  // a window in a multi-viewer: no interface digit
    EXPECT_EQ(SectionDefinitionMessage(unit, 0),
              "SD010001231\0"
              "D0050Cam 1\0"s);
    // The omitted port digit is sent as '0', so the address keeps its length. The type leads the
    // second part as one digit, 12 being C here and 13 being D above.
    unit.Type = 12;  // on the network: no port digit, the address follows the width
    unit.Port = 0xC0A8010A;
    EXPECT_EQ(SectionDefinitionMessage(unit, 0),
              "SD200001231\0"
              "C0050C0A8010ACam 1\0"s);
}

TEST_F(UnitMessages, SectionMessages) {
    EXPECT_EQ(SectionDefinitionMessage(unit, 1),
              "SD210001232\0"
              "15050Cam 1\0"s);
    EXPECT_EQ(BrightnessMessage(config, unit, 0, true),
              "SA210001231\0"
              "24\0"s);
    // The long form adds LayoutH, LayoutV, MonitorCode, MonitorSide and the layout's name after
    // the two intensity digits; the short form above stops at those digits.
    EXPECT_EQ(BrightnessMessage(config, unit, 0, false),
              "SA210001231\0"
              "244 7 5 1 Studio\0"s);
    // The two positions follow as four hex digits each, with no NUL after them.
    EXPECT_EQ(SectionContentsMessage(unit, 0, "CAM 1", 0xFFFF, 0xFFFF),
              "SC210001231\0"
              "CAM 1\0"
              "FFFFFFFF"s);
    // A removal is a definition with start and width 0; the type digit and the name are still
    // sent.
    EXPECT_EQ(SectionRemovalMessage(unit, 2),
              "SD210001233\0"
              "10000Cam 1\0"s);
    EXPECT_EQ(RemoteMenuMessage(unit, 0, "."), "XD210001231\0.\0"s);
    EXPECT_EQ(SerialDisplayMessage(unit, 0, true), "XD210001231\0***SSN1\0"s);
    // The list prefix holds the serial and section digit but no interface or port digit. The
    // entry's flags, 0x101 here, don't travel.
    EXPECT_EQ(VariableMessage(SectionListPrefix(unit, 0), MessageEntry{"Who", "Anna", 0x101}),
              "VC0001231::Who\0Anna\0"s);

    unit.Layout = 5;  // no such layout: no name rather than a stray read
    EXPECT_EQ(BrightnessMessage(config, unit, 0, false),
              "SA210001231\0"
              "244 7 5 1 \0"s);
}

// Unlike the unit's interface, which is sent one lower than stored, the device's interface 1 is
// sent as 1. Then come port digit 7, two addresses of eight hex digits, and the type as two hex
// digits.
TEST(RecordMessages, Device) {
    ResourceDevice d;
    d.Name = "Router";
    d.Type = 6;
    d.Interface = 1;
    d.Port = 7;
    d.Format = 4;  // 9600/8/even
    d.Address = 0x12;
    EXPECT_EQ(DeviceMessage(d),
              "DR17000000120000000006100100Router\0"
              "9600/8/even/1\0"s);

    d.Type = 2;  // TCP/IP: both addresses are IP addresses, no port
    d.IPAddress = {0xC0A80001, 0xC0A80002};
    // The first 22 characters end with the type: keyword 2, interface 1, port 1, addresses 16,
    // type 2.
    EXPECT_EQ(DeviceMessage(d).substr(0, 22), "DR10C0A80001C0A8000202");
    d.Type = 40;  // first the IP address, second the device address
    // Type 40 is 28 in hex.
    EXPECT_EQ(DeviceMessage(d).substr(0, 22), "DR10C0A800010000001228");

    d.Type = 22;  // the address is a secondary port, sent through the port table
    struct Case {
        std::uint32_t address;
        const char* sent;
    };
    // Stored addresses count from 1, so 1 is table index 0 and is sent as 1, while 2 is index 1
    // and is sent as 0. Address 0, and 13 or more, have no table entry and are sent as all F.
    const Case cases[] = {{0, "FFFFFFFF"},  {1, "00000001"},  {2, "00000000"},
                          {12, "0000000B"}, {13, "FFFFFFFF"}, {0xFFFFFFFF, "FFFFFFFF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        d.Address = c.address;
        EXPECT_EQ(DeviceMessage(d).substr(4, 8), c.sent);
    }
    d.Interface = 200;  // a bad file value: digit "0"
    EXPECT_EQ(DeviceMessage(d)[2], '0');
}

TEST(RecordMessages, ItemsWithTheirStyles) {
    ResourceItem item;
    item.Name = "CAM1";
    item.Short = "C1";
    item.Long = "Camera 1";
    item.Priority = 0x1F;
    item.StyleA = 4;  // use style B: sent as B
    item.StyleB = 4;  // use style A: sent as A
    // "1FBA" is the priority in hex followed by one character per style. The short name comes
    // right after it, without a separator.
    EXPECT_EQ(ItemMessage("SN", "Router", item),
              "SNRouter\0CAM1\0"
              "1FBAC1\0Camera 1\0"s);
    item.StyleA = 2;
    item.StyleB = 3;
    EXPECT_EQ(ItemMessage("DN", "Router", item),
              "DNRouter\0CAM1\0"
              "1F23C1\0Camera 1\0"s);
    EXPECT_EQ(ItemRemovalMessage("SN", "Router", item),
              "SNRouter\0CAM1\0"
              "0000\0\0"s);
}

// The message gathers the records that share a name, so "Other" is passed over although it stands
// between them. Each "R1::CAM1" is split at the colons into two NUL-terminated strings.
TEST(RecordMessages, InterconnectionOfThreeRecordsListsTheOriginFirst) {
    SystemConfig config;
    ResetSystemConfig(config);
    config.interconnections = {
        Interconnection{"Feed", 0x11, "R1::CAM1", 1},
        Interconnection{"Other", 0x10, "R1::CAM9", 1},
        Interconnection{"Feed", 0x00, "R2::IN3", 1},
        Interconnection{"Feed", 0x00, "R3::IN4", 1},
    };
    EXPECT_EQ(InterconnectionMessage(config, 0),
              "DSFeed\0"
              "1002R1\0CAM1\0R2\0IN3\0R3\0IN4\0"s);
    EXPECT_EQ(InterconnectionRemovalMessage(config.interconnections[0]),
              "DSFeed\0"
              "0000\0\0"s);
}

TEST(RecordMessages, GPIOutputsAndInputs) {
    GPIOutput g;
    g.Name = "Tally A";
    g.Interface = 2;  // number 1
    g.Port = 6;
    g.Base = 0x2A;
    g.Size = 16;
    g.Control = "PGM(R1::CAM1)";
    // Address part: interface 1, port 6, base as three hex digits. The size follows in hex, so 16
    // reads "0010".
    EXPECT_EQ(GPIDefinitionMessage(g),
              "SD1602A\0"
              "A0010Tally A\0"s);
    EXPECT_EQ(GPIControlMessage(g),
              "SC1602A\0PGM(R1::CAM1)\0"
              "FFFFFFFF"s);
    EXPECT_EQ(GPIRemovalMessage(g),
              "SD10000\0"
              "A0000Tally A\0"s);
    // In the list prefix the base is padded with blanks instead of zeros, to three places.
    EXPECT_EQ(GPIListPrefix(g), "GO16 2A::");

    // Entries hold the base plus one, so that 0 can mean unused. Column 11 holding 0x101 is sent
    // as "B0100", and a row without entries sends just its number.
    GPIInputTable table;
    table.entries[3][0] = 1;       // base 0
    table.entries[3][11] = 0x101;  // base 0x100
    EXPECT_EQ(GPIInputMessage(table, 3), "DG300000B0100\0"s);
    EXPECT_EQ(GPIInputMessage(table, 4), "DG4\0"s);
}

TEST(RecordMessages, OutputsTimersAndGlobals) {
    ResourceOutput o;
    o.Name = "Out";
    o.Control = "X";
    EXPECT_EQ(OutputMessage("Router", o), "OCRouter\0Out\0X\0"s);
    EXPECT_EQ(OutputRemovalMessage("Router", o), "OCRouter\0Out\0\0"s);
    EXPECT_EQ(OutputListPrefix("Router", o), "RORouter::Out::");

    TimerCounter t;
    t.Name = "T/C 1";
    t.hours = 1;
    t.minutes = 2;
    t.seconds = 3;
    // The frame comes from 10 twentieths of a second: 10 * 25 / 20 is 12.5, cut to 12. The 25
    // frames themselves are sent as 24, the highest frame number.
    t.fraction = 10;  // half a second: frame 12 of 25
    t.TotalFractions = 25;
    t.Mode = 2;
    t.Reference = 0;
    t.ClockControl = "C";
    t.ResetControl = "R";
    EXPECT_EQ(TimerMessage(t, true),
              "CST/C 1\0"
              "3000124"
              "01020312"
              "C\0R\0"s);
    EXPECT_EQ(TimerMessage(t, false),
              "CST/C 1\0"
              "3000124"
              "          "
              "C\0R\0"s);
    // Local time sends its adjustment even without the value bit.
    t.Reference = 1;
    // Sign and hours of the adjustment show up as the changed digit in the first group and as "05"
    // where the time would stand.
    t.adjustSign = 1;
    t.adjustHours = 5;
    EXPECT_EQ(TimerMessage(t, false),
              "CST/C 1\0"
              "3011124"
              "05000000"
              "C\0R\0"s);
    EXPECT_EQ(TimerRemovalMessage(t),
              "CST/C 1\0"
              "000000000000000\0\0"s);
    EXPECT_EQ(VariableRemovalMessage(MessageEntry{"G1", "x", 0}), "VCG1\0\0"s);
}

TEST(ClockAndInterfaceMessages, Forms) {
    SystemClock clock;
    clock.hour = 13;
    clock.minute = 5;
    clock.second = 9;
    clock.milliseconds = 500;
    clock.framesPerSecond = 30;
    clock.options = 5;
    clock.year = 2026;
    clock.month = 12;
    clock.day = 18;
    clock.dayOfWeek = 5;
    clock.dateSource = 2;
    // Options 5, time 13:05:09, then frame 15, since 500 ms is half of 30 frames, then the highest
    // frame number 29. Without the value the digits turn into blanks, so the later fields keep
    // their places.
    EXPECT_EQ(TimeSetMessage(clock, true), "TS51305091529");
    EXPECT_EQ(TimeSetMessage(clock, false), "TS5        29");
    EXPECT_EQ(DateSetMessage(clock, true), "YS2202612185");
    EXPECT_EQ(DateSetMessage(clock, false), "YS2         ");
    EXPECT_EQ(IdentityQueryMessage(), "DI00000000000000000");

    InterfaceEntry e;
    e.currentAddress = 0x0A000005;
    e.currentNumber = 4;
    EXPECT_EQ(AnnounceMessage(e), "DI40A00000500000000");
    // Add with address 0.0.0.0 as number 3: every interface takes digit 2.
    EXPECT_EQ(InterfaceChangeMessage(InterfaceEntry{0, 0, 0, 2, 4}), "AI2");
    // Remove: the current number, a new address of 0, the current address.
    e.newAddress = 0;
    e.newNumber = 255;
    // The address in use now comes last and the new one before it. The new number 255 is not sent;
    // the current number 4 takes its place.
    EXPECT_EQ(InterfaceChangeMessage(e), "DI4000000000A000005");
    // Change of number and address.
    e.newAddress = 0x0A000006;
    e.newNumber = 40;
    // Number 40 lies in the lower-case run: g is 36, so k is 40.
    EXPECT_EQ(InterfaceChangeMessage(e), "DIk0A0000060A000005");
}

}  // namespace
}  // namespace lumicast
