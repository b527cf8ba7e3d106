// A firmware transfer of a 1 MiB file over the link tests' fake serial port,
// paced at 3840 bytes/s (38400 baud, 10 bits a character) behind a 4000-byte
// driver queue, in simulated time: the clock moves only by what the
// transfer waits. Measured from the header's first byte on the line until
// the transfer knows the end mark has left the port; compared with the
// line-rate minimum for the same bytes (67 characters per 43-byte block).
// The target is a ratio within 1.05.
//
// Counters: ratio (measured / minimum), sim_s (simulated seconds measured),
// min_s (the minimum), pumps (messages the transfer handed the console).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "fake_serial_port.h"
#include "lumicast/link/console_port.h"
#include "lumicast/link/firmware_transfer.h"
#include "lumicast/model/string_table.h"

namespace lumicast {
namespace {

constexpr std::uint64_t kFileBytes = 1024 * 1024;
constexpr std::int64_t kLineBytesPerSecond = 3840;
constexpr std::int64_t kDriverQueueBytes = 4000;
// Time in units of 1/(3840 * 1000) s: a millisecond is 3840 of them, a
// byte on the line 1000.
constexpr std::int64_t kUnitsPerMs = kLineBytesPerSecond;
constexpr std::int64_t kUnitsPerByte = 1000;

void Require(bool ok) {
    if (!ok) std::abort();
}

// The fake port behind a driver queue that empties onto the line at the line
// rate, on the shared simulated clock.
class PacedPort final : public SerialPort {
public:
    PacedPort(std::unique_ptr<SerialPort> inner, const ManualClock& clock) : inner_(std::move(inner)), clock_(clock) {}
    [[nodiscard]] const std::string& device() const override { return inner_->device(); }
    [[nodiscard]] bool isOpen() const override { return inner_->isOpen(); }
    [[nodiscard]] bool modemControlApplicable() const override { return true; }
    SerialCount read(std::span<std::uint8_t> buffer) override { return inner_->read(buffer); }
    SerialCount write(std::span<const std::uint8_t> bytes) override {
        const std::int64_t free = kDriverQueueBytes - queued();
        const std::size_t take = std::min(bytes.size(), static_cast<std::size_t>(std::max<std::int64_t>(free, 0)));
        if (take == 0) return {};
        const SerialCount n = inner_->write(bytes.first(take));
        const std::int64_t start = std::max(now(), lineFreeAt_);
        if (!headerStart_ && bytes[0] == kFirmwareHeaderStart) headerStart_ = start;
        lineFreeAt_ = start + static_cast<std::int64_t>(n.count) * kUnitsPerByte;
        total_ += n.count;
        if (headerStart_) measuredBytes_ += n.count;
        return n;
    }
    SerialCount bytesWaitingIn() override { return inner_->bytesWaitingIn(); }
    SerialCount bytesWaitingOut() override {
        SerialCount n;
        n.count = static_cast<std::size_t>(queued());
        return n;
    }
    SerialError purge(SerialPurge which) override { return inner_->purge(which); }
    void close() override { inner_->close(); }

    [[nodiscard]] std::int64_t now() const { return clock_.nowMs() * kUnitsPerMs; }
    // Bytes in the driver queue, not yet on the line (rounded up).
    [[nodiscard]] std::int64_t queued() const {
        return std::max<std::int64_t>(0, (lineFreeAt_ - now() + kUnitsPerByte - 1) / kUnitsPerByte);
    }
    [[nodiscard]] std::optional<std::int64_t> headerStart() const { return headerStart_; }
    [[nodiscard]] std::uint64_t measuredBytes() const { return measuredBytes_; }

private:
    std::unique_ptr<SerialPort> inner_;
    const ManualClock& clock_;
    std::int64_t lineFreeAt_ = 0;
    std::optional<std::int64_t> headerStart_;
    std::uint64_t total_ = 0;
    std::uint64_t measuredBytes_ = 0;
};

class PacedOpener final : public SerialPortOpener {
public:
    PacedOpener(testing::FakeSerialOpener& fake, const ManualClock& clock) : fake_(fake), clock_(clock) {}
    std::unique_ptr<SerialPort> open(const std::string& device, const SerialLineSettings& settings, SerialAccess access,
                                     SerialError& error) override {
        std::unique_ptr<SerialPort> inner = fake_.open(device, settings, access, error);
        if (!inner) return nullptr;
        auto paced = std::make_unique<PacedPort>(std::move(inner), clock_);
        port = paced.get();
        return paced;
    }
    PacedPort* port = nullptr;

private:
    testing::FakeSerialOpener& fake_;
    const ManualClock& clock_;
};

// The firmware image in memory.
class MemoryFiles final : public FirmwareFiles {
public:
    explicit MemoryFiles(std::vector<std::uint8_t> image) : image_(std::move(image)) {}
    std::optional<FirmwareFileInfo> inspect(const std::string&) override {
        FirmwareFileInfo info;
        info.size = image_.size();
        info.attributes = kFileAttributeArchive;
        info.lastWrite = {2024, 3, 5, 14, 7, 9};
        return info;
    }
    std::unique_ptr<FirmwareStream> open(const std::string&) override { return std::make_unique<Stream>(image_); }

private:
    class Stream final : public FirmwareStream {
    public:
        explicit Stream(const std::vector<std::uint8_t>& image) : image_(image) {}
        std::optional<std::size_t> read(std::span<std::uint8_t> buffer) override {
            const std::size_t n = std::min(buffer.size(), image_.size() - at_);
            std::copy_n(image_.begin() + static_cast<std::ptrdiff_t>(at_), n, buffer.begin());
            at_ += n;
            return n;
        }
        bool rewind() override {
            at_ = 0;
            return true;
        }

