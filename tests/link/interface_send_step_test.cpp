// The send step: which marks become which messages, in which order, and
// that a mark survives until its message was accepted.
#include <gtest/gtest.h>

#include <string>

#include "interface_simulator_support.h"
#include "lumicast/link/interface_messages.h"
#include "lumicast/link/send_step.h"
#include "lumicast/model/create.h"

namespace lumicast {
namespace {

using namespace std::string_literals;
using testing::Keywords;
using testing::QueueTap;

// Starts from a config with one layout and with the clock and first interface marks cleared, so a
// pass sends what the test itself marks. The tap returns the messages of a pass as strings.
class SendStep : public ::testing::Test {
protected:
    void SetUp() override {
        CreateLayout(config());
        config().clock.pendingCommands = 0;
        config().interfaces.entries[0].pending = 0;
    }
    SystemConfig& config() { return tap.config; }
    // An attached unit with nothing pending.
    int AddUnit(int sections = 1, int width = 160) {
        const int u = CreateDisplayUnit(config(), width, sections, 0);
        DisplayUnit& unit = config().units[static_cast<std::size_t>(u)];
        // Sent as interface digit 1, one lower than stored; the expected addresses below therefore
        // begin with "12", the 2 being the port digit.
        unit.Interface = 2;
        // Gives the six-character serials the expected texts rely on, 000001 for index 0. This
        // holds for up to nine units.
        unit.Serial = "00000" + std::to_string(u + 1);
        // Cleared last, so that marks set while creating the unit don't add messages to the test.
        unit.PendingMask = 0;
        return u;
    }
    DisplayUnit& Unit(int u) { return config().units[static_cast<std::size_t>(u)]; }

    QueueTap tap;
};

// Four placeholders fill the queue. They are gone after the first pass, so the time query, still
// marked, goes out on the second.
TEST_F(SendStep, AFullQueueSendsNothingAndKeepsTheMarks) {
    config().clock.pendingCommands = pending_clock::kTimeQuery;
    tap.occupy(4);
    EXPECT_EQ(Keywords(tap.pass()), (std::vector<std::string>{"XX", "XX", "XX", "XX"}));  // the placeholders alone
    EXPECT_EQ(config().clock.pendingCommands, pending_clock::kTimeQuery);
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"QT"}));
}

TEST_F(SendStep, ClockMessagesInOrder) {
    config().clock.hour = 1;
    config().clock.framesPerSecond = 25;
    // Time and date messages both carry the options, so the options mark adds no message of its
    // own when those two are marked as well.
    config().clock.pendingCommands =
        pending_clock::kTime | pending_clock::kDate | pending_clock::kOptions | pending_clock::kQueries;
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"TS00100000024", "YS0000000000", "QT", "QY"}));
    EXPECT_EQ(config().clock.pendingCommands, 0);

    // With no value to set, both messages still go out because each carries options, but their
    // digits are blank so the time and date stay untouched.
    config().clock.pendingCommands = pending_clock::kOptions;  // options alone: no time, no date
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"TS0        24", "YS0         "}));
}

// With one free slot the time query goes and the date query is refused. The pass stops there, so
// the unit's definition isn't tried either, and the next pass resumes with both in the same order.
TEST_F(SendStep, ARefusedMessageEndsThePassWithItsMarkSet) {
    AddUnit();
    Unit(0).PendingMask = pending::kDefinition;
    config().clock.pendingCommands = pending_clock::kTimeQuery | pending_clock::kDateQuery;
    tap.occupy(3);
    const auto first = tap.pass();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[3], "QT");  // only the last slot was free
    EXPECT_EQ(config().clock.pendingCommands, pending_clock::kDateQuery);
    EXPECT_EQ(Unit(0).PendingMask, pending::kDefinition);
    EXPECT_EQ(Keywords(tap.pass()), (std::vector<std::string>{"QY", "SD"}));
    EXPECT_EQ(Unit(0).PendingMask, 0u);
}

