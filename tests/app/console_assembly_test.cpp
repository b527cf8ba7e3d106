// The console as the program assembles it, on the offscreen platform, with
// the interface simulator on a pseudo-terminal as its console port and a
// clock the test steps: what the core does must reach the line.

#include "lumicast/ui/console_assembly.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "interface_simulator_support.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/model/layout.h"
#include "lumicast/platform/clock.h"
#include "lumicast/platform/serial_port_names.h"
#include "lumicast/platform/settings_store.h"
#include "lumicast/ui/section_editor_widget.h"
#include "qt_test_support.h"
#include "scripted_prompt.h"
#include "test_files.h"

extern char** environ;

namespace lumicast::ui {
namespace {

using lumicast::testing::CountingOpener;
using lumicast::testing::InterfaceSimulator;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;
using testing::OfKind;
using testing::OnConsolePort;
using testing::Sample;

// What lumicast-cli link sends for the file until its download completes.
std::vector<std::string> CliDownload(const std::string& file) {
    InterfaceSimulator sim;
    sim.awaitDelivery = false;
    const TempDir dir;
    const std::string command = "exec '" + std::string(LUMICAST_CLI) + "' link --port '" + sim.devicePath() +
                                "' --config '" + file + "' --seconds 60 >'" + dir.file("out") + "' 2>'" +
                                dir.file("err") + "'";
    char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()),
                          nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return {};
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(50);
    while (std::chrono::steady_clock::now() < limit &&
           ReadFile(dir.file("err")).find("download complete") == std::string::npos)
        sim.pumpAvailable(20);
    for (int i = 0; i < 10; ++i) sim.pumpAvailable(20);
    kill(pid, SIGINT);
    int status = -1;
    while (waitpid(pid, &status, WNOHANG) == 0) sim.pumpAvailable(20);
    return sim.messages;
}

// The messages, each once, in order: the same download may be split or
// retried differently.
std::vector<std::string> Distinct(std::vector<std::string> messages) {
    std::sort(messages.begin(), messages.end());
    messages.erase(std::unique(messages.begin(), messages.end()), messages.end());
    return messages;
}

// The console assembled at once, started by the test.
class AssembledConsole : public testing::ConsoleFixture {
protected:
    AssembledConsole() { Assemble(); }
};

TEST_F(AssembledConsole, AFileNamingTheConsolePortBringsTheLinkUpAndDownloadsItAll) {
    ASSERT_TRUE(sim.ready());
    Start({SystemFile("studio.lmf", OnConsolePort(Sample()))});
    EXPECT_EQ(console->config().runtime.ConsolePort, 0);
    StepUntilQuiet();
    ASSERT_TRUE(console->serialLink().linkUp());
    // Every record of the file went down, as lumicast-cli link sends it.
    // A unit's brightness and placement ride on whichever of its sections'
    // turns comes first, which depends on where each send pass stood.
    const auto anySection = [](std::vector<std::string> messages) {
        constexpr std::size_t kSectionDigit = 10;  // "SA", interface, port, six-character serial
        for (std::string& m : messages)
            if (m.rfind("SA", 0) == 0 && m.size() > kSectionDigit) m[kSectionDigit] = '*';
        return Distinct(std::move(messages));
    };
    const std::vector<std::string> cli = anySection(CliDownload(dir.file("studio.lmf")));
    const std::vector<std::string> ours = anySection(sim.messages);
    std::vector<std::string> onlyOurs, onlyCli;
    std::set_difference(ours.begin(), ours.end(), cli.begin(), cli.end(), std::back_inserter(onlyOurs));
    std::set_difference(cli.begin(), cli.end(), ours.begin(), ours.end(), std::back_inserter(onlyCli));
    // Beyond the keep-alive, which depends on how long each ran, only the
    // current window's unit is told its menu is closed: the tool has no
    // current window.
    std::erase(onlyOurs, std::string());
    EXPECT_EQ(onlyOurs, std::vector<std::string>{std::string("XD11SA00011\0\0", 13)});
    EXPECT_EQ(onlyCli, std::vector<std::string>{});
    // The windows of the file are on the screen.
    ASSERT_GT(console->config().windows.size(), 0u);
    EXPECT_TRUE(console->windows().unitWindow(0)->isVisible());
}

TEST_F(AssembledConsole, StackedWindowsFromAFileMoveAsOneGroupAndTheTitleShowsTheFileOffline) {
    settings.write("WorkOffline", "1");
    std::string text = Sample();
    // The second window sits (a few pixels off) below the first, in the same view.
    const std::string second = "[Window2]\r\nView=1\r\nPosH=40\r\nPosV=200";
    ASSERT_NE(text.find(second), std::string::npos);
    text.replace(text.find(second), second.size(), "[Window2]\r\nView=0\r\nPosH=42\r\nPosV=147");
    Start({SystemFile("stacked.lmf", text)});
    const auto& windows = console->config().windows;
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[1].groupNumber, windows[0].groupNumber);
    EXPECT_EQ(windows[1].PosH, 40);
    EXPECT_EQ(windows[1].PosV, 60 + kViewSizes[0].height);
    EXPECT_EQ(console->windows().unitWindow(1)->pos() - console->windows().unitWindow(0)->pos(),
              QPoint(0, kViewSizes[0].height));

