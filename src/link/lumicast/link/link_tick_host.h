#pragma once
// The refresh tick's host for a console without windows: sections are
// compiled, nothing is painted, and the link service runs on every tick.

#include "lumicast/display/tick.h"
#include "lumicast/link/interface_link.h"
#include "lumicast/link/send_step.h"

namespace lumicast {

class LinkTickHost final : public WindowlessTickHost {
public:
    LinkTickHost(language::CompileContext& compiler, ConsoleLink& console, SystemConfig& config, LinkHooks& hooks,
                 InterfaceSendState& state)
        : compiler_(compiler), console_(console), config_(config), hooks_(hooks), state_(state) {}
    language::CompileContext& compiler() override { return compiler_; }
    [[nodiscard]] bool linkOnline() const override { return console_.link.LinkUp; }
    void setLinkPeriodic() override { state_.keepAliveRequest = true; }
    void runLinkService() override { LinkTick(console_, config_.runtime, hooks_); }
    // The system clock runs on from the file's; the computer's is not read.
    bool readLocalTime(LocalTime&) override { return false; }

private:
    language::CompileContext& compiler_;
    ConsoleLink& console_;
    SystemConfig& config_;
    LinkHooks& hooks_;
    InterfaceSendState& state_;
};

}  // namespace lumicast
