// lumicast-cli link against the interface simulator on a pseudo-terminal:
// the sample system goes down the line and the reported texts come back.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "interface_simulator_support.h"
#include "test_files.h"

namespace lumicast::testing {
namespace {

using test_support::ReadFile;

TEST(LinkCliTest, BringsTheLinkUpDownloadsTheSampleAndShowsReportedTexts) {
    const std::filesystem::path cli = LUMICAST_CLI;
    const std::filesystem::path sample =
        std::filesystem::path(LUMICAST_FIXTURES) / ".." / ".." / "examples" / "studio-a.lmf";
    InterfaceSimulator sim;
    ASSERT_TRUE(sim.ready());
    sim.awaitDelivery = false;

    const test_support::TempDir dir;
    // exec, so that the shell's process is the console's and SIGINT reaches it.
    const std::string command = "exec '" + cli.string() + "' link --port '" + sim.devicePath() + "' --config '" +
                                sample.string() + "' --seconds 60 >'" + dir.file("out") + "' 2>'" + dir.file("err") +
                                "'";
    char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()),
                          nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ), 0);

    // Answer the console until its download is complete (or a generous
    // limit passes), then stop it as an operator would, with Ctrl+C.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(50);
    while (std::chrono::steady_clock::now() < limit &&
           ReadFile(dir.file("err")).find("download complete") == std::string::npos)
        sim.pumpAvailable(20);
    for (int i = 0; i < 10; ++i) sim.pumpAvailable(20);  // the last reports
    kill(pid, SIGINT);
    int status = -1;
    while (waitpid(pid, &status, WNOHANG) == 0) sim.pumpAvailable(20);

    const std::string out = ReadFile(dir.file("out"));
    const std::string err = ReadFile(dir.file("err"));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    EXPECT_NE(err.find("link up"), std::string::npos) << err;
    EXPECT_NE(err.find("download complete"), std::string::npos) << err;
    // The simulator reports every section back with its prefix.
    EXPECT_NE(err.find("section Studio A Camera 1 1: LIVE "), std::string::npos) << err;
    EXPECT_EQ(out.rfind("frames sent ", 0), 0u) << out;
    EXPECT_EQ(out.find("given up 0"), out.find("given up")) << out;
    EXPECT_GT(sim.messages.size(), 10u);
}

}  // namespace
}  // namespace lumicast::testing
