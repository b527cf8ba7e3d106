#include "lumicast/app/send_step.h"

namespace lumicast::app {

void RunSendStep(Console& c) {
    const RuntimeState& rt = c.config.runtime;
    LinkService& link = c.services.link;
    if (rt.WorkOffline != 0) return;
    // A dialog's own loop keeps the tick and the link service going, but
    // nothing new is sent until it closes.
    if (c.services.windows.modalDialogOpen()) return;
    if (rt.ConsolePort != kNoConsolePort) {
        if (link.startupCheckPending() || link.firmwareTransferActive()) return;
        link.sendInterfaceRecords(c.config);
    } else if (!c.state.closing) {
        link.sendDirectCommands(c.config);
    }
}

void RunTick(Console& c) {
    if (c.services.tick) c.services.tick(c.config);
    RunSendStep(c);
}

}  // namespace lumicast::app
