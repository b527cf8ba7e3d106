// lumicast-cli direct on a pseudo-terminal with the sample system.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "shell.h"

namespace {

TEST(DirectCliTest, DrivesTheSampleSystemOnAPseudoTerminal) {
    const std::filesystem::path cli = LUMICAST_CLI;
    const std::filesystem::path sample =
        std::filesystem::path(LUMICAST_FIXTURES) / ".." / ".." / "examples" / "studio-a.lmf";
    ASSERT_TRUE(std::filesystem::exists(sample));

    int master = -1;
    int slave = -1;
    char name[128] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    ASSERT_EQ(fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK), 0);
    const std::string command =
        "'" + cli.string() + "' direct --port " + name + " --config '" + sample.string() + "' --seconds 0.3";
    const lumicast::test_support::ShellResult run = lumicast::test_support::RunShell(command);
    EXPECT_EQ(run.status, 0);
    const std::string& summary = run.out;

    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
    close(slave);
    close(master);

    EXPECT_EQ(summary.rfind(std::string("direct: ") + name + ", 5 units, ", 0), 0u) << summary;
    ASSERT_GE(got.size(), 20u);
    EXPECT_EQ(got.substr(0, 20), std::string(20, '\x1B'));
    // The first pass runs at once: the first unit's registers and its first
    // arrangement step (the contents follow once the sections are arranged).
    EXPECT_EQ(got.find("%6USA0001%1N%-1N%111W%-111W"), 40u);  // after its remote menu is closed
    EXPECT_NE(got.find("%1D%7S %Z%0N%-0N%121W%-121W"), std::string::npos);
}

}  // namespace
