#include "command.h"

#include "lumicast/platform/clock.h"

namespace lumicast::cli {

int RunDump(CommandContext& context);

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"dump", RunDump,
         "  dump [FILE.lmf]   print the whole configuration as JSON; without FILE the\n"
         "                    new system of one display unit\n"},
    };
    return commands;
}

void StartSystem(SystemConfig& config, const CommonOptions& common) {
    ResetSystemConfig(config);
    SetClockFromLocalTime(config.clock, common.clock ? *common.clock : SystemWallClock{}.localTime());
}

}  // namespace lumicast::cli
