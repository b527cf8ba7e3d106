// lumicast-cli firmware against an interface unit played by the test on a
// pseudo-terminal: it answers the carriage return with the ready text, takes
// the header, the records and the end mark, and sends the completion text.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "cli_support.h"
#include "firmware_peer.h"
#include "pty_wait.h"

namespace lumicast::test {
namespace {

using test_support::kCountingStream;
using test_support::kFirmwareComplete;
using test_support::WriteFile;

const std::string kSucceeded =
    "Linkhub unit firmware upgrade completed successfully.\nThis firmware will be used the next time the Linkhub unit "
    "is powered on.\n";
const std::string kFailed = "Linkhub unit firmware upgrade failed. Please power on the Linkhub unit and try again.\n";
constexpr std::size_t kRecordLine = 67;

// The interface unit's end of the line; the tool reads beside it.
struct PtyPeer : test_support::FirmwarePeer {
    // Reads what came and answers it.
    void take() {
        while (readSome()) {
        }
        const std::size_t header = answerWakeUps();
        if (header == std::string::npos || seen.find("\n\r", header) == std::string::npos) return;
        headerSeen = true;
        if (!errorReply.empty() && !replied) {
            replied = true;
            say(errorReply);
            // Delivered before the console can take more of the file.
            test_support::WaitForPtyBytes(slave, errorReply.size(), 500);
        }
        if (completeAt && seen.size() == *completeAt && !completed) {
            completed = true;
            say(kFirmwareComplete);
        }
    }

    std::string errorReply;                 // sent once the header came
    std::optional<std::size_t> completeAt;  // the completion text once this many bytes came
    bool headerSeen = false;
    bool replied = false;
    bool completed = false;
};

// Runs lumicast-cli with the arguments (quoted for the shell) while the peer
// answers; interrupt sends SIGINT once the header came.
CliResult RunAgainst(PtyPeer& peer, const std::string& arguments, bool interrupt = false) {
    const TempDir dir;
    // exec, so that the shell's process is the tool's and SIGINT reaches it.
    const std::string command = "exec '" + std::string(LUMICAST_CLI) + "' firmware --port '" + peer.path + "' " +
                                arguments + " >'" + dir.file("out") + "' 2>'" + dir.file("err") + "'";
    char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()),
                          nullptr};
    CliResult run;
    pid_t pid = -1;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return run;
    int status = 0;
    bool interrupted = false;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        pollfd p{peer.master, POLLIN, 0};
        poll(&p, 1, 10);
        peer.take();
        if (interrupt && peer.headerSeen && !interrupted) {
            interrupted = true;
            kill(pid, SIGINT);
        }
    }
    peer.take();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(dir.file("out"));
    run.err = ReadFile(dir.file("err"));
    return run;
}

// The 100 bytes 0..99 as XLINKFWC.EXE, last written 2024-03-05 14:07:09 UTC.
std::string PlaceCounting100(const TempDir& dir) {
    return test_support::PlaceCounting100(dir.file("XLINKFWC.EXE"));
}

