#include "lumicast/app/console_link_service.h"

#include "lumicast/link/console_port.h"

namespace lumicast::app {

ConsoleLinkService::ConsoleLinkService(SystemConfig& config, Prompt& prompt, SettingsStore& settings,
                                       SerialPortOpener& opener, language::CompileContext& compiler,
                                       const ConsoleView& view, const Clock& clock, MessagePump& pump,
                                       FirmwareProgress& progress, const std::string& programFolder)
    : prompt_(prompt),
      opener_(opener),
      firmware_(console_, config.runtime, diskFiles_, FirmwareSource::Folder(programFolder), clock, pump, prompt_,
                progress),
      status_(config, &settings, &compiler),
      hooks_(status_, firmware_),
      view_(view) {
    LoadSerialPortNames(settings, names_);
    // Once per run: at the end of start-up, or from the link service when
    // the console first works online with a console port.
    console_.link.StartupCheckPending = true;
    status_.frameReceived = [this] { activity_ = true; };
    hooks_.onMessageQueued = [this] { activity_ = true; };
}

bool ConsoleLinkService::takeActivity() {
    // Several events between two calls count as one.
    const bool was = activity_;
    activity_ = false;
    return was;
}

void ConsoleLinkService::openConsolePort(SystemConfig& config) {
    const ConsolePortResult result = OpenConsolePort(console_, config.runtime, opener_, names_);
    if (result.outcome == ConsolePortOutcome::Unavailable) ReportConsolePortUnavailable(prompt_, result);
}

void ConsoleLinkService::closePorts(SystemConfig& config) {
    ClosePorts(console_, config.runtime);
}

void ConsoleLinkService::sendInterfaceRecords(SystemConfig& config) {
    InterfaceSender sender{config, console_, hooks_, sendState_, view_};
    SendInterfaceRecords(sender);
}

int ConsoleLinkService::sendDialogRecords(SystemConfig& config) {
    sendState_.modalDialogOpen = true;
    sendInterfaceRecords(config);
    sendState_.modalDialogOpen = false;
    return BusyTxSlots(console_.link);
}

void ConsoleLinkService::sendDirectCommands(SystemConfig& config) {
    direct::DirectContext context{config, console_, directState_, view_, opener_, names_, prompt_};
    // A direct send shows as a change in the message count, so the count is taken before the step
    // and compared after it.
    const std::uint64_t sent = directState_.writer.stats.messages;
    direct::DirectSendStep(context, false);
    if (directState_.writer.stats.messages != sent) activity_ = true;
}

void ConsoleLinkService::tick(SystemConfig& config) {
    LinkTick(console_, config.runtime, hooks_);
}

}  // namespace lumicast::app