// Three messages go out in both cases, so the mark set with -1 reaches unit 0 even when it isn't
// marked itself. Its own mark is what makes its message short; units 1 and 2, marked in both
// cases, get the long form.
TEST_F(SendStep, BrightnessCommandGivesTheLongFormToEveryChangedUnitAfterTheFirst) {
    struct Case {
        const char* what;
        bool aChanged;
        std::vector<bool> shortForms;
    };
    const Case cases[] = {{"A unchanged", false, {false, false, false}}, {"A changed too", true, {true, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so units and marks of the previous case must go first.
        // SetUp() runs again because the new config needs its layout and cleared marks too.
        tap.config = SystemConfig{};
        ResetSystemConfig(config());
        config().runtime.WorkOffline = 0;
        config().runtime.ConsolePort = kNoConsolePort;
        SetUp();
        for (int i = 0; i < 3; ++i) AddUnit();
        MarkPending(config(), -1, pending::kBrightness);
        if (c.aChanged) MarkPending(config(), 0, pending::kBrightness);
        MarkPending(config(), 1, pending::kBrightness);
        MarkPending(config(), 2, pending::kBrightness);
        const auto sent = tap.pass();
        ASSERT_EQ(sent.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(sent[static_cast<std::size_t>(i)].substr(0, 2), "SA");
            // The short form is the 12-character address with its NUL, two intensity digits and a
            // closing NUL: 15.
            const bool shortForm = sent[static_cast<std::size_t>(i)].size() == 15;  // address, two digits, NUL
            EXPECT_EQ(shortForm, c.shortForms[static_cast<std::size_t>(i)]) << i;
        }
        // The system-wide mark is used up by the pass; if it stayed, later brightness changes
        // would be treated as part of this command.
        EXPECT_EQ(config().runtime.systemMarks & pending::kBrightness, 0u);
    }
}

// One busy slot out of four is enough to hold both messages back, unlike definitions and queries,
// which go into whatever slots are free.
TEST_F(SendStep, BrightnessAndContentsWaitForAnEmptyQueue) {
    AddUnit();
    Unit(0).PendingMask = pending::kBrightness | pending::kContents;
    SetSectionControl(Unit(0).sections[0], "CAM 1");
    tap.occupy(1);
    EXPECT_EQ(tap.pass().size(), 1u);  // only the placeholder
    EXPECT_EQ(Unit(0).PendingMask, pending::kBrightness | pending::kContents);
    // One per section and pass: brightness first, the contents next time.
    EXPECT_EQ(Keywords(tap.pass()), (std::vector<std::string>{"SA"}));
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"SC120000011\0CAM 1\0FFFFFFFF"s}));
}

// The two marks end differently: the contents mark is dropped without a message, while the
// brightness mark stays set. Contents marks are one bit per section, so the shift by 1 addresses
// section index 1.
TEST_F(SendStep, ASectionOfWidthZeroNeverSendsContentsOrBrightness) {
    AddUnit(1);
    Unit(0).PendingMask = (pending::kContents << 1) | pending::kBrightness;
    Unit(0).sections[0].Width = 0;
    EXPECT_TRUE(tap.pass().empty());
    EXPECT_EQ(Unit(0).PendingMask & (pending::kContents << 1), 0u);
    EXPECT_EQ(Unit(0).PendingMask & pending::kBrightness, pending::kBrightness);
}

// A message that can never fit is skipped rather than treated as a full queue, which would end the
// pass and starve the units behind it.
TEST_F(SendStep, ContentsTooLongForAFrameStayMarkedAndDoNotBlockTheNextUnit) {
    AddUnit();
    AddUnit();
    SetSectionControl(Unit(0).sections[0], std::string(400, 'X'));
    SetSectionControl(Unit(1).sections[0], "OK");
    Unit(0).PendingMask = Unit(1).PendingMask = pending::kContents;
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"SC120000021\0OK\0FFFFFFFF"s}));
    EXPECT_EQ(Unit(0).PendingMask, pending::kContents);
}