TEST(FirmwareCommand, UpgradesAUnitByteForByte) {
    PtyPeer peer;
    ASSERT_FALSE(peer.path.empty());
    const TempDir dir;
    const std::string file = PlaceCounting100(dir);
    peer.completeAt = kCountingStream.size();

    const CliResult run = RunAgainst(peer, "--file '" + file + "' --yes");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(peer.seen, kCountingStream);
    EXPECT_EQ(run.out, kSucceeded);
    EXPECT_NE(run.err.find("Confirm: The Linkhub unit firmware upgrade takes about 2 minutes."), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("] 43% complete"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\r[" + std::string(40, '#') + "] 100% complete\n"), std::string::npos) << run.err;
}

TEST(FirmwareCommand, NoUpgradeUnlessTheUnitWaitsAndTheOperatorSaysYes) {
    struct Case {
        const char* what;
        bool answer;
        std::string arguments;
        std::string err;
    };
    const Case cases[] = {
        {"the question is answered No by default", true, "", "Confirm: The Linkhub unit firmware upgrade"},
        {"--no", true, "--no", "Confirm: The Linkhub unit firmware upgrade"},
        {"no ready text within 500 ms", false, "--yes", "is not waiting for firmware"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PtyPeer peer;
        ASSERT_FALSE(peer.path.empty());
        peer.answerWakes = c.answer;
        const TempDir dir;
        const CliResult run = RunAgainst(peer, "--file '" + PlaceCounting100(dir) + "' " + c.arguments);
        EXPECT_EQ(run.status, 3) << run.err;
        EXPECT_EQ(peer.seen, "\r");
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

// A file far larger than the terminal holds, so the unit's reply overtakes
// the records.
TEST(FirmwareCommand, AnErrorReplyStopsTheRecordsAndIsPrintedFirst) {
    PtyPeer peer;
    ASSERT_FALSE(peer.path.empty());
    peer.errorReply = "12 Checksum error\r\n#";
    const TempDir dir;
    const std::string file = dir.file("image.bin");
    WriteFile(file, std::string(256 * 1024, '\x5A'));

    const CliResult run = RunAgainst(peer, "--file '" + file + "' --yes");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "Checksum error\n" + kFailed);
    // Whole records only, then nothing: no end mark.
    ASSERT_NE(peer.seen.find("\n\r"), std::string::npos);
    const std::size_t headerEnd = peer.seen.find("\n\r") + 2;
    const std::size_t records = (peer.seen.size() - headerEnd) / kRecordLine;
    EXPECT_EQ(peer.seen.size(), headerEnd + records * kRecordLine);
    // How many records went before the reply depends on how fast the peer
    // ran; that the transfer stopped short of the end does not.
    EXPECT_LT(records, 256u * 1024 / 43);
    for (std::size_t i = 0; i < records; ++i) ASSERT_EQ(peer.seen[headerEnd + i * kRecordLine], ':') << i;
}

TEST(FirmwareCommand, CtrlCCancelsAfterTheCurrentBlockWithoutAResult) {
    PtyPeer peer;
    ASSERT_FALSE(peer.path.empty());
    const TempDir dir;
    const std::string file = dir.file("image.bin");
    WriteFile(file, std::string(1024 * 1024, '\x33'));

    const CliResult run = RunAgainst(peer, "--file '" + file + "' --yes", true);
    EXPECT_EQ(run.status, 130) << run.err;
    EXPECT_EQ(run.out, "");
    ASSERT_NE(peer.seen.find("\n\r"), std::string::npos);
    const std::size_t headerEnd = peer.seen.find("\n\r") + 2;
    const std::size_t records = (peer.seen.size() - headerEnd) / kRecordLine;
    EXPECT_EQ(peer.seen.size(), headerEnd + records * kRecordLine);  // the block in hand finished, no end mark
    EXPECT_LT(records, 1024u * 1024 / 43);
}

TEST(FirmwareCommand, WrongUseOrNoFirmwareFileExitsTwo) {
    PtyPeer peer;
    ASSERT_FALSE(peer.path.empty());
    const TempDir dir;
    const std::string file = PlaceCounting100(dir);
    const std::string port = "--port '" + peer.path + "'";
    const std::string cases[] = {
        port + " --file '" + dir.file("missing.exe") + "'",
        port,  // nothing beside the program
        "--file '" + file + "'",
        port + " --file '" + file + "' --format 256",
        port + " --file '" + file + "' --speed 9600",
        "--port '" + dir.file("no-such-device") + "' --file '" + file + "'",
    };
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        const CliResult r = RunCliWithErrors("firmware " + arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
    }
    peer.take();
    EXPECT_EQ(peer.seen, "");
}

}  // namespace
}  // namespace lumicast::test