    // The first drag after start-up takes the group along.
    app::MoveWindow(console->editor(), 0, 140, 80, false);
    EXPECT_EQ(windows[1].PosH, 140);
    EXPECT_EQ(windows[1].PosV, 80 + kViewSizes[0].height);

    UnitWindowWidget* current = console->windows().unitWindow(console->config().runtime.currentUnitWindow);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->windowTitle().startsWith(QStringLiteral("Lumicast (offline) - stacked.lmf")))
        << current->windowTitle().toStdString();
    EXPECT_EQ(current->bezelNote(), QStringLiteral(" (offline)"));
    UnitWindowWidget* other = console->windows().unitWindow(1 - console->config().runtime.currentUnitWindow);
    EXPECT_EQ(other->windowTitle(), current->windowTitle());
    EXPECT_TRUE(other->bezelNote().isEmpty());
}

// Without a console port the console drives the units itself; a display
// unit's line on a pseudo-terminal.
class DirectConsole : public ::testing::Test {
protected:
    void SetUp() override {
        char name[128] = {};
        ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        ASSERT_EQ(fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK), 0);
        settings.write(SerialDeviceSettingKey(0), name);
        settings.write("WorkOffline", "0");
        console =
            std::make_unique<ConsoleAssembly>(ConsoleOutside{prompt, settings, clock, opener, dir.path().string()});
        WriteFile(dir.file("studio.lmf"), Sample());
        app::CommandLine line;
        line.files = {dir.file("studio.lmf")};
        ASSERT_TRUE(console->start(line));
        Step(200);  // the whole system goes down first
    }
    void TearDown() override {
        console->finish();
        close(slave);
        close(master);
    }
    // Ticks; what reached the units meanwhile.
    std::string Step(int ticks) {
        std::string got;
        for (int i = 0; i < ticks; ++i) {
            clock.advanceMs(50);
            console->app().tick();
            char buffer[4096];
            for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
                got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

    int master = -1;
    int slave = -1;
    lumicast::testing::CountingOpener opener;
    MemorySettingsStore settings;
    test_support::ScriptedPrompt prompt;
    ManualClock clock{LocalTime{2026, 12, 5, 18, 20, 0, 0, 0}, 1000};
    TempDir dir;
    std::unique_ptr<ConsoleAssembly> console;
};

TEST_F(DirectConsole, TheEditPictureFollowsTheCaret) {
    ASSERT_EQ(console->config().runtime.ConsolePort, kNoConsolePort);
    QWidget* window = console->windows().unitWindow(0);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(console->editor().ui.editor.open);
    SectionEditorWidget* line = console->unitWindows().editor();
    line->setFocus();
    QTest::keyClick(line, Qt::Key_End);
    const std::string atEnd = Step(20);
    ASSERT_FALSE(atEnd.empty());
    QTest::keyClick(line, Qt::Key_Home);
    const std::string atStart = Step(20);
    ASSERT_FALSE(atStart.empty()) << "the caret moved and nothing was sent";
    // The edited line's second picture carries the caret as a hatch glyph
    // (code 27 here): after the text, then before it.
    EXPECT_NE(atEnd.find("%2S%4FCAM 1\x1b"), std::string::npos);
    EXPECT_NE(atStart.find("%2S%4F\x1b"
                           "CAM 1"),
              std::string::npos);
    QTest::keyClick(line, Qt::Key_Escape);
}

// What the display cannot show, the editor says in its tip: here section 1
// takes the timer slot that section 2 shows "Show Clock" from.
TEST_F(DirectConsole, TheEditorTipsWhatTheDisplayCannotShow) {
    QTest::keyClick(console->windows().unitWindow(0), Qt::Key_Return);
    ASSERT_TRUE(console->editor().ui.editor.open);
    SectionEditorWidget* line = console->unitWindows().editor();
    const QLabel* tip = console->unitWindows().tipLabel();
    line->setFocus();
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, "AT(Segment)");
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text().toStdString(),
              "warning: unit Studio A Camera 1: timer slot 1 is selected by sections 1 and 2 for Segment and Show "
              "Clock; it shows Segment");
    QTest::keyClicks(line, "SV(F,'FN(F)FN(F)')FN(F)");  // doubles itself to the work limit
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text().toStdString(), "warning: evaluation stopped at the work limit");
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(AssembledConsole, AFileWithUnitsButNoWindowOpensWithOneWindowOfItsFirstUnits) {
    settings.write("WorkOffline", "1");
    std::string text = Sample();
    // Drop both window sections, as a file written by another tool would.
    for (const char* name : {"[Window1]", "[Window2]"}) {
        const std::size_t at = text.find(name);
        ASSERT_NE(at, std::string::npos);
        text.erase(at, text.find("\r\n\r\n", at) + 4 - at);
    }
    ASSERT_EQ(text.find("[Window"), std::string::npos);
    bool openingDialog = false;
    console->windows().openingDialogRunner = [&](bool) {
        openingDialog = true;
        return app::OpeningChoice::NewSystem;
    };
    Start({SystemFile("windowless.lmf", text)});
    EXPECT_FALSE(openingDialog) << "the file was enough";
    const SystemConfig& config = console->config();
    ASSERT_EQ(config.windows.size(), 1u);
    const UnitWindow& window = config.windows[0];
    ASSERT_EQ(window.unitCount, config.units.size());  // five units: all fit
    for (std::size_t i = 0; i < config.UnitOrder.size() && i < window.unitCount; ++i)
        EXPECT_EQ(static_cast<std::int32_t>(window.units[i]), config.UnitOrder[i]);
    EXPECT_TRUE(console->windows().unitWindow(0)->isVisible());
}

