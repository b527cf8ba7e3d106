#pragma once
// What a compilation got wrong without the display showing it: an evaluation
// cut short by the work limit, and sections of one unit that select different
// timers/counters in the same timer slot (the slot shows only the first).
// The command-line tool prints these and the section editor shows them.

#include <string>
#include <string_view>
#include <vector>

#include "lumicast/language/compile.h"
#include "lumicast/model/system_config.h"

namespace lumicast::language {

inline constexpr std::string_view kWorkLimitWarning = "warning: evaluation stopped at the work limit";

// A later section selecting another timer/counter in a slot an earlier one owns.
struct TimerSlotConflict {
    int slot = 0;        // 0..3
    int owner = 0;       // section 0..2 whose timer/counter the slot shows
    int other = 0;       // the later section
    int ownerTimer = 0;  // timer/counter indexes
    int otherTimer = 0;
};

// Every conflict of the unit, by slot and then by section.
std::vector<TimerSlotConflict> FindTimerSlotConflicts(const DisplayUnit& unit);

// "warning: unit NAME: timer slot K is selected by sections S1 and S2 for A
// and B; it shows A", slot and sections counted from 1.
std::string TimerSlotConflictWarning(const SystemConfig& config, const DisplayUnit& unit,
                                     const TimerSlotConflict& conflict);

// Right after section s of unit u was compiled: the warning its author should
// see, the work limit first, then a slot conflict the section takes part in;
// empty when there is none.
std::string SectionWarning(const CompileContext& context, int unit, int section);

}  // namespace lumicast::language
