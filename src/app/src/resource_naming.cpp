/*
 * Supplies the texts, the proposed name and the acceptance check for adding, renaming and
 * reconnecting resources, with a NamingKind selecting the behaviour at each step. ProposeName
 * gives the text to start from, CheckName judges the text that was entered, and AcceptName turns a
 * refusal into a prompt. Proposal and check both ask NameTaken, so they agree on what counts as a
 * duplicate. The configuration is only read here; storing an accepted name is left to the caller.
 * AddedNames carries the last added name of a kind from one request to the next.
 */
#include "lumicast/app/resource_naming.h"

#include "lumicast/model/limits.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/unique_name.h"

namespace lumicast::app {

namespace {

std::size_t IndexOf(NamingKind kind) {
    return static_cast<std::size_t>(kind);
}

}  // namespace

// For EndReplace the second text covers a malformed or unknown end as well as an empty one,
// because CheckName returns it for both.
NamingTexts TextsOf(NamingKind kind) {
    switch (kind) {
        case NamingKind::DeviceRename:
            return {str::kNamingTitleDeviceRename, str::kDeviceNameEmpty, str::kDeviceNameNotUnique};
        case NamingKind::InterconnectionRename:
            return {str::kNamingTitleInterconnectionRename, str::kInterconnectionNameEmpty,
                    str::kInterconnectionNameNotUnique};
        case NamingKind::GPIOutputRename:
            return {str::kNamingTitleGPIOutputRename, str::kGPINameEmpty, str::kGPINameNotUnique};
        case NamingKind::EndReplace:
            return {str::kNamingTitleEndReplace, str::kBadInterconnectionEnd, str::kInterconnectionExists};
        case NamingKind::TimerCounterRename:
            return {str::kNamingTitleTimerCounterRename, str::kTimerNameEmpty, str::kTimerNameNotUnique};
        case NamingKind::ItemAdd: return {str::kNamingTitleItemAdd, str::kItemNameEmpty, str::kItemNameNotUnique};
        case NamingKind::ItemRename: return {str::kNamingTitleItemRename, str::kItemNameEmpty, str::kItemNameNotUnique};
        case NamingKind::OutputAdd:
            return {str::kNamingTitleOutputAdd, str::kOutputNameEmpty, str::kOutputNameNotUnique};
        case NamingKind::GPIOutputAdd:
            return {str::kNamingTitleGPIOutputAdd, str::kGPINameEmpty, str::kGPINameNotUnique};
    }
    return {0, 0, 0};
}

bool IsAddKind(NamingKind kind) {
    return kind == NamingKind::ItemAdd || kind == NamingKind::OutputAdd || kind == NamingKind::GPIOutputAdd;
}

// Kept per kind, so the last item name is not offered when an output is added.
void RememberAddedName(AddedNames& names, NamingKind kind, std::string_view name) {
    names.last[IndexOf(kind)] = std::string(name);
}

// The device index matters only for items and outputs; the other kinds are looked up without it.
bool NameTaken(const SystemConfig& config, NamingKind kind, int device, std::string_view name) {
    switch (kind) {
        case NamingKind::DeviceRename: return FindResourceDevice(config, name) >= 0;
        case NamingKind::InterconnectionRename:
            return FindInterconnection(config, name, std::nullopt, interconnection_type::kHead) >= 0;
        // The text is passed as the third argument, not the second, since it is an end and not an
        // interconnection's name.
        case NamingKind::EndReplace: return FindInterconnection(config, std::nullopt, name, 0) >= 0;
        case NamingKind::GPIOutputRename:
        case NamingKind::GPIOutputAdd: return FindGPIOutput(config, name) >= 0;
        case NamingKind::TimerCounterRename: return FindTimerCounter(config, name) >= 0;
        case NamingKind::ItemAdd:
        case NamingKind::ItemRename: return FindResourceItem(config, name, device) >= 0;
        case NamingKind::OutputAdd: return FindResourceOutput(config, name, device) >= 0;
    }
    return false;
}

NamingProposal ProposeName(const SystemConfig& config, const AddedNames& names, const NamingRequest& request) {
    NamingProposal proposal{TextsOf(request.kind).title, {}};
    if (!IsAddKind(request.kind)) {
        proposal.text = std::string(request.current);
        return proposal;
    }
    // Text already typed wins over the remembered name, which may itself be empty if nothing of
    // this kind was added yet.
    proposal.text = !request.typed.empty() ? std::string(request.typed) : names.last[IndexOf(request.kind)];
    // Shift keeps the text exactly as it is, even when taken. An empty text has nothing to make
    // unique.
    if (request.shift || proposal.text.empty()) return proposal;
    // A name that cannot grow any further is proposed as it is; OK refuses it.
    while (NameTaken(config, request.kind, request.device, proposal.text) &&
           MakeUniqueName(proposal.text, limits::kNameLength)) {
    }
    return proposal;
}

namespace {

// An interconnection end names an item that exists: DEVICE::ITEM.
bool NamesExistingItem(const SystemConfig& config, std::string_view text) {
    // The first "::" splits the text: "DIM::CH1" gives device "DIM" from offset 0 and item "CH1"
    // from offset 5. The item is searched only within that device.
    const std::size_t colons = text.find("::");
    if (colons == std::string_view::npos) return false;
    const int device = FindResourceDevice(config, text.substr(0, colons));
    return device >= 0 && FindResourceItem(config, text.substr(colons + 2), device) >= 0;
}

}  // namespace

int NameLengthOf(NamingKind kind) {
    // An end is a whole DEVICE::ITEM text, as long as an interconnection's Connect holds.
    constexpr int kConnectLength = static_cast<int>(decltype(Interconnection::Connect)::kCapacity);
    return kind == NamingKind::EndReplace ? kConnectLength : limits::kNameLength;
}

// Returns the string id of the refusal, or nullopt when the name is acceptable. Emptiness and the
// form of an end are tested before duplicates, so a bad end is reported as bad and not as taken.
std::optional<int> CheckName(const SystemConfig& config, const NamingRequest& request, std::string_view name) {
    const NamingTexts texts = TextsOf(request.kind);
    if (name.empty()) return texts.empty;
    if (request.kind == NamingKind::EndReplace && !NamesExistingItem(config, name)) return texts.empty;
    if (NameTaken(config, request.kind, request.device, name)) return texts.taken;
    return std::nullopt;
}

// Done means only that the name passed; on Refused the operator has already been told why.
Outcome AcceptName(const SystemConfig& config, const NamingRequest& request, std::string_view name, Prompt& prompt) {
    const std::optional<int> refusal = CheckName(config, request, name);
    if (!refusal) return Outcome::Done;
    prompt.tell(Caption::Error, str::Text(*refusal));
    return Outcome::Refused;
}

}  // namespace lumicast::app