using testing::OnlineConsole;

TEST_F(OnlineConsole, FileOpenShowsTheNewWindowsAndReplacesTheSystemOnTheInterface) {
    std::string other = OnConsolePort(Sample());
    const std::string oldName = "Studio A Camera 1";
    other.replace(other.find(oldName), oldName.size(), "Gallery Monitor");
    const std::string path = SystemFile("other.lmf", other);
    const std::size_t before = sim.messages.size();
    // The file dialog gets the name as an operator would type it.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(testing::SpinUntil([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        dialog->selectFile(QString::fromStdString(path));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    prompt.script({Answer::No});  // the unchanged system needs no save
    (void)console->commands().run(app::cmd::kFileOpen);
    ASSERT_FALSE(console->config().windows.empty());
    EXPECT_TRUE(Window(0)->isVisible());
    StepUntilQuiet();
    const std::vector<std::string> sent(sim.messages.begin() + static_cast<long>(before), sim.messages.end());
    // The new unit's definition went down, and the old one was removed.
    const auto mentions = [&](const std::string& keyword, const std::string& text) {
        return std::any_of(sent.begin(), sent.end(), [&](const std::string& m) {
            return m.rfind(keyword, 0) == 0 && m.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(mentions("SD", "Gallery Monitor"));
    // A full download: every kind of message the first one had.
    const auto kinds = [](const std::vector<std::string>& messages) {
        std::vector<std::string> out;
        for (const std::string& m : messages)
            if (!m.empty()) out.push_back(m.substr(0, std::min<std::size_t>(2, m.size())));  // not the keep-alive
        return Distinct(out);
    };
    const std::vector<std::string> first(sim.messages.begin(), sim.messages.begin() + static_cast<long>(before));
    EXPECT_EQ(kinds(sent), kinds(first));
}

TEST_F(OnlineConsole, TheEditorsTextAndCaretGoOutOncePerChange) {
    QTest::keyClick(Window(), Qt::Key_Return);  // opens the editor on the section
    ASSERT_TRUE(console->editor().ui.editor.open);
    SectionEditorWidget* line = console->unitWindows().editor();
    ASSERT_NE(line, nullptr);
    Step(5);
    std::size_t before = sim.messages.size();
    Step(40);  // two seconds with nothing typed: nothing to say
    EXPECT_EQ(OfKind(sim.messages, "SC", before), std::vector<std::string>{});

    before = sim.messages.size();
    line->setFocus();
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, "X");
    Step(10);
    const std::vector<std::string> sc = OfKind(sim.messages, "SC", before);
    ASSERT_EQ(sc.size(), 1u);
    const std::string text = console->editor().ui.editor.text;
    EXPECT_NE(sc[0].find(text + std::string(1, '\0')), std::string::npos) << sc[0];
    EXPECT_EQ(sc[0].find("FFFFFFFF"), std::string::npos) << "no edit positions: " << sc[0];

    // The caret moves: the positions go out again, the text unchanged.
    before = sim.messages.size();
    QTest::keyClick(line, Qt::Key_Home);
    Step(10);
    const std::vector<std::string> moved = OfKind(sim.messages, "SC", before);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(moved[0], sc[0]);
    QTest::keyClick(line, Qt::Key_Escape);
}

TEST_F(OnlineConsole, KeysForAUnitsOwnMenuReachIt) {
    QTest::keyClick(Window(), Qt::Key_F3, Qt::ControlModifier);
    Step(5);
    const std::size_t before = sim.messages.size();
    QTest::keyClick(Window(), Qt::Key_R, Qt::ControlModifier);  // forwarded to the unit's menu
    Step(5);
    const std::vector<std::string> xd = OfKind(sim.messages, "XD", before);
    ASSERT_EQ(xd.size(), 1u);
    EXPECT_NE(xd[0].find("\x12"), std::string::npos);
    QTest::keyClick(Window(), Qt::Key_F3, Qt::ControlModifier);
    Step(5);
}

TEST_F(OnlineConsole, ARightClickOpensTheCommandMenuAtTheClick) {
    QWidget* window = Window();
    const QPoint at(window->width() / 2, window->height() / 2);
    // Through the window, as the window system delivers it, context menu event and all.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
    QMenu& menu = console->commands().menu().popup();
    ASSERT_TRUE(testing::SpinUntil([&] { return menu.isVisible(); }));
    EXPECT_LT((menu.pos() - window->mapToGlobal(at)).manhattanLength(), 10);
    EXPECT_FALSE(console->editor().ui.editor.open);
    menu.close();
}

// An edit in a resource dialog reaches the interface unit once the dialog
// closes, and the unit windows are disabled while it is open.
TEST_F(OnlineConsole, AnItemEditedInConfigureResourceDevicesGoesOut) {
    const std::size_t before = sim.messages.size();
    bool windowsDisabled = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(testing::SpinUntil([] {
            QWidget* modal = QApplication::activeModalWidget();
            return modal != nullptr && modal->objectName() == QStringLiteral("ResourceDevicesDlg");
        }));
        QWidget* dialog = QApplication::activeModalWidget();
        windowsDisabled = !Window(0)->isEnabled();
        auto* longName = dialog->findChild<QLineEdit*>(QStringLiteral("LongName"));
        longName->selectAll();
        QTest::keyClicks(longName, "Main Camera");
        dialog->findChild<QPushButton*>(QStringLiteral("Close"))->click();
    });
    (void)console->commands().run(app::cmd::kDevices);
    EXPECT_TRUE(windowsDisabled);
    EXPECT_TRUE(Window(0)->isEnabled());
    StepUntilQuiet();
    const std::vector<std::string> sent(sim.messages.begin() + static_cast<long>(before), sim.messages.end());
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](const std::string& m) { return m.find("Main Camera") != std::string::npos; }));
}

