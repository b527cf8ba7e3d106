// lumicast-cli link against the interface simulator on a pseudo-terminal:
// the sample system goes down the line and the reported texts come back.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "interface_simulator_support.h"

namespace lumicast::testing {
namespace {

std::filesystem::path CliBinary() {
    // build/tests/link/link_tests -> build/src/cli/lumicast-cli
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path().parent_path().parent_path() / "src" / "cli" / "lumicast-cli";
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LinkCliTest, BringsTheLinkUpDownloadsTheSampleAndShowsReportedTexts) {
    const std::filesystem::path cli = CliBinary();
    if (cli.empty() || !std::filesystem::exists(cli)) GTEST_SKIP() << "lumicast-cli is not built";
    const std::filesystem::path sample =
        std::filesystem::path(LUMICAST_FIXTURES) / ".." / ".." / "examples" / "studio-a.lmf";
    InterfaceSimulator sim;
    ASSERT_TRUE(sim.ready());
    sim.awaitDelivery = false;

    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("lumicast-link-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // exec, so that the shell's process is the console's and SIGINT reaches it.
    const std::string command = "exec '" + cli.string() + "' link --port '" + sim.devicePath() + "' --config '" +
                                sample.string() + "' --seconds 60 >'" + (dir / "out").string() + "' 2>'" +
                                (dir / "err").string() + "'";
    char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()),
                          nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ), 0);

    // Answer the console until its download is complete (or a generous
    // limit passes), then stop it as an operator would, with Ctrl+C.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(50);
    while (std::chrono::steady_clock::now() < limit &&
           ReadAll(dir / "err").find("download complete") == std::string::npos)
        sim.pumpAvailable(20);
    for (int i = 0; i < 10; ++i) sim.pumpAvailable(20);  // the last reports
    kill(pid, SIGINT);
    int status = -1;
    while (waitpid(pid, &status, WNOHANG) == 0) sim.pumpAvailable(20);

    const std::string out = ReadAll(dir / "out");
    const std::string err = ReadAll(dir / "err");
    std::filesystem::remove_all(dir);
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
