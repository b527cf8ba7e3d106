// Passes of the direct display mode over fake ports.
#include <gtest/gtest.h>

#include "direct_test_support.h"
#include "lumicast/link/direct_commands.h"
#include "lumicast/model/string_table.h"

namespace lumicast::direct {
namespace {

using testing::DirectLine;
using testing::DirectRig;
using testing::Visible;

// Goes out before the first message on a newly opened port or after a broken line, and again to
// close the remote menu.
const std::string kEscapes(20, '\x1B');

DisplayLine TextLine(std::string_view text, int duration = 0) {
    DisplayLine line;
    for (char c : text) line.cells[static_cast<std::size_t>(line.count++)] = static_cast<std::uint8_t>(c);
    line.duration = duration;
    return line;
}

// What the refresh tick does with the arrangement countdown.
void TickArrangement(SystemConfig& config) {
    // A pass that sends an arrangement step sets the countdown to 2; the mark for the next step
    // comes back here on the tick that brings it to 0.
    for (DisplayUnit& unit : config.units)
        if (unit.arrangementCountdown > 0 && --unit.arrangementCountdown == 0)
            unit.PendingMask |= pending::kArrangement;
}

// An arrangement between two steps has no mark set, just a running countdown, so a check of the
// masks alone would end the loops too early.
bool Idle(const DirectRig& rig) {
    if (rig.config.runtime.systemMarks != 0 || !rig.state.writer.held.empty() || !rig.config.retired.units.empty())
        return false;
    for (const DisplayUnit& unit : rig.config.units)
        if (unit.PendingMask != 0 || unit.arrangementCountdown != 0) return false;
    return true;
}

// One port and one unit whose first section shows HI at address 1. The tests steer the fake line
// through line_: room limits the bytes it takes, refuse lists by number the write calls it turns
// away, and broken makes writing fail.
class DirectModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        line_ = rig_.addPort(0);
        unit_ = rig_.addUnit(160, 1);
        unit().sections[0].lines[0] = TextLine("HI");
    }
    DisplayUnit& unit(int u = 0) { return rig_.config.units[static_cast<std::size_t>(u)]; }
    std::string Pass() {
        rig_.pass();
        return line_->take();
    }

    DirectRig rig_;
    std::shared_ptr<DirectLine> line_;
    int unit_ = 0;
};

TEST_F(DirectModeTest, NoPortShowsTheMessageOnceAndDropsEveryMark) {
    DirectRig rig;  // no line exists
    rig.addUnit(160, 1);
    rig.config.units[0].PendingMask = 7;
    rig.config.runtime.systemMarks = pending::kLineSync;
    rig.pass();
    ASSERT_EQ(rig.prompt.texts().size(), 1u);
    EXPECT_EQ(rig.prompt.texts()[0], str::Text(str::kNoDirectPorts));
    EXPECT_EQ(rig.prompt.asked()[0].caption, Caption::Error);
    EXPECT_EQ(rig.config.units[0].PendingMask, 0u);
    EXPECT_EQ(rig.config.runtime.systemMarks, 0u);
    EXPECT_EQ(rig.opener.tried.size(), 16u);

    // The second pass neither asks nor tries the ports again, yet still clears the marks, so they
    // do not pile up while there is no port.
    rig.config.units[0].PendingMask = 7;
    rig.pass();
    EXPECT_EQ(rig.prompt.texts().size(), 1u);
    EXPECT_EQ(rig.config.units[0].PendingMask, 0u);
    EXPECT_EQ(rig.opener.tried.size(), 16u);  // each port once per reset of the link
}

