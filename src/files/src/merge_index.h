#pragma once
// Hash indexes through which a merge finds the record in memory that a file
// record matches. They find exactly what the linear searches of the model
// find (the first record in collection order, by exact byte comparison of
// the texts up to their first zero byte), in constant expected time: a merge
// at the limits would otherwise compare every file record with every record
// in memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "lumicast/model/display_unit.h"
#include "lumicast/model/gpi.h"
#include "lumicast/model/resources.h"
#include "lumicast/model/timer_counter.h"

namespace lumicast::files {

// The key under which a merge matches a record: two records have the same
// key exactly when the model's Find function for their kind matches one with
// the other (FindResourceDevice, FindResourceItem, FindResourceOutput,
// FindInterconnection with name, connect text and head bit, FindGPIOutput,
// FindTimerCounter).
std::string MatchKey(const ResourceDevice& r);
std::string MatchKey(const ResourceItem& r);
std::string MatchKey(const ResourceOutput& r);
std::string MatchKey(const Interconnection& r);
std::string MatchKey(const GPIOutput& r);
std::string MatchKey(const TimerCounter& r);

// The first record with each MatchKey in a collection that the merge appends
// to. Records appended since the last lookup are indexed by the next one; a
// record may be overwritten only by one with the same key, so the index
// never goes stale.
template <typename Record>
class FirstByKey {
public:
    explicit FirstByKey(const std::vector<Record>& records) : records_(records) {}

    // The index of the first record with the key of r, or -1.
    [[nodiscard]] int find(const Record& r) {
        for (; indexed_ < records_.size(); ++indexed_)
            first_.emplace(MatchKey(records_[indexed_]), static_cast<int>(indexed_));
        const auto it = first_.find(MatchKey(r));
        return it != first_.end() ? it->second : -1;
    }

private:
    const std::vector<Record>& records_;
    std::size_t indexed_ = 0;
    std::unordered_map<std::string, int> first_;
};

// Whether two units stand in the same layout column with rows in common.
bool Overlap(const DisplayUnit& a, const DisplayUnit& b);

// Display units by non-empty name, by non-empty serial and by layout column.
// A merge appends units and changes their names, serials and places while it
// runs: refresh(at) after each such change keeps the index exact.
class UnitIndex {
public:
    explicit UnitIndex(const std::vector<DisplayUnit>& units);

    // The first unit whose name equals the non-empty name of `file` or whose
    // serial equals its non-empty serial, or -1.
    [[nodiscard]] int findMatching(const DisplayUnit& file);
    // Whether a unit other than `except` overlaps the place of `unit`.
    [[nodiscard]] bool occupied(const DisplayUnit& unit, int except);
    // units[at] changed, or units were appended up to at.
    void refresh(std::size_t at);

private:
    // What a unit was indexed under, to take it out again when it changes.
    struct Keys {
        std::string name;
        std::string serial;
        std::uint64_t column = 0;
    };
    using Positions = std::vector<int>;  // ascending

    static Keys KeysOf(const DisplayUnit& u);
    // Built at the first question: opening a file that needs no placing
    // asks none.
    void build();
    void insert(std::size_t at);
    void erase(std::size_t at);

    const std::vector<DisplayUnit>& units_;
    bool built_ = false;
    std::vector<Keys> keys_;
    std::unordered_map<std::string, Positions> byName_;
    std::unordered_map<std::string, Positions> bySerial_;
    std::unordered_map<std::uint64_t, Positions> byColumn_;
};

}  // namespace lumicast::files
