// lumicast-cli check FILE.lmf
//
// Opens FILE as the whole system, as the console would, and tells what it
// found: each message of the open on stderr as one line "<caption>: <text>",
// then one "<kind> <count>" line per kind of record on stdout.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "command.h"
#include "lumicast/files/open_config.h"

namespace lumicast::cli {

// Whether path names a file this process can read; shared with merge.
bool FileReadable(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

namespace {

int CountGPIInputs(const GPIInputTable& table) {
    int n = 0;
    for (const auto& ports : table.entries) {
        for (const std::uint16_t entry : ports) n += entry != 0 ? 1 : 0;
    }
    return n;
}

void PrintSummary(const SystemConfig& config) {
    const auto line = [](const char* kind, std::size_t count) { std::printf("%s %zu\n", kind, count); };
    line("units", config.units.size());
    line("layouts", config.layouts.size());
    line("windows", config.windows.size());
    line("devices", config.devices.size());
    line("items", config.items.size());
    line("outputs", config.outputs.size());
    line("interconnections", config.interconnections.size());
    line("gpiOutputs", config.gpiOutputs.size());
    line("gpiInputs", static_cast<std::size_t>(CountGPIInputs(config.gpiInputs)));
    line("timers", config.timers.size());
    line("globalMessages", config.globalMessages.size());
    line("graphics", config.graphics.count);
}

}  // namespace

int RunCheck(CommandContext& context) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < context.args.size(); ++i) {
        if (const OptionTaken taken = TakeCommandOption(context, i); taken != OptionTaken::None) {
            if (taken == OptionTaken::Failed) return 2;
            continue;
        }
        if (context.args[i].rfind("--", 0) == 0) {
            std::fprintf(stderr, "lumicast-cli: check: unknown option '%s'\n", context.args[i].c_str());
            return 2;
        }
        files.push_back(context.args[i]);
    }
    if (files.size() != 1) {
        std::fputs("lumicast-cli: check takes one file\n", stderr);
        return 2;
    }
    const std::string& path = files[0];

    SystemConfig config;
    StartSystem(config, context.common);
    CliPrompt prompt(context.common.answerYes, true);
    ToolFiles tool(prompt);
    if (!OpenSystemFile(config, path, tool.context)) return 1;
    PrintSummary(config);
    return 0;
}

}  // namespace lumicast::cli
