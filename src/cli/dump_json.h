#pragma once
// The whole configuration as JSON, keyed by field name.

#include <nlohmann/json.hpp>

#include "lumicast/model/system_config.h"

namespace lumicast::cli {

nlohmann::ordered_json DumpSystem(const SystemConfig& config);

}  // namespace lumicast::cli
