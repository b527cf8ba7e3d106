/*
 * Checks which link one send step uses, and that a tick runs the refresh service before sending.
 * The fake rig counts interface and direct steps, so a case shows both where a step went and that
 * the other link stayed idle.
 */
#include "lumicast/app/send_step.h"

#include <gtest/gtest.h>

#include "console_fakes.h"

namespace lumicast::app {
namespace {

using testing::ConsoleRig;

// A ConsolePort of 255 selects the direct route and the lower port numbers here select the
// interface. Offline work and an open message box stop both routes. A pending check or an active
// transfer is shown to hold the interface, while closing stops only the direct one.
TEST(ConsoleSendStep, GoesToTheLinkThatApplies) {
    struct Case {
        const char* what;
        std::uint8_t offline;
        std::uint8_t port;
        bool checkPending;
        bool transfer;
        bool closing;
        bool modal;
        int interfaceSteps;
        int directSteps;
    };
    const Case cases[] = {
        {"offline sends nothing", 1, 2, false, false, false, false, 0, 0},
        {"offline without a port", 1, 255, false, false, false, false, 0, 0},
        {"console port", 0, 2, false, false, false, false, 1, 0},
        {"firmware check holds the link", 0, 2, true, false, false, false, 0, 0},
        {"firmware transfer holds the link", 0, 2, false, true, false, false, 0, 0},
        {"direct to the units", 0, 255, false, false, false, false, 0, 1},
        {"no direct commands while closing", 0, 255, false, false, true, false, 0, 0},
        {"the interface still goes while closing", 0, 3, false, false, true, false, 1, 0},
        {"a message box holds the interface", 0, 2, false, false, false, true, 0, 0},
        {"a message box holds the direct port", 0, 255, false, false, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig per case keeps counts and flags from carrying over.
        ConsoleRig rig;
        rig.config.runtime.WorkOffline = c.offline;
        rig.config.runtime.ConsolePort = c.port;
        rig.link.checkPending = c.checkPending;
        rig.link.transferActive = c.transfer;
        rig.console.state.closing = c.closing;
        rig.windows.modal = c.modal;
        RunSendStep(rig.console);
        EXPECT_EQ(rig.link.interfaceSteps, c.interfaceSteps);
        EXPECT_EQ(rig.link.directSteps, c.directSteps);
    }
}

TEST(ConsoleSendStep, TheTickRefreshesThenSends) {
    ConsoleRig rig;
    rig.config.runtime.WorkOffline = 0;
    std::vector<int> order;
    // Records how many direct steps were sent before the refresh runs. Two ticks give 0 and 1,
    // which proves the order; sending first would give 1 and 2.
    rig.console.services.tick = [&](SystemConfig&) { order.push_back(rig.link.directSteps); };
    RunTick(rig.console);
    RunTick(rig.console);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    EXPECT_EQ(rig.link.directSteps, 2);

    // An empty service is allowed: the tick skips the refresh and still sends, taking the count
    // from 2 to 3.
    rig.console.services.tick = nullptr;  // no refresh yet: the send step alone
    RunTick(rig.console);
    EXPECT_EQ(rig.link.directSteps, 3);
}

}  // namespace
}  // namespace lumicast::app