// Editor text wins over the test pattern, and the pattern over the section's own text. Both
// overrides are active in the first pass; the second has no edited unit, so the pattern shows.
TEST_F(SendStep, EditorTextAndTestPatternTakePrecedence) {
    AddUnit();
    SetSectionControl(Unit(0).sections[0], "OWN");
    Unit(0).PendingMask = pending::kContents;
    tap.view.edited.unit = 0;
    tap.view.editedText = "EDITED";
    // The positions replace the usual FFFFFFFF and are sent as four hex digits each.
    tap.view.edited.position1 = 3;
    tap.view.edited.position2 = 5;
    tap.view.test = 0;
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"SC120000011\0EDITED\0"
                                                    "00030005"s}));
    tap.view.edited.unit = -1;
    // The first pass cleared the mark, so it has to be set again for another message.
    Unit(0).PendingMask = pending::kContents;
    const auto sent = tap.pass();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("LIN(1)AC(170)LIN(2)AC(85)LIN(3)DUR(200)AF(16)"), std::string::npos);
}

// The window shows unit 1, as the serial 000002 in both messages confirms. Unit 0 keeps its marks
// instead of losing them, so they are still there if it becomes current.
TEST_F(SendStep, OnlyTheCurrentWindowsUnitGetsRemoteMenuAndSerialMessages) {
    AddUnit();
    AddUnit();
    CreateUnitWindow(config(), 0, 1);
    config().runtime.currentUnitWindow = 0;
    Unit(0).PendingMask = Unit(1).PendingMask = pending::kSerialDisplay | pending::kRemoteMenu;
    tap.view.render.mode = UnitMode::RemoteMenu;
    tap.view.render.showSerials = true;
    const auto sent = tap.pass();
    EXPECT_EQ(sent, (std::vector<std::string>{"XD120000021\0.\0"s, "XD120000022\0***SSN1\0"s}));
    EXPECT_EQ(Unit(0).PendingMask, pending::kSerialDisplay | pending::kRemoteMenu);
    EXPECT_EQ(Unit(1).PendingMask, 0u);

    // Keys typed between passes travel together in one message, and the buffer is emptied once
    // they are sent.
    tap.console.remoteKeys.type('1');
    tap.console.remoteKeys.type('2');
    Unit(1).PendingMask = pending::kRemoteMenu;
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"XD120000021\0"
                                                    "12\0"s}));
    EXPECT_TRUE(tap.console.remoteKeys.keys().empty());
    // Keys were typed since the menu opened: an empty buffer sends no ".".
    Unit(1).PendingMask = pending::kRemoteMenu;
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"XD120000021\0\0"s}));
}

// Such an item needs an SN and a DN message but has a single mark. Sending one of them alone would
// leave no record of which is still due, so both must fit.
TEST_F(SendStep, ItemOfBothKindsWaitsForTwoFreeSlots) {
    const int d = CreateResourceDevice(config());
    // Keeps the device's own message out of the queue, where it would take a slot the item needs.
    config().devices[0].flags = 0;
    CreateResourceItem(config(), item_type::kSource | item_type::kDestination, d);
    CreateResourceItem(config(), item_type::kSource, d);
    config().items[0].Name = "BOTH";
    config().items[1].Name = "SRC";
    tap.occupy(2);  // two busy: both kinds fit
    EXPECT_EQ(Keywords(tap.pass()), (std::vector<std::string>{"XX", "XX", "SN", "DN"}));
    config().items[0].flags = config().items[1].flags = 2;
    // Waiting for a second slot doesn't end the pass: the next item needs one slot and takes the
    // last.
    tap.occupy(3);  // three busy: the source-only item goes, the other waits
    const auto sent = tap.pass();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3],
              "SNResource Device 1\0SRC\0"
              "001A\0\0"s);
    EXPECT_EQ(config().items[0].flags, 2);
    EXPECT_EQ(config().items[1].flags, 0);
}

// The origin isn't marked, yet the two marked records bring out the whole group, once, with the
// origin first. "Bad" has no "::" to split at, so it sends nothing, but its mark is cleared too
// and isn't tried again on each pass.
TEST_F(SendStep, InterconnectionGroupGoesOnceAndClearsEveryRecord) {
    config().interconnections = {
        Interconnection{"Feed", 0x10, "R1::CAM1", 0}, Interconnection{"Feed", 0x00, "R2::IN3", 1},
        Interconnection{"Feed", 0x00, "R3::IN4", 1}, Interconnection{"Bad", 0x10, "nocolons", 1}};
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"DSFeed\0"
                                                    "0002R1\0CAM1\0R2\0IN3\0R3\0IN4\0"s}));
    for (const Interconnection& r : config().interconnections) EXPECT_EQ(r.flags, 0);
}

