#pragma once
// Fakes of the console's windows and services that record what start-up
// and shutdown asked of them, in order.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lumicast/app/console.h"
#include "lumicast/model/create.h"
#include "lumicast/platform/clock.h"
#include "scripted_prompt.h"

namespace lumicast::app::testing {

using test_support::ScriptedPrompt;

struct EventLog {
    std::vector<std::string> events;
    void add(std::string e) { events.push_back(std::move(e)); }
};

class FakeWindows final : public ConsoleWindows {
public:
    explicit FakeWindows(EventLog& log) : log_(log) {}
    ScreenSize screen{1280, 1024};
    bool shift = false;
    bool modal = false;
    bool mainWindowOk = true;
    std::deque<OpeningChoice> choices;  // NewSystem when empty
    std::vector<bool> dialogPreselections;
    struct Created {
        int index, x, y;
        std::uint32_t view;
    };
    std::vector<Created> created;
    int showCount = 0;
    int raiseCount = 0;
    // Stays at -2 until activateUnitWindow is called, so a test can tell that no activation took
    // place.
    int activated = -2;

    ScreenSize screenSize() const override { return screen; }
    bool shiftHeld() const override { return shift; }
    bool modalDialogOpen() const override { return modal; }
    // The attempt is logged even when mainWindowOk makes it fail, so a test of the failure path
    // still sees it in the sequence.
    bool createMainWindow() override {
        log_.add("createMainWindow");
        return mainWindowOk;
    }
    void destroyMainWindow() override { log_.add("destroyMainWindow"); }
    // Each call uses up one scripted choice. With a single entry queued, the first call returns it
    // and a second one falls back to NewSystem.
    OpeningChoice runOpeningDialog(bool openPreselected) override {
        log_.add("openingDialog");
        dialogPreselections.push_back(openPreselected);
        if (choices.empty()) return OpeningChoice::NewSystem;
        const OpeningChoice c = choices.front();
        choices.pop_front();
        return c;
    }
    // Leaves a record in created and no entry in the log. The index must be valid for
    // config.windows, because the subscript is not checked.
    bool createUnitWindow(SystemConfig& config, int index, int x, int y) override {
        created.push_back({index, x, y, config.windows[static_cast<std::size_t>(index)].view});
        return true;
    }
    void destroyUnitWindows(SystemConfig&) override { log_.add("destroyUnitWindows"); }
    void showUnitWindows(const SystemConfig&) override {
        log_.add("showUnitWindows");
        ++showCount;
    }
    void activateUnitWindow(SystemConfig& config, int index) override {
        activated = index;
        // Written back as a real window would do it, so console code that reads the current window
        // afterwards sees the change.
        config.runtime.currentUnitWindow = index;
    }
    void raiseConsole(const SystemConfig&) override {
        log_.add("raise");
        ++raiseCount;
    }

private:
    EventLog& log_;
};

// Stands in for a loaded file: a layout, units and one window per unit.
inline void LoadSystem(SystemConfig& config, int units, ConfigurationWarning warning) {
    // The units below are put in layout 0, so the layout has to exist before them.
    CreateLayout(config);
    for (int i = 0; i < units; ++i) {
        const int u = CreateDisplayUnit(config, 160, 1, 0);
        CreateUnitWindow(config, 0, static_cast<std::uint32_t>(u));
    }
    config.runtime.configurationWarning = warning;
}

class FakeFiles final : public FileService {
public:
    explicit FakeFiles(EventLog& log) : log_(log) {}
    struct Open {
        OpenMode mode;
        std::optional<std::string> name;
        // Copied at the moment of the open, so a test can see whether the clock had been filled in
        // before the file was read.
        std::uint16_t clockYear;
    };
    std::vector<Open> opens;
    // What an open does to the system; nothing by default.
    std::function<int(SystemConfig&, OpenMode, const std::optional<std::string>&)> effect;
    bool saveResult = true;
    int saves = 0;

