// lumicast-cli direct lets its port send everything before it closes: a peer
// that reads only after the command has exited still gets every byte the
// summary counts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli_support.h"
#include "pty_wait.h"

namespace lumicast::test {
namespace {

const std::string kSample = std::string(LUMICAST_FIXTURES) + "/../../examples/studio-a.lmf";

// The byte count of "direct: DEVICE, N units, N messages, N bytes, ...".
long SummaryBytes(const std::string& summary) {
    const std::size_t units = summary.find(" units, ");
    if (units == std::string::npos) return -1;
    unsigned long messages = 0;
    unsigned long bytes = 0;
    if (std::sscanf(summary.c_str() + units, " units, %lu messages, %lu bytes", &messages, &bytes) != 2) return -1;
    return static_cast<long>(bytes);
}

TEST(DirectDrainTest, APeerThatReadsLateGetsEveryByteOfTheLastPass) {
    // 0 s is one pass written just before the close; 1 s ends with the
    // contents of the units arriving.
    for (const char* seconds : {"0", "1"}) {
        SCOPED_TRACE(seconds);
        int master = -1;
        int slave = -1;
        char name[128] = {};
        ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        ASSERT_EQ(fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK), 0);

        const CliResult run =
            RunCliWithErrors(std::string("direct --port ") + name + " --config '" + kSample + "' --seconds " + seconds);
        const long bytes = SummaryBytes(run.out);
        const std::string got =
            test_support::ReadPtyBytes(master, bytes > 0 ? static_cast<std::size_t>(bytes) : 1, 2000);
        const std::string more = test_support::ReadPtyBytes(master, 1, 200);
        close(slave);
        close(master);

        EXPECT_EQ(run.status, 0) << run.err;
        ASSERT_GT(bytes, 20) << run.out;
        EXPECT_EQ(got.size(), static_cast<std::size_t>(bytes)) << run.out;
        EXPECT_EQ(more, "");
        EXPECT_EQ(got.substr(0, 20), std::string(20, '\x1B'));
    }
}

}  // namespace
}  // namespace lumicast::test
