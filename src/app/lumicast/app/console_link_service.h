#pragma once
// The console's serial side: the console port with the interface link, or,
// without one, the display units driven directly on the first free port;
// and, once per run, the interface unit's firmware upgrade on the console
// port.

#include <memory>
#include <string>

#include "lumicast/app/services.h"
#include "lumicast/language/compile.h"
#include "lumicast/link/direct_mode.h"
#include "lumicast/link/firmware_file.h"
#include "lumicast/link/firmware_transfer.h"
#include "lumicast/link/interface_link.h"
#include "lumicast/link/send_step.h"
#include "lumicast/link/status_dispatch.h"
#include "lumicast/link/status_link_hooks.h"
#include "lumicast/model/prompt.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/serial_port.h"
#include "lumicast/platform/serial_port_names.h"
#include "lumicast/platform/settings_store.h"

namespace lumicast::app {

class ConsoleLinkService final : public LinkService {
public:
    // opener: the real serial ports in the console, a fake in tests; view:
    // what the operator has on screen, read as each message is built. The
    // firmware upgrade waits on clock, keeps the console alive through pump
    // while it loops, shows progress, and looks for the firmware file in
    // programFolder (the folder of the running program). The start-up
    // firmware check is armed: the first time the console works online
    // with a console port, it runs.
    ConsoleLinkService(SystemConfig& config, Prompt& prompt, SettingsStore& settings, SerialPortOpener& opener,
                       language::CompileContext& compiler, const ConsoleView& view, const Clock& clock,
                       MessagePump& pump, FirmwareProgress& progress, const std::string& programFolder);

    void openConsolePort(SystemConfig& config) override;
    void closePorts(SystemConfig& config) override;
    [[nodiscard]] bool startupCheckPending() const override { return console_.link.StartupCheckPending; }
    [[nodiscard]] bool firmwareTransferActive() const override { return console_.link.FirmwareTransferActive; }
    void checkInterfaceFirmware(SystemConfig&) override { firmware_.checkInterfaceFirmware(); }
    void sendInterfaceRecords(SystemConfig& config) override;
    int sendDialogRecords(SystemConfig& config) override;
    void sendDirectCommands(SystemConfig& config) override;

    // The 50 ms link service (receive, retry, transmit) while a console port is set.
    void tick(SystemConfig& config);
    void requestFullDownload() override { console_.link.FullDownloadRequest = true; }
    [[nodiscard]] bool linkUp() const override { return console_.link.LinkUp; }
    // Whether a frame came in, a message was queued for the interface or a
    // direct command went out since the last call (the activity lamp).
    bool takeActivity();

    ConsoleLink& link() { return console_; }
    InterfaceSendState& sendState() { return sendState_; }
    [[nodiscard]] bool downloadInProgress() const override { return console_.link.DownloadInProgress; }
    RemoteKeyBuffer& remoteKeys() override { return console_.remoteKeys; }

private:
    Prompt& prompt_;
    SerialPortOpener& opener_;
    SerialPortNames names_;
    ConsoleLink console_;
    DiskFirmwareFiles diskFiles_;
    FirmwareUpgrade firmware_;
    StatusContext status_;
    ConsoleLinkHooks hooks_;
    InterfaceSendState sendState_;
    direct::DirectState directState_;
    const ConsoleView& view_;
    bool activity_ = false;
};

}  // namespace lumicast::app
