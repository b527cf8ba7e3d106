// The status dispatcher: reports from the interface unit and where the walk
// over a frame's messages stops.
#include "lumicast/link/status_dispatch.h"

#include <gtest/gtest.h>

#include <string>

#include "lumicast/language/compile.h"
#include "lumicast/model/create.h"
#include "lumicast/platform/settings_store.h"

namespace lumicast {
namespace {

using namespace std::string_literals;

// In a section report such as SR110000012 the digits are interface 1, port digit 1, serial 000001
// and section 2. Interface is stored one higher than the digit, so digit 1 finds the units whose
// Interface is 2. The dispatcher works on config through context, and the tests read the outcome
// there.
class StatusDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemConfig(config);
        CreateLayout(config);
        // 0: a COM unit on interface number 1, port index 0 (digit 1).
        AddUnit("000001", 1, 2, 0);
        // 1: a network unit: interface and serial only.
        AddUnit("000002", 12, 2, 0xC0A80001);
        // 2: a window in a multi-viewer: the serial alone.
        AddUnit("000003", 13, 0, 0);
    }
    int AddUnit(const char* serial, int type, int iface, std::uint32_t port) {
        const int u = CreateDisplayUnit(config, 160, 3, 0);
        DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
        unit.Serial = serial;
        unit.Type = static_cast<std::uint8_t>(type);
        unit.Interface = static_cast<std::uint8_t>(iface);
        unit.Port = port;
        // Creation leaves bits set in the mask. Clearing them means that bits found later come
        // from the dispatcher.
        unit.PendingMask = 0;
        return u;
    }
    // Payloads hold NUL terminators, so the size is passed on and callers build their strings with
    // the s suffix, which keeps everything after a NUL.
    StatusWalk Dispatch(const std::string& payload) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(payload.data());
        return DispatchInterfaceFrame(context, std::span(bytes, payload.size()));
    }
    std::string Shown(int u, int s) {
        const DisplaySection& section = config.units[static_cast<std::size_t>(u)].sections[static_cast<std::size_t>(s)];
        // The marker keeps a section without any text apart from one whose text is empty.
        return section.interfaceTextPresent ? section.interfaceText.str() : "<none>";
    }

    SystemConfig config;
    MemorySettingsStore settings;
    StatusContext context{config, &settings, nullptr};
};

