// The System Interface dialog's logic against the console's real link
// service on a fake line, whose far end acknowledges every frame (or stays
// silent), on a clock the wait itself steps.

#include "lumicast/app/system_interface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fake_serial_port.h"
#include "lumicast/app/console_link_service.h"
#include "lumicast/language/compile.h"
#include "lumicast/link/console_port.h"
#include "lumicast/link/link_frame.h"
#include "lumicast/model/create.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/string_table.h"
#include "lumicast/platform/serial_port_names.h"
#include "lumicast/platform/settings_store.h"
#include "scripted_prompt.h"
#include "test_files.h"

namespace lumicast::app {
namespace {

using test_support::ScriptedPrompt;

// The first part becomes the top byte, so Address(10, 0, 0, 7) is 0x0A000007, the same eight hex
// digits that close a "DI" message further down. The parts are unsigned because 192 << 24 does not
// fit a signed int, and nothing masks them, so each must stay within 0 to 255.
constexpr std::uint32_t Address(unsigned a, unsigned b, unsigned c, unsigned d) {
    return a << 24 | b << 16 | c << 8 | d;
}

std::vector<std::string> Texts(std::initializer_list<int> ids) {
    std::vector<std::string> out;
    for (int id : ids) out.emplace_back(str::Text(id));
    return out;
}

// No firmware file lies in the firmware folder: the upgrade never shows.
class NoFirmwareProgress final : public FirmwareProgress {
public:
    void open() override {}
    void show(unsigned) override {}
    bool cancelled() override { return false; }
    void close() override {}
};

// The console on COM1, online, with its link up; COM2 is another fake line,
// COM3 names a device that is not there.
class SystemInterfaceTest : public ::testing::Test, private MessagePump, private TitleRefresh {
protected:
    // The compiler is initialised from config, so config has to stay declared before it. The body
    // then brings the link all the way up, so a test starts with a quiet line and no recorded
    // messages.
    SystemInterfaceTest() : compiler(config) {
        ResetSystemConfig(config);
        com1 = opener.addDevice("/dev/fake-com1");
        com2 = opener.addDevice("/dev/fake-com2");
        // Setting keys count ports from 0 as config.runtime.ConsolePort does: key 0 is COM1, key 2
        // is COM3.
        settings.write(SerialDeviceSettingKey(0), "/dev/fake-com1");
        settings.write(SerialDeviceSettingKey(1), "/dev/fake-com2");
        settings.write(SerialDeviceSettingKey(2), "/dev/missing");
        // The pump base is private, so the conversion has to happen here, inside the class.
        // Passing *this through make_unique would leave the conversion to library code that has no
        // access to that base.
        MessagePump& pump = *this;
        // Built in the body and not in the initialiser list, because by now every member handed to
        // it exists, including the clock, which is declared after link.
        link = std::make_unique<ConsoleLinkService>(config, prompt, settings, opener, compiler, view, clock, pump,
                                                    firmwareProgress, firmwareFolder.path().string());
        config.runtime.ConsolePort = 0;
        config.runtime.WorkOffline = 0;
        link->openConsolePort(config);
        com1->send(BuildFrame(AcknowledgementMessage(0))->bytes);  // the interface unit speaks: link up
        // Until the full download that follows is through.
        for (int i = 0, quiet = 0; i < 1000 && quiet < 5; ++i) {
            // Taken before the send and the pump, so that anything either of them writes counts as
            // activity in this pass.
            const std::size_t before = com1->written.size();
            link->sendInterfaceRecords(config);
            pumpOne(0);
            // Five passes in a row must have the link up and nothing written before the download
            // counts as finished. One written byte or a dropped link starts the count again, and
            // 1000 passes bound the loop if that never happens.
            quiet = link->linkUp() && com1->written.size() == before ? quiet + 1 : 0;
        }
        EXPECT_TRUE(link->linkUp());
        // Forgets the download so that tests see only their own traffic. framesSeen keeps its
        // value: com1->written still holds the old frames, and a count of 0 would record and
        // acknowledge them all again.
        messages.clear();
        pumps = 0;
    }

    // The fixture itself serves as both the message pump and the title refresh, so a wait inside
    // the dialog logic runs pumpOne. A context may be made before a test alters config: the
    // offline test changes WorkOffline afterwards and the change still counts.
    SystemInterfaceContext Context() { return {config, *link, prompt, clock, *this, *this}; }