TEST_F(DirectModeTest, PortSearchTakesTheFirstRealPortThatOpens) {
    DirectRig rig;
    rig.addPort(1);  // COM2: there, but no hardware behind it
    rig.addPort(3);  // COM4: the console port
    auto com5 = rig.addPort(4);
    rig.context.present = [](const std::string& device) { return device != "fake:COM2"; };
    // Zero-based, so 3 is COM4. COM2 fails the present check and COM4 is the console port, so
    // neither reaches the opener; COM1 and COM3 are tried but do not open.
    rig.config.runtime.ConsolePort = 3;
    int index = -1;
    SerialPort* port =
        FindDirectPort(rig.console, rig.config.runtime, rig.opener, rig.names, rig.context.present, index);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(rig.opener.tried, (std::vector<std::string>{"fake:COM1", "fake:COM3", "fake:COM5"}));
    EXPECT_EQ(rig.opener.lastAccess, SerialAccess::WriteOnly);
    EXPECT_EQ(rig.opener.lastSettings.baudRate, 9600u);
    EXPECT_EQ(rig.opener.lastSettings.dataBits, 7);
    EXPECT_EQ(rig.opener.lastSettings.parity, SerialParity::Even);
    EXPECT_EQ(rig.opener.lastSettings.stopBits, 2);
    // Once open it stays the direct port.
    EXPECT_EQ(FindDirectPort(rig.console, rig.config.runtime, rig.opener, rig.names, rig.context.present, index), port);
    EXPECT_EQ(rig.opener.tried.size(), 3u);
}

TEST_F(DirectModeTest, ResetThenOneConfigurationMessageThenTheContents) {
    unit().Intensity = 5;
    unit().PendingMask = pending::kUnitAddress | pending::kTallyOutputs | pending::kBrightness | 1;
    EXPECT_EQ(Visible(Pass()), Visible(kEscapes + "%6U000001%1N%-1N%111W%-111W%0N%-0N%141W%-141W"
                                                  "%0N%-0N%112W%-112W%1N%-1N%142W%-142W"
                                                  "%0N%-0N%113W%-113W%2N%-2N%143W%-143W"
                                                  "%0N%-0N%191W%-191W%246N%-246N%192W%-192W%0X"
                                                  "%2O%7O%5I"));
    // Address, tally and brightness share one message. The section bit stays for the next pass, so
    // the contents go out after the unit has its registers.
    EXPECT_EQ(unit().PendingMask, 1u);
    EXPECT_EQ(Pass(), "%1D%1S%0FHI%2S%0F%4S%0F%6S%0F %Z");
    EXPECT_EQ(unit().PendingMask, 0u);
    EXPECT_EQ(Pass(), "");
}

TEST_F(DirectModeTest, ARefusedConfigurationKeepsItsBitsWhileTheContentsGo) {
    unit().PendingMask = pending::kUnitAddress | 1 | (1U << 27) | (1U << 5);
    line_->refuse = {2};  // the escapes go, the configuration does not
    // No configuration went out in this pass, so the contents do not wait for the next one as they
    // do after a configuration that was accepted.
    EXPECT_EQ(Pass(), kEscapes + "%1D%1S%0FHI%2S%0F%4S%0F%6S%0F %Z");
    // Bits the direct mode never sends went with the contents; bit 25 stays.
    EXPECT_EQ(unit().PendingMask, pending::kUnitAddress);
    EXPECT_EQ(Pass().substr(0, 9), "%6U000001");
    EXPECT_EQ(unit().PendingMask, 0u);
}

TEST_F(DirectModeTest, ARefusedWriteLeavesTheMarksForTheNextPass) {
    unit().PendingMask = 1;
    // Write 1 is the run of escapes. While it is refused the contents are not attempted, and the
    // next pass starts with the escapes again.
    line_->refuse = {1};
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(unit().PendingMask, 1u);
    EXPECT_EQ(Pass(), kEscapes + "%1D%1S%0FHI%2S%0F%4S%0F%6S%0F %Z");
    EXPECT_EQ(unit().PendingMask, 0u);
}

