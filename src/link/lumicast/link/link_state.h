#pragma once
// The state of the interface link: the transmit queue, the receive slots, the
// receiver and the link flags. One value per console, passed by reference.

#include <array>
#include <cstdint>

#include "lumicast/link/link_frame.h"

namespace lumicast {

inline constexpr int kTxSlotCount = 4;
inline constexpr int kRxSlotCount = 8;
inline constexpr int kNoSlot = -1;
inline constexpr std::uint8_t kMaxFailureCount = 8;
inline constexpr int kAckTimeoutPasses = 40;  // 2 s of 50 ms link ticks
inline constexpr std::size_t kReceiveStaging = 400;

enum class TxState : std::uint8_t { Free = 0, Waiting = 1, Sent = 2 };

struct TxSlot {
    std::uint32_t length = 0;  // frame bytes in `text`
    TxState state = TxState::Free;
    std::uint8_t attempts = 0;
    std::uint16_t crc = 0;
    std::array<std::uint8_t, link_limits::kFrameArea> text{};
};

struct RxSlot {
    std::uint32_t length = 0;
    std::uint8_t state = 0;  // 0 free, 1 holds an accepted frame for the dispatcher
    std::array<std::uint8_t, link_limits::kFrameArea> payload{};
};

enum class FrameState : std::uint8_t { Idle = 0, Length = 1, Payload = 2, Crc = 3 };

struct ReceiverState {
    FrameState state = FrameState::Idle;
    std::uint32_t counter = 0;  // length digits or payload bytes so far
    std::uint32_t declaredLength = 0;
    int slot = kNoSlot;  // receive slot being filled
    std::uint16_t runningCrc = 0;
    std::uint16_t receivedCrc = 0;
};

// Counts for diagnostics and the command-line tool.
struct LinkStatistics {
    std::uint64_t framesSent = 0;    // data frames written in full (every attempt)
    std::uint64_t acknowledged = 0;  // slots freed by a matching acknowledgement
    std::uint64_t retried = 0;       // attempts after the first
    std::uint64_t givenUp = 0;
    std::uint64_t received = 0;   // valid frames received (acknowledgements included)
    std::uint64_t discarded = 0;  // messages too long to frame
};

struct InterfaceLink {
    std::array<TxSlot, kTxSlotCount> TxQueue{};
    int currentSlot = kNoSlot;  // slot being written
    std::uint32_t written = 0;  // bytes of it the port has taken

    std::array<RxSlot, kRxSlotCount> RxSlots{};
    ReceiverState receiver;

    bool LinkUp = false;
    std::uint8_t FailureCount = 0;
    int AckTimer = 0;  // link service passes left; 0 = stopped
    bool FullDownloadRequest = false;
    bool DownloadInProgress = false;
    // Owned by the firmware check and transfer; they stop transmission.
    bool StartupCheckPending = false;
    bool FirmwareTransferActive = false;

    // Acknowledgements and line markers not yet on the line. They go out only
    // between frames, never inside a half-written one.
    LinkBytes outOfBand;

    bool servicing = false;  // a link service pass is running
    LinkStatistics stats;
};

}  // namespace lumicast
