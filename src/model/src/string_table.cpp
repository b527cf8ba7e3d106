/*
 * Looks up texts by number in a table built at compile time. The entries come from strings.def,
 * are sorted by id and checked for duplicates, and Text then searches them by halving. The name
 * functions add a type or format to the first id of a consecutive block.
 */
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

// The included list expands to one entry per LMC_STRING line; its name argument is not used here.
constexpr Entry kEntries[] = {
#define LMC_STRING(id, name, text) {(id), (text)},
#include "lumicast/model/strings.def"
#undef LMC_STRING
};

// The entries sorted by id, so that lookups are a binary search.
constexpr auto kSorted = [] {
    std::array<Entry, std::size(kEntries)> sorted{};
    std::copy(std::begin(kEntries), std::end(kEntries), sorted.begin());
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    return sorted;
}();

constexpr bool IdsUnique() {
    // Comparing neighbours is enough because the entries are sorted.
    for (std::size_t i = 1; i < kSorted.size(); ++i)
        if (kSorted[i - 1].id == kSorted[i].id) return false;
    return true;
}
static_assert(IdsUnique(), "every string id must be given once");

}  // namespace

std::string_view Text(int id) {
    const auto* end = kSorted.end();
    const auto* it =
        std::lower_bound(kSorted.begin(), end, id, [](const Entry& e, int wanted) { return e.id < wanted; });
    // lower_bound stops at the first id not below the wanted one, so equality must still be
    // checked. An unknown id gives a view whose data() is null, which must not be used as a printf
    // format.
    return (it != end && it->id == id) ? it->text : std::string_view{};
}

std::string_view DisplayTypeLongName(int type) {
    // Without the range check, a type outside 0 to 26 could reach an unrelated string.
    return (type >= 0 && type <= 26) ? Text(kDisplayTypeLong0 + type) : std::string_view{};
}
std::string_view DisplayTypeShortName(int type) {
    return (type >= 0 && type <= 26) ? Text(kDisplayTypeShort0 + type) : std::string_view{};
}
std::string_view SectionFormatName(int format) {
    return (format >= 0 && format <= 5) ? Text(kSectionFormat0 + format) : std::string_view{};
}

}  // namespace lumicast::str
