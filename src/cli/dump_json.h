#pragma once
// The whole configuration as JSON, keyed by field name.

#include <nlohmann/json.hpp>
#include <ostream>

#include "lumicast/model/system_config.h"

namespace lumicast::cli {

nlohmann::ordered_json DumpSystem(const SystemConfig& config);

// The text of DumpSystem(config).dump(2), written as it is formed: the tree
// of a system at its limits takes some 80 MB, the text a tenth of that. A
// current file name that is not UTF-8 throws nlohmann's type_error, as the
// tree's dump does, before anything is written.
void WriteSystemJson(const SystemConfig& config, std::ostream& out);

}  // namespace lumicast::cli
