#pragma once
// The naming dialog the resource, interconnection, GPI and timer/counter
// dialogs share, without its window: its title, the name it proposes and the
// check run on OK.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "lumicast/app/outcome.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

namespace lumicast::app {

enum class NamingKind : std::uint8_t {
    DeviceRename,
    InterconnectionRename,
    GPIOutputRename,
    EndReplace,  // the end point text of an interconnection end
    TimerCounterRename,
    ItemAdd,
    ItemRename,
    OutputAdd,
    GPIOutputAdd,
};
inline constexpr std::size_t kNamingKinds = 9;

// String ids of the dialog's title and of its two refusals.
struct NamingTexts {
    int title;
    int empty;
    int taken;
};
NamingTexts TextsOf(NamingKind kind);

// Add kinds propose from the calling dialog or from memory; the others
// propose the current name.
bool IsAddKind(NamingKind kind);

// The last name added of each kind, for the whole run. The console owns one
// and hands it to every dialog that opens the naming dialog.
struct AddedNames {
    std::array<std::string, kNamingKinds> last;
};
void RememberAddedName(AddedNames& names, NamingKind kind, std::string_view name);

struct NamingRequest {
    NamingKind kind = NamingKind::DeviceRename;
    int device = -1;             // items and outputs: the device whose names count
    std::string_view typed{};    // add kinds: the calling dialog's name box
    std::string_view current{};  // the other kinds: the name being replaced
    bool shift = false;          // Shift held while the dialog opens: no numbering
};

struct NamingProposal {
    int title = 0;  // string id
    std::string text;
};
NamingProposal ProposeName(const SystemConfig& config, const AddedNames& names, const NamingRequest& request);

// Whether the kind's lookup finds name already.
bool NameTaken(const SystemConfig& config, NamingKind kind, int device, std::string_view name);

// The string id of the refusal for name, none when the name may be used.
// How many characters the name edit of a kind takes.
int NameLengthOf(NamingKind kind);
// The refusal of a name (its message id), or none. An interconnection end
// must name an existing DEVICE::ITEM.
std::optional<int> CheckName(const SystemConfig& config, const NamingRequest& request, std::string_view name);

// The OK step: a refusal is shown (caption "Error") and the dialog stays
// open with the name selected. The caller remembers an add once the record
// exists.
Outcome AcceptName(const SystemConfig& config, const NamingRequest& request, std::string_view name, Prompt& prompt);

}  // namespace lumicast::app
