#pragma once
// The send step with a console port: pending marks become interface messages,
// a few per pass, in a fixed order. A mark is cleared only once the transmit
// queue accepted its message; a refusal ends the pass with the mark still set.

#include <cstdint>
#include <string>
#include <vector>

#include "lumicast/link/console_view.h"
#include "lumicast/link/interface_link.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/system_config.h"

namespace lumicast {

// The send step's own state beside the link.
struct InterfaceSendState {
    // Set while the System Interface dialog runs its own passes: only the
    // clock, the interface table and the keep-alive go out then.
    bool modalDialogOpen = false;
    bool keepAliveRequest = false;  // set every 40 ticks by the refresh tick

    // Kept by the send step: messages the queue accepted so far, and whether
    // the last pass began with an empty queue and found nothing to send.
    std::uint64_t accepted = 0;
    bool idle = false;
};

struct InterfaceSender {
    SystemConfig& config;
    ConsoleLink& console;
    LinkHooks& hooks;
    InterfaceSendState& state;
    const ConsoleView& view;
};

// Adds bits to a unit's PendingMask, or to the system-wide mask for a
// negative index; an index past the last unit does nothing.
void MarkPending(SystemConfig& config, int unit, std::uint32_t bits);

// One pass of the send step (console port chosen and online).
void SendInterfaceRecords(InterfaceSender& sender);

// Sends the list's kept-in-step, changed messages as "VC" + prefix + name.
// False when the queue refused one (the pass then ends).
bool SendMessageList(InterfaceSender& sender, MessageList& list, std::string_view prefix);

// The link came up and a full download was asked for: every record, unit
// and message (of every list) is marked for sending.
void MarkFullDownload(SystemConfig& config);

// The link was lost: every send mark is cleared, the interface table and
// pending clock commands emptied, and every interface text dropped. Returns
// the sections (unit * 3 + section) that lost their interface text.
std::vector<int> UndoDownload(SystemConfig& config);

}  // namespace lumicast
