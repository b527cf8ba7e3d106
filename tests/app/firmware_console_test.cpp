// The interface firmware upgrade in the console as the program assembles
// it: an interface unit waiting for firmware, played by the test on a
// pseudo-terminal, and a firmware file in the program's folder. The peer is
// stepped from the console's own event loop (a zero-interval timer, which
// fires in every pump of the transfer): it takes everything the console
// wrote, answers, waits until the console's side holds the answer, and only
// then moves the clock on by a millisecond, so nothing depends on how fast
// the machine is.

#include <gtest/gtest.h>
#include <poll.h>

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "firmware_peer.h"
#include "interface_simulator_support.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/link/firmware_records.h"
#include "lumicast/model/string_table.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/serial_port_names.h"
#include "lumicast/platform/settings_store.h"
#include "lumicast/ui/console_assembly.h"
#include "scripted_prompt.h"
#include "test_files.h"

namespace lumicast::ui {
namespace {

using lumicast::testing::CountingOpener;
using test_support::kCountingStream;
using test_support::kFirmwareComplete;
using test_support::PlaceCounting100;
using test_support::ScriptedPrompt;
using test_support::TempDir;
using test_support::WriteFile;
constexpr std::size_t kRecordLine = kFirmwareRecordLineBytes;

// The interface unit's end of the console port, waiting for firmware. It is
// stepped from the console's own loop, so what it says is held for the
// console before it goes on.
struct FirmwarePeer : test_support::FirmwarePeer {
    FirmwarePeer() : test_support::FirmwarePeer(Delivery::WaitUntilHeld) {}

    // Reads until consoleWritten bytes came in all, then answers: the ready
    // text for each carriage return before the header, the completion text
    // after the end mark.
    void take(std::uint64_t consoleWritten) {
        for (int round = 0; round < 200 && seen.size() < consoleWritten; ++round) {
            if (readSome()) continue;
            pollfd p{master, POLLIN, 0};
            poll(&p, 1, 50);  // the terminal hands the bytes over a moment later
        }
        const std::size_t header = answerWakeUps();
        if (header == std::string::npos) return;
        const std::size_t headerEnd = seen.find("\n\r", header);
        if (headerEnd == std::string::npos) return;
        records = (seen.size() - headerEnd - 2) / kRecordLine;
        const bool endMark = seen.size() == headerEnd + 2 + records * kRecordLine + 1 && seen.back() == ':';
        if (endMark && !completed) {
            completed = true;
            say(kFirmwareComplete);
        }
    }

    std::size_t records = 0;  // whole records after the header
    bool completed = false;
};

// The carriage returns that stand alone, as the firmware check writes them,
// from `from` on; a link frame ends in LF CR.
std::size_t LoneCarriageReturns(const std::string& seen, std::size_t from = 0) {
    std::size_t n = 0;
    for (std::size_t i = from; i < seen.size(); ++i) n += seen[i] == '\r' && (i == 0 || seen[i - 1] != '\n') ? 1 : 0;
    return n;
}

// The console with the peer on its console port and the firmware beside it.
class FirmwareConsole {
public:
    explicit FirmwareConsole(bool startOffline = false) : startOffline_(startOffline) {
        settings.write(SerialDeviceSettingKey(0), peer.path);
        settings.write("WorkOffline", startOffline ? "1" : "0");
        PlaceCounting100(programFolder.file("XLINKFWC.EXE"));
        console = std::make_unique<ConsoleAssembly>(
            ConsoleOutside{prompt, settings, clock, opener, programFolder.path().string()});
        stepper.setInterval(0);
        QObject::connect(&stepper, &QTimer::timeout, [this] { stepPeer(); });
    }
    ~FirmwareConsole() {
        stepper.stop();
        if (started) console->finish();
    }
    FirmwareConsole(const FirmwareConsole&) = delete;
    FirmwareConsole& operator=(const FirmwareConsole&) = delete;