// A GPI output's control message edited in Configure GPIs goes out too.
TEST_F(OnlineConsole, AGPIControlEditedInConfigureGPIsGoesOut) {
    const std::size_t before = sim.messages.size();
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(testing::SpinUntil([] {
            QWidget* modal = QApplication::activeModalWidget();
            return modal != nullptr && modal->objectName() == QStringLiteral("GPIDlg");
        }));
        QWidget* dialog = QApplication::activeModalWidget();
        auto* control = dialog->findChild<QLineEdit*>(QStringLiteral("Control"));
        control->selectAll();
        QTest::keyClicks(control, "IF(PGM(SW-A::CAM1),1,0)");
        dialog->findChild<QPushButton*>(QStringLiteral("Close"))->click();
    });
    (void)console->commands().run(app::cmd::kGPIs);
    StepUntilQuiet();
    const std::vector<std::string> sent(sim.messages.begin() + static_cast<long>(before), sim.messages.end());
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& m) {
        return m.rfind("SC", 0) == 0 && m.find("IF(PGM(SW-A::CAM1),1,0)") != std::string::npos;
    }));
}

// So does an interconnection's origin edited in its dialog.
TEST_F(OnlineConsole, AnInterconnectionOriginEditedInItsDialogGoesOut) {
    const std::size_t before = sim.messages.size();
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(testing::SpinUntil([] {
            QWidget* modal = QApplication::activeModalWidget();
            return modal != nullptr && modal->objectName() == QStringLiteral("InterconnectionsDlg");
        }));
        QWidget* dialog = QApplication::activeModalWidget();
        auto* origin = dialog->findChild<QLineEdit*>(QStringLiteral("Origin"));
        origin->selectAll();
        QTest::keyClicks(origin, "SW-A::CAM2");
        dialog->findChild<QPushButton*>(QStringLiteral("Close"))->click();
    });
    (void)console->commands().run(app::cmd::kInterconnect);
    StepUntilQuiet();
    const std::vector<std::string> sent(sim.messages.begin() + static_cast<long>(before), sim.messages.end());
    // The message carries the origin's device and item as two fields.
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& m) {
        return m.rfind("DS", 0) == 0 && m.find(std::string("SW-A\0CAM2\0", 10)) != std::string::npos;
    }));
}

