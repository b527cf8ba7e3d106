#pragma once
// What the parts of Configure Display Units share.

#include "lumicast/model/system_config.h"

namespace lumicast::app::unit_config_detail {

// Whether the two units are the same unit to the tally system: with a
// console port the interface knows a unit by interface, port and serial;
// the direct line knows it by its serial alone.
[[nodiscard]] bool SameUnitAddress(const DisplayUnit& a, const DisplayUnit& b, bool consolePort);

}  // namespace lumicast::app::unit_config_detail
