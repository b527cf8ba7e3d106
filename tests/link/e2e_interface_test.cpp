// The console's link code end to end against the interface simulator over a
// pseudo-terminal: the real serial port layer, framing, send step, status
// dispatcher and refresh tick, on a clock the test steps itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "interface_simulator_support.h"
#include "lumicast/display/tick.h"
#include "lumicast/language/compile.h"
#include "lumicast/link/console_port.h"
#include "lumicast/link/link_tick_host.h"
#include "lumicast/link/send_step.h"
#include "lumicast/link/status_link_hooks.h"
#include "lumicast/model/create.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/settings_store.h"

namespace lumicast {
namespace {

using namespace std::string_literals;
using testing::CountingOpener;
using testing::InterfaceSimulator;

// A small studio: three units (one of two sections), two devices with
// sources and destinations, an interconnection, a GPI output, a timer and
// global messages.
void BuildSampleSystem(SystemConfig& config) {
    ResetSystemConfig(config);
    config.runtime.ConsolePort = 0;
    CreateLayout(config);
    const char* texts[] = {"CAM 1", "CAM 2", "VTR"};
    for (int i = 0; i < 3; ++i) {
        const int u = CreateDisplayUnit(config, 160, i == 2 ? 2 : 1, 0);
        DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
        unit.Interface = 2;
        SetSectionControl(unit.sections[0], texts[i]);
    }
    SetSectionControl(config.units[2].sections[1], "REC");
    config.units[0].sections[0].messages.push_back(MessageEntry{"Operator", "J. SMITH", 0x0001});
    for (int d = 0; d < 2; ++d) {
        const int dev = CreateResourceDevice(config);
        for (int i = 0; i < 3; ++i) {
            const int item = CreateResourceItem(config, static_cast<std::uint8_t>(1 + i % 3), dev);
            config.items[static_cast<std::size_t>(item)].Name = "ITEM" + std::to_string(i);
        }
    }
    const int head = CreateInterconnection(config);
    config.interconnections[static_cast<std::size_t>(head)].Name = "Feed";
    config.interconnections[static_cast<std::size_t>(head)].Connect = "Resource Device 1::ITEM0";
    config.interconnections.push_back(Interconnection{"Feed", 0, "Resource Device 2::ITEM1", 1});
    CreateGPIOutput(config, 4);
    CreateTimerCounter(config);
    config.globalMessages.push_back(MessageEntry{"Station", "LUMICAST TV", 0x0101});
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.ready());
        BuildSampleSystem(config);
        config.runtime.WorkOffline = 0;
        names.setDevice(0, sim.devicePath());
        const ConsolePortResult opened = OpenConsolePort(console, config.runtime, opener, names);
        ASSERT_EQ(opened.outcome, ConsolePortOutcome::Opened) << opened.error.reason;
        hooks.onFullDownload = [this] { ++fullDownloads; };
        hooks.onLinkUpChanged = [this](bool up) { linkChanges.push_back(up); };
    }
    void TearDown() override { ClosePorts(console, config.runtime); }

