/*
 * Checks GPI outputs and inputs for clashes when their dialog closes, and converts input base
 * addresses between text and table entries. The close check runs in a fixed order: overlapping
 * output ranges, then the ports used by outputs, then those used by inputs. The first failure ends
 * it and is reported with its record or place. Only a passed check goes on to CloseResourceDialog.
 * An input entry holds the base plus one, so that 0 can mean "None".
 */
#include "lumicast/app/gpi_checks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "lumicast/model/create.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::app {
namespace {

constexpr std::size_t kPlaces = static_cast<std::size_t>(limits::kGPIInterfaces) * limits::kGPIPorts;

// Numbers the places row by row: interface 2, port 1 gives 2 * kGPIPorts + 1. The place must be
// valid, as the result indexes an array of kPlaces.
std::size_t PlaceSlot(SerialPlace place) {
    return static_cast<std::size_t>(place.interfaceIndex) * limits::kGPIPorts +
           static_cast<std::size_t>(place.portIndex);
}

bool ValidPlace(SerialPlace place) {
    return place.interfaceIndex >= 0 && place.interfaceIndex < limits::kGPIInterfaces && place.portIndex >= 0 &&
           place.portIndex < limits::kGPIPorts;
}

// Ranges are half-open, so neighbours don't clash: base 10 with size 5 ends at 15 and is clear of
// base 15, but meets base 14. The ends are summed in 64 bits so that a high base can't wrap round.
bool Overlap(const GPIOutput& a, const GPIOutput& b) {
    const std::uint64_t aEnd = std::uint64_t{a.Base} + a.Size;
    const std::uint64_t bEnd = std::uint64_t{b.Base} + b.Size;
    return a.Base < bEnd && b.Base < aEnd;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // The last search can't fail, because at least one other character was found above.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// Returns the overlapping pair with the lowest first index and, for that one, the lowest second
// index. Outputs with interface 0 take no part.
std::optional<GPIOverlap> FindGPIOverlap(std::span<const GPIOutput> outputs) {
    // Only outputs on the same interface and port can meet: group them, each
    // group in record order, so a pair scan stays within one port.
    std::vector<std::pair<std::uint32_t, int>> byPlace;
    byPlace.reserve(outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const GPIOutput& g = outputs[i];
        if (g.Interface == 0) continue;
        // Interface 2 with port 1 gives the key 513. The record index comes second in the pair, so
        // sorting also puts each group in record order.
        byPlace.emplace_back(std::uint32_t{g.Interface} << 8 | g.Port, static_cast<int>(i));
    }
    std::sort(byPlace.begin(), byPlace.end());

    std::optional<GPIOverlap> best;
    for (std::size_t start = 0; start < byPlace.size();) {
        std::size_t end = start;
        while (end < byPlace.size() && byPlace[end].first == byPlace[start].first) ++end;
        bool found = false;
        for (std::size_t a = start; a < end && !found; ++a) {
            const int first = byPlace[a].second;
            // First indexes rise within a group, so from here on this group can't beat the best
            // pair found so far.
            if (best && first >= best->first) break;
            for (std::size_t b = a + 1; b < end; ++b) {
                const int second = byPlace[b].second;
                if (!Overlap(outputs[static_cast<std::size_t>(first)], outputs[static_cast<std::size_t>(second)]))
                    continue;
                best = GPIOverlap{first, second};
                found = true;
                break;
            }
        }
        start = end;
    }
    return best;
}

std::string GPIOverlapText(const GPIOutput& first, const GPIOutput& second) {
    return std::string(str::Text(str::kGPIConflictHead)) +
           Printf(str::Text(str::kGPIOverlapNames).data(), first.Name.c_str(), second.Name.c_str()) +
           std::string(str::Text(str::kGPIConflictTail));
}

// Leaves the configuration untouched. On failure, output, other or place is filled in according to
// the kind of failure.
GPICloseCheck CheckGPIClose(const SystemConfig& config, Prompt& prompt) {
    GPICloseCheck check;
    if (const auto overlap = FindGPIOverlap(config.gpiOutputs)) {
        const auto& outputs = config.gpiOutputs;
        prompt.tell(Caption::Error, GPIOverlapText(outputs[static_cast<std::size_t>(overlap->first)],
                                                   outputs[static_cast<std::size_t>(overlap->second)]));
        check.failure = GPICloseFailure::Overlap;
        check.output = overlap->first;
        check.other = overlap->second;
        return check;
    }

    // Many outputs share a port; the answer depends on the port alone.
    std::array<bool, kPlaces> free{};
    // A port that has passed is remembered, so several outputs on it lead to one check only. A
    // conflict returns at once and needs no remembering.
    for (std::size_t g = 0; g < config.gpiOutputs.size(); ++g) {
        const std::optional<SerialPlace> place = GPIOutputPort(config.gpiOutputs[g]);
        if (!place || free[PlaceSlot(*place)]) continue;
        if (!CheckPortConflict(config, prompt, PortUser::RemotePanelOrGPIOutput, *place)) {
            check.failure = GPICloseFailure::OutputPort;
            check.output = static_cast<int>(g);
            check.place = *place;
            return check;
        }
        free[PlaceSlot(*place)] = true;
    }

    // Inputs are checked as a different port user, so passing as an output port doesn't spare a
    // place this check.
    for (int i = 0; i < limits::kGPIInterfaces; ++i) {
        for (int p = 0; p < limits::kGPIPorts; ++p) {
            const SerialPlace place{i, p};
            if (!HasGPIInputs(config.gpiInputs, place)) continue;
            if (!CheckPortConflict(config, prompt, PortUser::GPIInput, place)) {
                check.failure = GPICloseFailure::InputPort;
                check.place = place;
                return check;
            }
        }
    }
    return check;
}

GPICloseCheck CloseGPIDialog(SystemConfig& config, Prompt& prompt, const ResourceDialogState& state) {
    const GPICloseCheck check = CheckGPIClose(config, prompt);
    if (check.passed()) CloseResourceDialog(config, state);
    return check;
}

// 100 with size 8 gives 108; a result at or beyond kGPIAddresses starts again at 0. The 64-bit sum
// keeps a large size from wrapping before the comparison.
std::uint16_t NextGPIAddressAfter(std::uint32_t address, std::uint32_t size) {
    const std::uint64_t next = std::uint64_t{address} + size;
    return next >= static_cast<std::uint64_t>(limits::kGPIAddresses) ? 0 : static_cast<std::uint16_t>(next);
}

// Returns the new record's index, or -1 if none could be created. In that case no change is
// flagged, though NextGPIAddress has already moved on.
int AddGPIOutput(SystemConfig& config, std::string_view name, std::uint32_t address, std::uint32_t size,
                 std::uint8_t interfaceNumber, std::uint8_t portIndex) {
    config.runtime.NextGPIAddress = NextGPIAddressAfter(address, size);
    const int added = CreateGPIOutput(config, 1);
    if (added < 0) return -1;
    GPIOutput& output = config.gpiOutputs[static_cast<std::size_t>(added)];
    output.Name = name;
    output.Interface = interfaceNumber;
    output.Port = portIndex;
    output.flags |= record_mark::kSend;
    config.runtime.changes.set(Change::GPIOutputs);
    return added;
}

std::optional<std::uint16_t> GPIInputEntryFromText(std::string_view field) {
    const std::string_view text = Trimmed(field);
    if (text.empty() || text == str::Text(str::kNone)) return std::uint16_t{0};
    unsigned base = 0;
    // "41" becomes entry 42, while "12x" is refused because parsing stops before the end. The
    // unsigned parse also refuses "-1".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), base);
    // 65535 would be kept as 65536, which the 16-bit entry holds as 0: "None".
    if (error != std::errc() || end != text.data() + text.size() || base > 65534u) return std::nullopt;
    return static_cast<std::uint16_t>(base + 1);
}

// The reverse of GPIInputEntryFromText: entry 42 reads "41". An invalid place reads as "None".
std::string GPIInputBaseText(const GPIInputTable& table, SerialPlace place) {
    if (!ValidPlace(place)) return std::string(str::Text(str::kNone));
    const std::uint16_t entry =
        table.entries[static_cast<std::size_t>(place.interfaceIndex)][static_cast<std::size_t>(place.portIndex)];
    if (entry == 0) return std::string(str::Text(str::kNone));
    return Printf("%u", static_cast<unsigned>(entry - 1));
}

Outcome SetGPIInputBase(SystemConfig& config, SerialPlace place, std::string_view field) {
    if (!ValidPlace(place)) return Outcome::Refused;
    const std::optional<std::uint16_t> entry = GPIInputEntryFromText(field);
    if (!entry) return Outcome::Refused;
    GPIInputTable& table = config.gpiInputs;
    const auto i = static_cast<std::size_t>(place.interfaceIndex);
    std::uint16_t& slot = table.entries[i][static_cast<std::size_t>(place.portIndex)];
    // Entering the same value again leaves the interface unmarked, so nothing becomes pending for
    // it.
    if (slot == *entry) return Outcome::Done;
    slot = *entry;
    // Pending marks are kept per interface, so one changed port marks its whole interface.
    table.pending[i] = 1;
    table.anyPending = 1;
    config.runtime.changes.set(Change::GPIOutputs);
    return Outcome::Done;
}

}  // namespace lumicast::app
