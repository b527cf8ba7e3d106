#pragma once
// A named timer/counter of the tally system.

#include <cstdint>

#include "lumicast/model/fixed_text.h"
#include "lumicast/model/marks.h"

namespace lumicast {

struct TimerCounter {
    FixedText<27> Name;
    std::uint8_t hours = 0;
    std::uint8_t minutes = 0;
    std::uint8_t seconds = 0;
    std::uint8_t fraction = 0;
    std::uint8_t TotalFractions = 30;
    std::uint8_t Mode = 0;       // 0 24-Hour, 1 100-Hour, 2 Counter
    std::uint8_t Reference = 1;  // 0 Internal, 1 Local Time, 2 Clock Control
    std::uint8_t direction = 0;  // 0 up, 1 down
    std::uint8_t Overflow = 1;
    std::uint8_t adjustSign = 0;  // 0 ahead of, 1 behind local time
    std::uint8_t adjustHours = 0;
    std::uint8_t adjustMinutes = 0;
    std::uint8_t adjustSeconds = 0;
    std::uint8_t adjustFrames = 0;
    FixedText<477> ResetControl;
    FixedText<478> ClockControl;
    std::uint16_t flags = record_mark::kSend;
};

}  // namespace lumicast