TEST_F(DirectModeTest, PartialWritesLoseNothingAndSendNothingTwice) {
    auto load = [](DirectRig& rig) {
        for (int u = 0; u < 2; ++u) {
            const int i = rig.addUnit(120, 2);
            DisplayUnit& unit = rig.config.units[static_cast<std::size_t>(i)];
            unit.sections[0].lines[0] = TextLine("CAM 1");
            unit.sections[1].lines[1] = TextLine("50%", 40);
            unit.sections[1].lines[0].cells[0] = 128;  // a variable character
            unit.sections[1].lines[0].count = 1;
            // The arrangement steps wait on the tick, whose pace differs here.
            unit.PendingMask = pending::kCreated & ~pending::kArrangement;
        }
        rig.config.runtime.systemMarks = pending::kLineSync | pending::kGraphicCharacters;
    };
    auto run = [](DirectRig& rig, DirectLine& line, std::size_t room) {
        std::string all;
        // The limit ends the loop if the passes make no progress; the Idle check below then fails
        // and prints the marks that are left.
        for (int pass = 0; pass < 2000 && !Idle(rig); ++pass) {
            line.room = room;
            rig.pass();
            TickArrangement(rig.config);
        }
        EXPECT_TRUE(Idle(rig)) << std::hex << rig.config.units[0].PendingMask << " " << rig.config.units[1].PendingMask
                               << " " << rig.config.runtime.systemMarks;
        return line.take();
    };
    DirectRig whole;
    auto wholeLine = whole.addPort(0);
    load(whole);
    const std::string expected = run(whole, *wholeLine, SIZE_MAX);
    // The uncut run is the reference, and it must be long enough that rooms of 1, 7 and 64 bytes
    // really cut it.
    ASSERT_GT(expected.size(), 500u);
    EXPECT_EQ(whole.state.writer.stats.partial, 0u);

    for (std::size_t room : {1u, 7u, 64u}) {
        SCOPED_TRACE(room);
        DirectRig trickle;
        auto line = trickle.addPort(0);
        load(trickle);
        EXPECT_EQ(Visible(run(trickle, *line, room)), Visible(expected));
        EXPECT_GT(trickle.state.writer.stats.partial, 0u);
    }
}

TEST_F(DirectModeTest, ABrokenLineUnderAHeldMessageSetsItsMarksAgain) {
    unit().PendingMask = pending::kUnitAddress;
    line_->room = 30;  // the escapes and ten bytes of the registers
    EXPECT_EQ(Pass(), kEscapes + "%6U000001%");
    EXPECT_EQ(unit().PendingMask, 0u);  // accepted: the rest is held
    line_->broken = true;
    line_->room = SIZE_MAX;
    EXPECT_EQ(Pass(), "");
    // The held rest cannot be finished on a broken line, so the unit's mark comes back and the
    // message is built again from its start.
    EXPECT_EQ(unit().PendingMask, pending::kUnitAddress);
    line_->broken = false;
    const std::string again = Pass();
    EXPECT_EQ(again.substr(0, 29), kEscapes + "%6U000001");  // readers reset first
    EXPECT_EQ(unit().PendingMask, 0u);
}

TEST_F(DirectModeTest, AHeldRestDoesNotGoToAReopenedPort) {
    unit().PendingMask = pending::kUnitAddress;
    line_->room = 30;
    EXPECT_EQ(Pass(), kEscapes + "%6U000001%");
    // The writer still holds the end of the register message. Sent to a reopened port it would be
    // a fragment, so the rest is dropped and the whole message goes out anew.
    ResetLink(rig_.console, rig_.config.runtime);  // the ports were closed and opened again
    line_->room = SIZE_MAX;
    const std::string again = Pass();
    EXPECT_EQ(again.substr(0, 29), kEscapes + "%6U000001");
    // The first copy starts at 20, right after the escapes, so a search from 21 finds a second one
    // if the message went out twice.
    EXPECT_EQ(again.find("%6U000001", 21), std::string::npos);
    EXPECT_EQ(unit().PendingMask, 0u);
}