    // The number is stored one below what the list shows, so 4 here reads as "# 5". Address 0
    // makes the entry a free one, which the list leaves out. Fields not set here keep what they
    // held.
    InterfaceEntry& Entry(std::size_t i, std::uint32_t address, std::uint8_t number) {
        InterfaceEntry& e = config.interfaces.entries[i];
        e.currentAddress = address;
        e.currentNumber = number;
        e.pending = 0;
        return e;
    }
    // The interface messages that reached the far end.
    std::vector<std::string> Sent(const std::string& a = "DI", const std::string& b = "AI") const {
        // rfind with position 0 matches only at the start of a message. A frame the link repeats
        // is recorded again, so repeats appear in the result as well, which the silent unit test
        // relies on.
        std::vector<std::string> out;
        for (const std::string& m : messages)
            if (m.rfind(a, 0) == 0 || m.rfind(b, 0) == 0) out.push_back(m);
        return out;
    }

    // One pass of the console's loop: 50 ms on, the line and the link
    // service move, the far end acknowledges what arrived.
    void pumpOne(int) override {
        ++pumps;
        // This step is the resolution of every wait in these tests: a time limit can be overrun by
        // just under 50 ms.
        clock.advanceMs(50);
        com1->advance();
        link->tick(config);
        // The whole of what was written is parsed again on each pass, and framesSeen marks where
        // the new frames begin.
        const std::vector<testing::SeenFrame> frames = testing::FramesIn(com1->written);
        for (; framesSeen < frames.size(); ++framesSeen) {
            const testing::SeenFrame& f = frames[framesSeen];
            LinkBytes payload = f.payload;
            // Unescaping shortens the payload in place and returns the new length. Without the
            // resize, leftover bytes would stay at the end of the recorded message.
            payload.resize(UnescapeInPlace(payload));
            // The console's own acknowledgements are neither recorded nor answered, otherwise each
            // side would go on acknowledging the other. The continue still advances framesSeen.
            if (!payload.empty() && payload[0] == link_limits::kAckMark) continue;
            messages.push_back(testing::Text(payload));
            if (!silentPeer) {
                // An acknowledgement names its frame by checksum, which the frame carries as hex
                // text, hence base 16.
                const auto crc = static_cast<std::uint16_t>(std::strtoul(f.crcDigits.c_str(), nullptr, 16));
                // The link's tick for this pass is already over, so it can act on the answer in
                // the next pass at the earliest.
                com1->send(BuildFrame(AcknowledgementMessage(crc))->bytes);
            }
        }
    }
    void refreshTitle() override {
        // A recorded 1 therefore means that the title changed after the first box and before the
        // second.
        titleRefreshes.push_back(prompt.asked().size());  // how many boxes came before it
    }