    private:
        const std::vector<std::uint8_t>& image_;
        std::size_t at_ = 0;
    };
    std::vector<std::uint8_t> image_;
};

class AnswerYes final : public Prompt {
public:
    Answer ask(Caption, std::string_view, Buttons) override { return Answer::Yes; }
};

class NoProgress final : public FirmwareProgress {
public:
    void open() override {}
    void show(unsigned) override {}
    bool cancelled() override { return false; }
    void close() override {}
};

// The console's loop under the transfer, and the interface unit at the far
// end: it answers each carriage return with the ready text and the end of
// the data with the completion text.
class Rig final : public MessagePump {
public:
    explicit Rig(std::vector<std::uint8_t> image) : files_(std::move(image)), opener_(fake_, clock_) {
        line_ = fake_.addDevice("/dev/fake-com1");
        names_.setDevice(0, "/dev/fake-com1");
        runtime_.ConsolePort = 0;
        runtime_.WorkOffline = 0;
        Require(OpenConsolePort(console_, runtime_, opener_, names_).outcome == ConsolePortOutcome::Opened);
        upgrade_ = std::make_unique<FirmwareUpgrade>(console_, runtime_, files_, FirmwareSource::Folder("/fw"), clock_,
                                                     *this, prompt_, progress_);
    }

    void pumpOne(int maxWaitMs) override {
        ++pumps;
        const bool ended = upgrade_->phase() == FirmwarePhase::AwaitingCompletion && !endMs_;
        if (ended) endMs_ = clock_.nowMs();
        clock_.advanceMs(maxWaitMs);
        // Only carriage returns matter before the header; the records are
        // counted, not kept.
        for (const std::uint8_t b : line_->takeWritten()) {
            if (b == kFirmwareHeaderStart) headerSeen_ = true;
            if (!headerSeen_ && b == kFirmwareWakeUp) line_->send(str::Text(str::kFirmwareReadyText));
        }
        if (ended) line_->send(str::Text(str::kFirmwareCompleteText));
    }

    void run() {
        upgrade_->checkInterfaceFirmware();
        Require(upgrade_->outcome() == FirmwareOutcome::Succeeded);
    }

    // Seconds from the header's first byte on the line to the end of the
    // drain, and the line's minimum for the same bytes.
    [[nodiscard]] double measuredSeconds() const {
        return (static_cast<double>(*endMs_ * kUnitsPerMs - *opener_.port->headerStart()) / kUnitsPerMs) / 1000.0;
    }
    [[nodiscard]] double minimumSeconds() const {
        return static_cast<double>(opener_.port->measuredBytes()) / static_cast<double>(kLineBytesPerSecond);
    }

    long pumps = 0;

private:
    ManualClock clock_;
    MemoryFiles files_;
    testing::FakeSerialOpener fake_;
    PacedOpener opener_;
    std::shared_ptr<testing::FakeLine> line_;
    SerialPortNames names_;
    RuntimeState runtime_;
    ConsoleLink console_;
    AnswerYes prompt_;
    NoProgress progress_;
    std::unique_ptr<FirmwareUpgrade> upgrade_;
    bool headerSeen_ = false;
    std::optional<std::int64_t> endMs_;
};

void BM_FirmwareTransfer1MiB(benchmark::State& state) {
    std::vector<std::uint8_t> image(kFileBytes);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>((i * 7 + 3) & 0xFF);
    double ratio = 0;
    double measured = 0;
    double minimum = 0;
    long pumps = 0;
    for (auto _ : state) {
        Rig rig(image);
        rig.run();
        measured = rig.measuredSeconds();
        minimum = rig.minimumSeconds();
        ratio = measured / minimum;
        pumps = rig.pumps;
    }
    state.counters["ratio"] = ratio;
    state.counters["sim_s"] = measured;
    state.counters["min_s"] = minimum;
    state.counters["pumps"] = static_cast<double>(pumps);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
BENCHMARK(BM_FirmwareTransfer1MiB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumicast
