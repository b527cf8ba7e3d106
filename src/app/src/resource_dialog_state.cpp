/*
 * Finds out which resource records disappeared while a dialog was open. Opening copies the live
 * collections into the empty slots of config.retired; closing compares those copies with the live
 * records by name and sets or clears their removal marks. The state from opening must be handed to
 * closing, because it names the dialog and the devices that copied records refer to by index.
 * Renaming a device is a separate step that keeps the interconnections in line with the new name.
 */
#include "lumicast/app/resource_dialog_state.h"

#include <string>
#include <unordered_set>

#include "lumicast/model/lookups.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::app {
namespace {

constexpr std::uint32_t kNoDevice = 0xFFFFFFFFu;

// Fills an empty slot with a copy; false when the slot holds records already.
template <typename Records>
bool CopyIntoEmptySlot(const Records& current, Records& slot) {
    // An occupied slot keeps its older copy, so records removed since that earlier opening are
    // still found on Close.
    if (!slot.empty()) return false;
    slot = current;
    return true;
}

template <typename Records>
void DropMessageLists(Records& records) {
    // Swapping with an empty temporary lets the old list's storage go along with the temporary.
    for (auto& r : records) MessageList().swap(r.messages);
}

// Works both ways: a record that is present again by name loses a mark set by an earlier Close.
void SetRemoval(std::uint16_t& flags, bool gone) {
    if (gone)
        flags |= record_mark::kRemoval;
    else
        ClearMarks(flags, record_mark::kRemoval);
}

// Names hold no CR or LF, so one separates device and record.
std::string Key(std::string_view device, std::string_view name) {
    // Without the separator, device "A" with record "BC" and device "AB" with record "C" would
    // share the key "ABC".
    std::string key(device);
    key += '\n';
    key += name;
    return key;
}

// The names the device indexes of a retired slot stand for: those at open
// when this dialog took the copy, else those the link names them by.
std::vector<std::string> RetiredDeviceNames(const SystemConfig& config, const ResourceDialogState& state,
                                            bool copiedHere) {
    if (copiedHere) return state.deviceNamesAtOpen;
    const auto& devices = config.retired.devices.empty() ? config.devices : config.retired.devices;
    std::vector<std::string> names;
    names.reserve(devices.size());
    for (const ResourceDevice& d : devices) names.push_back(d.Name.str());
    return names;
}

std::string_view NameAt(const std::vector<std::string>& names, std::uint32_t index) {
    // An index outside the list yields an empty name, which MarkDeviceRecords treats as a device
    // that is gone.
    return index < names.size() ? std::string_view(names[index]) : std::string_view();
}

// Items and outputs are looked up many thousand times on Close; sets keep
// that linear in the collection sizes.
template <typename Records>
void MarkDeviceRecords(const SystemConfig& config, Records& retired, const Records& current,
                       const std::vector<std::string>& retiredDeviceNames) {
    // Device indexes can't be compared directly, since deleting a device may shift them. If A is
    // deleted from {A, B}, item X on B moves from index 1 to 0, but both sides still give the key
    // "B\nX" and X isn't marked.
    std::unordered_set<std::string> present;
    present.reserve(current.size());
    for (const auto& r : current)
        if (r.Resource != kNoDevice) present.insert(Key(DeviceNameAt(config.devices, r.Resource), r.Name.view()));
    for (auto& r : retired) {
        const std::string_view device = NameAt(retiredDeviceNames, r.Resource);
        SetRemoval(r.flags, device.empty() || !present.contains(Key(device, r.Name.view())));
    }
}

void MarkDevices(SystemConfig& config, const ResourceDialogState& state) {
    RetiredCollections& retired = config.retired;
    // The set holds views into the live names, so those must stay unchanged while it is in use.
    std::unordered_set<std::string_view> present;
    for (const ResourceDevice& d : config.devices) present.insert(d.Name.view());
    // A renamed device is missing under its old name, so its retired copy gets the removal mark.
    for (ResourceDevice& d : retired.devices) SetRemoval(d.flags, !present.contains(d.Name.view()));
    MarkDeviceRecords(config, retired.items, config.items, RetiredDeviceNames(config, state, state.copiedItems));
    MarkDeviceRecords(config, retired.outputs, config.outputs, RetiredDeviceNames(config, state, state.copiedOutputs));
}

void MarkInterconnections(SystemConfig& config) {
    std::unordered_set<std::string_view> heads;
    for (const Interconnection& r : config.interconnections)
        if (r.Type & interconnection_type::kHead) heads.insert(r.Name.view());
    for (Interconnection& r : config.retired.interconnections) {
        // Only heads can be marked as removed; other retired rows have the mark cleared.
        const bool head = (r.Type & interconnection_type::kHead) != 0;
        SetRemoval(r.flags, head && !heads.contains(r.Name.view()));
    }
}

void MarkGPIOutputs(SystemConfig& config) {
    std::unordered_set<std::string_view> present;
    for (const GPIOutput& g : config.gpiOutputs) present.insert(g.Name.view());
    // The name alone decides: an output moved to another port or address still counts as present.
    for (GPIOutput& g : config.retired.gpiOutputs) SetRemoval(g.flags, !present.contains(g.Name.view()));
}

}  // namespace

