// Measurement, in simulated time: a full download of a system at the limits
// (1024 units of three sections, 3000 items, 9000 interconnection records)
// over a line paced at 38400 baud (3840 bytes a second each way) to a peer
// that acknowledges every frame the moment it has arrived. The console runs
// as lumicast-cli link does: every 50 ms one tick (with the link service)
// and one send step. The result is printed against the line-rate minimum
// (the bytes the console wrote / 3840 per second).
//
// It takes a few seconds, so it is not run by default:
//   link_tests --gtest_also_run_disabled_tests --gtest_filter='*FullDownloadAtTheLimits*'
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>

#include "fake_serial_port.h"
#include "lumicast/link/link_frame.h"
#include "lumicast/link/link_receiver.h"
#include "lumicast/link/send_step.h"
#include "lumicast/model/create.h"
#include "lumicast/model/text_format.h"

namespace lumicast {
namespace {

constexpr double kBytesPerMs = 3.84;
constexpr std::size_t kDriverOutQueue = 4000;

// Both directions of a paced line and the peer at its far end.
struct PacedLine {
    double now = 0;  // ms
    struct Timed {
        double at;
        std::uint8_t byte;
    };
    std::deque<Timed> toPeer, toConsole;
    double toPeerFreeAt = 0, toConsoleFreeAt = 0;
    std::uint64_t consoleWrote = 0;
    std::uint64_t framesAcknowledged = 0;
    ReceiverState receiver;
    std::array<RxSlot, kRxSlotCount> slots{};

