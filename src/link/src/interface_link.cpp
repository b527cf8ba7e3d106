#include "lumicast/link/interface_link.h"

#include <algorithm>

#include "lumicast/link/link_receiver.h"

namespace lumicast {
namespace {

// Acknowledgements and markers waiting for the line; beyond this the peer's
// retransmission recovers what is dropped.
constexpr std::size_t kOutOfBandLimit = 512;

bool FrameInProgress(const InterfaceLink& l) {
    return l.currentSlot != kNoSlot && l.written > 0;
}

// Writes pending acknowledgements and markers, but never into the middle of
// a frame: spliced in there they would cut that frame apart on the line.
void FlushOutOfBand(InterfaceLink& l, SerialPort* port) {
    if (l.outOfBand.empty() || port == nullptr || FrameInProgress(l) || l.FirmwareTransferActive) return;
    const SerialCount n = port->write(l.outOfBand);
    if (!n.ok()) return;
    l.outOfBand.erase(l.outOfBand.begin(), l.outOfBand.begin() + static_cast<std::ptrdiff_t>(n.count));
}

void WriteOutOfBand(InterfaceLink& l, SerialPort* port, std::span<const std::uint8_t> bytes) {
    if (port == nullptr || l.outOfBand.size() + bytes.size() > kOutOfBandLimit) return;
    l.outOfBand.insert(l.outOfBand.end(), bytes.begin(), bytes.end());
    FlushOutOfBand(l, port);
}

void WriteMarker(InterfaceLink& l, SerialPort* port, LineMarker marker) {
    WriteOutOfBand(l, port, LineMarkerBytes(marker));
}

bool AllTxFree(const InterfaceLink& l) {
    return std::all_of(l.TxQueue.begin(), l.TxQueue.end(), [](const TxSlot& s) { return s.state == TxState::Free; });
}

void FreeTx(TxSlot& slot) {
    slot.state = TxState::Free;
    slot.length = 0;
}

void HandleAcknowledgement(InterfaceLink& l, std::span<const std::uint8_t> payload) {
    std::uint32_t value = 0;
    for (std::uint8_t b : payload.subspan(1)) value = std::min<std::uint32_t>(ShiftHexDigit(value, b), 0x10000);
    for (TxSlot& slot : l.TxQueue) {
        if (slot.state == TxState::Sent && slot.crc == value) {
            FreeTx(slot);
            ++l.stats.acknowledged;
        }
    }
    if (AllTxFree(l)) l.AckTimer = 0;
}

void AcceptFrame(ConsoleLink& c, const RuntimeState& rt, LinkHooks& hooks, SerialPort* port, int index) {
    InterfaceLink& l = c.link;
    RxSlot& slot = l.RxSlots[static_cast<std::size_t>(index)];
    const std::span<const std::uint8_t> payload(slot.payload.data(), slot.length);
    ++l.stats.received;
    if (!payload.empty() && payload[0] == link_limits::kAckMark) {
        HandleAcknowledgement(l, payload);
        slot.state = 0;
    } else {
        slot.state = 1;
        QueueInterfaceMessage(c, rt, hooks, AcknowledgementMessage(l.receiver.receivedCrc));
    }
    l.FailureCount = 0;
    if (!l.LinkUp) {
        l.LinkUp = true;
        l.FullDownloadRequest = true;
        WriteMarker(l, port, LineMarker::LinkUp);
        hooks.linkUpChanged(true);
    }
}

void Receive(ConsoleLink& c, const RuntimeState& rt, LinkHooks& hooks, SerialPort* port) {
    if (port == nullptr) return;
    const SerialCount waiting = port->bytesWaitingIn();
    if (!waiting.ok() || waiting.count == 0) return;
    std::array<std::uint8_t, kReceiveStaging> staging{};
    const SerialCount got = port->read(std::span(staging.data(), std::min(waiting.count, staging.size())));
    if (!got.ok()) return;
    for (std::size_t i = 0; i < got.count; ++i) {
        const int slot = FeedReceiver(c.link.receiver, c.link.RxSlots, staging[i]);
        if (slot != kNoSlot) AcceptFrame(c, rt, hooks, port, slot);
    }
}

// Returns true when the link was lost, which ends the pass.
bool AckTimeout(InterfaceLink& l, LinkHooks& hooks, SerialPort* port) {
    if (l.AckTimer == 0 || --l.AckTimer != 0) return false;
    const std::uint8_t allowed = l.LinkUp ? 3 : 1;
    for (TxSlot& slot : l.TxQueue) {
        if (slot.state != TxState::Sent) continue;
        if (++slot.attempts >= allowed) {
            FreeTx(slot);
            ++l.stats.givenUp;
            l.FailureCount = std::min<std::uint8_t>(l.FailureCount + 1, kMaxFailureCount);
            if (l.LinkUp) WriteMarker(l, port, LineMarker::LinkFault3);
        } else {
            slot.state = TxState::Waiting;
            ++l.stats.retried;
        }
    }
    if (l.FailureCount == kMaxFailureCount && l.LinkUp) {
        WriteMarker(l, port, LineMarker::LinkLost);
        l.LinkUp = false;
        l.FailureCount = 0;
        hooks.undoDownload();
        hooks.linkUpChanged(false);
        return true;
    }
    return false;
}

void Transmit(InterfaceLink& l, SerialPort* port) {
    if (port == nullptr) return;
    FlushOutOfBand(l, port);  // does nothing while a frame is half written
    if (l.currentSlot == kNoSlot) return;
    if (l.written == 0 && !l.outOfBand.empty()) return;  // the frame starts once they are out
    TxSlot& slot = l.TxQueue[static_cast<std::size_t>(l.currentSlot)];
    const SerialCount n =
        port->write(std::span<const std::uint8_t>(slot.text.data() + l.written, slot.length - l.written));
    if (n.ok()) l.written += static_cast<std::uint32_t>(n.count);
    if (l.written < slot.length) return;

    // The frame text is "$" LLL payload...; its payload starts at offset 4.
    const bool acknowledgement = slot.length > 4 && slot.text[4] == link_limits::kAckMark;
    if (acknowledgement) {
        FreeTx(slot);
    } else {
        slot.state = TxState::Sent;
        ++l.stats.framesSent;
        l.AckTimer = (!l.LinkUp && l.FailureCount == kMaxFailureCount) ? 1 : kAckTimeoutPasses;
    }
    l.currentSlot = kNoSlot;
    l.written = 0;
    FlushOutOfBand(l, port);
}

}  // namespace

void ResetLink(ConsoleLink& console, RuntimeState& runtime) {
    for (PortEntry& entry : console.ports.ports) {
        entry.handle.reset();
        entry.resetNeeded = true;
        entry.messageShown = false;
    }
    console.ports.directSearchPosition = 0;
    runtime.systemMarks = 0;
    InterfaceLink& l = console.link;
    l.AckTimer = 0;
    l.receiver = ReceiverState{};
    l.currentSlot = kNoSlot;
    l.written = 0;
    l.FailureCount = 0;
    for (TxSlot& slot : l.TxQueue) FreeTx(slot);
    for (RxSlot& slot : l.RxSlots) slot.state = 0;
    l.outOfBand.clear();
}

bool QueueInterfaceMessage(ConsoleLink& console, const RuntimeState& runtime, LinkHooks& hooks,
                           std::span<const std::uint8_t> message) {
    InterfaceLink& l = console.link;
    if (IsImmediateAcknowledgement(message)) {
        // Escaping leaves the hexadecimal digits of a real acknowledgement as
        // they are; it only keeps a stray "$" or ";" from breaking the frame.
        if (const auto frame = BuildFrame(message))
            WriteOutOfBand(l, ConsolePortHandle(console, runtime), frame->bytes);
        return true;
    }
    if (message.size() >= link_limits::kMessageTooLong) {
        ++l.stats.discarded;
        return true;
    }
    const auto free =
        std::find_if(l.TxQueue.begin(), l.TxQueue.end(), [](const TxSlot& s) { return s.state == TxState::Free; });
    if (free == l.TxQueue.end()) return false;
    const auto frame = BuildFrame(message);
    if (!frame) {
        ++l.stats.discarded;
        return true;
    }
    std::copy(frame->bytes.begin(), frame->bytes.end(), free->text.begin());
    free->length = static_cast<std::uint32_t>(frame->bytes.size());
    free->crc = frame->crc;
    free->attempts = 0;
    free->state = TxState::Waiting;
    ServiceLink(console, runtime, hooks);
    if (!message.empty()) hooks.messageQueued();
    return true;
}

void ServiceLink(ConsoleLink& console, const RuntimeState& runtime, LinkHooks& hooks) {
    InterfaceLink& l = console.link;
    // A hook that queues a message runs inside this pass; the pass itself
    // sends it, so a nested pass would only re-dispatch the same slot.
    if (l.servicing) return;
    l.servicing = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{l.servicing};

    SerialPort* port = ConsolePortHandle(console, runtime);
    const bool offline = runtime.WorkOffline != 0;

    // 1. Receive, unless the firmware transfer owns the port.
    if (!l.FirmwareTransferActive) Receive(console, runtime, hooks, port);

    // 2. Hand accepted frames to the status dispatcher, in slot order.
    for (RxSlot& slot : l.RxSlots) {
        if (slot.state != 1) continue;
        hooks.dispatchFrame(std::span<const std::uint8_t>(slot.payload.data(), slot.length));
        slot.state = 0;
    }

    // 3. Before the link is up, a download request first runs the firmware check.
    if (!l.LinkUp && l.FullDownloadRequest && !offline && l.StartupCheckPending) {
        hooks.checkFirmware();
        l.FullDownloadRequest = false;
    }

    // 4. Full download.
    if (l.LinkUp && l.FullDownloadRequest) {
        l.FullDownloadRequest = false;
        l.DownloadInProgress = true;
        hooks.markFullDownload();
        l.StartupCheckPending = false;
    }

    // 5. Acknowledgement timeout: retry or give up.
    if (AckTimeout(l, hooks, port)) return;

    // 6. Choose the next frame.
    if (l.currentSlot == kNoSlot) {
        for (int i = 0; i < kTxSlotCount; ++i) {
            if (l.TxQueue[static_cast<std::size_t>(i)].state == TxState::Waiting) {
                l.currentSlot = i;
                l.written = 0;
                break;
            }
        }
    }

    // 7. Frames wait while offline or while the firmware check or transfer holds the link.
    if (offline || l.StartupCheckPending || l.FirmwareTransferActive) {
        FlushOutOfBand(l, port);  // acknowledgements still go out
        return;
    }

    // 8. Write what the port takes.
    Transmit(l, port);

    // 9. The download has drained.
    if (l.currentSlot == kNoSlot && l.LinkUp && l.DownloadInProgress) {
        l.DownloadInProgress = false;
        hooks.downloadComplete();
    }
}

void LinkTick(ConsoleLink& console, const RuntimeState& runtime, LinkHooks& hooks) {
    if (runtime.ConsolePort == kNoConsolePort) return;
    ServiceLink(console, runtime, hooks);
}

int BusyTxSlots(const InterfaceLink& link) {
    return static_cast<int>(std::count_if(link.TxQueue.begin(), link.TxQueue.end(),
                                          [](const TxSlot& s) { return s.state != TxState::Free; }));
}

SerialPort* ConsolePortHandle(ConsoleLink& console, const RuntimeState& runtime) {
    if (runtime.ConsolePort >= kSerialPortCount) return nullptr;
    SerialPort* port = console.ports.ports[runtime.ConsolePort].handle.get();
    return (port != nullptr && port->isOpen()) ? port : nullptr;
}

}  // namespace lumicast
