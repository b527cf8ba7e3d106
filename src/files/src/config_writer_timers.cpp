// [TimerCounter%u]: the timers/counters.

#include <string>

#include "config_writer_parts.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::files::writer {

// Mode, reference and the limits are single numbers, while each time is packed into one value
// whose parts are known only by their position.
void WriteTimers(ConfigTextWriter& w, const SystemConfig& config, const Progress& p) {
    p.phase(2054);
    for (std::size_t i = 0; i < config.timers.size(); ++i) {
        p.step(i, config.timers.size());
        const TimerCounter& t = config.timers[i];
        const std::string sec = Numbered(str::kKeyTimerCounter, i + 1);
        w.value(sec, Word(str::kKeyName), t.Name.view());
        w.number(sec, Word(str::kKeyMode), t.Mode);
        w.number(sec, Word(str::kKeyReference), t.Reference);
        w.number(sec, Word(str::kKeyTotalFractions), t.TotalFractions);
        w.number(sec, Word(str::kKeyOverflow), t.Overflow);
        // Direction comes first, then the time from hours down to the fraction, without padding:
        // direction 1 at 2 hours, 3 minutes, 4 seconds and fraction 5 gives "1 2 3 4 5".
        w.value(sec, Word(str::kKeyValue),
                Printf("%u %u %u %u %u", unsigned{t.direction}, unsigned{t.hours}, unsigned{t.minutes},
                       unsigned{t.seconds}, unsigned{t.fraction}));
        // The sign is a number of its own in front, so the four parts after it stay unsigned.
        w.value(sec, Word(str::kKeyAdjValue),
                Printf("%u %u %u %u %u", unsigned{t.adjustSign}, unsigned{t.adjustHours}, unsigned{t.adjustMinutes},
                       unsigned{t.adjustSeconds}, unsigned{t.adjustFrames}));
        // Each control is left out on its own when empty.
        if (!t.ResetControl.empty()) w.value(sec, Word(str::kKeyResetControl), t.ResetControl.view());
        if (!t.ClockControl.empty()) w.value(sec, Word(str::kKeyClockControl), t.ClockControl.view());
    }
}

}  // namespace lumicast::files::writer