    static void Queue(std::deque<Timed>& q, double& freeAt, double from, std::span<const std::uint8_t> bytes) {
        double t = std::max(from, freeAt);
        for (std::uint8_t b : bytes) {
            t += 1.0 / kBytesPerMs;
            q.push_back({t, b});
        }
        freeAt = t;
    }
    // The peer takes in what has arrived by now and acknowledges each frame
    // the moment its last byte came.
    void advancePeer() {
        while (!toPeer.empty() && toPeer.front().at <= now) {
            const Timed t = toPeer.front();
            toPeer.pop_front();
            const int slot = FeedReceiver(receiver, slots, t.byte);
            if (slot == kNoSlot) continue;
            const RxSlot& rx = slots[static_cast<std::size_t>(slot)];
            if (rx.length > 0 && rx.payload[0] == '@') continue;
            ++framesAcknowledged;
            const auto ack = BuildFrame(AcknowledgementMessage(receiver.receivedCrc));
            Queue(toConsole, toConsoleFreeAt, t.at, ack->bytes);
        }
    }
    std::size_t pendingOut() const {
        return static_cast<std::size_t>(std::count_if(toPeer.begin(), toPeer.end(), [&](const Timed& t) {
            return t.at - 1.0 / kBytesPerMs > now;  // not yet on the line
        }));
    }
};

class PacedPort final : public SerialPort {
public:
    explicit PacedPort(PacedLine& line) : line_(line) {}
    [[nodiscard]] const std::string& device() const override { return name_; }
    [[nodiscard]] bool isOpen() const override { return true; }
    [[nodiscard]] bool modemControlApplicable() const override { return true; }
    SerialCount read(std::span<std::uint8_t> buffer) override {
        line_.advancePeer();
        std::size_t n = 0;
        while (n < buffer.size() && !line_.toConsole.empty() && line_.toConsole.front().at <= line_.now) {
            buffer[n++] = line_.toConsole.front().byte;
            line_.toConsole.pop_front();
        }
        return {n, {}};
    }
    SerialCount write(std::span<const std::uint8_t> bytes) override {
        line_.advancePeer();
        const std::size_t room = kDriverOutQueue - std::min(kDriverOutQueue, line_.pendingOut());
        const std::size_t n = std::min(room, bytes.size());
        PacedLine::Queue(line_.toPeer, line_.toPeerFreeAt, line_.now, bytes.first(n));
        line_.consoleWrote += n;
        return {n, {}};
    }
    SerialCount bytesWaitingIn() override {
        line_.advancePeer();
        const auto n = std::count_if(line_.toConsole.begin(), line_.toConsole.end(),
                                     [&](const PacedLine::Timed& t) { return t.at <= line_.now; });
        return {static_cast<std::size_t>(n), {}};
    }
    SerialCount bytesWaitingOut() override { return {line_.pendingOut(), {}}; }
    SerialError purge(SerialPurge) override { return {}; }
    void close() override {}

private:
    PacedLine& line_;
    std::string name_ = "paced";
};

void BuildSystemAtTheLimits(SystemConfig& config) {
    ResetSystemConfig(config);
    config.runtime.ConsolePort = 0;
    config.runtime.WorkOffline = 0;
    CreateLayout(config);
    for (int u = 0; u < limits::kDisplayUnits; ++u) {
        const int i = CreateDisplayUnit(config, 160, 3, 0);
        DisplayUnit& unit = config.units[static_cast<std::size_t>(i)];
        unit.Interface = static_cast<std::uint8_t>(1 + u % 56);
        for (int s = 0; s < 3; ++s)
            SetSectionControl(unit.sections[static_cast<std::size_t>(s)],
                              Printf("IF(PGM(R%d::CAM%d),AC(85),AC(170))CAM %d", u % 100, u, s));
        unit.PendingMask = 0;
    }
    for (int d = 0; d < 100; ++d) CreateResourceDevice(config);
    for (int i = 0; i < limits::kResourceItems; ++i) {
        const int item = CreateResourceItem(config, static_cast<std::uint8_t>(1 + i % 3), i % 100);
        config.items[static_cast<std::size_t>(item)].Name = Printf("SRC%04d", i);
        config.items[static_cast<std::size_t>(item)].Short = Printf("S%d", i);
        config.items[static_cast<std::size_t>(item)].Long = Printf("Source %d", i);
    }
    for (int g = 0; g < limits::kInterconnections / 3; ++g) {
        const std::string name = Printf("Signal %d", g);
        config.interconnections.push_back(Interconnection{
            std::string_view(name), 0x10, std::string_view(Printf("Resource Device %d::SRC%04d", g % 100 + 1, g)), 0});
        for (int e = 1; e <= 2; ++e)
            config.interconnections.push_back(
                Interconnection{std::string_view(name), 0x00,
                                std::string_view(Printf("Resource Device %d::SRC%04d", (g + e) % 100 + 1, g + e)), 0});
    }
    for (auto& d : config.devices) d.flags = 0;
    for (auto& i : config.items) i.flags = 0;
}

TEST(LinkBench, DISABLED_FullDownloadAtTheLimits) {
    SystemConfig config;
    BuildSystemAtTheLimits(config);
    PacedLine line;
    ConsoleLink console;
    console.ports.ports[0].handle = std::make_unique<PacedPort>(line);
    struct Hooks final : NoLinkHooks {
        SystemConfig* config = nullptr;
        void markFullDownload() override { MarkFullDownload(*config); }
    } hooks;
    hooks.config = &config;
    InterfaceSendState state;
    FixedConsoleView view;

    // The peer speaks first: the link comes up and asks for the download.
    PacedLine::Queue(line.toConsole, line.toConsoleFreeAt, 0, BuildFrame(testing::Bytes("DI10A00000100000000"))->bytes);
    int ticks = 0;
    double start = -1;
    std::uint64_t wroteAtStart = 0;
    while (ticks < 2000000) {
        line.now += 50;
        ++ticks;
        LinkTick(console, config.runtime, hooks);
        if (start < 0 && console.link.LinkUp) {
            start = line.now;
            wroteAtStart = line.consoleWrote;
        }
        InterfaceSender sender{config, console, hooks, state, view};
        SendInterfaceRecords(sender);
        if (start >= 0 && state.idle && BusyTxSlots(console.link) == 0) break;
    }
    ASSERT_GE(start, 0);
    const double seconds = (line.now - start) / 1000.0;
    const double bytes = static_cast<double>(line.consoleWrote - wroteAtStart);
    const double minimum = bytes / 3840.0;
    std::printf("full download: %llu frames, %.0f bytes, %.1f s on the line; line-rate minimum %.1f s; ratio %.2f\n",
                static_cast<unsigned long long>(console.link.stats.framesSent), bytes, seconds, minimum,
                seconds / minimum);
    EXPECT_EQ(console.link.stats.givenUp, 0u);
    EXPECT_EQ(console.link.stats.acknowledged, console.link.stats.framesSent);
}

}  // namespace
}  // namespace lumicast