    // One 50 ms tick of the console, then the simulator reads and answers.
    void Step() {
        clock.advanceMs(kTickPeriodMs);
        Tick(tick, config, clock.nowMs(), host);
        if (config.runtime.WorkOffline == 0) {
            InterfaceSender sender{config, console, hooks, state, view};
            SendInterfaceRecords(sender);
        }
        sim.pump(opener.written());
    }
    // Steps until the condition holds; false after `limit` steps.
    template <typename Condition>
    bool StepUntil(Condition done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    int Count(std::string_view keyword) const {
        return static_cast<int>(std::count_if(sim.messages.begin(), sim.messages.end(),
                                              [&](const std::string& m) { return m.rfind(keyword, 0) == 0; }));
    }
    bool Contains(const std::string& message) const {
        return std::find(sim.messages.begin(), sim.messages.end(), message) != sim.messages.end();
    }
    bool QueueEmpty() const { return BusyTxSlots(console.link) == 0; }
    // The download asked for has gone out in full and been acknowledged.
    bool Downloaded(int downloads = 1) const {
        return fullDownloads >= downloads && state.idle && QueueEmpty() && console.link.LinkUp;
    }
    void BringUpAndDownload() {
        sim.restart();  // the interface speaks first
        ASSERT_TRUE(StepUntil([&] { return Downloaded(); }));
        ASSERT_TRUE(console.link.LinkUp);
    }
    std::string Shown(int u, int s) const {
        const DisplaySection& section = config.units[static_cast<std::size_t>(u)].sections[static_cast<std::size_t>(s)];
        return section.interfaceTextPresent ? section.interfaceText.str() : "<none>";
    }

    InterfaceSimulator sim;
    CountingOpener opener;
    SerialPortNames names;
    SystemConfig config;
    ConsoleLink console;
    MemorySettingsStore settings;
    language::CompileContext compiler{config};
    StatusContext status{config, &settings, &compiler};
    NoFirmwareCheck noFirmwareCheck;
    ConsoleLinkHooks hooks{status, noFirmwareCheck};
    InterfaceSendState state;
    FixedConsoleView view;
    LinkTickHost host{compiler, console, config, hooks, state};
    TickState tick;
    ManualClock clock;
    int fullDownloads = 0;
    std::vector<bool> linkChanges;
};

TEST_F(EndToEnd, LinkUpAndFullDownloadOfTheSampleSystem) {
    BringUpAndDownload();
    EXPECT_EQ(linkChanges, (std::vector<bool>{true}));
    // Every section definition, every non-empty section's contents.
    EXPECT_EQ(Count("SD12"), 9);
    EXPECT_TRUE(Contains("SC120000011\0CAM 1\0FFFFFFFF"s));
    EXPECT_TRUE(Contains("SC120000032\0REC\0FFFFFFFF"s));
    EXPECT_EQ(Count("SA"), 3);
    EXPECT_EQ(Count("DR"), 2);
    EXPECT_EQ(Count("SN") + Count("DN"), 8);  // two of the six items are both
    EXPECT_EQ(Count("DS"), 1);
    EXPECT_EQ(Count("CS"), 1);
    EXPECT_TRUE(Contains("VC0000011::Operator\0J. SMITH\0"s));
    EXPECT_TRUE(Contains("VCStation\0LUMICAST TV\0"s));
    EXPECT_EQ(Count("DG"), 56);

    // What the interface reported back was applied.
    EXPECT_EQ(Shown(0, 0), "LIVE CAM 1");
    EXPECT_EQ(Shown(2, 1), "LIVE REC");
    EXPECT_EQ(config.clock.hour, 12);
    EXPECT_EQ(config.clock.year, 2026);
    EXPECT_EQ(config.interfaces.entries[0].currentAddress, 0x0A000001u);
    // Nothing was lost on the way.
    EXPECT_EQ(console.link.stats.givenUp, 0u);
    EXPECT_EQ(console.link.stats.acknowledged, console.link.stats.framesSent);
}

TEST_F(EndToEnd, AChangeIsSentAndAcknowledged) {
    BringUpAndDownload();
    const std::size_t before = sim.messages.size();
    const auto acknowledged = console.link.stats.acknowledged;
    SetSectionControl(config.units[1].sections[0], "CAM 2 ON AIR");
    MarkPending(config, 1, pending::kContents);
    ASSERT_TRUE(StepUntil([&] { return Shown(1, 0) == "LIVE CAM 2 ON AIR" && QueueEmpty(); }, 200));
    EXPECT_EQ(std::vector<std::string>(sim.messages.begin() + static_cast<std::ptrdiff_t>(before), sim.messages.end()),
              (std::vector<std::string>{"SC120000021\0CAM 2 ON AIR\0FFFFFFFF"s}));
    EXPECT_EQ(console.link.stats.acknowledged, acknowledged + 1);
    EXPECT_EQ(config.units[1].PendingMask & pending::kContents, 0u);
}

TEST_F(EndToEnd, SilenceGivesRetriesThenLinkLossAndRecovery) {
    BringUpAndDownload();
    sim.silent = true;
    const std::size_t before = sim.messages.size();
    for (int u = 0; u < 3; ++u) MarkPending(config, u, pending::kContents | pending::kBrightness);
    config.timers[0].flags |= record_mark::kSend;
    ASSERT_TRUE(StepUntil([&] { return !console.link.LinkUp; }, 3000));
    EXPECT_EQ(linkChanges, (std::vector<bool>{true, false}));
    // Each message went out three times before it was given up.
    const std::string sc = "SC120000011\0CAM 1\0FFFFFFFF"s;
    EXPECT_EQ(std::count(sim.messages.begin() + static_cast<std::ptrdiff_t>(before), sim.messages.end(), sc), 3);
    EXPECT_GE(console.link.stats.retried, 16u);
    EXPECT_EQ(console.link.stats.givenUp, 8u);
    // The link loss undid the download: no marks, no interface texts.
    // (Rebuilding the sections marks their timer slots, which only direct mode sends.)
    for (const DisplayUnit& unit : config.units) EXPECT_EQ(unit.PendingMask & ~pending::kAllTimerSlots, 0u);
    EXPECT_EQ(Shown(0, 0), "<none>");
    EXPECT_EQ(config.timers[0].flags & 1, 0);

    // The interface comes back: link up again and a second full download.
    sim.restart();
    ASSERT_TRUE(StepUntil([&] { return Downloaded(2); }));
    EXPECT_EQ(linkChanges, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Shown(0, 0), "LIVE CAM 1");
}

TEST_F(EndToEnd, NoiseCorruptionAndLostAcknowledgementsAreRiddenOut) {
    sim.sendNoise(300, 7);  // before the link is up
    BringUpAndDownload();
    EXPECT_EQ(Count("SD12"), 9);

    sim.sendNoise(200, 11);
    sim.sendRaw("\x07\r\n;33333333\r\n$0");  // a marker and a broken frame start
    sim.dropAcknowledgements = 1;            // the first attempt goes unanswered
    sim.corruptFrames = 1;                   // the next answer arrives damaged
    SetSectionControl(config.units[1].sections[0], "CAM 2 ON AIR");
    MarkPending(config, 1, pending::kContents);
    ASSERT_TRUE(StepUntil([&] { return Shown(1, 0) == "LIVE CAM 2 ON AIR" && QueueEmpty(); }, 400));
    EXPECT_GE(console.link.stats.retried, 1u);
    EXPECT_EQ(console.link.stats.givenUp, 0u);
    EXPECT_TRUE(console.link.LinkUp);
}

TEST_F(EndToEnd, OfflineFramesAreAcknowledgedButNothingIsSent) {
    config.runtime.WorkOffline = 1;
    sim.restart();
    for (int i = 0; i < 100; ++i) Step();
    EXPECT_TRUE(console.link.LinkUp);    // the interface's frame was accepted
    EXPECT_EQ(sim.acknowledgements, 1);  // and acknowledged
    EXPECT_TRUE(sim.messages.empty());
    EXPECT_EQ(config.interfaces.entries[0].currentAddress, 0x0A000001u);

    // Online again: the download marked at link-up follows.
    config.runtime.WorkOffline = 0;
    ASSERT_TRUE(StepUntil([&] { return Downloaded(); }));
    EXPECT_EQ(Count("SD12"), 9);
}

}  // namespace
}  // namespace lumicast
