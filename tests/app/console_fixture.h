#pragma once
// The console as the program assembles it, on the offscreen platform, with
// the interface simulator on a pseudo-terminal as its console port and a
// clock the test steps: what the console does must reach the line.

#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "interface_simulator_support.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/serial_port_names.h"
#include "lumicast/platform/settings_store.h"
#include "lumicast/ui/console_assembly.h"
#include "scripted_prompt.h"
#include "test_files.h"

namespace lumicast::ui::testing {

// The sample system, examples/studio-a.lmf.
inline std::string Sample() {
    return test_support::ReadFile(
        (std::filesystem::path(LUMICAST_FIXTURES) / ".." / ".." / "examples" / "studio-a.lmf").string());
}

// The system text on the console port COM1 at the interface's settings.
inline std::string OnConsolePort(std::string text) {
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
    };
    replace("Port=255", "Port=0");
    replace("Format=9600/8/even", "Format=38400/7/even");
    return text;
}

// Messages of one keyword from `from` on.
inline std::vector<std::string> OfKind(const std::vector<std::string>& messages, const std::string& keyword,
                                       std::size_t from = 0) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < messages.size(); ++i)
        if (messages[i].rfind(keyword, 0) == 0) out.push_back(messages[i]);
    return out;
}

// The simulator on the console port, online; the console itself is
// assembled by Assemble, or by Start when there is none (so a test may end
// one and start the next on the same settings).
class ConsoleFixture : public ::testing::Test {
protected:
    ConsoleFixture() {
        settings.write(SerialDeviceSettingKey(0), sim.devicePath());
        settings.write("WorkOffline", "0");
    }
    ~ConsoleFixture() override { Finish(); }

    void Assemble() {
        console =
            std::make_unique<ConsoleAssembly>(ConsoleOutside{prompt, settings, clock, opener, dir.path().string()});
    }
    void Start(const std::vector<std::string>& files) {
        if (console == nullptr) Assemble();
        app::CommandLine line;
        line.files = files;
        ASSERT_TRUE(console->start(line));
        started = true;
    }
    void Finish() {
        if (started) console->finish();
        started = false;
    }
    // Starts on the file and waits until the link is up and every first
    // download went out. The console's own texts stay on show, so the edit
    // positions are its own.
    void StartOnline(const std::string& file) {
        ASSERT_TRUE(sim.ready());
        sim.reportSections = false;
        Start({file});
        if (HasFatalFailure()) return;
        StepUntilQuiet();
        ASSERT_TRUE(console->serialLink().linkUp());
    }

    // One 50 ms tick of the console; then the interface reads and answers.
    void Step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            clock.advanceMs(50);
            console->app().tick();
            sim.pump(opener.written());
        }
    }
    // Ticks until the link is up and nothing is left to send.
    void StepUntilQuiet(int limit = 2000) {
        int quiet = 0;
        for (int i = 0; i < limit && quiet < 20; ++i) {
            const std::size_t before = sim.messages.size();
            Step();
            const bool linkUp = console->serialLink().linkUp();
            quiet = linkUp && sim.messages.size() == before ? quiet + 1 : 0;
        }
    }
    // The text as a file of the test's folder; its path.
    std::string SystemFile(const std::string& name, const std::string& text) {
        test_support::WriteFile(dir.file(name), text);
        return dir.file(name);
    }
    // What went to the interface from `from` on.
    [[nodiscard]] std::vector<std::string> SentSince(std::size_t from) const {
        return {sim.messages.begin() + static_cast<long>(from), sim.messages.end()};
    }
    QWidget* Window(int i = 0) { return console->windows().unitWindow(i); }

    lumicast::testing::InterfaceSimulator sim;
    lumicast::testing::CountingOpener opener;
    MemorySettingsStore settings;
    test_support::ScriptedPrompt prompt;
    ManualClock clock{LocalTime{2026, 12, 5, 18, 20, 0, 0, 0}, 1000};
    test_support::TempDir dir;
    std::unique_ptr<ConsoleAssembly> console;
    bool started = false;
};

// The sample system opened on the console port, the link up and every
// first download sent.
class OnlineConsole : public ConsoleFixture {
protected:
    void SetUp() override { StartOnline(SystemFile("studio.lmf", OnConsolePort(Sample()))); }
};

}  // namespace lumicast::ui::testing
