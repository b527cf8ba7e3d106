/*
 * Assembles frames from single bytes and reports the slot of each one whose CRC matches. The state
 * runs from idle through length and payload to CRC; "$" restarts it from anywhere and ";" ends it.
 * A reported slot still counts as free, so the caller must mark it before feeding more bytes if it
 * wants to keep the frame.
 */
#include "lumicast/link/link_receiver.h"

#include "lumicast/link/crc16.h"

namespace lumicast {
namespace {

int FirstFreeSlot(const std::array<RxSlot, kRxSlotCount>& slots) {
    for (int i = 0; i < kRxSlotCount; ++i)
        if (slots[static_cast<std::size_t>(i)].state == 0) return i;
    return kNoSlot;
}

// Leaves receivedCrc alone, because AcceptFrame reads it afterwards for the acknowledgement.
void Drop(ReceiverState& r) {
    r.state = FrameState::Idle;
    r.slot = kNoSlot;
}

}  // namespace

int FeedReceiver(ReceiverState& r, std::array<RxSlot, kRxSlotCount>& slots, std::uint8_t byte) {
    if (byte == '$') {
        r = ReceiverState{};
        r.state = FrameState::Length;
        return kNoSlot;
    }
    if (byte == ';') {
        const bool accepted = r.state == FrameState::Crc && r.receivedCrc == r.runningCrc && r.slot != kNoSlot;
        const int slot = r.slot;
        Drop(r);
        if (!accepted) return kNoSlot;
        RxSlot& s = slots[static_cast<std::size_t>(slot)];
        // Unescaping waits until here because the CRC covers the escaped bytes.
        s.length = static_cast<std::uint32_t>(UnescapeInPlace(std::span(s.payload.data(), s.length)));
        return slot;
    }
    switch (r.state) {
        case FrameState::Idle: break;  // line feed, carriage return, line markers, noise
        case FrameState::Length:
            r.declaredLength = ShiftHexDigit(r.declaredLength, byte);
            r.runningCrc = Crc16ArcByte(r.runningCrc, byte);
            if (++r.counter < 3) break;
            // This is the only bound on the payload writes below.
            if (r.declaredLength > link_limits::kMaxDeclaredLength) {
                Drop(r);
                break;
            }
            r.slot = FirstFreeSlot(slots);
            // With no slot free the frame is ignored and not acknowledged, which leaves it to the
            // sender to repeat it.
            if (r.slot == kNoSlot) {
                Drop(r);
                break;
            }
            slots[static_cast<std::size_t>(r.slot)].length = 0;
            r.counter = 0;
            r.receivedCrc = 0;
            r.state = r.declaredLength == 0 ? FrameState::Crc : FrameState::Payload;
            break;
        case FrameState::Payload: {
            RxSlot& s = slots[static_cast<std::size_t>(r.slot)];
            s.payload[s.length++] = byte;
            r.runningCrc = Crc16ArcByte(r.runningCrc, byte);
            if (++r.counter >= r.declaredLength) {
                r.receivedCrc = 0;
                r.state = FrameState::Crc;
            }
            break;
        }
        // Only the last four digits count, as the cast drops higher ones.
        case FrameState::Crc: r.receivedCrc = static_cast<std::uint16_t>(ShiftHexDigit(r.receivedCrc, byte)); break;
    }
    return kNoSlot;
}

}  // namespace lumicast
