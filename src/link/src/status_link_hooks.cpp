/*
 * Carries link events into the shared status and its configuration, then passes them to optional
 * callbacks; an unset callback is skipped.
 */
#include "lumicast/link/status_link_hooks.h"

#include "lumicast/language/compile.h"
#include "lumicast/link/send_step.h"

namespace lumicast {

void ConsoleLinkHooks::dispatchFrame(std::span<const std::uint8_t> payload) {
    DispatchInterfaceFrame(status_, payload);
}

void ConsoleLinkHooks::checkFirmware() {
    firmware_.checkInterfaceFirmware();
}

void ConsoleLinkHooks::markFullDownload() {
    MarkFullDownload(status_.config);
    if (onFullDownload) onFullDownload();
}

void ConsoleLinkHooks::undoDownload() {
    // Each entry packs unit and section as unit * 3 + section: 7 gives unit 2, section 1.
    for (const int at : UndoDownload(status_.config)) {
        // The section shows its own evaluated message again.
        RecompileSection(status_, at / 3, at % 3);
        // Called after the recompile, so a listener finds the section's lines already rebuilt.
        if (onSectionDropped) onSectionDropped(at / 3, at % 3);
    }
}

void ConsoleLinkHooks::messageQueued() {
    if (onMessageQueued) onMessageQueued();
}

void ConsoleLinkHooks::downloadComplete() {
    if (onDownloadComplete) onDownloadComplete();
}

void ConsoleLinkHooks::linkUpChanged(bool up) {
    if (onLinkUpChanged) onLinkUpChanged(up);
}

}  // namespace lumicast