    // The call is recorded before effect runs, so the entry shows the system as the console handed
    // it over. An absent name is logged as "open <dialog>".
    int openConfigFile(SystemConfig& config, OpenMode mode, const std::optional<std::string>& name) override {
        log_.add("open " + name.value_or("<dialog>"));
        opens.push_back({mode, name, config.clock.year});
        return effect ? effect(config, mode, name) : 0;
    }
    bool runSaveCommand(SystemConfig&) override {
        log_.add("save");
        ++saves;
        return saveResult;
    }
    int saveConfigFile(SystemConfig&, SaveMode) override { return 0; }

private:
    EventLog& log_;
};

class FakeLink final : public LinkService {
public:
    explicit FakeLink(EventLog& log) : log_(log) {}
    bool checkPending = false;
    bool transferActive = false;
    int interfaceSteps = 0;
    int directSteps = 0;
    int firmwareChecks = 0;
    std::uint8_t portAtOpen = 0;

    void openConsolePort(SystemConfig& config) override {
        log_.add("openConsolePort");
        portAtOpen = config.runtime.ConsolePort;
    }
    void closePorts(SystemConfig&) override { log_.add("closePorts"); }
    void requestFullDownload() override {}
    bool linkUp() const override { return false; }
    bool downloadInProgress() const override { return false; }
    // Hands out the fake's own buffer, so keys a test puts in through this reference are the ones
    // the console reads.
    RemoteKeyBuffer& remoteKeys() override { return keys_; }
    bool startupCheckPending() const override { return checkPending; }
    bool firmwareTransferActive() const override { return transferActive; }
    // The firmware check and the two send steps below are counted and not logged, so the event
    // sequence does not depend on how often they run.
    void checkInterfaceFirmware(SystemConfig&) override { ++firmwareChecks; }
    void sendInterfaceRecords(SystemConfig&) override { ++interfaceSteps; }
    int sendDialogRecords(SystemConfig&) override { return 0; }
    void sendDirectCommands(SystemConfig&) override { ++directSteps; }

private:
    EventLog& log_;
    RemoteKeyBuffer keys_;
};

class FakeDatabase final : public DatabaseService {
public:
    explicit FakeDatabase(EventLog& log) : log_(log) {}
    void loadDriverManager() override { log_.add("loadDriverManager"); }
    void releaseDriverManager() override { log_.add("releaseDriverManager"); }

private:
    EventLog& log_;
};

class FakeIntro final : public IntroService {
public:
    explicit FakeIntro(EventLog& log) : log_(log) {}
    bool canShow = false;
    bool exists = false;
    bool createIntro() override {
        log_.add("createIntro");
        exists = canShow;
        return exists;
    }
    bool introExists() const override { return exists; }
    void destroyIntro() override {
        log_.add("destroyIntro");
        exists = false;
    }
    void endDemo() override { log_.add("endDemo"); }

private:
    EventLog& log_;
};

// Takes no EventLog: views keeps the rectangles asked for, while windowRect answers from shown_.
class FakeLayoutWindow final : public LayoutWindowService {
public:
    std::vector<LayoutRect> views;
    void viewLayout(const LayoutRect& rect) override {
        views.push_back(rect);
        shown_.viewLayout(rect);
    }
    std::optional<LayoutRect> windowRect() const override { return shown_.windowRect(); }
    void destroyLayoutWindow() override {}

private:
    NoLayoutWindow shown_;  // keeps the rectangle as the console does without the window
};

inline LocalTime TestTime() {
    return LocalTime{2026, 12, 5, 18, 10, 30, 15, 250};
}

// A console over fakes, with a settings store that works.
struct ConsoleRig {
    explicit ConsoleRig(bool storeAvailable = true)
        : settings(storeAvailable),
          clock(TestTime()),
          windows(log),
          files(log),
          link(log),
          database(log),
          intro(log),
          console{config,
                  ConsoleServices{prompt, settings, clock, windows, files, link, database, intro, layoutWindow, {}},
                  {}} {}

    // Members are built in the order declared here. The log comes first because five fakes keep a
    // reference to it, and the console last because it is given the members above. Destruction
    // runs in reverse, so the console goes before what it uses.
    EventLog log;
    SystemConfig config;
    ScriptedPrompt prompt;
    MemorySettingsStore settings;
    ManualClock clock;
    FakeWindows windows;
    FakeFiles files;
    FakeLink link;
    FakeDatabase database;
    FakeIntro intro;
    FakeLayoutWindow layoutWindow;
    Console console;
};

}  // namespace lumicast::app::testing
