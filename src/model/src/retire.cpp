/*
 * Empties a configuration while keeping its old records for later removal. Records are marked,
 * then moved to the matching collection in config.retired; windows are simply dropped, and GPI
 * inputs are zeroed in place. CreateNewSystem does this first, then builds one layout, one unit
 * and one window on the empty configuration.
 */
#include "lumicast/model/retire.h"

#include <utility>

#include "lumicast/model/create.h"
#include "lumicast/model/marks.h"

namespace lumicast {
namespace {

template <typename Records>
void MarkRetired(Records& records) {
    for (auto& r : records) r.flags = record_mark::kRemoval;
}

template <typename Records>
void MoveToRetired(Records& current, Records& slot) {
    // A slot that still holds records keeps them, and the current ones are discarded. The clear
    // also gives a moved-from vector a definite empty state.
    if (slot.empty()) slot = std::move(current);
    current.clear();
}

}  // namespace

void RetireAllCollections(SystemConfig& config, bool markInterfaces) {
    for (DisplayUnit& unit : config.units) {
        // Units carry their mark in PendingMask instead of flags, with one definition bit for each
        // section that has a width: sections 0 and 2 add kDefinition and kDefinition shifted left
        // by 2.
        std::uint32_t mask = pending::kRetired;
        for (std::size_t s = 0; s < unit.sections.size(); ++s) {
            if (unit.sections[s].Width != 0) mask |= pending::kDefinition << s;
            unit.sections[s].messages.clear();
        }
        unit.PendingMask = mask;
    }
    MoveToRetired(config.units, config.retired.units);
    config.UnitOrder.clear();

    MarkRetired(config.devices);
    MoveToRetired(config.devices, config.retired.devices);
    MarkRetired(config.items);
    MoveToRetired(config.items, config.retired.items);
    MarkRetired(config.interconnections);
    MoveToRetired(config.interconnections, config.retired.interconnections);
    for (GPIOutput& g : config.gpiOutputs) g.messages.clear();
    MarkRetired(config.gpiOutputs);
    MoveToRetired(config.gpiOutputs, config.retired.gpiOutputs);
    for (ResourceOutput& o : config.outputs) o.messages.clear();
    MarkRetired(config.outputs);
    MoveToRetired(config.outputs, config.retired.outputs);
    MarkRetired(config.timers);
    MoveToRetired(config.timers, config.retired.timers);
    MarkRetired(config.globalMessages);
    MoveToRetired(config.globalMessages, config.retired.globalMessages);

    GPIInputTable& inputs = config.gpiInputs;
    for (std::size_t i = 0; i < inputs.entries.size(); ++i) {
        // Only an interface that had a nonzero entry is marked pending, so had must be gathered
        // before the ports are zeroed.
        bool had = false;
        for (std::uint16_t& port : inputs.entries[i]) {
            had = had || port != 0;
            port = 0;
        }
        if (markInterfaces && had) {
            inputs.pending[i] = 1;
            inputs.anyPending = 1;
        }
    }

    config.windows.clear();
}

int CreateNewSystem(SystemConfig& config, std::uint32_t view) {
    // From here the old configuration is gone from the current collections; a later return of -1
    // does not bring it back.
    RetireAllCollections(config, true);
    config.runtime.currentUnitWindow = 0;
    config.layouts.clear();
    config.LayoutOrder.clear();
    config.runtime.currentLayout = 0;
    if (CreateLayout(config) < 0) return -1;
    const int unit = CreateDisplayUnit(config, limits::kUnitDots, 1, 0);
    if (unit < 0) return -1;
    // The window needs the index of the unit just created, so it comes last.
    return CreateUnitWindow(config, view, static_cast<std::uint32_t>(unit));
}

}  // namespace lumicast
