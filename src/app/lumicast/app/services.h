#pragma once
// What start-up and shutdown ask of the subsystems that arrive later: the
// configuration files, the serial link, the database driver manager, the
// introduction and demonstration, and the layout window. Each is a small
// interface whose default does nothing, so the console runs end to end
// before those subsystems exist; a subsystem overrides what it provides.

#include <functional>
#include <optional>
#include <string>

#include "lumicast/app/settings.h"
#include "lumicast/link/console_view.h"
#include "lumicast/model/system_config.h"

namespace lumicast::app {

enum class OpenMode { Open = 0, MergeAll = 1, MergeMessages = 2, MergeSelected = 3 };

class FileService {
public:
    virtual ~FileService() = default;
    // Opens or merges a configuration file; no name asks the operator for
    // one. Returns 1 when the operation ran, 0 when cancelled or nothing was
    // opened.
    virtual int openConfigFile(SystemConfig& config, OpenMode mode, const std::optional<std::string>& name) {
        (void)config, (void)mode, (void)name;
        return 0;
    }
    // The "&Save..." command with its changed-items prompt. False when the
    // operator cancelled or the save failed: the caller then stops.
    virtual bool runSaveCommand(SystemConfig& config) {
        (void)config;
        return true;
    }
    // The file writer with a save operation (0 everything, 1 all items with
    // the selection dialog, 2 messages, 3 selected items), without the
    // changed-items prompt. 1 on success, 0 when cancelled or it failed.
    virtual int saveConfigFile(SystemConfig& config, int mode) {
        (void)config, (void)mode;
        return 0;
    }
};

class LinkService {
public:
    virtual ~LinkService() = default;
    virtual void openConsolePort(SystemConfig& config) { (void)config; }
    virtual void closePorts(SystemConfig& config) { (void)config; }
    // Every record is to be sent again once the link is up (an open, going
    // online, the operator's Full Download).
    virtual void requestFullDownload() {}
    [[nodiscard]] virtual bool linkUp() const { return false; }
    // A full download is still draining to the interface unit.
    [[nodiscard]] virtual bool downloadInProgress() const { return false; }
    // The keys typed for a unit's own menu, one buffer for both ways of sending.
    virtual RemoteKeyBuffer& remoteKeys() { return remoteKeys_; }
    // Held by the interface firmware check and transfer.
    [[nodiscard]] virtual bool startupCheckPending() const { return false; }
    [[nodiscard]] virtual bool firmwareTransferActive() const { return false; }
    virtual void checkInterfaceFirmware(SystemConfig& config) { (void)config; }
    // The send step with a console port: pending marks become interface
    // messages.
    virtual void sendInterfaceRecords(SystemConfig& config) { (void)config; }
    // The send step without one: pending marks become display unit commands.
    virtual void sendDirectCommands(SystemConfig& config) { (void)config; }

private:
    RemoteKeyBuffer remoteKeys_;
};

class DatabaseService {
public:
    virtual ~DatabaseService() = default;
    virtual void loadDriverManager() {}
    virtual void releaseDriverManager() {}
};

class IntroService {
public:
    virtual ~IntroService() = default;
    // Shows the introduction picture; false when none is shown. When it ends
    // it calls the console's ShowMainWindows.
    virtual bool createIntro() { return false; }
    [[nodiscard]] virtual bool introExists() const { return false; }
    virtual void destroyIntro() {}
    // Stops a running demonstration.
    virtual void endDemo() {}
};

class LayoutWindowService {
public:
    virtual ~LayoutWindowService() = default;
    // The "&View Layout" command, at the rectangle the settings gave.
    virtual void viewLayout(const LayoutRect& rect) { rect_ = rect; }
    // The window's screen rectangle, none while it is closed. Until the
    // window exists the rectangle it was asked for is kept, so the setting
    // survives a run.
    [[nodiscard]] virtual std::optional<LayoutRect> windowRect() const { return rect_; }
    virtual void destroyLayoutWindow() {}

private:
    std::optional<LayoutRect> rect_;
};

// The refresh tick, called every 50 ms.
using TickFunction = std::function<void(SystemConfig&)>;

}  // namespace lumicast::app
