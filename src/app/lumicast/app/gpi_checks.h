#pragma once
// The checks of Configure GPIs: what Close refuses, the next address a new
// output proposes, and the base addresses of the GPI input ports.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lumicast/app/outcome.h"
#include "lumicast/app/resource_dialog_state.h"
#include "lumicast/model/port_conflict.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

namespace lumicast::app {

// Two outputs on the same interface and port whose address ranges overlap.
struct GPIOverlap {
    int first = -1;
    int second = -1;
    bool operator==(const GPIOverlap&) const = default;
};

// The overlapping pair with the lowest first index, then the lowest second;
// outputs without an interface never overlap.
std::optional<GPIOverlap> FindGPIOverlap(std::span<const GPIOutput> outputs);

// "There is a conflict between these two GPI outputs: ..." with both names.
std::string GPIOverlapText(const GPIOutput& first, const GPIOutput& second);

enum class GPICloseFailure {
    None,
    Overlap,     // output and other: the pair; the first is selected
    OutputPort,  // output: the first output on a port something else holds
    InputPort,   // place: the first GPI input port (by interface, then port) held otherwise
};

struct GPICloseCheck {
    GPICloseFailure failure = GPICloseFailure::None;
    int output = -1;
    int other = -1;
    SerialPlace place{};
    [[nodiscard]] bool passed() const { return failure == GPICloseFailure::None; }
};

// Close runs these in order and stops at the first failure, which it tells
// (caption "Error"): overlap, then the port of every output with an interface
// (as a GPI output), then every port with GPI inputs (as a GPI input).
GPICloseCheck CheckGPIClose(const SystemConfig& config, Prompt& prompt);

// The checks, then, once they pass, the marks on the copies taken at open.
// The dialog stays open on a failure.
GPICloseCheck CloseGPIDialog(SystemConfig& config, Prompt& prompt, const ResourceDialogState& state);

// Where the next new output starts: after the range in the Address and Size
// edits, or at 0 when that range reaches the last address.
[[nodiscard]] std::uint16_t NextGPIAddressAfter(std::uint32_t address, std::uint32_t size);

// Add: NextGPIAddress follows the Address and Size edits, and a one-address
// output with that name is created on interface number 1..56 (0 for none)
// and port index 0..11, marked for sending. The new index, or -1 at the limit.
int AddGPIOutput(SystemConfig& config, std::string_view name, std::uint32_t address, std::uint32_t size,
                 std::uint8_t interfaceNumber, std::uint8_t portIndex);

// A Base Address field as the table keeps it: base + 1, or 0 for "None" or an
// empty field. None for anything else, and for a base past 65534, whose entry
// would wrap to 0 and read as "None".
std::optional<std::uint16_t> GPIInputEntryFromText(std::string_view field);
// The field's text for a table entry: "None" or the base address.
std::string GPIInputBaseText(const GPIInputTable& table, SerialPlace place);
// Stores a Base Address field; a changed entry marks its interface for
// sending and sets the "GPI outputs" change flag. Refused (nothing stored)
// for a field GPIInputEntryFromText does not accept.
Outcome SetGPIInputBase(SystemConfig& config, SerialPlace place, std::string_view field);

}  // namespace lumicast::app
