#pragma once
// Registration of the resources a message names: after a message is accepted,
// the devices and items its resource functions referred to are created when
// the configuration lacks them, so that the console can drive units itself.

#include "lumicast/language/evaluate.h"
#include "lumicast/model/system_config.h"

namespace lumicast::language {

// Runs only without a console port for the tally system. Each reference
// "device::item" (split at the first "::"; the item keeps any level
// indicator) finds or creates its device and its item, and adds the use to
// the item's Type: kind 2 destinations first, then kind 1 sources. Both
// lists are emptied. References with an empty part, names longer than a
// name field and records past the collection limits are skipped.
void RegisterReferences(SystemConfig& config, ReferenceList& destinations, ReferenceList& sources);

}  // namespace lumicast::language
