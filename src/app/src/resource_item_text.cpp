/*
 * Fills and applies an entry form for the short and long names of a resource item. StartItemText
 * takes the item text from a display section, resolves it to an item name in two passes and picks
 * the device, names and focus to begin with. ApplyItemText then stores the entered names, creating
 * a source item if the device has none of that name. Items are matched by name first, then by long
 * name, then by short name.
 */
#include "lumicast/app/resource_item_text.h"

#include <cstddef>
#include <optional>

#include "lumicast/model/create.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/marks.h"

namespace lumicast::app {

namespace {

constexpr std::uint8_t kStyleLong = 3;

bool IsDestination(const ResourceItem& item) {
    return (item.Type & item_type::kDestination) != 0;
}

// Interconnections refer to an item as "device::name", so the same form is built here for the
// lookup.
bool IsInterconnectionEnd(const SystemConfig& config, const ResourceItem& item) {
    std::string connect(DeviceNameAt(config.devices, item.Resource));
    connect += "::";
    connect += item.Name.view();
    return FindInterconnection(config, std::nullopt, connect, 0) >= 0;
}

// Items on a virtual router that feed an interconnection stand for the far
// end, so the first pass prefers any other match.
bool UsableFirst(const SystemConfig& config, const ResourceItem& item) {
    if (IsDestination(item)) return true;
    if (item.Resource < config.devices.size() && config.devices[item.Resource].Type != 0) return true;
    return !IsInterconnectionEnd(config, item);
}

// Stricter than the first pass: a source that feeds an interconnection is refused whatever its
// device type.
bool UsableSecond(const SystemConfig& config, const ResourceItem& item) {
    return IsDestination(item) || !IsInterconnectionEnd(config, item);
}

struct PassMatch {
    int item = -1;
    bool byShort = false;
};

// First usable item by name, then by long name, then by short name; a match
// by long or short name replaces text with the item's name.
template <typename Usable>
PassMatch ResolvePass(const SystemConfig& config, std::string& text, Usable usable) {
    // Searches all items for one field before the next is tried, so an exact name late in the list
    // beats a long name near its start. Among equals the lowest index wins.
    const auto find = [&](auto field) {
        for (std::size_t i = 0; i < config.items.size(); ++i) {
            const ResourceItem& item = config.items[i];
            if (field(item) == text && usable(config, item)) return static_cast<int>(i);
        }
        return -1;
    };
    PassMatch match;
    if ((match.item = find([](const ResourceItem& r) { return r.Name.view(); })) >= 0) return match;
    match.item = find([](const ResourceItem& r) { return r.Long.view(); });
    if (match.item < 0) {
        match.item = find([](const ResourceItem& r) { return r.Short.view(); });
        match.byShort = match.item >= 0;
    }
    if (match.item >= 0) text = config.items[static_cast<std::size_t>(match.item)].Name.str();
    return match;
}

}  // namespace

std::string SectionItemText(const DisplaySection& section) {
    std::string_view text = section.interfaceTextPresent != 0 ? section.interfaceText.view() : section.Control.view();
    // Only what follows the last closing bracket counts: "(x)CAM 1  " gives "CAM 1". Blanks are
    // trimmed at the end only.
    const std::size_t close = text.rfind(')');
    if (close != std::string_view::npos) text.remove_prefix(close + 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

ItemTextStart StartItemText(const SystemConfig& config, const DisplaySection& section) {
    ItemTextStart start;
    start.item = SectionItemText(section);
    if (start.item.empty() || start.item.size() > static_cast<std::size_t>(limits::kNameLength) ||
        config.devices.empty()) {
        start.outcome = Outcome::Refused;
        return start;
    }
    const PassMatch first = ResolvePass(config, start.item, UsableFirst);
    // Searches with the text as the first pass left it. If "C1" was the short name of "CAM1", this
    // pass already looks for "CAM1" and finds it by name, which is why the focus below considers
    // byShort from both passes.
    const PassMatch second = ResolvePass(config, start.item, UsableSecond);
    // Device 0 is the fallback and exists, because an empty device list was refused above.
    start.device = 0;
    if (second.item >= 0) {
        const std::uint32_t owner = config.items[static_cast<std::size_t>(second.item)].Resource;
        if (owner < config.devices.size()) start.device = static_cast<int>(owner);
    }
    start.resource = config.devices[static_cast<std::size_t>(start.device)].Name.str();

    const int own = FindResourceItem(config, start.item, start.device);
    if (own >= 0) {
        const ResourceItem& item = config.items[static_cast<std::size_t>(own)];
        // Existing names are offered only for a source item; for others both fields start empty.
        if ((item.Type & item_type::kSource) != 0) {
            start.shortName = item.Short.str();
            start.longName = item.Long.str();
        }
    }
    start.focus = first.byShort || second.byShort ? ItemTextFocus::ShortName : ItemTextFocus::LongName;
    return start;
}

ItemTextResult ApplyItemText(SystemConfig& config, const ItemTextEntry& entry) {
    ItemTextResult result;
    const int device = FindResourceDevice(config, entry.resource);
    // An unknown device changes nothing and keeps the form open.
    if (device < 0) {
        result.closes = false;
        return result;
    }
    int at = FindResourceItem(config, entry.item, device);
    if (at < 0) {
        // With both names empty there is nothing to store, so no item is created.
        if (entry.shortName.empty() && entry.longName.empty()) return result;
        at = CreateResourceItem(config, item_type::kSource, device);
        if (at < 0) {
            result.outcome = Outcome::Refused;
            return result;
        }
        ResourceItem& created = config.items[static_cast<std::size_t>(at)];
        created.Name = entry.item;
        created.StyleA = kStyleLong;
    }
    // Taken after any creation, so it refers to the list as it now stands. For an existing item,
    // empty entries overwrite and thus clear the old names.
    ResourceItem& item = config.items[static_cast<std::size_t>(at)];
    item.Short = entry.shortName;
    item.Long = entry.longName;
    item.flags |= record_mark::kSendItem;
    config.runtime.changes.set(Change::ResourceItems);
    result.changed = true;
    return result;
}

}  // namespace lumicast::app
