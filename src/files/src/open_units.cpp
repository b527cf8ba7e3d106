// Layouts and display units of an open or merge.

#include <algorithm>

#include "lumicast/model/create.h"
#include "lumicast/model/layout_placement.h"
#include "lumicast/model/lookups.h"
#include "merge_index.h"
#include "open_run.h"
#include "record_equal.h"

namespace lumicast::files {
namespace {

namespace sel = item_selection;

// An empty b matches nothing. Two units that both lack a serial would otherwise count as the same
// unit, although equal empty texts say nothing about identity.
bool Matches(const FixedText<27>& a, const FixedText<27>& b) {
    return !b.empty() && a == b;
}
bool Matches(const FixedText<7>& a, const FixedText<7>& b) {
    return !b.empty() && a == b;
}

// The accepted code is also the number of layout rows the unit takes: PlaceFileUnit adds it to the
// row to find the unit's lower edge. 2 is refused, like anything outside 1 to 5.
bool ValidMonitorCode(std::int64_t m) {
    return m == 1 || m == 3 || m == 4 || m == 5;
}

// Layouts of the file: file layout n - 1 -> index in memory, or -1.
std::vector<int> ReadLayouts(OpenRun& run) {
    SystemConfig& c = run.config;
    // LayoutOrder holds indices into layouts, so the two are emptied together; an order left
    // behind would point at layouts that are gone.
    if (run.replacing()) {
        c.layouts.clear();
        c.LayoutOrder.clear();
    }
    run.phase(2047);
    std::vector<int> map;
    for (int n = 1; n <= limits::kLayouts; ++n) {
        run.step(static_cast<std::size_t>(n - 1), limits::kLayouts);
        const std::string name = run.reader.readText(SectionName(str::kKeyLayout, n), str::Text(str::kKeyName), 27);
        // The first layout without a name ends the list, so layouts numbered after a gap are not
        // read.
        if (name.empty()) break;
        int at = FindLayout(c, name);
        // A layout already in memory is reused by name. A new one is added only when display units
        // are selected and there is room; otherwise at stays -1.
        if (at < 0 && run.has(sel::kDisplayUnits) && static_cast<int>(c.layouts.size()) < limits::kLayouts) {
            Layout layout;
            layout.Name = name;
            c.layouts.push_back(layout);
            at = static_cast<int>(c.layouts.size()) - 1;
            c.LayoutOrder.push_back(at);
            run.used(Change::Layouts);
        }
        // The -1 is stored too, so that position n - 1 keeps standing for file layout n. With B
        // alone in memory at 0 and a merge of a file listing A then B, A is appended at 1 and the
        // map becomes {1, 0}.
        map.push_back(at);
    }
    return map;
}

// Where a file unit goes: its own position when that is sound, else the
// next free position of the current layout where no unit stands yet (of
// the system or read from the file before it).
void PlaceFileUnit(OpenRun& run, FileUnit& fu, const std::vector<int>& layoutMap, UnitIndex& inMemory,
                   UnitIndex& readBefore) {
    SystemConfig& c = run.config;
    DisplayUnit& u = fu.unit;
    bool accepted = false;
    // The current layout is the target until the file's own position passes every test below.
    int target = c.runtime.currentLayout;
    if (fu.layout) {
        const auto [f, h, v, m, s] = *fu.layout;
        if (f >= 0 && f < static_cast<std::int64_t>(layoutMap.size()) && layoutMap[static_cast<std::size_t>(f)] >= 0 &&
            h >= 0 && h < limits::kLayoutColumns && v >= 0 && ValidMonitorCode(m) && v + m <= limits::kLayoutRows &&
            s >= 0 && s < 2) {
            // The five numbers stand or fall together: one bad value discards the whole position.
            // They are still 64-bit here, so the ranges are tested before the narrowing casts
            // further down. A unit with v = 2 and m = 3 covers rows 2 to 4 and needs kLayoutRows
            // to be at least 5.
            accepted = true;
            target = layoutMap[static_cast<std::size_t>(f)];
        }
    }
    // Reached with a bad index only through currentLayout, since an accepted target came from the
    // map. If no layout can be created, layout 0 serves, provided one exists.
    if (target < 0 || target >= static_cast<int>(c.layouts.size())) {
        const int created = CreateLayout(c);
        target = created >= 0 ? created : 0;
        if (created >= 0) run.used(Change::Layouts);
    }
    if (c.layouts.empty()) return;  // no layout could be had: the unit stays at 0, 0
    Layout& layout = c.layouts[static_cast<std::size_t>(target)];
    u.Layout = target;
    // Occupancy is not tested for an accepted position. MergeUnit does that later, against the
    // units in memory.
    if (accepted) {
        const auto [f, h, v, m, s] = *fu.layout;
        (void)f;
        u.LayoutH = static_cast<std::int32_t>(h);
        u.LayoutV = static_cast<std::int32_t>(v);
        u.MonitorCode = static_cast<std::uint8_t>(m);
        u.MonitorSide = static_cast<std::uint8_t>(s);
        // The used extent grows but never shrinks. Column 4 makes at least 5 columns used; row 2
        // with code 3 makes at least 5 rows used.
        layout.columnsUsed = std::max<std::int32_t>(layout.columnsUsed, u.LayoutH + 1);
        layout.rowsUsed = std::max<std::int32_t>(layout.rowsUsed, u.LayoutV + u.MonitorCode);
    } else {
        // The code has to be set before the search, because both the grid test and PlaceInLayout
        // work with the unit's height.
        u.MonitorCode = MonitorCodeForSections(NonEmptySections(u));
        u.MonitorSide = 0;
        // Each round tries the layout's next place and, when a unit stands there, lets
        // PlaceInLayout move on. The bound of one try per grid cell ends the loop even if that
        // place stops advancing.
        for (int tries = 0; tries < limits::kLayoutColumns * limits::kLayoutRows; ++tries) {
            u.LayoutH = layout.nextColumn;
            u.LayoutV = layout.nextRow;
            const bool gridFull =
                u.LayoutH >= limits::kLayoutColumns - 1 && u.LayoutV >= limits::kLayoutRows - u.MonitorCode;
            // Both indexes are asked: inMemory covers the units of the system, readBefore those
            // read earlier from this file. On a full grid the search stops without asking whether
            // the place is free.
            if (gridFull || (!inMemory.occupied(u, -1) && !readBefore.occupied(u, -1))) break;
            PlaceInLayout(layout, u.MonitorCode);
        }
        // A result of 0 means the place just tried was not taken up, so the layout's next place is
        // read afresh and the call made once more.
        if (PlaceInLayout(layout, u.MonitorCode) == 0) {
            u.LayoutH = layout.nextColumn;
            u.LayoutV = layout.nextRow;
            PlaceInLayout(layout, u.MonitorCode);
        }
    }
    u.chosenMonitorCode = u.MonitorCode;
    u.chosenMonitorSide = u.MonitorSide;
}

// What differs between a current unit and its file counterpart. The first four flags lead to a
// question for the operator.
struct UnitDifferences {
    bool location = false;
    bool arrangement = false;
    bool control = false;
    bool port = false;
    bool messages = false;
    // messages is left out on purpose of this sum: a difference in messages alone asks nothing,
    // and MergeUnit handles it separately.
    [[nodiscard]] bool any() const { return location || arrangement || control || port; }
};

// Compares place, arrangement, control, port and messages. Name and serial are not compared here;
// MergeUnit checks them with Matches.
UnitDifferences Compare(const DisplayUnit& a, const DisplayUnit& b) {
    UnitDifferences d;
    d.location =
        a.Layout != b.Layout || a.LayoutH != b.LayoutH || a.LayoutV != b.LayoutV || a.MonitorCode != b.MonitorCode;
    d.arrangement = a.Type != b.Type || a.Base != b.Base || a.Size != b.Size;
    for (std::size_t s = 0; s < 3; ++s) {
        const DisplaySection& x = a.sections[s];
        const DisplaySection& y = b.sections[s];
        // Where an absent section would start does not matter.
        d.arrangement = d.arrangement || x.Width != y.Width || (x.Width != 0 && x.Start != y.Start);
        d.control = d.control || !(x.Control == y.Control);
        d.messages = d.messages || !SameMessages(x.messages, y.messages);
    }
    d.port = a.Interface != b.Interface || a.Port != b.Port;
    return d;
}

// Chooses the wording by what the two units share. With the same name but another serial it shows
// both serials; without a common name it shows both names. Only when name and serial both match
// does it list the kinds of change, since then nothing else tells the units apart.
std::string ReplaceUnitQuestion(const DisplayUnit& current, const DisplayUnit& file, const UnitDifferences& d) {
    const bool byName = Matches(current.Name, file.Name);
    const bool bySerial = Matches(current.Serial, file.Serial);
    std::string text(str::Text(str::kReplaceUnit));
    if (byName && !bySerial) {
        text += Format(str::kReplaceUnitByName, current.Name.c_str(), current.Serial.c_str(), file.Serial.c_str());
    } else if (!byName) {
        text += Format(str::kReplaceUnitBySerial, current.Serial.c_str(), current.Name.c_str(), file.Name.c_str());
    } else {
        text += Format(str::kReplaceUnitBoth, current.Name.c_str(), current.Serial.c_str());
        if (d.arrangement) text += str::Text(str::kUnitChangeArrangement);
        if (d.control) text += str::Text(str::kUnitChangeControl);
        if (d.location) text += str::Text(str::kUnitChangeLocation);
        if (d.port) text += str::Text(str::kUnitChangePort);
    }
    return text;
}

// Used when messages are merged without the unit configuration. The section controls come along
// with the messages, and the lists are moved out of the file unit, which must not be read for them
// afterwards.
void TakeMessages(DisplayUnit& current, DisplayUnit& file) {
    for (std::size_t s = 0; s < 3; ++s) {
        SetSectionControl(current.sections[s], file.sections[s].Control.view());
        current.sections[s].messages = std::move(file.sections[s].messages);
    }
}

// The configuration of the file unit over the current one, keeping the
// current unit's messages.
void TakeConfiguration(DisplayUnit& current, const DisplayUnit& file) {
    current.Name = file.Name;
    current.Serial = file.Serial;
    SetUnitType(current, file.Type);
    current.Intensity = file.Intensity;
    current.Base = file.Base;
    current.Size = current.widthDots = file.Size;
    current.Layout = file.Layout;
    current.LayoutH = file.LayoutH;
    current.LayoutV = file.LayoutV;
    current.MonitorCode = current.chosenMonitorCode = file.MonitorCode;
    current.MonitorSide = current.chosenMonitorSide = 0;
    current.Interface = file.Interface;
    current.Port = file.Port;
    for (std::size_t s = 0; s < 3; ++s) {
        DisplaySection& section = current.sections[s];
        section.Start = file.sections[s].Start;
        section.Width = file.sections[s].Width;
        // The question said the control message changes; so it does.
        if (!(section.Control == file.sections[s].Control)) SetSectionControl(section, file.sections[s].Control.view());
        if (section.Width == 0) section.SectionAddress = 0;  // an absent section holds no address
    }
}

// units indexes c.units and is kept up to date with it.
void MergeUnit(OpenRun& run, UnitIndex& units, DisplayUnit&& file) {
    SystemConfig& c = run.config;
    // An index into c.units, negative when no unit matches. It stays valid throughout this call,
    // because units are only appended or overwritten in place.
    const int found = units.findMatching(file);
    const bool unitConfig = run.has(sel::kDisplayUnits);
    const bool unitMessages = run.has(sel::kUnitMessages);
    if (!unitConfig) {
        // Messages without a unit to hold them are dropped silently; a messages-only merge creates
        // no units.
        if (found < 0) return;
        TakeMessages(c.units[static_cast<std::size_t>(found)], file);
        run.used(Change::UnitContents);
        run.used(Change::UnitMessages);
        run.unitsToRecompile.insert(found);
        return;
    }
    // A new unit needs room in the list first and then a free place. Failing either, it is left
    // out with a warning and the merge goes on with the next unit.
    if (found < 0) {
        if (static_cast<int>(c.units.size()) >= limits::kDisplayUnits) {
            run.warn(Format(str::kTooManyUnits, file.Name.c_str()));
        } else if (units.occupied(file, -1)) {
            run.warn(Format(str::kUnitLocationOccupied, file.Name.c_str()));
        } else {
            // The ordinal is taken before the append, so it equals the index the unit gets: with 5
            // units present, both are 5.
            file.ordinal = static_cast<std::uint32_t>(c.units.size());
            c.units.push_back(std::move(file));
            const int at = static_cast<int>(c.units.size()) - 1;
            // The index must learn of the new unit at once, or a later file unit could be put on
            // the same place or miss a match with it.
            units.refresh(static_cast<std::size_t>(at));
            c.UnitOrder.push_back(at);
            run.used(Change::Units);
            run.unitsToRecompile.insert(at);
        }
        return;
    }
    DisplayUnit& current = c.units[static_cast<std::size_t>(found)];
    const UnitDifferences d = Compare(current, file);
    if (Matches(current.Name, file.Name) && Matches(current.Serial, file.Serial) && !d.any()) {
        // Nothing to ask about; messages chosen as well still come in.
        if (unitMessages && d.messages) {
            for (std::size_t s = 0; s < 3; ++s) current.sections[s].messages = std::move(file.sections[s].messages);
            run.used(Change::UnitMessages);
            run.unitsToRecompile.insert(found);
        }
        return;
    }
    // Passing found keeps the current unit from blocking its own replacement; only another unit on
    // that place does. This comes before the question, so the operator is not asked about a change
    // that cannot be made.
    if (units.occupied(file, found)) {
        run.warn(Format(str::kUnitLocationOccupied, file.Name.c_str()));
        return;
    }
    if (!run.confirm(ReplaceUnitQuestion(current, file, d))) return;
    // With messages selected the file unit replaces the current one whole; without them
    // TakeConfiguration copies field by field and leaves the messages alone.
    if (unitMessages) {
        current = std::move(file);
        run.used(Change::UnitMessages);
    } else {
        TakeConfiguration(current, file);
    }
    current.PendingMask = pending::kCreated;
    // A unit moved in whole still carries its number from the file. File unit 3 arrives with
    // ordinal 2; when it replaces the unit at index 7, its ordinal must become 7.
    current.ordinal = static_cast<std::uint32_t>(found);
    units.refresh(static_cast<std::size_t>(found));  // its name, serial and place may have changed
    run.used(Change::Units);
    run.unitsToRecompile.insert(found);
}

}  // namespace

void ReadLayoutsAndUnits(OpenRun& run) {
    SystemConfig& c = run.config;
    // Layouts come first, because placing a unit needs the map from file layouts to layouts in
    // memory.
    const std::vector<int> layoutMap = ReadLayouts(run);
    const bool unitConfig = run.has(sel::kDisplayUnits);

    run.phase(2045);
    // The units in memory stay as they are until the file units are merged.
    UnitIndex inMemory(c.units);
    std::vector<DisplayUnit> file;
    UnitIndex readBefore(file);
    // The total is only a claim of the file. Capping it by the number of sections present keeps a
    // large total from reserving memory for units that are not there.
    file.reserve(std::min<std::size_t>(static_cast<std::size_t>(run.totals.units), run.reader.sectionCount()));
    for (int n = 1; n <= run.totals.units; ++n) {
        run.step(static_cast<std::size_t>(n - 1), static_cast<std::size_t>(run.totals.units));
        RecordRead<FileUnit> r = ReadUnitRecord(run.reader, n);
        if (r.end) break;
        // Only a unit that may move needs a place; a messages-only merge
        // leaves the layouts alone.
        if (unitConfig) PlaceFileUnit(run, r.record, layoutMap, inMemory, readBefore);
        file.push_back(std::move(r.record.unit));
        // Done after each append, so that the next unit's search for a free place sees this one.
        readBefore.refresh(file.size() - 1);
    }
    run.fileUnitsRead = static_cast<int>(file.size());

    if (run.replacing() && run.retired.units) {
        // Kept when a file unit has its non-empty name or serial.
        for (DisplayUnit& old : c.retired.units)
            if (readBefore.findMatching(old) >= 0) old.PendingMask &= ~pending::kRetired;
    }

    // With no units in memory there is nothing to match or ask about, so the list is taken over
    // whole in file order. The ordinals already fit: reading stops at the first missing record, so
    // file unit n sits at index n - 1.
    if (c.units.empty()) {
        if (!unitConfig) return;  // messages alone make no units
        c.units = std::move(file);
        c.UnitOrder.clear();
        for (std::size_t i = 0; i < c.units.size(); ++i) c.UnitOrder.push_back(static_cast<std::int32_t>(i));
        if (!c.units.empty()) run.used(Change::Units);
        for (std::size_t i = 0; i < c.units.size(); ++i) run.unitsToRecompile.insert(static_cast<int>(i));
        return;
    }
    // inMemory still describes c.units here, as nothing has changed them since it was built. From
    // now on MergeUnit refreshes it with each change it makes.
    for (DisplayUnit& unit : file) MergeUnit(run, inMemory, std::move(unit));
}

}  // namespace lumicast::files