// One message per entry and pass: entry 0 sends its query first and its announcement a pass later.
// Entry 2 has address 0, so there is nothing to announce and its mark is just cleared.
TEST_F(SendStep, InterfaceEntriesAfterAFileIsOpened) {
    auto& e = config().interfaces.entries;
    e[0] =
        InterfaceEntry{0x0A000001, 0x0A000001, 0, 0, interface_pending::kIdentityQuery | interface_pending::kAnnounce};
    e[1] = InterfaceEntry{0x0A000002, 0x0A000002, 1, 1, interface_pending::kAnnounce};
    e[2] = InterfaceEntry{0, 0, 2, 2, interface_pending::kAnnounce};
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"DI00000000000000000", "DI10A00000200000000"}));
    EXPECT_EQ(e[2].pending, 0);
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"DI00A00000100000000"}));
    EXPECT_TRUE(tap.pass().empty());
}

TEST_F(SendStep, RemovingAnInterfaceKeepsItsNumber) {
    auto& e = config().interfaces.entries[0];
    e = InterfaceEntry{0x0A000005, 0, 4, 255, interface_pending::kChange};
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"DI4000000000A000005"}));
    EXPECT_EQ(e.currentAddress, 0u);
    EXPECT_EQ(e.currentNumber, 4);  // 255 means "keep", never a number

    // A change is sent under the new number 7, with the old address last. Once it is accepted, the
    // new number and address become the current ones.
    e = InterfaceEntry{0x0A000005, 0x0A000006, 4, 7, interface_pending::kChange};
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"DI70A0000060A000005"}));
    EXPECT_EQ(e.currentAddress, 0x0A000006u);
    EXPECT_EQ(e.currentNumber, 7);
}

// The item's message names its device R9, which exists just among the retired records, so the
// item's removal goes before the device's. The records are released after their messages were
// accepted.
TEST_F(SendStep, RetiredRecordsAreRemovedThenTheirSlotsReleased) {
    DisplayUnit old;
    old.Name = "Old";
    old.Serial = "000009";
    old.Interface = 2;
    // Definition marks are one bit per section; the shift by 1 picks index 1, sent as section
    // digit 2 with start and width 0.
    old.PendingMask = pending::kRetired | (pending::kDefinition << 1);
    config().retired.units.push_back(old);
    ResourceDevice device;
    device.Name = "R9";
    device.flags = record_mark::kRemoval;
    config().retired.devices.push_back(device);
    ResourceItem item;
    item.Name = "I9";
    item.Type = item_type::kDestination;
    item.flags = record_mark::kRemoval;
    config().retired.items.push_back(item);
    config().retired.globalMessages.push_back(MessageEntry{"G", "x", message_flags::kRemovalPending});
    const auto sent = tap.drain();
    EXPECT_EQ(sent, (std::vector<std::string>{"SD120000092\0"
                                              "10000Old\0"s,
                                              "DNR9\0I9\0"
                                              "0000\0\0"s,
                                              "DR1" + std::string(25, '0') + "R9\0\0"s, "VCG\0\0"s}));
    EXPECT_TRUE(config().retired.units.empty());
    EXPECT_TRUE(config().retired.devices.empty());
    EXPECT_TRUE(config().retired.items.empty());
    EXPECT_TRUE(config().retired.globalMessages.empty());
}

// One screen definition and three for the window fill the four slots. The window's contents, which
// need an empty queue, stay marked for a later pass.
TEST_F(SendStep, AScreenDefinitionDefinesItsWindowsAgain) {
    const int screen = AddUnit();
    Unit(screen).Type = 11;
    const int window = AddUnit();
    Unit(window).Type = 13;
    Unit(window).Interface = 0;  // windows in a screen take part without an interface
    Unit(screen).PendingMask = pending::kDefinition;
    const auto sent = tap.pass();
    // The windows are marked as soon as the screen's definition is accepted,
    // so they follow it in the same pass.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].substr(0, 4), "SD12");
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(sent[i].substr(0, 4), "SD02");  // no interface digit
    EXPECT_EQ(Unit(window).PendingMask, pending::kAllContents);                   // the contents follow on a later pass
}

