#pragma once
// Whether a record from a file differs from the one in memory in any field
// (pending-update flags included): only then is the operator asked to
// replace it.

#include "lumicast/model/system_config.h"

namespace lumicast::files {

bool SameMessages(const MessageList& a, const MessageList& b);
bool SameRecord(const ResourceDevice& a, const ResourceDevice& b);
bool SameRecord(const ResourceItem& a, const ResourceItem& b);
bool SameRecord(const ResourceOutput& a, const ResourceOutput& b);
bool SameRecord(const Interconnection& a, const Interconnection& b);
bool SameRecord(const GPIOutput& a, const GPIOutput& b);
bool SameRecord(const TimerCounter& a, const TimerCounter& b);

}  // namespace lumicast::files
