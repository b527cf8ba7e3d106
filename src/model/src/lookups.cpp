/*
 * Finds records by name or other keys with a linear search, returning the index of the first match
 * or -1. Where names repeat, the lowest index wins. Messages are looked up in two steps:
 * MessageListOf picks the list, then FindMessage searches it. A returned index holds only until
 * records are removed or reordered.
 */
#include "lumicast/model/lookups.h"

namespace lumicast {
namespace {

template <typename Records, typename Match>
int FindFirst(const Records& records, Match match) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (match(records[i])) return static_cast<int>(i);
    return -1;
}

}  // namespace

int FindDisplayUnit(const SystemConfig& config, std::string_view text, bool bySerial) {
    return FindFirst(config.units,
                     [&](const DisplayUnit& u) { return (bySerial ? u.Serial.view() : u.Name.view()) == text; });
}

int FindLayout(const SystemConfig& config, std::string_view name) {
    return FindFirst(config.layouts, [&](const Layout& l) { return l.Name == name; });
}

int FindResourceDevice(const SystemConfig& config, std::string_view name) {
    return FindFirst(config.devices, [&](const ResourceDevice& d) { return d.Name == name; });
}

int FindResourceItem(const SystemConfig& config, std::string_view name, int device) {
    // The name is compared only within the given device, so two devices may have items of the same
    // name.
    return FindFirst(config.items,
                     [&](const ResourceItem& i) { return static_cast<int>(i.Resource) == device && i.Name == name; });
}

int FindResourceOutput(const SystemConfig& config, std::string_view name, int device) {
    // A device of -1 finds outputs that have no owner, as their Resource is 0xFFFFFFFF.
    return FindFirst(config.outputs,
                     [&](const ResourceOutput& o) { return static_cast<int>(o.Resource) == device && o.Name == name; });
}

int FindInterconnection(const SystemConfig& config, std::optional<std::string_view> name,
                        std::optional<std::string_view> connect, std::uint8_t headFlag) {
    return FindFirst(config.interconnections, [&](const Interconnection& r) {
        // headFlag must be kHead to find heads or 0 to find ends; other values match nothing. The
        // usage bits are masked off, so a Type of 0x12 still counts as a head. A name or connect
        // that is not given matches every record.
        return (r.Type & interconnection_type::kHead) == headFlag && (!name || r.Name == *name) &&
               (!connect || r.Connect == *connect);
    });
}

int FindGPIOutput(const SystemConfig& config, std::string_view name) {
    return FindFirst(config.gpiOutputs, [&](const GPIOutput& g) { return g.Name == name; });
}

int FindTimerCounter(const SystemConfig& config, std::string_view name) {
    return FindFirst(config.timers, [&](const TimerCounter& t) { return t.Name == name; });
}

std::string_view DeviceNameAt(const std::vector<ResourceDevice>& devices, std::uint32_t index) {
    // An index past the end, such as the 0xFFFFFFFF of a record without a device, gives an empty
    // name. The view points into the device record, so it must not outlive a change to the vector.
    return index < devices.size() ? devices[index].Name.view() : std::string_view();
}

const MessageList* MessageListOf(const SystemConfig& config, int unit, int section) {
    // Any negative unit means the global messages, and the section is then ignored.
    if (unit < 0) return &config.globalMessages;
    if (unit >= static_cast<int>(config.units.size()) || section < 0 || section > 2) return nullptr;
    return &config.units[static_cast<std::size_t>(unit)].sections[static_cast<std::size_t>(section)].messages;
}

int FindMessage(const SystemConfig& config, std::string_view name, int unit, int section) {
    const MessageList* list = MessageListOf(config, unit, section);
    // -1 stands both for a missing list and for a name the list does not hold.
    return list ? FindMessageIn(*list, name) : -1;
}

}  // namespace lumicast
