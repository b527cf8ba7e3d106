// The interface firmware upgrade in the console as the program assembles
// it: an interface unit waiting for firmware, played by the test on a
// pseudo-terminal, and a firmware file in the program's folder. The peer is
// stepped from the console's own event loop (a zero-interval timer, which
// fires in every pump of the transfer): it takes everything the console
// wrote, answers, waits until the console's side holds the answer, and only
// then moves the clock on by a millisecond, so nothing depends on how fast
// the machine is.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "interface_simulator_support.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/link/firmware_records.h"
#include "lumicast/model/string_table.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/serial_port_names.h"
#include "lumicast/platform/settings_store.h"
#include "lumicast/ui/console_assembly.h"
#include "pty_wait.h"
#include "scripted_prompt.h"
#include "test_files.h"

namespace lumicast::ui {
namespace {

using lumicast::testing::CountingOpener;
using test_support::ReadFile;
using test_support::ScriptedPrompt;
using test_support::TempDir;
using test_support::WriteFile;

const std::string kReady = "Ready for file transfer.";
const std::string kComplete = "00 File transfer complete.";
constexpr std::size_t kRecordLine = kFirmwareRecordLineBytes;

// The 100 bytes 0..99 as XLINKFWC.EXE (the letter after the built-in one),
// last written 2024-03-05 14:07:09 UTC: two carriage returns (the check's
// and the transfer's), the header, three records, the end mark.
const std::string kCountingStream =
    "\r\r"
    ";00000001000010000020240305140709DFEA012XLINKFWC.EXE40\n\r"
    ":??????O?AK?@DWo@Gc_AJoOBM{?CPGpCSS`DV_PEYk@F\\wpF_CaGbOQHe[AIhgq`\n\r"
    ":j????kAJlwqJoCbKrORLu[BMxgrM{sbN~?SOALCPDXsPGdcQJpSRM|CSPHtSSTty\n\r"
    ":U@???WtTWddUZpTV]|DW`HuW??????????????????????????????????????OX\n\r"
    ":";

std::string Sample() {
    return ReadFile((std::filesystem::path(LUMICAST_FIXTURES) / ".." / ".." / "examples" / "studio-a.lmf").string());
}

// The sample system on the console port COM1 at the interface's settings.
std::string OnConsolePort(std::string text) {
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
    };
    replace("Port=255", "Port=0");
    replace("Format=9600/8/even", "Format=38400/7/even");
    return text;
}

// The interface unit's end of the console port, waiting for firmware.
struct FirmwarePeer {
    FirmwarePeer() {
        char name[128] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        termios t{};
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        path = name;
    }
    ~FirmwarePeer() {
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
    }
    FirmwarePeer(const FirmwarePeer&) = delete;
    FirmwarePeer& operator=(const FirmwarePeer&) = delete;

    // Sends text and waits until the console's side of the terminal holds it.
    void say(const std::string& text) const {
        int before = 0;
        ioctl(slave, FIONREAD, &before);
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = write(master, text.data() + done, text.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
        }
        test_support::WaitForPtyBytes(slave, static_cast<std::size_t>(before) + text.size(), 5000);
    }

    // Reads until consoleWritten bytes came in all, then answers: the ready
    // text for each carriage return before the header, the completion text
    // after the end mark.
    void take(std::uint64_t consoleWritten) {
        for (int round = 0; round < 200 && seen.size() < consoleWritten; ++round) {
            char buffer[4096];
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) {
                seen.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            pollfd p{master, POLLIN, 0};
            poll(&p, 1, 50);  // the terminal hands the bytes over a moment later
        }
        const std::size_t header = seen.find(';');
        const auto wakes = static_cast<std::size_t>(
            std::count(seen.begin(), header == std::string::npos ? seen.end() : seen.begin() + header, '\r'));
        for (; answered < wakes; ++answered)
            if (answerWakes) say(kReady);
        if (header == std::string::npos) return;
        const std::size_t headerEnd = seen.find("\n\r", header);
        if (headerEnd == std::string::npos) return;
        records = (seen.size() - headerEnd - 2) / kRecordLine;
        const bool endMark = seen.size() == headerEnd + 2 + records * kRecordLine + 1 && seen.back() == ':';
        if (endMark && !completed) {
            completed = true;
            say(kComplete);
        }
    }

    int master = -1;
    int slave = -1;
    std::string path;
    bool answerWakes = true;
    std::string seen;
    std::size_t answered = 0;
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

// 100 bytes 0..99, written at a fixed time.
void PlaceCounting100(const std::string& path) {
    std::string bytes(100, '\0');
    std::iota(bytes.begin(), bytes.end(), '\0');
    WriteFile(path, bytes);
    const timespec times[2] = {{1709647629, 0}, {1709647629, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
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
        WriteFile(file, OnConsolePort(Sample()));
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