    SystemConfig config;
    ScriptedPrompt prompt;
    MemorySettingsStore settings;
    testing::FakeSerialOpener opener;
    std::shared_ptr<testing::FakeLine> com1;
    std::shared_ptr<testing::FakeLine> com2;
    language::CompileContext compiler;
    FixedConsoleView view;
    NoFirmwareProgress firmwareProgress;
    test_support::TempDir firmwareFolder;
    std::unique_ptr<ConsoleLinkService> link;
    ManualClock clock{LocalTime{}, 1000};
    // Counts every frame handled in com1->written, acknowledgements included, so it can run ahead
    // of messages.size().
    std::size_t framesSeen = 0;
    std::vector<std::string> messages;
    // When set, frames are still recorded but get no answer.
    bool silentPeer = false;
    // Zero after a call proves that it returned without waiting.
    int pumps = 0;
    std::vector<std::size_t> titleRefreshes;
};

TEST(SystemInterfaceLists, PortChoicesAndTheInterfaceListFollowTheConsole) {
    const std::vector<std::string> ports = ConsolePortChoices();
    ASSERT_EQ(ports.size(), 17u);
    EXPECT_EQ(ports[0], "None");
    EXPECT_EQ(ports[1], "COM1");
    EXPECT_EQ(ports[16], "COM16");
    RuntimeState rt;
    // The choice is the port plus one, since row 0 is "None": port 15 is row 16, COM16.
    for (const auto& [port, choice] : {std::pair{kNoConsolePort, 0}, {std::uint8_t{0}, 1}, {std::uint8_t{15}, 16}}) {
        rt.ConsolePort = port;
        EXPECT_EQ(ConsolePortChoice(rt), choice) << int(port);
    }

    SystemInterfaceTable table;
    ResetInterfaceTable(table);
    EXPECT_EQ(InterfaceListLines(table), std::vector<std::string>{});
    // The stored number 0 lists as 1 and 55 lists as 56. Lines follow the order of the entries,
    // and the unused ones between them leave no gap.
    table.entries[1] = {Address(192, 168, 0, 10), 0, 0, 255, 0};
    table.entries[4] = {Address(10, 0, 0, 255), 0, 55, 255, 0};
    const std::vector<std::string> lines = InterfaceListLines(table);
    EXPECT_EQ(lines, (std::vector<std::string>{"# 1 - 192.168.0.10", "# 56 - 10.0.0.255"}));
    // What the list shows reads back as the entry it came from.
    EXPECT_EQ(ReadInterfaceLine(lines[1]), (InterfaceSelection{56, Address(10, 0, 0, 255)}));
    EXPECT_EQ(DottedAddress(Address(172, 16, 254, 1)), "172.16.254.1");
}

TEST(SystemInterfaceLists, OnlyAWholeLineOrAddressReads) {
    struct Case {
        const char* line;
        std::optional<InterfaceSelection> selection;
    } const lines[] = {
        {"# 3 - 10.1.2.3", InterfaceSelection{3, Address(10, 1, 2, 3)}},
        {"#3 - 10.1.2.3", InterfaceSelection{3, Address(10, 1, 2, 3)}},
        {"", std::nullopt},
        {"# 3 - 10.1.2", std::nullopt},
        {"3 - 10.1.2.3", std::nullopt},
    };
    // The blank after "#" may be missing, but the sign itself and all four address bytes are
    // required.
    for (const Case& c : lines) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ReadInterfaceLine(c.line), c.selection);
    }
    struct AddressCase {
        const char* text;
        std::optional<std::uint32_t> address;
    } const addresses[] = {
        {"10.0.0.1", Address(10, 0, 0, 1)}, {"0.0.0.0", 0u},
        {" 255.255.255.255 ", 0xFFFFFFFFu}, {"10.0.0", std::nullopt},
        {"10.0.0.256", std::nullopt},       {"1.2.3.4.5", std::nullopt},
        {"a.b.c.d", std::nullopt},          {"", std::nullopt},
    };
    for (const AddressCase& c : addresses) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadDottedAddress(c.text), c.address);
    }
}

