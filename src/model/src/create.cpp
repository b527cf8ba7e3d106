/*
 * Adds new records with default values to the collections of a SystemConfig and returns the new
 * index, or -1 when the record cannot be added. Each create function fills a local record and
 * hands it to Append, which enforces the limit. Units and layouts are also entered in their order
 * lists, but only once the record itself is stored. A display unit takes the most work: its
 * sections are laid out, given addresses and counted before it is placed in a layout, as each step
 * uses the result of the one before. GPI outputs share a running next address in the run-time
 * state.
 */
#include "lumicast/model/create.h"

#include <array>
#include <new>

#include "lumicast/model/layout_placement.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast {
namespace {

// Appends a record, or returns -1 at the limit or when memory runs out.
template <typename Records, typename Record>
int Append(Records& records, int limit, Record&& record) {
    // The limit is tested before the push, so a full collection stays as it is.
    if (static_cast<int>(records.size()) >= limit) return -1;
    try {
        records.push_back(std::forward<Record>(record));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return static_cast<int>(records.size()) - 1;
}

std::string NumberedName(str::Id format, std::size_t count) {
    // The count is the index the new record will get, and the name shows it from one: with 3
    // records present the new one is number 4. The table text serves as a printf format through
    // data(), so it must be null-terminated and take one int.
    return PrintfDynamic(str::Text(format).data(), static_cast<int>(count + 1));
}

}  // namespace

namespace {

// Lowest free address, counting the sections of a unit not yet in the system.
std::uint32_t FreeSectionAddress(const SystemConfig& config, const DisplayUnit* extra) {
    // One mark per address; section addresses of 256 and up are ignored. Sections without an
    // address mark slot 0, which does no harm because the search starts at 1.
    std::array<bool, 256> used{};
    auto mark = [&used](const DisplayUnit& unit) {
        for (const DisplaySection& section : unit.sections)
            if (section.SectionAddress < used.size()) used[section.SectionAddress] = true;
    };
    for (const DisplayUnit& unit : config.units) mark(unit);
    if (extra) mark(*extra);
    for (std::uint32_t address = 1; address <= limits::kSectionAddresses; ++address)
        if (!used[address]) return address;
    // 0 means that every address is taken.
    return 0;
}

}  // namespace

std::uint32_t AllocateSectionAddress(const SystemConfig& config) {
    return FreeSectionAddress(config, nullptr);
}

int CreateDisplayUnit(SystemConfig& config, int width, int sections, int layout) {
    // Append tests this limit too, but by then the placement below would already have moved the
    // layout's next position.
    if (static_cast<int>(config.units.size()) >= limits::kDisplayUnits) return -1;
    if (width < 1) width = 1;
    if (width > limits::kUnitDots) width = limits::kUnitDots;

    const std::size_t index = config.units.size();
    DisplayUnit unit;
    unit.ordinal = static_cast<std::uint32_t>(index);
    SetUnitType(unit, 1);
    unit.widthDots = unit.Size = width;
    // Centres the unit: half of the unused dots go before it, so 61 unused dots give a Base of 30.
    unit.Base = (limits::kUnitDots - width) / 2;
    unit.Name = NumberedName(str::kDefaultUnitName, index);
    unit.Serial = NumberedName(str::kDefaultSerial, index);
    unit.lastSentSlots.fill(0xFF);

    LayOutSections(unit, width, sections);
    for (DisplaySection& section : unit.sections) {
        // The unit is not in config.units yet, so it is passed along for its earlier sections to
        // count as used. With 1 and 2 taken, three sections get 3, 4 and 5.
        if (section.Width != 0) section.SectionAddress = FreeSectionAddress(config, &unit);
    }

    unit.Layout = layout;
    // The monitor code is also the unit's height in layout rows, so it must be set before a spot
    // is searched.
    unit.MonitorCode = MonitorCodeForSections(NonEmptySections(unit));
    // With an index outside the layouts the unit keeps that index but is not placed.
    if (layout >= 0 && layout < static_cast<int>(config.layouts.size())) {
        int column = 0;
        int row = 0;
        FindFreeSpot(config, layout, unit.MonitorCode, column, row);
        unit.LayoutH = column;
        unit.LayoutV = row;
        // Moves the layout's next position past this unit, so the following search starts after
        // it.
        PlaceInLayout(config.layouts[static_cast<std::size_t>(layout)], unit.MonitorCode);
    }

    unit.MonitorSide = 0;
    unit.chosenMonitorCode = unit.MonitorCode;
    unit.chosenMonitorSide = 0;
    unit.Interface = config.runtime.ConsolePort != kNoConsolePort ? 2 : 0;
    unit.Port = 2;
    unit.PendingMask = pending::kCreated;

    try {
        // Space is reserved first so that the push_back after a successful Append cannot fail,
        // which would leave a unit without an entry in UnitOrder.
        config.UnitOrder.reserve(config.UnitOrder.size() + 1);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    const int at = Append(config.units, limits::kDisplayUnits, std::move(unit));
    if (at >= 0) config.UnitOrder.push_back(at);
    return at;
}

int CreateLayout(SystemConfig& config) {
    Layout layout;
    layout.Name = PrintfDynamic(str::Text(str::kLayoutNameFormat).data(), str::Text(str::kUntitled).data(),
                                static_cast<unsigned>(config.layouts.size() + 1));
    const int at = Append(config.layouts, limits::kLayouts, std::move(layout));
    if (at >= 0) config.LayoutOrder.push_back(at);
    return at;
}

int CreateUnitWindow(SystemConfig& config, std::uint32_t view, std::uint32_t unit) {
    UnitWindow window;
    // Views above 2 fall back to 0.
    window.view = view > 2 ? 0 : view;
    window.unitCount = 1;
    window.position = 0;
    window.units[0] = unit;
    return Append(config.windows, limits::kUnitWindows, std::move(window));
}

int CreateResourceDevice(SystemConfig& config) {
    ResourceDevice device;
    device.Name = NumberedName(str::kDefaultDeviceName, config.devices.size());
    return Append(config.devices, limits::kResourceDevices, std::move(device));
}

int CreateResourceItem(SystemConfig& config, std::uint8_t itemType, int device) {
    ResourceItem item;
    // A device of -1 is stored as 0xFFFFFFFF, which the lookups cast back to -1 when they compare.
    item.Resource = static_cast<std::uint32_t>(device);
    item.Type = itemType;
    return Append(config.items, limits::kResourceItems, std::move(item));
}

int CreateInterconnection(SystemConfig& config) {
    return Append(config.interconnections, limits::kInterconnections, Interconnection{});
}

int CreateGPIOutput(SystemConfig& config, std::uint32_t size) {
    // The size is forced into 1..kGPIMaxSize, so an output covers at least one address.
    if (size == 0) size = 1;
    if (size > limits::kGPIMaxSize) size = limits::kGPIMaxSize;
    GPIOutput output;
    output.Name = NumberedName(str::kDefaultGPIName, config.gpiOutputs.size());
    output.Base = config.runtime.NextGPIAddress;
    // A range past the last address starts over at 0, as the file reader does.
    if (output.Base + size > limits::kGPIAddresses) output.Base = 0;
    output.Size = size;
    const int at = Append(config.gpiOutputs, limits::kGPIOutputs, std::move(output));
    if (at >= 0) {
        // The next address moves on only after the output is stored, so a refused create uses up
        // none. Base 10 with size 4 makes it 14; a range that ends on the last address sends it
        // back to 0.
        const std::uint32_t next = config.gpiOutputs.back().Base + size;
        config.runtime.NextGPIAddress = static_cast<std::uint16_t>(next >= limits::kGPIAddresses ? 0 : next);
    }
    return at;
}

int CreateResourceOutput(SystemConfig& config) {
    // The output belongs to no device until the caller sets its Resource.
    return Append(config.outputs, limits::kResourceOutputs, ResourceOutput{});
}

int CreateTimerCounter(SystemConfig& config) {
    TimerCounter timer;
    timer.Name = NumberedName(str::kDefaultTimerName, config.timers.size());
    const SystemClock& clock = config.clock;
    timer.hours = static_cast<std::uint8_t>(clock.hour);
    timer.minutes = static_cast<std::uint8_t>(clock.minute);
    timer.seconds = static_cast<std::uint8_t>(clock.second);
    // Counts steps of 50 ms, so 730 ms gives 14 and the highest value is 19.
    timer.fraction = static_cast<std::uint8_t>(clock.milliseconds / 50);
    // A frame rate outside 1..100 would later divide by zero or overflow.
    timer.TotalFractions = (clock.framesPerSecond >= 1 && clock.framesPerSecond <= 100) ? clock.framesPerSecond : 1;
    return Append(config.timers, limits::kTimerCounters, std::move(timer));
}

}  // namespace lumicast
