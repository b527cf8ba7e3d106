/*
 * Adds the devices and items named by "device::item" references to the configuration. Each
 * reference is split, its device is found or created, and then its item is found or created under
 * that device and marked as destination, source or both. Both lists are emptied at the end.
 */
#include "lumicast/language/reference_registration.h"

#include <string_view>

#include "lumicast/model/create.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/lookups.h"

namespace lumicast::language {
namespace {

void Register(SystemConfig& config, std::string_view reference, std::uint8_t kind) {
    const std::size_t colons = reference.find("::");
    // The first "::" splits the text: "A::B::C" gives device "A" and item "B::C".
    if (colons == std::string_view::npos) return;
    const std::string_view deviceName = reference.substr(0, colons);
    const std::string_view itemName = reference.substr(colons + 2);
    if (deviceName.empty() || itemName.empty()) return;
    // A name that does not fit its field would be cut and then no longer
    // match the message: leave such a reference alone.
    if (deviceName.size() > limits::kNameLength || itemName.size() > limits::kNameLength) return;

    int device = FindResourceDevice(config, deviceName);
    if (device < 0) {
        device = CreateResourceDevice(config);
        if (device < 0) return;
        config.devices[static_cast<std::size_t>(device)].Name = deviceName;
        // New records are part of the configuration: the save prompt must offer them.
        config.runtime.changes.set(Change::ResourceDevices);
    }
    const int item = FindResourceItem(config, itemName, device);
    if (item >= 0) {
        ResourceItem& existing = config.items[static_cast<std::size_t>(item)];
        // The change is flagged only when a kind bit is new, so meeting a known reference again
        // does not mark the configuration as changed.
        if ((existing.Type & kind) != kind) config.runtime.changes.set(Change::ResourceItems);
        existing.Type |= kind;
        return;
    }
    const int created = CreateResourceItem(config, kind, device);
    // A device created above stays, with its change flag, when no item can be created.
    if (created < 0) return;
    config.items[static_cast<std::size_t>(created)].Name = itemName;
    config.runtime.changes.set(Change::ResourceItems);
}

}  // namespace

void RegisterReferences(SystemConfig& config, ReferenceList& destinations, ReferenceList& sources) {
    if (config.runtime.ConsolePort == kNoConsolePort) {
        for (const std::string& reference : destinations.entries) Register(config, reference, item_type::kDestination);
        for (const std::string& reference : sources.entries) Register(config, reference, item_type::kSource);
    }
    // Cleared even when registration was skipped, so references gathered while a console port is
    // set are dropped, not registered later.
    destinations.Clear();
    sources.Clear();
}

}  // namespace lumicast::language