TEST_F(DirectModeTest, SystemWideCommandsEachOnTheirOwn) {
    unit().Intensity = 9;
    rig_.config.runtime.systemMarks = pending::kLineSync | pending::kBrightness | pending::kSerialDisplay | (1U << 3);
    rig_.shown.render.showSerials = true;
    EXPECT_EQ(Pass(), kEscapes + "%D%Y" + "%D%9I" + std::string(str::Text(str::kDirectSerialDisplay)));
    EXPECT_EQ(rig_.config.runtime.systemMarks, 0u);
    // The escapes and one write for each of the three marks that have a command. Bit 3 sends
    // nothing and is just cleared with the others.
    EXPECT_EQ(line_->writeCalls, 4);

    // Turning serial display off sends nothing.
    rig_.shown.render.showSerials = false;
    rig_.config.runtime.systemMarks = pending::kSerialDisplay;
    EXPECT_EQ(Pass(), "");
    EXPECT_EQ(rig_.config.runtime.systemMarks, 0u);
}

TEST_F(DirectModeTest, SerialDisplayHoldsBackTheContents) {
    rig_.shown.render.showSerials = true;
    unit().PendingMask = 7;
    EXPECT_EQ(Pass(), kEscapes);
    // The section marks are cleared without a send, so the contents do not come by themselves
    // later; they have to be marked again.
    EXPECT_EQ(unit().PendingMask, 0u);
}

TEST_F(DirectModeTest, RemoteMenuOpensPassesKeysAndCloses) {
    rig_.shown.render.modeUnit = 0;
    rig_.shown.render.mode = UnitMode::RemoteMenu;
    unit().PendingMask = pending::kRemoteMenu | 1;
    EXPECT_EQ(Pass(), kEscapes + "%6U000001%2X");
    EXPECT_EQ(unit().PendingMask, 1u);  // the contents wait while the menu is open
    EXPECT_EQ(Pass(), "");
    rig_.console.remoteKeys.type('a');
    rig_.console.remoteKeys.type('b');
    // What the mark does depends on the state: it opened the menu above, sends the queued keys
    // here, and closes the menu once the mode is Normal. Closing takes the escapes, and the
    // waiting contents follow in the same pass.
    unit().PendingMask |= pending::kRemoteMenu;
    EXPECT_EQ(Pass(), "ab");
    EXPECT_TRUE(rig_.console.remoteKeys.keys().empty());
    rig_.shown.render.mode = UnitMode::Normal;
    unit().PendingMask |= pending::kRemoteMenu;
    EXPECT_EQ(Pass(), kEscapes + "%1D%1S%0FHI%2S%0F%4S%0F%6S%0F %Z");
    EXPECT_EQ(unit().PendingMask, 0u);
}

TEST_F(DirectModeTest, TimersGoToEveryUnitOnlyWhileASlotShowsThem) {
    unit().timerSlots[1] = {0, 1, 2, 3, 25, 1, 0, 1, {}, {}};
    // Shifted by the slot index, so this is the mark for timerSlots[1], which goes out as %2V.
    unit().PendingMask = pending::kTimerSlot << 1;
    EXPECT_EQ(Pass(), kEscapes);  // no variable character in use: just cleared
    EXPECT_EQ(unit().PendingMask, 0u);

    unit().lastSentSlots[0] = 4;
    unit().Intensity = 3;
    unit().PendingMask = (pending::kTimerSlot << 1) | pending::kBrightness;
    // The brightness after the timers is addressed to this unit again.
    EXPECT_EQ(Pass(), "%D%2V0001020324100%1D%3I");
    EXPECT_EQ(unit().PendingMask, 0u);
}

