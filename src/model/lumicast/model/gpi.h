#pragma once
// GPI outputs and the table of GPI inputs per interface and port.

#include <array>
#include <cstdint>

#include "lumicast/model/fixed_text.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/message_list.h"

namespace lumicast {

struct GPIOutput {
    FixedText<27> Name;
    FixedText<477> Control;
    FixedText<203> textArea;
    std::uint32_t runtimeWord = 0;
    MessageList messages;
    std::uint32_t Base = 0;
    std::uint32_t Size = 1;
    std::uint8_t Interface = 2;
    std::uint8_t Port = 6;
    std::uint16_t flags = record_mark::kSend;
};

// Sets an output's control message; its second text and run-time word reset.
void SetGPIControl(GPIOutput& output, std::string_view control);

// Entry = base address + 1; 0 = no GPI inputs on that port.
struct GPIInputTable {
    std::array<std::array<std::uint16_t, limits::kGPIPorts>, limits::kGPIInterfaces> entries{};
    // Interfaces whose inputs are still to be sent, and whether any is.
    std::array<std::uint8_t, limits::kGPIInterfaces> pending{};
    std::uint8_t anyPending = 0;
};

}  // namespace lumicast
