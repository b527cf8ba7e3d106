// lumicast-cli dump [FILE.lmf | --config FILE.lmf]

#include <cstdio>
#include <iostream>

#include "command.h"
#include "dump_json.h"
#include "lumicast/files/open_config.h"
#include "lumicast/model/retire.h"

namespace lumicast::cli {

// Both ways of naming the file fill one list, so "a.lmf --config b.lmf" counts as two files and
// ends with status 2.
int RunDump(CommandContext& context) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < context.args.size(); ++i) {
        if (const OptionTaken taken = TakeCommandOption(context, i); taken != OptionTaken::None) {
            if (taken == OptionTaken::Failed) return 2;
            continue;
        }
        if (context.args[i] == "--config") {
            if (i + 1 >= context.args.size()) {
                std::fputs("lumicast-cli: --config needs a value\n", stderr);
                return 2;
            }
            files.push_back(context.args[++i]);
            continue;
        }
        files.push_back(context.args[i]);
    }
    if (files.size() > 1) {
        std::fputs("lumicast-cli: dump takes at most one file\n", stderr);
        return 2;
    }
    // The system starts only after all arguments are read, so a --clock that follows the file name
    // still counts.
    SystemConfig config;
    StartSystem(config, context.common);
    if (!files.empty()) {
        CliPrompt prompt(context.common.answerYes);
        ToolFiles tool(prompt);
        // Nothing has gone to stdout yet, so a failed open leaves the output empty instead of half
        // written.
        if (!OpenSystemFile(config, files[0], tool.context)) return 1;
        WriteSystemJson(config, std::cout);
        std::cout << '\n';
        return 0;
    }
    // Without a file the new system is dumped in the same form.
    if (CreateNewSystem(config, 0) < 0) {
        std::fputs("lumicast-cli: out of memory\n", stderr);
        return 1;
    }
    WriteSystemJson(config, std::cout);
    std::cout << '\n';
    return 0;
}

}  // namespace lumicast::cli
