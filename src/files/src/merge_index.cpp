/*
 * Maps records to keys and positions so that a merge can look up a match instead of scanning.
 * MatchKey turns a record into the text under which FirstByKey files it. UnitIndex keeps three
 * maps, from name, serial and column to ascending unit positions, and remembers in keys_ what each
 * unit was filed under. Lookups build the maps on first use; from then on refresh must follow
 * every change to a unit.
 */
#include "merge_index.h"

#include <algorithm>
#include <cstring>

namespace lumicast::files {
namespace {

// The device index in fixed width, then the name: equal exactly when both are.
std::string DeviceAndName(std::uint32_t device, std::string_view name) {
    // In decimal text, device 1 with name "2A" and device 12 with name "A" would both read "12A";
    // four leading bytes keep them apart.
    std::string key(sizeof device, '\0');
    std::memcpy(key.data(), &device, sizeof device);
    key += name;
    return key;
}

void InsertSorted(std::vector<int>& positions, int at) {
    positions.insert(std::upper_bound(positions.begin(), positions.end(), at), at);
}

template <typename Key>
void EraseFrom(std::unordered_map<Key, std::vector<int>>& map, const Key& key, int at) {
    const auto it = map.find(key);
    if (it == map.end()) return;
    std::vector<int>& positions = it->second;
    const auto p = std::lower_bound(positions.begin(), positions.end(), at);
    if (p != positions.end() && *p == at) positions.erase(p);
    // findMatching calls front() on each list it finds, so no empty list may stay in the map.
    if (positions.empty()) map.erase(it);
}

// The layout and column of a unit as one key.
std::uint64_t ColumnOf(const DisplayUnit& u) {
    // Casting to 32 bits first keeps a negative LayoutH out of the upper half; Layout 2 with
    // LayoutH 3 gives 0x200000003.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(u.Layout)) << 32) |
           static_cast<std::uint32_t>(u.LayoutH);
}

}  // namespace

std::string MatchKey(const ResourceDevice& r) {
    return r.Name.str();
}
std::string MatchKey(const ResourceItem& r) {
    return DeviceAndName(r.Resource, r.Name.view());
}
std::string MatchKey(const ResourceOutput& r) {
    return DeviceAndName(r.Resource, r.Name.view());
}
std::string MatchKey(const Interconnection& r) {
    // Names hold no CR or LF, so these separate the parts.
    return std::string(1, (r.Type & interconnection_type::kHead) != 0 ? 'H' : 'E') + r.Name.str() + "\n" +
           r.Connect.str();
}
std::string MatchKey(const GPIOutput& r) {
    return r.Name.str();
}
std::string MatchKey(const TimerCounter& r) {
    return r.Name.str();
}

bool Overlap(const DisplayUnit& a, const DisplayUnit& b) {
    // The end row is exclusive: a unit at LayoutV 2 with MonitorCode 3 covers rows 2 to 4 and does
    // not overlap one at 5.
    return a.Layout == b.Layout && a.LayoutH == b.LayoutH && a.LayoutV < b.LayoutV + b.MonitorCode &&
           b.LayoutV < a.LayoutV + a.MonitorCode;
}

UnitIndex::UnitIndex(const std::vector<DisplayUnit>& units) : units_(units) {}

void UnitIndex::build() {
    if (built_) return;
    // Set before refresh, which does nothing while the flag is false.
    built_ = true;
    keys_.reserve(units_.size());
    refresh(0);
}

UnitIndex::Keys UnitIndex::KeysOf(const DisplayUnit& u) {
    return {u.Name.str(), u.Serial.str(), ColumnOf(u)};
}

void UnitIndex::insert(std::size_t at) {
    const Keys& k = keys_[at];
    const int i = static_cast<int>(at);
    // An empty name or serial matches nothing.
    if (!k.name.empty()) InsertSorted(byName_[k.name], i);
    if (!k.serial.empty()) InsertSorted(bySerial_[k.serial], i);
    InsertSorted(byColumn_[k.column], i);
}

void UnitIndex::erase(std::size_t at) {
    const Keys& k = keys_[at];
    const int i = static_cast<int>(at);
    // The stored keys are used, since units_ already holds the changed values.
    if (!k.name.empty()) EraseFrom(byName_, k.name, i);
    if (!k.serial.empty()) EraseFrom(bySerial_, k.serial, i);
    EraseFrom(byColumn_, k.column, i);
}

void UnitIndex::refresh(std::size_t at) {
    if (!built_) return;
    if (at < keys_.size()) {
        erase(at);
        keys_[at] = KeysOf(units_[at]);
        insert(at);
    }
    while (keys_.size() < units_.size()) {
        keys_.push_back(KeysOf(units_[keys_.size()]));
        insert(keys_.size() - 1);
    }
}

int UnitIndex::findMatching(const DisplayUnit& file) {
    build();
    int first = -1;
    const auto consider = [&first](const std::unordered_map<std::string, Positions>& map, std::string_view key) {
        if (key.empty()) return;
        const auto it = map.find(std::string(key));
        // The front is the lowest position, so comparing both fronts gives the earliest unit that
        // matches by name or serial.
        if (it != map.end() && (first < 0 || it->second.front() < first)) first = it->second.front();
    };
    consider(byName_, file.Name.view());
    consider(bySerial_, file.Serial.view());
    return first;
}

bool UnitIndex::occupied(const DisplayUnit& unit, int except) {
    build();
    const auto it = byColumn_.find(ColumnOf(unit));
    if (it == byColumn_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](int i) { return i != except && Overlap(units_[static_cast<std::size_t>(i)], unit); });
}

}  // namespace lumicast::files
