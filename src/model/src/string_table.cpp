#include "lumicast/model/string_table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace lumicast::str {
namespace {

struct Entry {
    int id;
    std::string_view text;
};

constexpr Entry kEntries[] = {
#define LMC_STRING(id, name, text) {(id), (text)},
#include "lumicast/model/strings.def"
#undef LMC_STRING
};

constexpr bool SortedById() {
    for (std::size_t i = 1; i < std::size(kEntries); ++i)
        if (kEntries[i - 1].id >= kEntries[i].id) return false;
    return true;
}
static_assert(SortedById(), "strings.def must list ids in ascending order, each once");

}  // namespace

std::string_view Text(int id) {
    const auto* end = std::end(kEntries);
    const auto* it = std::lower_bound(std::begin(kEntries), end, id,
                                      [](const Entry& e, int wanted) { return e.id < wanted; });
    return (it != end && it->id == id) ? it->text : std::string_view{};
}

std::string_view DisplayTypeLongName(int type) {
    return (type >= 0 && type <= 26) ? Text(kDisplayTypeLong0 + type) : std::string_view{};
}
std::string_view DisplayTypeShortName(int type) {
    return (type >= 0 && type <= 26) ? Text(kDisplayTypeShort0 + type) : std::string_view{};
}
std::string_view SectionFormatName(int format) {
    return (format >= 0 && format <= 5) ? Text(kSectionFormat0 + format) : std::string_view{};
}

}  // namespace lumicast::str
