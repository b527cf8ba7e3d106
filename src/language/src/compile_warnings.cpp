/*
 * Finds the timer slots for which two sections of one unit select different timers, and words such
 * a conflict as a warning. SectionWarning reports the first conflict its section takes part in,
 * unless the work limit was reached, which comes first.
 */
#include "lumicast/language/compile_warnings.h"

#include <algorithm>

#include "lumicast/language/timer_slots.h"
#include "lumicast/model/text_format.h"

namespace lumicast::language {
namespace {

std::string TimerName(const SystemConfig& config, int timer) {
    if (timer < 0 || static_cast<std::size_t>(timer) >= config.timers.size()) return "?";
    return std::string(config.timers[static_cast<std::size_t>(timer)].Name.view());
}

}  // namespace

std::vector<TimerSlotConflict> FindTimerSlotConflicts(const DisplayUnit& unit) {
    std::vector<TimerSlotConflict> conflicts;
    for (int slot = 0; slot < kTimerSlots; ++slot) {
        const int owner = TimerSlotOwner(unit, slot);
        if (owner < 0) continue;
        const int shown = TimerSlotTimer(unit, slot);
        // The owner is the first section selecting at this position, so only later ones can
        // disagree with it. If sections 0 and 2 select timers 4 and 7 at slot 1, the entry is {1,
        // 0, 2, 4, 7}.
        for (int s = owner + 1; s < static_cast<int>(unit.sections.size()); ++s) {
            const DisplaySection& section = unit.sections[static_cast<std::size_t>(s)];
            // Places at or past timerCount may hold leftovers, because a new scan resets the count
            // but not the indexes.
            if (std::min<int>(section.timerCount, kTimerSlots) <= slot) continue;
            const int selected = section.timerIndexes[static_cast<std::size_t>(slot)];
            if (selected != shown) conflicts.push_back({slot, owner, s, shown, selected});
        }
    }
    return conflicts;
}

std::string TimerSlotConflictWarning(const SystemConfig& config, const DisplayUnit& unit,
                                     const TimerSlotConflict& conflict) {
    const std::string shown = TimerName(config, conflict.ownerTimer);
    return Printf("warning: unit %s: timer slot %d is selected by sections %d and %d for %s and %s; it shows %s",
                  unit.Name.c_str(), conflict.slot + 1, conflict.owner + 1, conflict.other + 1, shown.c_str(),
                  TimerName(config, conflict.otherTimer).c_str(), shown.c_str());
}

std::string SectionWarning(const CompileContext& context, int unit, int section) {
    // The flag belongs to the latest Evaluate in this context, whichever section that was for, so
    // it fits this section only right after compiling it.
    if (context.eval.workLimitReached) return std::string(kWorkLimitWarning);
    const SystemConfig& config = context.eval.config;
    if (unit < 0 || static_cast<std::size_t>(unit) >= config.units.size()) return {};
    const DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
    for (const TimerSlotConflict& c : FindTimerSlotConflicts(u))
        if (c.owner == section || c.other == section) return TimerSlotConflictWarning(config, u, c);
    return {};
}

}  // namespace lumicast::language