// Each kind of list has its own prefix: serial and section for a unit, "GO" with interface, port
// and padded base for a GPI output, "RO" with device and output name for an output, and none for
// global messages.
TEST_F(SendStep, FullDownloadMarksEveryMessageList) {
    const int u = AddUnit();
    Unit(u).sections[0].messages.push_back(MessageEntry{"Who", "A", 0});
    const int g = CreateGPIOutput(config(), 1);
    config().gpiOutputs[static_cast<std::size_t>(g)].messages.push_back(MessageEntry{"M", "B", 0});
    const int d = CreateResourceDevice(config());
    const int o = CreateResourceOutput(config());
    // Links the output to the device, whose name becomes part of the list prefix.
    config().outputs[static_cast<std::size_t>(o)].Resource = static_cast<std::uint32_t>(d);
    config().outputs[static_cast<std::size_t>(o)].Name = "Out";
    config().outputs[static_cast<std::size_t>(o)].messages.push_back(MessageEntry{"N", "C", 0});
    config().globalMessages.push_back(MessageEntry{"Station", "TV", 0});
    MarkFullDownload(config());
    const auto sent = tap.drain();
    // Checks presence, not position, because a full download sends many other messages in between.
    const auto has = [&](const std::string& m) { return std::find(sent.begin(), sent.end(), m) != sent.end(); };
    EXPECT_TRUE(has("VC0000011::Who\0A\0"s));
    EXPECT_TRUE(has("VCGO16  0::M\0B\0"s));
    EXPECT_TRUE(has("VCROResource Device 1::Out::N\0C\0"s));
    EXPECT_TRUE(has("VCStation\0TV\0"s));
    EXPECT_TRUE(has("QT") && has("QY") && has("DI00000000000000000"));
    // Everything was sent once: nothing is left.
    EXPECT_TRUE(tap.pass().empty());
}

// The keep-alive is an empty message, queued after the clock and interface ones, and its request
// is cleared once sent. The unit's definition stays marked for after the dialog closes.
TEST_F(SendStep, AModalDialogHoldsTheRecordsButNotClockTableAndKeepAlive) {
    AddUnit();
    Unit(0).PendingMask = pending::kDefinition;
    config().clock.pendingCommands = pending_clock::kTimeQuery;
    config().interfaces.entries[0].pending = interface_pending::kIdentityQuery;
    tap.state.modalDialogOpen = true;
    tap.state.keepAliveRequest = true;
    EXPECT_EQ(tap.pass(), (std::vector<std::string>{"QT", "DI00000000000000000", ""}));
    EXPECT_FALSE(tap.state.keepAliveRequest);
    EXPECT_EQ(Unit(0).PendingMask, pending::kDefinition);
}

// The returned list names the units whose interface text was dropped, here unit 0. Interface
// addresses are reset as well, and the final drain proves that no mark of the full download
// survived.
TEST_F(SendStep, LinkLossClearsEveryMarkAndDropsInterfaceTexts) {
    AddUnit();
    Unit(0).sections[0].interfaceText = "LIVE";
    Unit(0).sections[0].interfaceTextPresent = 1;
    MarkFullDownload(config());
    config().interfaces.entries[3].currentAddress = 7;
    const auto dropped = UndoDownload(config());
    EXPECT_EQ(dropped, (std::vector<int>{0}));
    EXPECT_EQ(Unit(0).PendingMask, 0u);
    EXPECT_EQ(Unit(0).sections[0].interfaceTextPresent, 0);
    EXPECT_TRUE(Unit(0).sections[0].interfaceText.empty());
    EXPECT_EQ(config().interfaces.entries[3].currentAddress, 0u);
    EXPECT_TRUE(tap.drain().empty());
}

}  // namespace
}  // namespace lumicast
