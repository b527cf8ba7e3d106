/*
 * Resets first, since the assignment would wipe the type names and interfaces.
 */
#include "lumicast/model/system_config.h"

namespace lumicast {

void ResetSystemConfig(SystemConfig& config) {
    config = SystemConfig{};
    LoadBuiltinTypeNames(config.typeNames);
    ResetInterfaceTable(config.interfaces);
}

}  // namespace lumicast
