/*
 * Removes one record from a configuration and repairs what refers to it. Most references are
 * positions in a vector, so those to the removed record are dropped or reset and higher ones are
 * lowered by one. An index out of range changes nothing. RemoveLayout takes its units out through
 * RemoveDisplayUnit, so their references are repaired as well.
 */
#include "lumicast/model/removal.h"

#include <algorithm>

namespace lumicast {
namespace {

template <typename Records>
bool InRange(const Records& records, int index) {
    return index >= 0 && index < static_cast<int>(records.size());
}

template <typename Records>
void EraseAt(Records& records, int index) {
    records.erase(records.begin() + index);
}

// Drops `removed` from an index list and lowers the indexes above it.
void DropIndex(std::vector<std::int32_t>& list, int removed) {
    // The erase comes first, or an index just above the removed one would be lowered onto it and
    // erased too. Removing 1 from {0, 3, 1, 2} gives {0, 2, 1}.
    std::erase(list, removed);
    for (std::int32_t& v : list)
        if (v > removed) --v;
}

// Rebuilds each window's unit list without the removed unit and keeps the position on the same
// unit where it can. With units {4, 2, 7} at position 2, removing unit 2 gives {3, 6} at position
// 1, still on the old unit 7.
void FixWindowsAfterUnitRemoval(SystemConfig& config, std::uint32_t removed) {
    for (UnitWindow& w : config.windows) {
        const std::uint32_t count = std::min<std::uint32_t>(w.unitCount, limits::kUnitsPerWindow);
        std::array<std::uint32_t, limits::kUnitsPerWindow> kept{};
        std::uint32_t keptCount = 0;
        std::uint32_t position = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (w.units[i] == removed) continue;
            if (i < w.position) ++position;
            kept[keptCount++] = w.units[i] > removed ? w.units[i] - 1 : w.units[i];
        }
        if (keptCount == 0) {
            // A window never goes empty: it shows the first unit instead.
            kept[0] = 0;
            keptCount = 1;
        }
        w.units = kept;
        w.unitCount = keptCount;
        // If the removed unit was the selected last one, the position would point past the end, so
        // it falls back to the new last unit.
        w.position = std::min(position, keptCount - 1);
    }
}

}  // namespace

void RemoveDisplayUnit(SystemConfig& config, int unit) {
    if (!InRange(config.units, unit)) return;
    EraseAt(config.units, unit);
    for (std::size_t i = static_cast<std::size_t>(unit); i < config.units.size(); ++i)
        config.units[i].ordinal = static_cast<std::uint32_t>(i);
    DropIndex(config.UnitOrder, unit);
    for (Layout& layout : config.layouts) {
        if (layout.lastSelectedUnit == unit)
            layout.lastSelectedUnit = 0;
        else if (layout.lastSelectedUnit > unit)
            --layout.lastSelectedUnit;
    }
    FixWindowsAfterUnitRemoval(config, static_cast<std::uint32_t>(unit));
    config.runtime.changes.set(Change::UnitWindows);
}

void RemoveLayout(SystemConfig& config, int layout) {
    if (!InRange(config.layouts, layout)) return;
    // Units go before the layout is erased, while their layout numbers still match, and from the
    // back, so that an erase does not shift the units still to be visited.
    for (int u = static_cast<int>(config.units.size()) - 1; u >= 0; --u)
        if (config.units[static_cast<std::size_t>(u)].Layout == layout) RemoveDisplayUnit(config, u);
    EraseAt(config.layouts, layout);
    for (DisplayUnit& u : config.units)
        if (u.Layout > layout) --u.Layout;
    DropIndex(config.LayoutOrder, layout);
    int& current = config.runtime.currentLayout;
    // When the current layout itself is removed, the index stays and names the next layout, unless
    // it was the last. With current 2, removing layout 0 gives 1.
    if (current > layout || current >= static_cast<int>(config.layouts.size())) current = std::max(0, current - 1);
}

void RemoveUnitWindow(SystemConfig& config, int window) {
    if (!InRange(config.windows, window)) return;
    EraseAt(config.windows, window);
    // groupNumber is itself a window index; a window that referred to the removed one is left with
    // -1.
    for (UnitWindow& w : config.windows) {
        if (w.groupNumber == window)
            w.groupNumber = -1;
        else if (w.groupNumber > window)
            --w.groupNumber;
    }
    int& current = config.runtime.currentUnitWindow;
    if (current == window)
        current = -1;
    else if (current > window)
        --current;
}

void RemoveResourceDevice(SystemConfig& config, int device) {
    if (!InRange(config.devices, device)) return;
    const auto d = static_cast<std::uint32_t>(device);
    // Dependents are erased before renumbering; otherwise those of the next device would take this
    // number and be erased as well.
    std::erase_if(config.items, [d](const ResourceItem& i) { return i.Resource == d; });
    std::erase_if(config.outputs, [d](const ResourceOutput& o) { return o.Resource == d; });
    EraseAt(config.devices, device);
    for (ResourceItem& i : config.items)
        if (i.Resource > d) --i.Resource;
    // An output whose Resource has all bits set is left as it is, not lowered as an index.
    for (ResourceOutput& o : config.outputs)
        if (o.Resource != 0xFFFFFFFFu && o.Resource > d) --o.Resource;
}

void RemoveInterconnection(SystemConfig& config, int record) {
    if (!InRange(config.interconnections, record)) return;
    // A copy, because the name is still needed after the record is erased.
    const Interconnection target = config.interconnections[static_cast<std::size_t>(record)];
    if ((target.Type & interconnection_type::kHead) == 0) {
        EraseAt(config.interconnections, record);
        return;
    }
    EraseAt(config.interconnections, record);
    // Removing a head also removes the non-head records of the same name; other heads stay.
    std::erase_if(config.interconnections, [&](const Interconnection& r) {
        return (r.Type & interconnection_type::kHead) == 0 && r.Name == target.Name;
    });
}

void RemoveTimerCounter(SystemConfig& config, int timer) {
    if (!InRange(config.timers, timer)) return;
    EraseAt(config.timers, timer);
    const auto t = static_cast<std::uint8_t>(timer);
    for (DisplayUnit& unit : config.units) {
        for (DisplaySection& s : unit.sections) {
            // Compacts the list in place; kept never passes i, so no unread entry is overwritten.
            // Removing timer 1 from {3, 1, 5} leaves {2, 4} with a count of 2.
            std::uint8_t kept = 0;
            for (std::uint8_t i = 0; i < s.timerCount && i < s.timerIndexes.size(); ++i) {
                const std::uint8_t v = s.timerIndexes[i];
                if (v == t) continue;
                s.timerIndexes[kept++] = v > t ? static_cast<std::uint8_t>(v - 1) : v;
            }
            // Index 0 is a valid timer, so only timerCount tells the cleared slots from used ones.
            for (std::uint8_t i = kept; i < s.timerIndexes.size(); ++i) s.timerIndexes[i] = 0;
            s.timerCount = kept;
        }
    }
}

}  // namespace lumicast
