#pragma once
// What the resource dialogs (devices, interconnections, GPIs) keep between
// opening and closing: copies of the records they edit, so that whatever the
// operator removes or renames can still be removed from the tally system by
// its old name, and the device rename, which reaches into interconnections.

#include <string>
#include <string_view>
#include <vector>

#include "lumicast/app/outcome.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

namespace lumicast::app {

enum class ResourceDialog {
    Devices,  // with their items and outputs (Output Ctrl... is opened from it)
    Interconnections,
    GPIs,
};

// Which retired slots a dialog filled when it opened. A slot that was taken
// already (a replaced system not yet removed) keeps its records.
struct ResourceDialogState {
    ResourceDialog dialog = ResourceDialog::Devices;
    bool copiedDevices = false;
    bool copiedItems = false;
    bool copiedOutputs = false;
    bool copiedInterconnections = false;
    bool copiedGPIOutputs = false;
    // Items and outputs name their device by index; these are the names the
    // indexes of the copies meant when they were taken.
    std::vector<std::string> deviceNamesAtOpen;
};

// Copies the dialog's collections into their retired slots where the slots
// are empty. The copies keep no message lists: removals never need them.
ResourceDialogState OpenResourceDialog(SystemConfig& config, ResourceDialog dialog);

// The marks on Close: each record in the dialog's retired slots gets the
// removal mark when it can no longer be found by name (a device by name, an
// item or output by name in its device, an interconnection head by name),
// else loses it. Interconnection ends never carry it: a head's removal takes
// its ends along.
void CloseResourceDialog(SystemConfig& config, const ResourceDialogState& state);

// Renames a device. Every interconnection head or end whose Connect begins
// with the old name and "::" gets the new name in its place and is marked for
// sending; the device, its items, its outputs and their messages (whose
// names carry the device name) are marked for sending too. Refused, with a
// message, when a Connect would grow past its 54 characters; refused with a
// beep for a device that does not exist. The name itself is the naming
// dialog's to check.
Outcome RenameResourceDevice(SystemConfig& config, Prompt& prompt, int device, std::string_view newName);

}  // namespace lumicast::app
