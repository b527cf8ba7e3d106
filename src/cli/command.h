#pragma once
// One subcommand of lumicast-cli.

#include <string>
#include <vector>

#include "cli_prompt.h"
#include "lumicast/model/system_config.h"
#include "options.h"

namespace lumicast::cli {

struct CommandContext {
    std::vector<std::string> args;  // after the command word
    CommonOptions common;           // from before the command
};

// Returns the exit status: 0 success, 1 the command failed, 2 wrong usage.
using CommandFunction = int (*)(CommandContext& context);

struct Command {
    const char* name;
    CommandFunction run;
    const char* usage;  // lines for the help text
};

// Every command, in the order the help text lists them.
const std::vector<Command>& Commands();

// A fresh configuration with the system clock set from --clock or local time.
void StartSystem(SystemConfig& config, const CommonOptions& common);

}  // namespace lumicast::cli
