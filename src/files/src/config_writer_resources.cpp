// [Resource%u], [ResourceItem%u], [ResourceOutput%u] and [Signal%u]: the
// resource devices, their items and outputs, and the interconnections.

#include <string>

#include "config_writer_parts.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/serial_settings.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::files::writer {

// The position in the collection gives the section number, while items and outputs refer to their
// device by name in the file.
void WriteDevices(ConfigTextWriter& w, const SystemConfig& config, const Progress& p) {
    p.phase(2048);
    for (std::size_t i = 0; i < config.devices.size(); ++i) {
        p.step(i, config.devices.size());
        const ResourceDevice& d = config.devices[i];
        const std::string sec = Numbered(str::kKeyResource, i + 1);
        w.value(sec, Word(str::kKeyName), d.Name.view());
        w.value(sec, Word(str::kKeyPort), Printf("%u %u", unsigned{d.Interface}, unsigned{d.Port}));
        // The type is written as its name, and an index past the table gives an empty text. The
        // conditional yields a temporary string, which the reference keeps alive to the end of the
        // loop body.
        const std::string& typeName = d.Type < config.typeNames.slots.size() ? config.typeNames.slots[d.Type] : "";
        w.value(sec, Word(str::kKeyType), typeName);
        w.number(sec, Word(str::kKeyAddress), d.Address);
        // Both addresses are padded to eight hexadecimal digits without a prefix, the form
        // ParseHexNumbers takes: 0x0A000001 becomes "0a000001".
        w.value(sec, Word(str::kKeyIPAddress),
                Printf("%08lx %08lx", static_cast<unsigned long>(d.IPAddress[0]),
                       static_cast<unsigned long>(d.IPAddress[1])));
        w.value(sec, Word(str::kKeyFormat), SerialSettingsText(d.Format));
    }
}

// Items are written completely before outputs, each group with its own phase and its own numbering
// from 1.
void WriteItemsAndOutputs(ConfigTextWriter& w, const SystemConfig& config, const Progress& p) {
    p.phase(2050);
    for (std::size_t i = 0; i < config.items.size(); ++i) {
        p.step(i, config.items.size());
        const ResourceItem& item = config.items[i];
        const std::string sec = Numbered(str::kKeyResourceItem, i + 1);
        w.value(sec, Word(str::kKeyName), item.Name.view());
        w.value(sec, Word(str::kKeyShort), item.Short.view());
        w.value(sec, Word(str::kKeyLong), item.Long.view());
        // The index held in memory becomes the device's name, so the reference does not depend on
        // the order of the [Resource] sections.
        w.value(sec, Word(str::kKeyResource), std::string(DeviceNameAt(config.devices, item.Resource)));
        w.number(sec, Word(str::kKeyType), item.Type);
        w.number(sec, Word(str::kKeyPriority), item.Priority);
        w.value(sec, Word(str::kKeyStyle), Printf("%u %u", unsigned{item.StyleA}, unsigned{item.StyleB}));
    }
    p.phase(2051);
    for (std::size_t i = 0; i < config.outputs.size(); ++i) {
        p.step(i, config.outputs.size());
        const ResourceOutput& o = config.outputs[i];
        const std::string sec = Numbered(str::kKeyResourceOutput, i + 1);
        w.value(sec, Word(str::kKeyResource), std::string(DeviceNameAt(config.devices, o.Resource)));
        w.value(sec, Word(str::kKeyName), o.Name.view());
        if (!o.Control.empty()) w.value(sec, Word(str::kKeyControl), o.Control.view());
        // The messages go into the output's own section, which is still the open one here, so no
        // second header appears.
        w.messageList(sec, Word(str::kKeyVar), o.messages);
    }
}

// Heads and end points are written alike, one section per record in collection order. The database
// export joins them by their common name and lists the ends in this same order, so reordering the
// records would change its lists.
void WriteInterconnections(ConfigTextWriter& w, const SystemConfig& config, const Progress& p) {
    p.phase(2049);
    for (std::size_t i = 0; i < config.interconnections.size(); ++i) {
        p.step(i, config.interconnections.size());
        const Interconnection& s = config.interconnections[i];
        const std::string sec = Numbered(str::kKeySignal, i + 1);
        w.value(sec, Word(str::kKeyName), s.Name.view());
        // The type goes out whole, including the bit that tells a head from an end point.
        w.number(sec, Word(str::kKeyType), s.Type);
        w.value(sec, Word(str::kKeyConnect), s.Connect.view());
    }
}

}  // namespace lumicast::files::writer
