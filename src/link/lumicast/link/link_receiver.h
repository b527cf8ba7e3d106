#pragma once
// The receiver: one byte at a time, from any line noise, into receive slots.
//
//   "$"  in any state starts a frame; whatever was half received is dropped
//   ";"  in any state ends one: accepted when the CRC digits match
//   then: three length digits, the declared number of payload bytes, and the
//   CRC digits; bytes between frames are ignored.

#include <array>
#include <cstdint>

#include "lumicast/link/link_state.h"

namespace lumicast {

// Feeds one byte. Returns the receive slot of a frame accepted by this byte
// (its payload already unescaped, the slot still free; receiver.receivedCrc
// holds the frame's CRC for its acknowledgement), or kNoSlot.
int FeedReceiver(ReceiverState& receiver, std::array<RxSlot, kRxSlotCount>& slots, std::uint8_t byte);

}  // namespace lumicast