TEST(SystemInterfaceChange, EachModeOpensWithItsTitleFieldsAndSelection) {
    ScriptedPrompt prompt;
    // Change and Remove need a line to read; Add starts from nothing.
    EXPECT_EQ(BeginInterfaceChange(InterfaceChangeMode::Add, "", prompt), InterfaceSelection{});
    EXPECT_EQ(BeginInterfaceChange(InterfaceChangeMode::Change, "", prompt), std::nullopt);
    EXPECT_EQ(BeginInterfaceChange(InterfaceChangeMode::Remove, "# 7 - 10.0.0.7", prompt),
              (InterfaceSelection{7, Address(10, 0, 0, 7)}));
    // Of the three calls above, the Change without a line is the one that beeps.
    EXPECT_EQ(prompt.beeps(), 1);

    const InterfaceSelection selected{7, Address(10, 0, 0, 7)};
    struct Case {
        InterfaceChangeMode mode;
        int title;
        bool showAddress, showNewFields;
        const char* number;
        const char* newAddress;
    } const cases[] = {
        {InterfaceChangeMode::Change, str::kChangeInterfaceTitle, true, true, "7", "10.0.0.7"},
        {InterfaceChangeMode::Add, str::kAddInterfaceTitle, false, true, "", ""},
        {InterfaceChangeMode::Remove, str::kRemoveInterfaceTitle, true, false, "7", "10.0.0.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const InterfaceChangeView v =
            OpenInterfaceChange(c.mode, c.mode == InterfaceChangeMode::Add ? InterfaceSelection{} : selected);
        EXPECT_EQ(v.title, c.title);
        EXPECT_EQ(v.showAddress, c.showAddress);
        EXPECT_EQ(v.showNewFields, c.showNewFields);
        EXPECT_EQ(v.number, c.number);
        EXPECT_EQ(v.newAddress, c.newAddress);
        // Add hides the present address, so its text is not checked there. Remove hides the new
        // fields, yet they are filled from the selection all the same.
        if (c.showAddress) {
            EXPECT_EQ(v.address, "10.0.0.7");
        }
    }
    EXPECT_EQ(str::Text(str::kAddInterfaceTitle), "Add System Interface");
    EXPECT_EQ(str::Text(str::kRemoveInterfaceTitle), "Remove System Interface");
}

TEST(SystemInterfaceChange, OkChecksTheNumberAndTheAddress) {
    const std::string assign3 =
        "This command assigns the identification number 3 to all connected interface units.\n"
        "Make sure that only one interface unit is connected.\n"
        "This command can affect the operation of the entire tally system.\n\n"
        "Do you wish to proceed?";
    using M = InterfaceChangeMode;
    // The rules the cases pin down: a number runs from 1 to 56, and unreadable input beeps and
    // gives no result. Address 0 is accepted for Add alone and then asks first, and declining
    // gives no result but no beep either. Remove ignores both fields and returns an empty change.
    struct Case {
        const char* name;
        M mode;
        const char* number;
        const char* address;
        Answer answer;
        std::optional<InterfaceChange> result;
        int beeps;
        bool asked;
    } const cases[] = {
        {"change", M::Change, "3", "10.0.0.1", Answer::Yes, InterfaceChange{3, Address(10, 0, 0, 1)}, 0, false},
        {"blanks around", M::Add, " 56 ", "10.0.0.1", Answer::Yes, InterfaceChange{56, Address(10, 0, 0, 1)}, 0, false},
        {"number 0", M::Add, "0", "10.0.0.1", Answer::Yes, std::nullopt, 1, false},
        {"number 57", M::Change, "57", "10.0.0.1", Answer::Yes, std::nullopt, 1, false},
        {"signed", M::Add, "-3", "10.0.0.1", Answer::Yes, std::nullopt, 1, false},
        {"no number", M::Add, "", "10.0.0.1", Answer::Yes, std::nullopt, 1, false},
        {"letters", M::Add, "3a", "10.0.0.1", Answer::Yes, std::nullopt, 1, false},
        {"short address", M::Add, "3", "10.0.0", Answer::Yes, std::nullopt, 1, false},
        {"byte too big", M::Change, "3", "10.0.0.256", Answer::Yes, std::nullopt, 1, false},
        {"every unit, confirmed", M::Add, "3", "0.0.0.0", Answer::Yes, InterfaceChange{3, 0}, 0, true},
        {"every unit, declined", M::Add, "3", "0.0.0.0", Answer::No, std::nullopt, 0, true},
        {"every unit is no change", M::Change, "3", "0.0.0.0", Answer::Yes, std::nullopt, 1, false},
        {"remove reads nothing", M::Remove, "", "", Answer::Yes, InterfaceChange{}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new prompt for each case, so beeps and questions count from zero.
        ScriptedPrompt prompt;
        prompt.script({c.answer});
        EXPECT_EQ(CheckInterfaceChange(c.mode, c.number, c.address, prompt), c.result);
        EXPECT_EQ(prompt.beeps(), c.beeps);
        // An assertion and not an expectation, because asked()[0] below needs the box to exist.
        ASSERT_EQ(prompt.questions(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(prompt.asked()[0].text, assign3);
            EXPECT_EQ(prompt.asked()[0].caption, Caption::Confirm);
            EXPECT_EQ(prompt.asked()[0].buttons, Buttons::YesNo);
        }
    }
}

// What each change sends, and what the table holds once it was taken.
TEST_F(SystemInterfaceTest, AChangeGoesOutAndTheTableTakesIt) {
    using M = InterfaceChangeMode;
    struct Case {
        const char* name;
        M mode;
        InterfaceSelection selected;
        InterfaceChange change;
        // For the change case, "DI8" carries the new number 9 less one, then 0A000008 is the new
        // address and 0A000007 the old one. Remove sends zeros as the new address, Add sends zeros
        // as the old one, and "AI2" gives number 3 to every unit without any address.
        std::string message;
        // Giving every unit a number leaves the table as it was, so the last case still lists only
        // the old entry.
        std::vector<std::string> lines;
    } const cases[] = {
        {"change number and address",
         M::Change,
         {5, Address(10, 0, 0, 7)},
         {9, Address(10, 0, 0, 8)},
         "DI80A0000080A000007",
         {"# 9 - 10.0.0.8"}},
        {"remove", M::Remove, {5, Address(10, 0, 0, 7)}, {}, "DI4000000000A000007", {}},
        // The first free entry is the one before the used one.
        {"add", M::Add, {}, {1, Address(10, 0, 0, 9)}, "DI00A00000900000000", {"# 1 - 10.0.0.9", "# 5 - 10.0.0.7"}},
        {"every unit takes the number", M::Add, {}, {3, 0}, "AI2", {"# 5 - 10.0.0.7"}},
    };
    // Marked before the dialog opened: it waits for the dialog to close.
    TimerCounter& timer = config.timers[static_cast<std::size_t>(CreateTimerCounter(config))];
    timer.Name = "Segment";
    // Set after the fixture's download has finished, so the mark is still waiting when the changes
    // go out.
    timer.flags = record_mark::kSend;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entry 0 is free and entry 1 is in use before each case, which is why the added unit
        // lands ahead of the old one in the list.
        Entry(0, 0, 0);
        Entry(1, Address(10, 0, 0, 7), 4);
        messages.clear();
        SystemInterfaceContext ctx = Context();
        const std::int64_t start = clock.nowMs();
        EXPECT_EQ(ApplyInterfaceChange(ctx, c.mode, c.selected, c.change), InterfaceChangeResult::Sent);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.message});
        // 500 ms is ten passes of the pump, far below the limit for a silent unit.
        EXPECT_LT(clock.nowMs() - start, 500) << "the wait ends with the acknowledgement";
        EXPECT_EQ(InterfaceListLines(config.interfaces), c.lines);
        Entry(0, 0, 0);
        Entry(1, 0, 0);
    }
    // Passing the same prefix twice replaces both defaults, so the interface messages do not count
    // here.
    EXPECT_EQ(Sent("CS", "CS"), std::vector<std::string>{});
    EXPECT_EQ(timer.flags, record_mark::kSend);
}