// Shift+F9 on a unit window names the item its section shows: "CAM 1" is the
// short name of SW-A's CAM1, so the short name is the one offered for editing.
TEST_F(OnlineConsole, AnItemNamedBySectionTextIsEditedAndGoesOut) {
    const std::size_t before = sim.messages.size();
    QString resource, item, longName;
    bool shortNameHasFocus = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(testing::SpinUntil([] {
            QWidget* modal = QApplication::activeModalWidget();
            return modal != nullptr && modal->objectName() == QStringLiteral("ResourceItemDlg");
        }));
        QWidget* dialog = QApplication::activeModalWidget();
        resource = dialog->findChild<QLabel*>(QStringLiteral("Resource"))->text();
        item = dialog->findChild<QLabel*>(QStringLiteral("Item"))->text();
        auto* shortName = dialog->findChild<QLineEdit*>(QStringLiteral("ShortName"));
        longName = dialog->findChild<QLineEdit*>(QStringLiteral("LongName"))->text();
        shortNameHasFocus = dialog->focusWidget() == shortName;
        shortName->selectAll();
        QTest::keyClicks(shortName, "CAM ONE");
        QTest::keyClick(shortName, Qt::Key_Return);
    });
    QTest::keyClick(Window(0), Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(resource, QStringLiteral("SW-A"));
    EXPECT_EQ(item, QStringLiteral("CAM1"));
    EXPECT_EQ(longName, QStringLiteral("Studio A Camera 1"));
    EXPECT_TRUE(shortNameHasFocus);
    StepUntilQuiet();
    const std::vector<std::string> sent(sim.messages.begin() + static_cast<long>(before), sim.messages.end());
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](const std::string& m) { return m.find("CAM ONE") != std::string::npos; }));
}

TEST_F(OnlineConsole, NothingNewGoesOutWhileADialogIsOpen) {
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    const std::size_t before = sim.messages.size();
    console->config().units[0].Intensity = 3;
    (void)console->commands().run(app::cmd::kBrighter);  // marks the unit for sending
    Step(40);
    EXPECT_EQ(OfKind(sim.messages, "SA", before), std::vector<std::string>{});
    EXPECT_TRUE(console->serialLink().linkUp());  // acknowledgements still flow
    dialog.close();
    Step(10);
    EXPECT_FALSE(OfKind(sim.messages, "SA", before).empty());
}

}  // namespace
}  // namespace lumicast::ui