TEST_F(DirectModeTest, TestUnitIsBrightAndArrangementModeShowsThePicture) {
    rig_.shown.test = 0;
    unit().PendingMask = pending::kBrightness;
    EXPECT_EQ(Pass(), kEscapes + "%1D%18I");

    rig_.shown.render.modeUnit = 0;
    rig_.shown.render.mode = UnitMode::ArrangeSections;
    rig_.shown.render.arrangement.start = {0, 0, 0};
    rig_.shown.render.arrangement.width = {4, 0, 0};
    unit().PendingMask = 1;
    EXPECT_EQ(Visible(Pass()), Visible("%1D%7S%0F%1S%0C%3A%85C\x1F%19A%3A\x1F\x1F\x1F%Z"));
}

TEST_F(DirectModeTest, OutOfSlotsEverySectionIsSentAgainFromAnEmptyTable) {
    rig_.config.graphics.count = 25;  // one slot
    // One slot is left, and variable character 5 holds it. Cell 128 is variable character 0 and
    // finds no room, so no contents go and all three sections are marked (7). The next pass starts
    // from an empty table: character 0 takes slot 1, the cell is sent as code 1, and %2Q01 lists
    // the character as 0 + 1.
    unit().lastSentSlots[0] = 5;
    unit().sections[0].lines[0] = TextLine("T");
    unit().sections[0].lines[0].cells[1] = 128;
    unit().sections[0].lines[0].count = 2;
    unit().PendingMask = 1;
    EXPECT_EQ(Pass(), kEscapes);
    EXPECT_EQ(unit().PendingMask, 7u);
    EXPECT_EQ(Visible(Pass()), Visible("%1D%1S%0FT\x01%2S%0F%4S%0F%6S%0F %Z%1D%2Q01"));
    EXPECT_EQ(unit().lastSentSlots[0], 0);
    EXPECT_EQ(unit().PendingMask, 0u);
}

TEST_F(DirectModeTest, SaveAndResetFollowTheContents) {
    unit().PendingMask = 1 | pending::kSaveToUnit | pending::kReset;
    std::string expected = kEscapes + "%1D%1S%0FHI%2S%0F%4S%0F%6S%0F %Z%1D";
    // Built with the append functions whose bytes the command tests pin down, so this test is
    // about the order of the parts and the %1D in front of each.
    AppendSaveToUnit(expected, unit());
    expected += "%1D";
    AppendUnitReset(expected);
    EXPECT_EQ(Pass(), expected);
}

TEST_F(DirectModeTest, GraphicsOfAllUnitsAddressEveryUnitButTheCurrentOne) {
    rig_.addUnit(160, 1);
    rig_.addUnit(160, 1);
    rig_.shown.render.modeUnit = 1;
    rig_.config.runtime.systemMarks = pending::kGraphicCharacters;
    // The middle unit is modeUnit and is left out. %+3D adds the third unit to the first, so one
    // glyph table serves both.
    std::string expected = kEscapes + "%1D%+3D";
    FormatGlyphTable(rig_.config.graphics, {}, expected);
    EXPECT_EQ(Pass(), expected);
    EXPECT_EQ(rig_.config.runtime.systemMarks, 0u);
}

TEST_F(DirectModeTest, ArrangementStepsTwoTicksApartThenTheContents) {
    unit().PendingMask = pending::kArrangement;  // every last-sent value is -1
    EXPECT_EQ(Pass(), kEscapes + "%1D%7S %Z%0N%-0N%121W%-121W");
    EXPECT_EQ(unit().arrangementCountdown, 2);
    EXPECT_EQ(Pass(), "");  // waiting for the countdown
    std::vector<std::string> steps;
    for (int tick = 0; tick < 40 && !Idle(rig_); ++tick) {
        TickArrangement(rig_.config);
        const std::string out = Pass();
        if (!out.empty()) steps.push_back(out);
    }
    // Registers 121 to 123 and 131 to 133 make six writes, one a step. The first went out above;
    // the five left end with 133, and the contents follow as the sixth output.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0], "%1D%7S %Z%160N%-160N%131W%-131W");
    EXPECT_EQ(steps[4], "%1D%7S %Z%0N%-0N%133W%-133W");
    EXPECT_EQ(steps[5], "%1D%1S%0FHI%2S%0F%4S%0F%6S%0F %Z");
}