TEST_F(SystemInterfaceTest, AChangeIsDroppedOfflineOrWithoutPortAndNeedsItsEntry) {
    Entry(0, Address(10, 0, 0, 7), 4);
    const InterfaceSelection selected{5, Address(10, 0, 0, 7)};
    const InterfaceChange change{9, Address(10, 0, 0, 8)};
    SystemInterfaceContext ctx = Context();
    // The number 5 does exist, but no entry has this address, so the number alone does not find
    // one.
    EXPECT_EQ(ApplyInterfaceChange(ctx, InterfaceChangeMode::Change, {5, Address(10, 0, 0, 99)}, change),
              InterfaceChangeResult::NoEntry);
    config.runtime.WorkOffline = 1;
    EXPECT_EQ(ApplyInterfaceChange(ctx, InterfaceChangeMode::Change, selected, change), InterfaceChangeResult::Dropped);
    config.runtime.WorkOffline = 0;
    link->closePorts(config);
    EXPECT_EQ(ApplyInterfaceChange(ctx, InterfaceChangeMode::Remove, selected, {}), InterfaceChangeResult::Dropped);
    // A dropped change must leave no trace: the entry is neither pending nor altered, nothing was
    // sent and the pump never ran.
    EXPECT_EQ(config.interfaces.entries[0].pending, 0);
    EXPECT_EQ(config.interfaces.entries[0].currentAddress, Address(10, 0, 0, 7));
    EXPECT_EQ(pumps, 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{});

    // With every entry in use there is nowhere to add one.
    for (std::size_t i = 0; i < config.interfaces.entries.size(); ++i)
        Entry(i, Address(10, 1, 0, static_cast<unsigned>(i) + 1), 0);
    // The port was closed above, and without one the result would be Dropped before the full table
    // could show.
    config.runtime.ConsolePort = 0;
    link->openConsolePort(config);
    EXPECT_EQ(ApplyInterfaceChange(ctx, InterfaceChangeMode::Add, {}, change), InterfaceChangeResult::NoEntry);
}

