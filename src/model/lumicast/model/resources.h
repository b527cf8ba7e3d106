#pragma once
// Resource devices (routers, switchers, ...), their items and outputs, and
// the interconnections between resource ends.

#include <array>
#include <cstdint>

#include "lumicast/model/fixed_text.h"
#include "lumicast/model/message_list.h"

namespace lumicast {

struct ResourceDevice {
    FixedText<27> Name;
    std::uint8_t Type = 0;       // slot of ResourceTypeNames
    std::uint8_t Interface = 1;  // interface number - 1
    std::uint8_t Port = 7;       // COM1..COM12 as 0..11
    std::uint8_t Format = 0;     // serial settings index
    std::uint32_t Address = 0;
    std::array<std::uint32_t, 2> IPAddress{};
    std::uint16_t flags = record_mark::kSend;
};

namespace item_type {
inline constexpr std::uint8_t kSource = 0x1;
inline constexpr std::uint8_t kDestination = 0x2;
}  // namespace item_type

struct ResourceItem {
    FixedText<27> Name;
    FixedText<9> Short;
    FixedText<20> Long;
    std::uint32_t Resource = 0;
    std::uint8_t Type = 0;
    std::uint8_t Priority = 0;
    std::uint8_t StyleA = 1;  // 0 Primary, 1 Secondary, 2 Short, 3 Long, 4 Style B
    std::uint8_t StyleB = 4;  // 0 Primary, 1 Secondary, 2 Short, 3 Long, 4 Style A
    std::uint16_t flags = record_mark::kSend | record_mark::kSendItem;
};

struct ResourceOutput {
    std::uint32_t Resource = 0xFFFFFFFFu;  // owning device, none on create
    FixedText<27> Name;
    FixedText<477> Control;
    MessageList messages;
    std::uint16_t flags = 0;
};

namespace interconnection_type {
inline constexpr std::uint8_t kHead = 0x10;
inline constexpr std::uint8_t kUsageMask = 0x0F;  // 0 Normal, 1 On-air, 2 Next-to-air
}  // namespace interconnection_type

struct Interconnection {
    FixedText<27> Name;
    std::uint8_t Type = interconnection_type::kHead;
    FixedText<55> Connect;  // "device::item"
    std::uint16_t flags = record_mark::kSend;
};

}  // namespace lumicast
