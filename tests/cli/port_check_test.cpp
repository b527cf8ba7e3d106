/*
 * Asks the port-check command whether a port can be used for a given kind and interface, and
 * checks both the exit status and the exact text. Status 0 goes with "free" and 1 with the reason
 * for a refusal, both on stdout; 2 means the question itself could not be answered, with the
 * reason on stderr.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli_support.h"

namespace lumicast::test {
namespace {

const std::string kSample = "'" + std::string(LUMICAST_FIXTURES) + "/../../examples/studio-a.lmf'";

// In the sample, the monitor wall sits on COM3 and the GPI outputs on COM7
// of interface 2 (index 1).
TEST(PortCheckCommand, AnswersAsTheConsoleRefuses) {
    struct Case {
        std::string arguments;
        int status;
        std::string out;
    };
    // Ports count from zero, so --port 2 is COM3. The last two cases repeat ports refused above
    // and differ only in the kind, which makes them free.
    const Case cases[] = {
        {"--kind 1 --interface 0 --port 3", 0, "free\n"},
        {"--kind 0 --interface 55 --port 0", 1,
         "COM1 is assigned to connect the console and Linkhub.\nYou must select another port.\n"},
        {"--config " + kSample + " --kind 1 --interface 1 --port 2", 1,
         "COM3 is assigned to control remote display units.\nYou must select another port or remove or re-assign "
         "all remote display units controlled through COM3.\n"},
        {"--config " + kSample + " --kind 0 --interface 1 --port 6", 1,
         "COM7 is assigned to control GPI outputs.\nYou must select another port or remove or re-assign all GPI "
         "outputs controlled through COM7.\n"},
        {"--config " + kSample + " --kind 2 --interface 1 --port 6", 0, "free\n"},
        {"--config " + kSample + " --kind 0 --interface 1 --port 2", 0, "free\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliResult r = RunCli("port-check " + c.arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
    }
}

TEST(PortCheckCommand, WrongUseExitsTwoWithTheReason) {
    // Interface 56 is one past the 55 accepted above. An unreadable configuration exits 2 as well,
    // so it cannot be taken for a refused port.
    for (const std::string arguments :
         {"--kind 4 --interface 0 --port 1", "--kind 0 --interface 56 --port 1", "--kind 0 --interface 0",
          "--config /nonexistent.lmf --kind 0 --interface 0 --port 1"}) {
        SCOPED_TRACE(arguments);
        const CliResult r = RunCliWithErrors("port-check " + arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
    }
}

}  // namespace
}  // namespace lumicast::test