TEST_F(SystemInterfaceTest, ASilentInterfaceUnitIsWaitedForThreeSeconds) {
    Entry(0, Address(10, 0, 0, 7), 4);
    // Set only now, since the fixture's constructor needs the acknowledgements to bring the link
    // up.
    silentPeer = true;
    SystemInterfaceContext ctx = Context();
    const std::int64_t start = clock.nowMs();
    EXPECT_EQ(ApplyInterfaceChange(ctx, InterfaceChangeMode::Remove, {5, Address(10, 0, 0, 7)}, {}),
              InterfaceChangeResult::TimedOut);
    const std::int64_t waited = clock.nowMs() - start;
    EXPECT_GE(waited, kInterfaceSendWaitMs);
    // The clock moves in steps of 50 ms, so the wait ends at the first step that reaches the
    // limit, less than one step late.
    EXPECT_LT(waited, kInterfaceSendWaitMs + 50);
    // The link was serviced throughout: the unacknowledged frame was tried again.
    EXPECT_GE(Sent().size(), 2u);
}

TEST_F(SystemInterfaceTest, ClosingAppliesANewPortAndAsksAboutWorkingOnline) {
    // Port 2 counted from 0 is COM3, which the dialog offers as choice 3.
    const std::string com3Missing = ConsolePortUnavailableText(2);
    struct Case {
        const char* name;
        bool offline;
        int choice;
        Answer answer;
        std::uint8_t port;
        std::vector<std::string> boxes;
        bool offlineAfter;
    } const cases[] = {
        {"the same port", false, 1, Answer::Yes, 0, {}, false},
        {"another port, stay online", false, 2, Answer::Yes, 1, Texts({str::kPortChangeOnline}), false},
        {"another port, go offline", false, 2, Answer::No, 1, Texts({str::kPortChangeOnline, str::kNowOffline}), true},
        {"another port while offline", true, 2, Answer::No, 1, {}, true},
        {"no port", false, 0, Answer::No, kNoConsolePort, {}, false},
        {"a missing port", false, 3, Answer::No, kNoConsolePort, {com3Missing}, false},
    };
    // The question comes only when a different port has opened while the console is online.
    // Choosing none, a missing port or a port while offline skips it, and a missing port shows an
    // error and leaves no port chosen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, because the link was given this very object.
        prompt = ScriptedPrompt();
        titleRefreshes.clear();
        // The previous case may have left another port or none, so each case starts again with
        // COM1 open.
        link->closePorts(config);
        config.runtime.ConsolePort = 0;
        link->openConsolePort(config);
        config.runtime.WorkOffline = c.offline ? 1 : 0;
        // Read after the reopening above, so that only an opening caused by the choice would
        // change the count.
        const int opens = opener.opens;
        prompt.script({c.answer});
        SystemInterfaceContext ctx = Context();
        ApplyConsolePortChoice(ctx, c.choice);
        EXPECT_EQ(config.runtime.ConsolePort, c.port);
        EXPECT_EQ(prompt.texts(), c.boxes);
        EXPECT_EQ(config.runtime.WorkOffline != 0, c.offlineAfter);
        if (c.choice == 1) {
            EXPECT_EQ(opener.opens, opens) << "nothing reopened";
        }
        // A case that was offline from the start is left out: its state does not change, so the
        // title needs no refresh.
        if (c.offlineAfter && !c.offline) {
            // The title says "offline" before the notice does.
            EXPECT_EQ(titleRefreshes, std::vector<std::size_t>{1});
            EXPECT_EQ(prompt.asked()[1].caption, Caption::Notice);
        } else {
            EXPECT_EQ(titleRefreshes, std::vector<std::size_t>{});
        }
        if (!c.boxes.empty() && c.boxes[0] == com3Missing) {
            EXPECT_EQ(prompt.asked()[0].caption, Caption::Error);
        }
    }
    // The new port is the one the link uses.
    config.runtime.WorkOffline = 0;
    prompt.script({Answer::Yes});
    SystemInterfaceContext ctx = Context();
    // The loop's last case left no port chosen, so choice 2 is a change of port again.
    ApplyConsolePortChoice(ctx, 2);
    EXPECT_TRUE(com2->open);
    EXPECT_FALSE(com1->open);
}

}  // namespace
}  // namespace lumicast::app