TEST_F(StatusDispatch, SectionReportsFindTheUnitByItsKindOfConnection) {
    struct Case {
        const char* what;
        std::string payload;
        int unit;
        int section;
    };
    // Section digits count from 1 and the expected indexes from 0, so a report ending in 2 belongs
    // to section 1. A unit of -1 means that no section may change.
    const Case cases[] = {
        {"COM unit: interface, port and serial", "SR110000012\0ON AIR\0"s, 0, 1},
        {"COM unit on the wrong port", "SR100000012\0ON AIR\0"s, -1, 0},
        {"COM unit on the wrong interface", "SR210000012\0ON AIR\0"s, -1, 0},
        {"network unit: any port", "SR170000023\0NET\0"s, 1, 2},
        {"network unit on the wrong interface", "SR070000023\0NET\0"s, -1, 0},
        {"screen window: serial alone", "SRz90000031\0WIN\0"s, 2, 0},
        {"unknown serial", "SR110000991\0X\0"s, -1, 0},
        {"serial and section longer than seven characters", "SR1100000011\0X\0"s, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called again by hand to wipe the text the case before has stored.
        SetUp();
        Dispatch(c.payload);
        for (int u = 0; u < 3; ++u)
            for (int s = 0; s < 3; ++s) {
                // All nine sections are looked at, so text that also lands in a wrong place is
                // caught.
                const bool expected = u == c.unit && s == c.section;
                EXPECT_EQ(Shown(u, s) != "<none>", expected) << u << " " << s;
            }
    }
}

TEST_F(StatusDispatch, SectionTextIsCutTo200AndStoredOnlyWhenItChanged) {
    int notified = 0;
    context.sectionText = [&](int, int) { ++notified; };
    // Of the 250 characters 200 are kept, at indexes 0 to 199, followed by two zero bytes.
    Dispatch("SR110000011\0"s + std::string(250, 'A') + "\0"s);
    EXPECT_EQ(Shown(0, 0), std::string(200, 'A'));
    const auto& raw = config.units[0].sections[0].interfaceText.raw();
    EXPECT_EQ(raw[200], 0);
    EXPECT_EQ(raw[201], 0);  // the second terminator
    Dispatch("SR110000011\0"s + std::string(200, 'A') + "\0"s);
    // The second report equals the text already stored after the cut, so it brings no second
    // notification.
    EXPECT_EQ(notified, 1);
}

TEST_F(StatusDispatch, TheWalkStopsWhereTheMessagesSay) {
    struct Case {
        const char* what;
        std::string payload;
        bool timeApplied;
    };
    // The time report placed behind the first message shows how far the walk got: the hour becomes
    // 12 only if it is reached. Section 4 and a short serial end the walk although terminators
    // follow, while a serial that is too long is merely stepped over.
    const Case cases[] = {
        {"two reports in one frame", "SR110000011\0A\0TR011234562429"s, true},
        {"section 4 stops the walk", "SR110000014\0A\0TR011234562429"s, false},
        {"serial part too short", "SR11\0A\0TR011234562429"s, false},
        {"no terminator: the body runs past the end", "SR110000011\0ABC"s, false},
        {"a stop keyword", "QTTR011234562429"s, false},
        {"an ignored kind ends the walk", "DR1TR011234562429"s, false},
        {"no keyword at all", "??TR011234562429"s, false},
        {"a long serial matches nothing but the walk goes on", "SR1100000011\0X\0TR011234562429"s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case that reaches the time report leaves 12 behind, which would hide a failure in the
        // next one.
        config.clock.hour = 0;
        const StatusWalk walk = Dispatch(c.payload);
        EXPECT_EQ(walk.timeOrDate, c.timeApplied);
        EXPECT_EQ(config.clock.hour, c.timeApplied ? 12 : 0);
    }
}

TEST_F(StatusDispatch, TimeReports) {
    struct Case {
        const char* body;
        bool valid;
        int milliseconds;
    };
    // The body 312345592929 splits into 3, 1, 23, 45, 59, 29 and 29: the options, a further digit,
    // hour, minute, second, frame and highest frame. The rate is the highest frame plus one, so
    // the milliseconds are 1000 * 29 / 30 = 966 in whole numbers.
    const Case cases[] = {
        {"312345592929", true, 1000 * 29 / 30},  // frame 29 of 0..29: 966 ms
        {"312345593029", false, 0},              // frame 30 beyond the highest frame 29
        {"302400000029", false, 0},              // hour 24
        {"300060000029", false, 0},              // minute 60
        {"300000600029", false, 0},              // second 60
        {"3000000000A9", false, 0},              // not a number
        {"300000000099", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        config.clock = SystemClock{};
        Dispatch("TR"s + c.body);
        if (c.valid) {
            EXPECT_EQ(config.clock.options, 3);
            EXPECT_EQ(config.clock.milliseconds, c.milliseconds);
        } else {
            // A single bad field rejects the whole report; options would otherwise have become 3.
            EXPECT_EQ(config.clock.options, 0);
        }
    }
    EXPECT_EQ(1000 * 29 / 30, 966);
}

TEST_F(StatusDispatch, DateReports) {
    // The body splits into 2, 2026, 12, 18 and 5: source, year, month, day and day of the week.
    Dispatch("YR2202612185"s);
    EXPECT_EQ(config.clock.year, 2026);
    EXPECT_EQ(config.clock.month, 12);
    EXPECT_EQ(config.clock.day, 18);
    EXPECT_EQ(config.clock.dayOfWeek, 5);
    EXPECT_EQ(config.clock.dateSource, 2);
    // Out of range in turn: month 13, day 0, day 32 and, in the last one, weekday 7. The year
    // staying 0 shows that nothing was stored.
    for (const char* bad : {"YR0202613185", "YR0202612005", "YR0202612327", "YR0202612187"}) {
        SCOPED_TRACE(bad);
        config.clock = SystemClock{};
        Dispatch(bad);
        EXPECT_EQ(config.clock.year, 0);
    }
}

TEST_F(StatusDispatch, TypeNameMovesTheOldNameAndItsDevices) {
    ResourceDevice a, b;
    a.Type = 5;
    b.Type = 6;
    config.devices = {a, b};
    const std::string old = config.typeNames.slots[5];
    // The slot is 05 in hex, the first text is skipped and the second is the new name. The old
    // name moves to a free slot, and devices of type 5 move with it so that they still show the
    // name they had.
    Dispatch("RT05Ignored\0New Router\0"s);
    EXPECT_EQ(config.typeNames.slots[5], "New Router");
    EXPECT_EQ(config.typeNames.slots[44], old);  // the first slot without a name
    EXPECT_EQ(config.devices[0].Type, 44);       // the device keeps its type under the old name
    EXPECT_EQ(config.devices[1].Type, 6);
    // Setting names count from 1 in three digits, so slot 5 is stored as Type006 and slot 44 as
    // Type045.
    EXPECT_EQ(settings.values().at("Resource/Type006"), "New Router");
    EXPECT_EQ(settings.values().at("Resource/Type045"), old);

    Dispatch("RT32x\0Ignored\0"s);  // slot 50 and beyond: nothing
    // Hex 32 is 50, one past the last slot. The two settings from the first report must remain the
    // only ones.
    EXPECT_EQ(settings.values().size(), 2u);
}

TEST_F(StatusDispatch, TypeNameWithoutRoomSendsDevicesToSlotZero) {
    // Filling slots 44 to 49 leaves no slot without a name, so the old name of slot 7 has nowhere
    // to go and its device falls back to type 0.
    for (int s = 44; s < 50; ++s) config.typeNames.slots[static_cast<std::size_t>(s)] = "T" + std::to_string(s);
    ResourceDevice a;
    a.Type = 7;
    config.devices = {a};
    Dispatch("RT07\0Other\0"s);
    EXPECT_EQ(config.devices[0].Type, 0);
    EXPECT_EQ(config.typeNames.slots[7], "Other");
}

TEST_F(StatusDispatch, IdentityReports) {
    auto& e = config.interfaces.entries;
    e[0] = InterfaceEntry{};
    // After DI come the number digit 5, the address 0A000007 and a second value of eight hex
    // digits, which must be zero.
    Dispatch("DI50A00000700000000"s);
    EXPECT_EQ(e[0].currentAddress, 0x0A000007u);
    EXPECT_EQ(e[0].newAddress, 0x0A000007u);
    EXPECT_EQ(e[0].currentNumber, 5);
    // Entries are found by address, so the known address updates entry 0 with the number for g,
    // 36, and entry 1 stays empty.
    Dispatch("DIg0A00000700000000"s);  // the same interface, renumbered
    EXPECT_EQ(e[0].currentNumber, 36);
    EXPECT_EQ(e[0].newNumber, 36);
    EXPECT_EQ(e[1].currentAddress, 0u);
    Dispatch("DI30A000008000000FF"s);  // second value not zero: nothing
    EXPECT_EQ(e[1].currentAddress, 0u);
    Dispatch("DI30000000000000000"s);  // address 0 names no interface
    EXPECT_EQ(e[1].currentNumber, 0);
}

TEST_F(StatusDispatch, ReportedTextIsCompiledIntoTheSection) {
    language::CompileContext compiler(config);
    // With a compiler in the context, a report goes beyond storing the text and rebuilds the lines
    // of the section.
    context.compiler = &compiler;
    SetSectionControl(config.units[0].sections[0], "OWN");
    Dispatch("SR110000011\0FROM IFACE\0"s);
    const DisplayLine& line = config.units[0].sections[0].lines[0];
    const std::string cells(line.cells.begin(), line.cells.begin() + line.count);
    // The text is searched for and not compared, so the test does not depend on what else the line
    // may hold.
    EXPECT_NE(cells.find("FROM IFACE"), std::string::npos);
    EXPECT_EQ(config.units[0].PendingMask & pending::kAllContents, 0u);  // the contents do not go back to the interface
}

}  // namespace
}  // namespace lumicast
