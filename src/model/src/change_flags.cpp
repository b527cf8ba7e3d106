#include "lumicast/model/change_flags.h"

#include "lumicast/model/string_table.h"

namespace lumicast {

std::string ChangedItemsText(const ChangeFlags& flags) {
    if (flags.test(Change::SystemCreated)) return {};
    std::string out(str::Text(str::kChangedItemsHead));
    for (int c = 0; c < kChangeCount - 1; ++c) {
        if (!flags.test(static_cast<Change>(c))) continue;
        out += "- ";
        out += str::Text(str::kChangedUnits + c);
        out += '\n';
    }
    return out;
}

}  // namespace lumicast
