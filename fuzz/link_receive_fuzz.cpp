// Arbitrary line bytes into the link receiver and the whole link service:
// nothing may read or write out of bounds, and the link's counts stay in range.
//
// Input: byte 0 chooses the link state (bit 0 link up, bit 1 offline, bit 2
// queue a message first, bits 3..5 the write budget per call); the rest is
// what the interface sends, delivered in pieces of up to 64 bytes per pass.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lumicast/link/interface_link.h"
#include "lumicast/link/link_receiver.h"

namespace {

using namespace lumicast;

class BufferPort final : public SerialPort {
public:
    explicit BufferPort(std::size_t writeBudget) : budget_(writeBudget) {}
    [[nodiscard]] const std::string& device() const override { return name_; }
    [[nodiscard]] bool isOpen() const override { return true; }
    [[nodiscard]] bool modemControlApplicable() const override { return false; }
    SerialCount read(std::span<std::uint8_t> buffer) override {
        SerialCount r;
        r.count = std::min(buffer.size(), pending.size());
        std::copy_n(pending.begin(), r.count, buffer.begin());
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(r.count));
        return r;
    }
    SerialCount write(std::span<const std::uint8_t> bytes) override {
        SerialCount r;
        r.count = std::min(bytes.size(), budget_);
        written += r.count;
        return r;
    }
    SerialCount bytesWaitingIn() override {
        SerialCount r;
        r.count = pending.size();
        return r;
    }
    SerialCount bytesWaitingOut() override { return {}; }
    SerialError purge(SerialPurge) override {
        pending.clear();
        return {};
    }
    void close() override {}

    std::vector<std::uint8_t> pending;
    std::size_t written = 0;

private:
    std::string name_ = "fuzz";
    std::size_t budget_;
};

struct CheckingHooks : NoLinkHooks {
    void dispatchFrame(std::span<const std::uint8_t> payload) override {
        if (payload.size() > link_limits::kMaxDeclaredLength) std::abort();
        // Touch every byte so that a bad span shows under the sanitizers.
        for (std::uint8_t b : payload) sum += b;
    }
    unsigned sum = 0;
};

void CheckLink(const InterfaceLink& l) {
    if (BusyTxSlots(l) > kTxSlotCount || l.FailureCount > kMaxFailureCount || l.AckTimer < 0 ||
        l.AckTimer > kAckTimeoutPasses || l.written > link_limits::kFrameArea)
        std::abort();
    for (const TxSlot& s : l.TxQueue)
        if (s.length > link_limits::kFrameArea || s.attempts > 3) std::abort();
    for (const RxSlot& s : l.RxSlots)
        if (s.length > link_limits::kFrameArea) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    const std::span<const std::uint8_t> line(data + 1, size - 1);

    // The receiver alone, one byte at a time.
    {
        ReceiverState receiver;
        std::array<RxSlot, kRxSlotCount> slots{};
        for (std::uint8_t b : line) {
            const int slot = FeedReceiver(receiver, slots, b);
            if (slot != kNoSlot) {
                if (slot < 0 || slot >= kRxSlotCount) std::abort();
                // Hold every other frame, so that the slots fill up.
                slots[static_cast<std::size_t>(slot)].state = (b & 1) ? 1 : 0;
            }
        }
    }

    // The whole link service on a port that carries the same bytes.
    ConsoleLink console;
    RuntimeState runtime;
    runtime.ConsolePort = 0;
    runtime.WorkOffline = (mode & 2) ? 1 : 0;
    const std::size_t budget = ((mode >> 3) & 7) == 0 ? SIZE_MAX : ((mode >> 3) & 7) * 3;
    auto owned = std::make_unique<BufferPort>(budget);
    BufferPort* port = owned.get();
    console.ports.ports[0].handle = std::move(owned);
    console.link.LinkUp = (mode & 1) != 0;
    CheckingHooks hooks;
    if (mode & 4) {
        const std::uint8_t message[] = {'S', 'C', 0, '$', 0xFF};
        QueueInterfaceMessage(console, runtime, hooks, message);
    }
    std::size_t offset = 0;
    int pass = 0;
    while (offset < line.size() || pass < 2 * kAckTimeoutPasses) {
        const std::size_t piece = std::min<std::size_t>(line.size() - offset, 1 + (pass * 7) % 64);
        port->pending.insert(port->pending.end(), line.begin() + static_cast<std::ptrdiff_t>(offset),
                             line.begin() + static_cast<std::ptrdiff_t>(offset + piece));
        offset += piece;
        ServiceLink(console, runtime, hooks);
        CheckLink(console.link);
        if (pass % 5 == 0 && !line.empty()) {
            // A producer keeps offering messages made of line bytes.
            const std::size_t at = static_cast<std::size_t>(pass * 13) % line.size();
            QueueInterfaceMessage(console, runtime, hooks,
                                  line.subspan(at, std::min<std::size_t>(40, line.size() - at)));
            CheckLink(console.link);
        }
        ++pass;
    }
    return 0;
}
