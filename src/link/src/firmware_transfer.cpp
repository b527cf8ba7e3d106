#include "lumicast/link/firmware_transfer.h"

#include <algorithm>
#include <cstring>

#include "lumicast/link/crc16.h"
#include "lumicast/model/string_table.h"

namespace lumicast {
namespace {

std::string_view ReadyText() {
    return str::Text(str::kFirmwareReadyText);
}

std::string_view CompletionText() {
    return str::Text(str::kFirmwareCompleteText);
}

// Holds the link off the port and marks the phase for as long as one of the
// public steps runs; a step run from inside another leaves both as it found
// them.
class Hold {
public:
    Hold(InterfaceLink& link, FirmwarePhase& phase, FirmwarePhase now)
        : link_(link), phase_(phase), wasActive_(link.FirmwareTransferActive), was_(phase) {
        link_.FirmwareTransferActive = true;
        phase_ = now;
    }
    ~Hold() {
        link_.FirmwareTransferActive = wasActive_;
        phase_ = was_;
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    InterfaceLink& link_;
    FirmwarePhase& phase_;
    bool wasActive_;
    FirmwarePhase was_;
};

}  // namespace

FirmwareUpgrade::FirmwareUpgrade(ConsoleLink& console, const RuntimeState& runtime, FirmwareFiles& files,
                                 FirmwareSource source, const Clock& clock, MessagePump& pump, Prompt& prompt,
                                 FirmwareProgress& progress)
    : console_(console),
      runtime_(runtime),
      files_(files),
      source_(std::move(source)),
      clock_(clock),
      pump_(pump),
      prompt_(prompt),
      progress_(progress) {}

SerialPort* FirmwareUpgrade::port() {
    return ConsolePortHandle(console_, runtime_);
}

void FirmwareUpgrade::checkInterfaceFirmware() {
    console_.link.StartupCheckPending = false;
    if (phase_ != FirmwarePhase::Idle) return;
    if (!FindFirmwareFile(source_, files_)) {
        outcome_ = FirmwareOutcome::NoFile;
        return;
    }
    if (port() == nullptr) {
        outcome_ = FirmwareOutcome::NoPort;
        return;
    }
    const Hold hold(console_.link, phase_, FirmwarePhase::Checking);
    if (!wakeUnit()) {
        // Not waiting for firmware: the normal link carries on, silently.
        outcome_ = FirmwareOutcome::NotWaiting;
        return;
    }
    offerFirmwareUpgrade();
}

void FirmwareUpgrade::offerFirmwareUpgrade() {
    const Hold hold(console_.link, phase_, FirmwarePhase::Asking);
    std::optional<OpenedFirmware> opened = OpenFirmwareFile(source_, files_);
    const std::optional<FirmwareFileInfo> info = opened ? files_.inspect(opened->path) : std::nullopt;
    if (!info) {
        outcome_ = FirmwareOutcome::NoFile;
        return;
    }
    opened->stream.reset();  // the transfer opens it again
    if (prompt_.ask(Caption::Confirm, UpgradeQuestionText(info->size), Buttons::YesNo) != Answer::Yes) {
        outcome_ = FirmwareOutcome::Declined;
        return;
    }
    transferFirmware(opened->path);
}

bool FirmwareUpgrade::transferFirmware(const std::string& path) {
    const Hold hold(console_.link, phase_, FirmwarePhase::Starting);
    reply_.clear();
    const std::optional<FirmwareFileInfo> info = files_.inspect(path);
    if (port() == nullptr || !info) {
        outcome_ = FirmwareOutcome::NotStarted;
        return false;
    }
    if (!wakeUnit()) return finish(false);
    waitForText(std::nullopt);  // what else came is dropped at the first reply check
    std::unique_ptr<FirmwareStream> stream = files_.open(path);
    if (stream == nullptr) {
        outcome_ = FirmwareOutcome::NotStarted;
        return false;
    }
    progress_.open();
    progressOpen_ = true;

    phase_ = FirmwarePhase::PassOne;
    FirmwareHeader header;
    header.attributes = info->attributes;
    header.lastWrite = info->lastWrite;
    header.name = std::string(FirmwareFileName(path));
    const PassEnd first = passOne(*stream, header.size, header.crc);
    if (first == PassEnd::ReadError) return finish(false);
    const std::string headerRecord = EncodeHeaderRecord(header);
    if (!writeAll(std::span(reinterpret_cast<const std::uint8_t*>(headerRecord.data()), headerRecord.size())))
        return finish(false);

    PassEnd second = PassEnd::Cancelled;
    if (first != PassEnd::Cancelled) {
        phase_ = FirmwarePhase::PassTwo;
        if (!stream->rewind()) return finish(false);
        second = passTwo(*stream, info->size);
        if (second == PassEnd::ReadError || second == PassEnd::WriteError) return finish(false);
    }
    stream.reset();
    if (second == PassEnd::Cancelled) {
        progress_.close();
        progressOpen_ = false;
        outcome_ = FirmwareOutcome::Cancelled;
        return true;
    }
    if (second == PassEnd::EndOfFile) {
        if (!writeAll(std::span(&kFirmwareEndMark, 1))) return finish(false);
        phase_ = FirmwarePhase::Ending;
        drainOutput();
    }
    return finish(awaitResult(info->size));
}

bool FirmwareUpgrade::wakeUnit() {
    fill_ = 0;  // only the answer to this carriage return counts
    if (!writeAll(std::span(&kFirmwareWakeUp, 1))) return false;
    return waitForTextFor(ReadyText(), kReadyWaitMs);
}

bool FirmwareUpgrade::waitForText(std::optional<std::string_view> text) {
    if (text && text->empty()) return true;
    SerialPort* p = port();
    for (;;) {
        std::size_t got = 0;
        if (p != nullptr && fill_ < buffer_.size()) {
            const SerialCount n = p->read(std::span(buffer_.data() + fill_, buffer_.size() - fill_));
            if (n.ok()) got = n.count;
        }
        fill_ += got;
        if (text) {
            // Only the fill count's bytes are the unit's: what lies beyond
            // is left from earlier replies.
            const std::string_view held(reinterpret_cast<const char*>(buffer_.data()), fill_);
            if (held.find(*text) != std::string_view::npos) return true;
            // A text cut off at the end may be completed by the next read.
            const std::size_t keep = std::min(fill_, text->size() - 1);
            std::memmove(buffer_.data(), buffer_.data() + (fill_ - keep), keep);
            fill_ = keep;
        }
        if (got == 0) return false;
    }
}

bool FirmwareUpgrade::waitForTextFor(std::string_view text, std::int64_t ms) {
    const std::int64_t deadline = clock_.nowMs() + ms;
    for (;;) {
        if (waitForText(text)) return true;
        const std::int64_t now = clock_.nowMs();
        if (now >= deadline) return false;
        pump_.pumpOne(static_cast<int>(std::min<std::int64_t>(kFirmwareWaitSliceMs, deadline - now)));
    }
}

bool FirmwareUpgrade::replyMarkSeen() {
    const char mark = static_cast<char>(kFirmwareReplyMark);
    if (waitForText(std::string_view(&mark, 1))) return true;
    fill_ = 0;
    return false;
}

bool FirmwareUpgrade::writeAll(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    std::int64_t lastTaken = clock_.nowMs();
    while (done < bytes.size()) {
        SerialPort* p = port();
        if (p == nullptr) return false;
        const SerialCount n = p->write(bytes.subspan(done));
        if (!n.ok()) return false;
        const std::int64_t now = clock_.nowMs();
        if (n.count > 0) {
            done += n.count;
            lastTaken = now;
            continue;
        }
        if (now - lastTaken >= kWriteStallMs) return false;
        pump_.pumpOne(kFirmwareWaitSliceMs);
    }
    return true;
}

void FirmwareUpgrade::drainOutput() {
    const std::int64_t deadline = clock_.nowMs() + kOutputDrainWaitMs;
    for (;;) {
        SerialPort* p = port();
        if (p == nullptr) return;
        const SerialCount waiting = p->bytesWaitingOut();
        if (!waiting.ok() || waiting.count == 0) return;
        if (clock_.nowMs() >= deadline) return;
        pump_.pumpOne(kFirmwareWaitSliceMs);
    }
}

std::optional<std::size_t> FirmwareUpgrade::readBlock(FirmwareStream& stream, FirmwareBlock& block) {
    block.fill(0);
    return stream.read(block);
}

FirmwareUpgrade::PassEnd FirmwareUpgrade::passOne(FirmwareStream& stream, std::uint64_t& size, std::uint16_t& crc) {
    FirmwareBlock block{};
    for (;;) {
        // A mark here only ends the counting; the header carries what was
        // counted and the second pass still sends the whole file.
        if (replyMarkSeen()) {
            fill_ = 0;
            return PassEnd::Replied;
        }
        const std::optional<std::size_t> got = readBlock(stream, block);
        if (!got) return PassEnd::ReadError;
        if (*got == 0) return PassEnd::EndOfFile;
        size += *got;
        crc = Crc16Arc(std::span(block.data(), *got), crc);
        pump_.pumpOne(0);
        if (progress_.cancelled()) return PassEnd::Cancelled;
        if (*got < block.size()) return PassEnd::EndOfFile;
    }
}

FirmwareUpgrade::PassEnd FirmwareUpgrade::passTwo(FirmwareStream& stream, std::uint64_t fileSize) {
    FirmwareBlock block{};
    std::uint32_t offset = 0;
    std::uint64_t sent = 0;
    unsigned shown = 0;  // the bar opened at 0
    for (;;) {
        if (replyMarkSeen()) {
            reply_.assign(reinterpret_cast<const char*>(buffer_.data()), fill_);
            fill_ = 0;
            return PassEnd::Replied;
        }
        const std::optional<std::size_t> got = readBlock(stream, block);
        if (!got) return PassEnd::ReadError;
        if (*got == 0) return PassEnd::EndOfFile;
        const auto line = EncodeDataRecordLine(offset, block);
        if (!writeAll(line)) return PassEnd::WriteError;
        offset += static_cast<std::uint32_t>(kFirmwareBlockBytes);
        sent += *got;
        // By the size the file really has, not the count of the first pass
        // (a reply there cuts it short): the bar never passes 100.
        if (const std::optional<unsigned> percent = ProgressPercent(sent, fileSize); percent && *percent != shown) {
            shown = *percent;
            progress_.show(shown);
        }
        pump_.pumpOne(0);
        if (progress_.cancelled()) return PassEnd::Cancelled;
        if (*got < block.size()) return PassEnd::EndOfFile;
    }
}

bool FirmwareUpgrade::awaitResult(std::uint64_t fileSize) {
    if (const std::optional<std::string> error =
            ErrorReplyText(std::span(reinterpret_cast<const std::uint8_t*>(reply_.data()), reply_.size()))) {
        if (!error->empty()) prompt_.tell(Caption::Error, *error);
        return false;
    }
    // The completion text may have come in the same read as the mark.
    if (reply_.find(CompletionText()) != std::string::npos) return true;
    phase_ = FirmwarePhase::AwaitingCompletion;
    return waitForTextFor(CompletionText(), CompletionWaitMs(fileSize));
}

bool FirmwareUpgrade::finish(bool succeeded) {
    if (progressOpen_) {
        progress_.close();
        progressOpen_ = false;
    }
    // A read error is a failure too: ending without a word would leave the
    // operator guessing whether the unit took the firmware.
    prompt_.tell(succeeded ? Caption::Notice : Caption::Error,
                 str::Text(succeeded ? str::kFirmwareUpgradeSucceeded : str::kFirmwareUpgradeFailed));
    outcome_ = succeeded ? FirmwareOutcome::Succeeded : FirmwareOutcome::Failed;
    return succeeded;
}

}  // namespace lumicast
