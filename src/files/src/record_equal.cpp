/*
 * Compares two records of the same kind by their values. Each SameRecord overload lists the fields
 * that count, so a difference in a field not listed goes unnoticed. Records that carry messages
 * pass those on to SameMessages, which the comparison of display units uses as well.
 */
#include "record_equal.h"

#include <tuple>

namespace lumicast::files {

// Order matters: the same messages in another sequence are not the same. Two empty lists are
// equal.
bool SameMessages(const MessageList& a, const MessageList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i].Name == b[i].Name) || !(a[i].text == b[i].text) || a[i].flags != b[i].flags) return false;
    return true;
}

// std::tie compares by position through references, without copying, so a new field must go at the
// same place in both lists.
bool SameRecord(const ResourceDevice& a, const ResourceDevice& b) {
    return a.Name == b.Name && std::tie(a.Type, a.Interface, a.Port, a.Format, a.Address, a.IPAddress, a.flags) ==
                                   std::tie(b.Type, b.Interface, b.Port, b.Format, b.Address, b.IPAddress, b.flags);
}

bool SameRecord(const ResourceItem& a, const ResourceItem& b) {
    return a.Name == b.Name && a.Short == b.Short && a.Long == b.Long &&
           std::tie(a.Resource, a.Type, a.Priority, a.StyleA, a.StyleB, a.flags) ==
               std::tie(b.Resource, b.Type, b.Priority, b.StyleA, b.StyleB, b.flags);
}

// The message lists come last, so they are walked only when all the cheaper comparisons agree.
bool SameRecord(const ResourceOutput& a, const ResourceOutput& b) {
    return a.Resource == b.Resource && a.Name == b.Name && a.Control == b.Control && a.flags == b.flags &&
           SameMessages(a.messages, b.messages);
}

bool SameRecord(const Interconnection& a, const Interconnection& b) {
    return a.Name == b.Name && a.Type == b.Type && a.Connect == b.Connect && a.flags == b.flags;
}

// runtimeWord takes part too, so two outputs configured alike still differ if that word does.
bool SameRecord(const GPIOutput& a, const GPIOutput& b) {
    return a.Name == b.Name && a.Control == b.Control && a.textArea == b.textArea &&
           std::tie(a.runtimeWord, a.Base, a.Size, a.Interface, a.Port, a.flags) ==
               std::tie(b.runtimeWord, b.Base, b.Size, b.Interface, b.Port, b.flags) &&
           SameMessages(a.messages, b.messages);
}

// The time fields are compared one by one, not as a total: 1 minute 0 seconds and 0 minutes 60
// seconds are different.
bool SameRecord(const TimerCounter& a, const TimerCounter& b) {
    return a.Name == b.Name && a.ResetControl == b.ResetControl && a.ClockControl == b.ClockControl &&
           std::tie(a.hours, a.minutes, a.seconds, a.fraction, a.TotalFractions, a.Mode, a.Reference, a.direction,
                    a.Overflow, a.adjustSign, a.adjustHours, a.adjustMinutes, a.adjustSeconds, a.adjustFrames,
                    a.flags) == std::tie(b.hours, b.minutes, b.seconds, b.fraction, b.TotalFractions, b.Mode,
                                         b.Reference, b.direction, b.Overflow, b.adjustSign, b.adjustHours,
                                         b.adjustMinutes, b.adjustSeconds, b.adjustFrames, b.flags);
}

}  // namespace lumicast::files