TEST_F(DirectModeTest, RetiredUnitsAreClearedOneAPassThenBlanked) {
    DisplayUnit gone;
    gone.Serial = "000007";
    gone.PendingMask = pending::kRetired;
    rig_.config.retired.units = {gone, gone};
    rig_.config.retired.units[1].Serial = "000008";
    std::string first;
    AppendRetiredUnitRemoval(first, "000007");
    // One unit a pass, although both are marked. The blanking of unaddressed sections (%0D) waits
    // until the last unit has lost its addresses; sent earlier it would miss that unit.
    EXPECT_EQ(Pass(), kEscapes + first);
    std::string second;
    AppendRetiredUnitRemoval(second, "000008");
    EXPECT_EQ(Pass(), second);
    EXPECT_EQ(Pass(), "%0D%7S%0F %Z");
    EXPECT_TRUE(rig_.config.retired.units.empty());
    EXPECT_EQ(Pass(), "");
}

TEST_F(DirectModeTest, TheEditedGraphicCharacterShowsAsItsPreview) {
    rig_.config.graphics.count = 2;
    rig_.config.graphics.widths = {1, 1};
    rig_.shown.render.modeUnit = 0;
    // Index 1 is character 2. Codes count down from 31, so its cell is 1E, which is replaced by
    // the preview code 24 (18 in hex), while character 1 keeps 1F.
    rig_.shown.preview = {1, 0x7F};  // character 2 (code 30) is edited
    unit().sections[0].lines[0] = TextLine("\x1E\x1F");
    unit().PendingMask = 1;
    EXPECT_EQ(Visible(Pass()), Visible(kEscapes + "%1D%1S%0F\x18\x1F%2S%0F%4S%0F%6S%0F %Z"));  // 26 - g = 24
}

TEST_F(DirectModeTest, TimersEndThePassAfterTheirUnitsContents) {
    rig_.addUnit(160, 1);
    // Variable character 0 is in use here, so the timers are worth sending; with no entry in the
    // table their mark would just be cleared.
    unit().lastSentSlots[0] = 0;
    unit().PendingMask = (pending::kTimerSlot) | 1;
    unit(1).PendingMask = 1;
    line_->refuse = {2};  // the timers do not go: the contents do, then the pass ends
    EXPECT_EQ(Pass(), kEscapes + "%1D%1S%0FHI%2S%0F%4S%0F%6S%0F %Z");
    EXPECT_EQ(unit().PendingMask, pending::kTimerSlot);
    EXPECT_EQ(unit(1).PendingMask, 1u);
}

TEST(DirectPortTest, OnlyTtySPortsAreProbed) {
    EXPECT_TRUE(DevicePresent("/dev/pts/99"));     // not a /dev/ttyS*: left to the opener
    EXPECT_FALSE(DevicePresent("/dev/ttyS4095"));  // no such device
}

TEST_F(DirectModeTest, SendStepRunsOnlyOnlineWithoutAConsolePortAndNotWhileClosing) {
    // Set once for all four cases. The three that must not send have to leave the mark alone, or
    // the last one would have nothing to send, so the sending case stands last.
    unit().PendingMask = 1;
    struct Case {
        std::uint8_t offline, consolePort;
        bool closing, sends;
    } cases[] = {{1, kNoConsolePort, false, false},
                 {0, 2, false, false},
                 {0, kNoConsolePort, true, false},
                 {0, kNoConsolePort, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sends);
        rig_.config.runtime.WorkOffline = c.offline;
        rig_.config.runtime.ConsolePort = c.consolePort;
        DirectSendStep(rig_.context, c.closing);
        EXPECT_EQ(line_->take().empty(), !c.sends);
    }
}

}  // namespace
}  // namespace lumicast::direct
