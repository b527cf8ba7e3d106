#pragma once
// What start-up, shutdown and the commands ask of the subsystems: the
// configuration files, the serial link, the database driver manager, the
// introduction and demonstration, and the layout window. Each is an
// interface the console must be given; where a subsystem is absent (still
// to come, or not there for a test) its named do-nothing version is passed.

#include <functional>
#include <optional>
#include <string>

#include "lumicast/app/settings.h"
#include "lumicast/link/console_view.h"
#include "lumicast/model/file_modes.h"
#include "lumicast/model/system_config.h"

namespace lumicast::app {

class FileService {
public:
    virtual ~FileService() = default;
    // Opens or merges a configuration file; no name asks the operator for
    // one. Returns 1 when the operation ran, 0 when cancelled or nothing was
    // opened.
    virtual int openConfigFile(SystemConfig& config, OpenMode mode, const std::optional<std::string>& name) = 0;
    // The "&Save..." command with its changed-items prompt. False when the
    // operator cancelled or the save failed: the caller then stops.
    virtual bool runSaveCommand(SystemConfig& config) = 0;
    // The file writer with a save operation (0 everything, 1 all items with
    // the selection dialog, 2 messages, 3 selected items), without the
    // changed-items prompt. 1 on success, 0 when cancelled or it failed.
    virtual int saveConfigFile(SystemConfig& config, SaveMode mode) = 0;
};

// No files: nothing opens, nothing needs saving.
class NoFileService final : public FileService {
public:
    int openConfigFile(SystemConfig&, OpenMode, const std::optional<std::string>&) override { return 0; }
    bool runSaveCommand(SystemConfig&) override { return true; }
    int saveConfigFile(SystemConfig&, SaveMode) override { return 0; }
};

class LinkService {
public:
    virtual ~LinkService() = default;
    virtual void openConsolePort(SystemConfig& config) = 0;
    virtual void closePorts(SystemConfig& config) = 0;
    // Every record is to be sent again once the link is up (an open, going
    // online, the operator's Full Download).
    virtual void requestFullDownload() = 0;
    [[nodiscard]] virtual bool linkUp() const = 0;
    // A full download is still draining to the interface unit.
    [[nodiscard]] virtual bool downloadInProgress() const = 0;
    // The keys typed for a unit's own menu, one buffer for both ways of sending.
    virtual RemoteKeyBuffer& remoteKeys() = 0;
    // Held by the interface firmware check and transfer.
    [[nodiscard]] virtual bool startupCheckPending() const = 0;
    [[nodiscard]] virtual bool firmwareTransferActive() const = 0;
    virtual void checkInterfaceFirmware(SystemConfig& config) = 0;
    // The send step with a console port: pending marks become interface
    // messages.
    virtual void sendInterfaceRecords(SystemConfig& config) = 0;
    // One send pass for a modal dialog that waits for its own messages: only
    // the clock, the interface table and the keep-alive go out. Returns the
    // transmit slots still waiting for the interface unit's acknowledgement.
    virtual int sendDialogRecords(SystemConfig& config) = 0;
    // The send step without one: pending marks become display unit commands.
    virtual void sendDirectCommands(SystemConfig& config) = 0;
};

// No serial ports: nothing is sent and the link is never up; typed menu
// keys stay in the buffer.
class NoLinkService final : public LinkService {
public:
    void openConsolePort(SystemConfig&) override {}
    void closePorts(SystemConfig&) override {}
    void requestFullDownload() override {}
    [[nodiscard]] bool linkUp() const override { return false; }
    [[nodiscard]] bool downloadInProgress() const override { return false; }
    RemoteKeyBuffer& remoteKeys() override { return remoteKeys_; }
    [[nodiscard]] bool startupCheckPending() const override { return false; }
    [[nodiscard]] bool firmwareTransferActive() const override { return false; }
    void checkInterfaceFirmware(SystemConfig&) override {}
    void sendInterfaceRecords(SystemConfig&) override {}
    int sendDialogRecords(SystemConfig&) override { return 0; }
    void sendDirectCommands(SystemConfig&) override {}

private:
    RemoteKeyBuffer remoteKeys_;
};

class DatabaseService {
public:
    virtual ~DatabaseService() = default;
    virtual void loadDriverManager() = 0;
    virtual void releaseDriverManager() = 0;
};

// No database driver manager.
class NoDatabaseService final : public DatabaseService {
public:
    void loadDriverManager() override {}
    void releaseDriverManager() override {}
};

class IntroService {
public:
    virtual ~IntroService() = default;
    // Shows the introduction picture; false when none is shown. When it ends
    // it calls the console's ShowMainWindows.
    virtual bool createIntro() = 0;
    [[nodiscard]] virtual bool introExists() const = 0;
    virtual void destroyIntro() = 0;
    // Stops a running demonstration.
    virtual void endDemo() = 0;
};

// No introduction picture and no demonstration.
class NoIntroService final : public IntroService {
public:
    bool createIntro() override { return false; }
    [[nodiscard]] bool introExists() const override { return false; }
    void destroyIntro() override {}
    void endDemo() override {}
};

class LayoutWindowService {
public:
    virtual ~LayoutWindowService() = default;
    // The "&View Layout" command, at the rectangle the settings gave.
    virtual void viewLayout(const LayoutRect& rect) = 0;
    // The window's screen rectangle, none while it is closed.
    [[nodiscard]] virtual std::optional<LayoutRect> windowRect() const = 0;
    virtual void destroyLayoutWindow() = 0;
};

// No layout window (tests and consoles without a screen): the rectangle it
// was asked for is kept, so the setting survives a run.
class NoLayoutWindow final : public LayoutWindowService {
public:
    void viewLayout(const LayoutRect& rect) override { rect_ = rect; }
    [[nodiscard]] std::optional<LayoutRect> windowRect() const override { return rect_; }
    void destroyLayoutWindow() override {}

private:
    std::optional<LayoutRect> rect_;
};

// The refresh tick, called every 50 ms.
using TickFunction = std::function<void(SystemConfig&)>;

}  // namespace lumicast::app
