#pragma once
// The console's side of the link hooks: received frames go to the status
// dispatcher, link-up marks the full download, link loss undoes it, and a
// download asked for before the link is up first runs the firmware check.
// What the user interface wants to know besides is passed on through
// callbacks.

#include <functional>

#include "lumicast/link/firmware_transfer.h"
#include "lumicast/link/interface_link.h"
#include "lumicast/link/status_dispatch.h"

namespace lumicast {

class ConsoleLinkHooks : public LinkHooks {
public:
    // firmware: run when a download is asked for before the link is up while
    // the start-up check is still pending.
    ConsoleLinkHooks(StatusContext& status, FirmwareCheck& firmware) : status_(status), firmware_(firmware) {}

    void dispatchFrame(std::span<const std::uint8_t> payload) override;
    void checkFirmware() override;
    void markFullDownload() override;
    void undoDownload() override;
    void messageQueued() override;
    void downloadComplete() override;
    void linkUpChanged(bool up) override;

    // All optional.
    std::function<void()> onFullDownload;
    std::function<void()> onMessageQueued;
    std::function<void()> onDownloadComplete;
    std::function<void(bool up)> onLinkUpChanged;
    // A section lost the interface's text (the link was lost) and was rebuilt.
    std::function<void(int unit, int section)> onSectionDropped;

private:
    StatusContext& status_;
    FirmwareCheck& firmware_;
};

}  // namespace lumicast
