/*
 * Copies a local time into the system clock, either alone or together with a reset of the clock's
 * other settings.
 */
#include "lumicast/model/system_clock.h"

#include "lumicast/model/marks.h"

namespace lumicast {

void SetClockDateTime(SystemClock& clock, const LocalTime& now) {
    // A negative value becomes 0; a plain cast would turn -1 into 65535.
    auto u16 = [](int v) { return static_cast<std::uint16_t>(v < 0 ? 0 : v); };
    clock.year = u16(now.year);
    clock.month = u16(now.month);
    clock.dayOfWeek = u16(now.dayOfWeek);
    clock.day = u16(now.day);
    clock.hour = u16(now.hour);
    clock.minute = u16(now.minute);
    clock.second = u16(now.second);
    clock.milliseconds = u16(now.milliseconds);
}

void SetClockFromLocalTime(SystemClock& clock, const LocalTime& now) {
    SetClockDateTime(clock, now);
    clock.framesPerSecond = 30;
    clock.options = 0;
    clock.dateSource = 0;
    clock.timeCodeState = 0;
    // Assigned, not combined, so commands that were already pending are replaced.
    clock.pendingCommands = pending_clock::kQueries;
}

}  // namespace lumicast
