#pragma once
// The interface link: framing, the transmit queue, acknowledgements, retries
// and the link state, run one pass at a time from the periodic tick. Nothing
// here waits, sleeps or reads a clock: time is the count of link passes.

#include <cstdint>
#include <span>

#include "lumicast/link/console_view.h"
#include "lumicast/link/link_state.h"
#include "lumicast/link/port_table.h"
#include "lumicast/model/system_config.h"

namespace lumicast {

// Everything the link owns at run time.
struct ConsoleLink {
    PortTable ports;
    InterfaceLink link;
    RemoteKeyBuffer remoteKeys;
};

// Where the link hands over to the rest of the console. Every hook runs on the
// caller's thread inside a link call.
class LinkHooks {
public:
    virtual ~LinkHooks() = default;
    // An accepted frame for the status dispatcher (payload unescaped; may hold
    // NUL bytes). It may queue messages: they go out in the same pass.
    virtual void dispatchFrame(std::span<const std::uint8_t> payload) = 0;
    // The link is down, a full download is wanted, the console is online and
    // the start-up firmware check is still pending: run that check.
    virtual void checkFirmware() = 0;
    // The link is up and a full download was requested: mark every record and
    // unit for sending.
    virtual void markFullDownload() = 0;
    // The link was lost: clear every send mark and drop the interface texts.
    virtual void undoDownload() = 0;
    // A non-empty message was queued (the activity indicator's sent state).
    virtual void messageQueued() = 0;
    // The full download has drained from the queue: redraw the link indicator.
    virtual void downloadComplete() = 0;
    // LinkUp changed (after the marker was written).
    virtual void linkUpChanged(bool up) = 0;
};

// A link with nobody behind it: frames are acknowledged and dropped, nothing
// is marked, downloaded or redrawn (peers in tests, the fuzz target).
class NoLinkHooks : public LinkHooks {
public:
    void dispatchFrame(std::span<const std::uint8_t>) override {}
    void checkFirmware() override {}
    void markFullDownload() override {}
    void undoDownload() override {}
    void messageQueued() override {}
    void downloadComplete() override {}
    void linkUpChanged(bool) override {}
};

// Resets the link for a freshly opened console port (ports are closed by the
// caller first): no port handles, every direct-mode reset mark set and
// message mark cleared, the system-wide pending mask cleared, receiver idle,
// both queues free, no failures. LinkUp and the download flags persist.
void ResetLink(ConsoleLink& console, RuntimeState& runtime);

// Frames a message and queues it, or writes an acknowledgement at once.
// False only when every transmit slot is busy: the caller keeps the message
// and offers it again later. A message too long to frame is discarded and
// reported as accepted.
bool QueueInterfaceMessage(ConsoleLink& console, const RuntimeState& runtime, LinkHooks& hooks,
                           std::span<const std::uint8_t> message);

// One link service pass: receive and acknowledge, dispatch, full download,
// acknowledgement timeout and retries, transmit.
void ServiceLink(ConsoleLink& console, const RuntimeState& runtime, LinkHooks& hooks);

// The 50 ms link tick: a service pass while a console port is chosen.
void LinkTick(ConsoleLink& console, const RuntimeState& runtime, LinkHooks& hooks);

// Transmit slots not free, 0..4.
int BusyTxSlots(const InterfaceLink& link);

// The open console port, or null.
SerialPort* ConsolePortHandle(ConsoleLink& console, const RuntimeState& runtime);

}  // namespace lumicast