ResourceDialogState OpenResourceDialog(SystemConfig& config, ResourceDialog dialog) {
    ResourceDialogState state;
    state.dialog = dialog;
    RetiredCollections& retired = config.retired;
    switch (dialog) {
        case ResourceDialog::Devices:
            state.copiedDevices = CopyIntoEmptySlot(config.devices, retired.devices);
            state.copiedItems = CopyIntoEmptySlot(config.items, retired.items);
            state.copiedOutputs = CopyIntoEmptySlot(config.outputs, retired.outputs);
            // Lists are dropped only from a copy made just now; a slot filled earlier is left as
            // it is.
            if (state.copiedOutputs) DropMessageLists(retired.outputs);
            // The copied items and outputs refer to devices by index, so the names behind those
            // indexes are saved before the dialog can change the device list.
            if (state.copiedItems || state.copiedOutputs) {
                state.deviceNamesAtOpen.reserve(config.devices.size());
                for (const ResourceDevice& d : config.devices) state.deviceNamesAtOpen.push_back(d.Name.str());
            }
            break;
        case ResourceDialog::Interconnections:
            state.copiedInterconnections = CopyIntoEmptySlot(config.interconnections, retired.interconnections);
            break;
        case ResourceDialog::GPIs:
            state.copiedGPIOutputs = CopyIntoEmptySlot(config.gpiOutputs, retired.gpiOutputs);
            if (state.copiedGPIOutputs) DropMessageLists(retired.gpiOutputs);
            break;
    }
    return state;
}

void CloseResourceDialog(SystemConfig& config, const ResourceDialogState& state) {
    switch (state.dialog) {
        case ResourceDialog::Devices: MarkDevices(config, state); break;
        case ResourceDialog::Interconnections: MarkInterconnections(config); break;
        case ResourceDialog::GPIs: MarkGPIOutputs(config); break;
    }
}

// Works in two passes: the first refuses the rename if any Connect text would grow too long, the
// second rewrites them. A refusal therefore leaves nothing half renamed.
Outcome RenameResourceDevice(SystemConfig& config, Prompt& prompt, int device, std::string_view newName) {
    if (device < 0 || device >= static_cast<int>(config.devices.size())) {
        prompt.beep();
        return Outcome::Refused;
    }
    ResourceDevice& renamed = config.devices[static_cast<std::size_t>(device)];
    // The "::" belongs to the prefix so that renaming "CAM1" doesn't touch "CAM10::OUT".
    const std::string prefix = renamed.Name.str() + "::";
    // Converted to the field's type first, so the length check and the new Connect texts use the
    // name just as the device will hold it.
    const decltype(ResourceDevice::Name) name(newName);
    constexpr std::size_t kConnectCapacity = decltype(Interconnection::Connect)::kCapacity;

    // Checked before anything changes: a cut Connect would name another item.
    for (const Interconnection& r : config.interconnections) {
        if (!r.Connect.view().starts_with(prefix)) continue;
        // Renaming "CAM" to "CAMERA" turns "CAM::OUT1" into a text of 6 + 9 - 3 = 12 characters,
        // the length of "CAMERA::OUT1".
        if (name.size() + r.Connect.size() - renamed.Name.size() <= kConnectCapacity) continue;
        prompt.tell(Caption::Error, Printf(str::Text(str::kDeviceRenameTooLong).data(), name.c_str(), r.Connect.c_str(),
                                           r.Name.c_str()));
        return Outcome::Refused;
    }

    for (Interconnection& r : config.interconnections) {
        const std::string_view connect = r.Connect.view();
        if (!connect.starts_with(prefix)) continue;
        // connect points into the field being assigned; the right side is built as a complete
        // string first, so the old text is still intact when it is read.
        r.Connect = name.str() + "::" + std::string(connect.substr(prefix.size()));
        r.flags |= record_mark::kSend;
    }
    renamed.Name = name;
    renamed.flags |= record_mark::kSend;

    // Items, outputs and output messages go out under the device name.
    const auto index = static_cast<std::uint32_t>(device);
    for (ResourceItem& item : config.items)
        if (item.Resource == index) item.flags |= record_mark::kSendItem;
    for (ResourceOutput& output : config.outputs) {
        if (output.Resource != index) continue;
        output.flags |= record_mark::kSend;
        for (MessageEntry& entry : output.messages)
            if (!entry.Name.empty()) entry.flags |= message_flags::kChanged | message_flags::kKeptInStep;
    }

    config.runtime.changes.set(Change::ResourceDevices);
    config.runtime.changes.set(Change::Interconnections);
    return Outcome::Done;
}

}  // namespace lumicast::app