    // Start-up with the sample system on the console port; the peer is
    // stepped meanwhile, as the check runs at its end. Opening the file asks
    // whether to work online (Yes keeps the console as it is when online,
    // No keeps it offline), then the script goes on.
    bool start(std::initializer_list<Answer> script) {
        prompt.script({startOffline_ ? Answer::No : Answer::Yes});
        prompt.script(script);
        const std::string file = files.file("studio.lmf");
        WriteFile(file, testing::OnConsolePort(testing::Sample()));
        app::CommandLine line;
        line.files = {file};
        stepper.start();
        started = console->start(line);
        stepper.stop();
        return started;
    }
    // Ticks of the console's timer, the peer stepped meanwhile.
    void tick(int ticks = 1) {
        stepper.start();
        for (int i = 0; i < ticks; ++i) {
            clock.advanceMs(50);
            console->app().tick();
            peer.take(opener.written());
        }
        stepper.stop();
    }
    void run(int command) { (void)console->commands().run(command); }

    // The boxes shown after the open's question, caption and text.
    std::vector<std::pair<Caption, std::string>> boxes() const {
        std::vector<std::pair<Caption, std::string>> out;
        for (const ScriptedPrompt::Question& q : prompt.asked()) out.emplace_back(q.caption, q.text);
        if (!out.empty() && out.front().second.find("working online") != std::string::npos) out.erase(out.begin());
        return out;
    }
    [[nodiscard]] const QDialog* progressWindow() { return console->firmwareProgress().window(); }

    FirmwarePeer peer;
    CountingOpener opener;
    MemorySettingsStore settings;
    ScriptedPrompt prompt;
    ManualClock clock{LocalTime{2026, 12, 5, 18, 20, 0, 0, 0}, 1000};
    TempDir programFolder;
    TempDir files;
    std::unique_ptr<ConsoleAssembly> console;

    std::vector<std::string> lines;  // the progress window's line, each change
    std::vector<int> bar;            // its bar, each change
    // Cancel once this many records came: by the button, or by Escape.
    std::optional<std::size_t> cancelAfterRecords;
    bool cancelByEscape = false;
    bool cancelPressed = false;

private:
    // One pump of the console's loop, seen from the far end of the line and
    // by the operator.
    void stepPeer() {
        peer.take(opener.written());
        FirmwareProgressWindow& progress = console->firmwareProgress();
        if (const QDialog* window = progress.window(); window != nullptr && window->isVisible()) {
            const std::string line = progress.line()->text().toStdString();
            if (lines.empty() || lines.back() != line) lines.push_back(line);
            const int value = progress.bar()->value();
            if (bar.empty() || bar.back() != value) bar.push_back(value);
            if (cancelAfterRecords && peer.records >= *cancelAfterRecords && !cancelPressed) {
                cancelPressed = true;
                if (cancelByEscape) {
                    QTest::keyClick(progress.window(), Qt::Key_Escape);
                } else {
                    QTest::mouseClick(progress.cancelButton(), Qt::LeftButton);
                }
            }
        }
        clock.advanceMs(1);
    }

