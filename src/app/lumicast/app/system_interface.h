#pragma once
// The System Interface dialog without its window: the console port choice,
// the console's own address, the list of interface units, and the change
// dialog that adds, changes or removes one. A change reaches the interface
// unit as the entry's change mark; the dialog waits a while, keeping the
// link serviced, so the message is acknowledged before the list is shown
// again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumicast/app/services.h"
#include "lumicast/link/firmware_transfer.h"
#include "lumicast/model/interface_table.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"
#include "lumicast/platform/clock.h"

namespace lumicast::app {

inline constexpr int kSystemInterfaceHelpTopic = 5800;
inline constexpr int kInterfaceNumbers = 56;                // shown as 1..56
inline constexpr std::int64_t kInterfaceSendWaitMs = 3000;  // a change waits this long at most
inline constexpr int kInterfaceWaitSliceMs = 10;            // one pump of the wait

// The main window's title, which says when the console works offline.
class TitleRefresh {
public:
    virtual ~TitleRefresh() = default;
    virtual void refreshTitle() = 0;
};

// What the dialog reaches of the running console. Everything is the
// caller's and outlives the dialog.
struct SystemInterfaceContext {
    SystemConfig& config;
    LinkService& link;
    Prompt& prompt;
    const Clock& clock;
    // The console's loop while a change waits: the tick, and with it the
    // link service, goes on.
    MessagePump& pump;
    TitleRefresh& title;
};

// The Port list: "None", then "COM1".."COM16".
std::vector<std::string> ConsolePortChoices();
// The entry of the Port list that stands for the ConsolePort.
int ConsolePortChoice(const RuntimeState& runtime);

// A decimal number as an edit holds it, blanks around it allowed; none for
// anything else (a sign, other characters, an empty edit, an overflow).
std::optional<int> ReadDecimal(std::string_view text);

// Four dotted decimal numbers, the most significant byte first.
std::string DottedAddress(std::uint32_t address);
// Four numbers 0..255 separated by dots, with nothing after them; none for
// anything else.
std::optional<std::uint32_t> ReadDottedAddress(std::string_view text);

// "# %u - a.b.c.d" for every used entry, in table order.
std::vector<std::string> InterfaceListLines(const SystemInterfaceTable& table);

// An interface as the list shows it.
struct InterfaceSelection {
    int number = 0;  // 1..56; 0 for an add
    std::uint32_t address = 0;
    bool operator==(const InterfaceSelection&) const = default;
};
// A list line read back ("#%d - %d.%d.%d.%d"); none unless all five numbers read.
std::optional<InterfaceSelection> ReadInterfaceLine(std::string_view line);

enum class InterfaceChangeMode : std::uint8_t { Change = 0, Add = 1, Remove = 2 };

// Add, Change and Remove of the dialog: the selection the change dialog
// opens with. Add starts from nothing; Change and Remove read the selected
// line, and an unreadable one (no line selected) beeps: none.
std::optional<InterfaceSelection> BeginInterfaceChange(InterfaceChangeMode mode, std::string_view selectedLine,
                                                       Prompt& prompt);

// What the change dialog shows as it opens.
struct InterfaceChangeView {
    int title = 0;               // string id
    bool showAddress = false;    // the selected interface's address and its label
    bool showNewFields = false;  // New Number and New IP Address with their labels
    std::string address;         // the selected address
    std::string number;          // the New Number edit
    std::string newAddress;      // the New IP Address edit
};
InterfaceChangeView OpenInterfaceChange(InterfaceChangeMode mode, const InterfaceSelection& selected);

// What OK of the change dialog takes.
struct InterfaceChange {
    int number = 0;  // 1..56; 0 for a removal
    std::uint32_t address = 0;
    bool operator==(const InterfaceChange&) const = default;
};
// The checks of OK: a number 1..56 and an address; 0.0.0.0 only when adding
// and only after the operator confirmed that every connected interface unit
// takes the number. A refusal beeps (a declined confirmation does not);
// none means the dialog stays open.
std::optional<InterfaceChange> CheckInterfaceChange(InterfaceChangeMode mode, std::string_view number,
                                                    std::string_view address, Prompt& prompt);

enum class InterfaceChangeResult {
    NoEntry,   // no entry has the selected address (or none is free)
    Dropped,   // working offline or without a console port
    Sent,      // the message was acknowledged
    TimedOut,  // still unacknowledged after 3000 ms
};
// After OK: marks the entry for the change and sends it, waiting up to
// 3000 ms (on the context's clock) for the transmit slots to free, pumping
// the console's loop meanwhile.
InterfaceChangeResult ApplyInterfaceChange(SystemInterfaceContext& ctx, InterfaceChangeMode mode,
                                           const InterfaceSelection& selected, const InterfaceChange& change);

// Close: a Port choice other than the ConsolePort closes the ports and opens
// the new one (which reports a port that cannot be used). With a port set
// while online the operator is asked whether to go on working online; any
// answer but Yes works offline.
void ApplyConsolePortChoice(SystemInterfaceContext& ctx, int choice);

}  // namespace lumicast::app
