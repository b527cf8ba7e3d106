/*
 * Clears the address and pending marks of every interface entry.
 */
#include "lumicast/model/interface_table.h"

namespace lumicast {

void ResetInterfaceTable(SystemInterfaceTable& table) {
    for (InterfaceEntry& e : table.entries) {
        e.currentAddress = 0;
        e.pending = 0;
    }
    // Must follow the loop, which would clear it.
    table.entries[0].pending = interface_pending::kIdentityQuery;
}

}  // namespace lumicast