    bool startOffline_;
    QTimer stepper;
    bool started = false;
};

const std::string kQuestion =
    "The Linkhub unit firmware upgrade takes about 2 minutes.\n\nWould you like to perform this upgrade now?";

// At the end of start-up, or, for a console that started offline, from the
// link service once it goes online: the same check, offer and transfer.
TEST(FirmwareConsole, AnsweringYesSendsTheFileByteForByteWithProgressAndTellsTheResult) {
    struct Case {
        const char* what;
        bool startOffline;
    };
    const Case cases[] = {{"at the end of start-up", false}, {"when the console goes online", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirmwareConsole f(c.startOffline);
        ASSERT_FALSE(f.peer.path.empty());
        ASSERT_TRUE(f.start({Answer::Yes}));
        if (c.startOffline) {
            EXPECT_EQ(f.peer.seen, "") << "offline, nothing is checked";
            EXPECT_TRUE(f.boxes().empty());
            f.run(app::cmd::kWorkOffline);
            f.tick(3);
        }
        const std::string& seen = f.peer.seen;
        EXPECT_EQ(seen.substr(0, kCountingStream.size()), kCountingStream);
        EXPECT_EQ(f.boxes(), (std::vector<std::pair<Caption, std::string>>{
                                 {Caption::Confirm, kQuestion},
                                 {Caption::Notice, std::string(str::Text(str::kFirmwareUpgradeSucceeded))}}));
        EXPECT_EQ(f.prompt.asked().at(1).buttons, Buttons::YesNo);
        EXPECT_EQ(f.lines, (std::vector<std::string>{"0% complete", "43% complete", "86% complete", "100% complete"}));
        EXPECT_EQ(f.bar, (std::vector<int>{0, 43, 86, 100}));
        EXPECT_EQ(f.progressWindow(), nullptr) << "closed at the end";

        // Once per run: the normal link carries on, and the check does not
        // come back.
        f.tick(40);
        EXPECT_GT(seen.size(), kCountingStream.size()) << "the normal link stayed held";
        EXPECT_EQ(seen.substr(kCountingStream.size(), 1), "$");
        EXPECT_EQ(LoneCarriageReturns(seen, kCountingStream.size()), 0u);
        EXPECT_EQ(f.boxes().size(), 2u);
    }
}

// A unit that does not answer the carriage return within 500 ms is not
// waiting for firmware; an operator who answers No gets nothing either.
TEST(FirmwareConsole, NoUpgradeUnlessTheUnitWaitsAndTheOperatorSaysYes) {
    struct Case {
        const char* what;
        bool answerWakes;
        std::vector<std::pair<Caption, std::string>> boxes;
    };
    const Case cases[] = {
        {"the unit does not answer", false, {}},
        {"the operator answers No", true, {{Caption::Confirm, kQuestion}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FirmwareConsole f;
        ASSERT_FALSE(f.peer.path.empty());
        f.peer.answerWakes = c.answerWakes;
        ASSERT_TRUE(f.start({Answer::No}));
        EXPECT_EQ(f.peer.seen, "\r");
        EXPECT_EQ(f.boxes(), c.boxes);
        EXPECT_TRUE(f.lines.empty()) << "the progress window never showed";
        f.tick(40);
        EXPECT_EQ(f.peer.seen.find(";0000000100"), std::string::npos) << "no header ever";
        EXPECT_EQ(LoneCarriageReturns(f.peer.seen), 1u) << "checked once per run";
        EXPECT_EQ(f.boxes(), c.boxes);
    }
}

// Cancel in the progress window, or Escape there: the record in hand is the
// last, no end mark, no result message, and the window goes.
TEST(FirmwareConsole, CancelStopsAfterTheCurrentBlockWithoutAResult) {
    std::string image(kFirmwareBlockBytes * 20, '\0');
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 7 + 3);
    FirmwareBlock first{};
    std::copy_n(image.begin(), first.size(), first.begin());
    const auto record = EncodeDataRecordLine(0, first);

    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "the Cancel button");
        FirmwareConsole f;
        ASSERT_FALSE(f.peer.path.empty());
        WriteFile(f.programFolder.file("XLINKFWC.EXE"), image);
        f.cancelAfterRecords = 1;
        f.cancelByEscape = escape;
        ASSERT_TRUE(f.start({Answer::Yes}));
        ASSERT_TRUE(f.cancelPressed);

        const std::string& seen = f.peer.seen;
        ASSERT_EQ(seen.rfind("\r\r;", 0), 0u) << seen.substr(0, 80);
        const std::size_t headerEnd = seen.find("\n\r");
        ASSERT_NE(headerEnd, std::string::npos);
        EXPECT_EQ(seen.substr(headerEnd + 2), std::string(record.begin(), record.end())) << "one record, no end mark";
        EXPECT_EQ(f.boxes(), (std::vector<std::pair<Caption, std::string>>{{Caption::Confirm, kQuestion}}));
        EXPECT_EQ(f.progressWindow(), nullptr);
    }
}

}  // namespace
}  // namespace lumicast::ui
