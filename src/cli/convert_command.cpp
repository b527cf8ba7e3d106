// lumicast-cli convert IN.lmf OUT.lmf [--items KINDS]

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "item_kinds.h"
#include "lumicast/files/open_config.h"
#include "lumicast/files/save_config.h"

namespace lumicast::cli {

int RunConvert(CommandContext& context) {
    std::vector<std::string> files;
    std::optional<ItemSelection> selection;
    for (std::size_t i = 0; i < context.args.size(); ++i) {
        // Each option parser may move i past a value it used. None means the word was not its own,
        // and the word then falls through to the next test.
        if (const OptionTaken taken = TakeCommandOption(context, i); taken != OptionTaken::None) {
            if (taken == OptionTaken::Failed) return 2;
            continue;
        }
        if (const OptionTaken taken = TakeItemsOption(context.args, i, selection); taken != OptionTaken::None) {
            if (taken == OptionTaken::Failed) return 2;
            continue;
        }
        // Only a double dash marks an option, so a name with a single leading dash is kept as a
        // file.
        if (context.args[i].rfind("--", 0) == 0) {
            std::fprintf(stderr, "lumicast-cli: convert: unknown option '%s'\n", context.args[i].c_str());
            return 2;
        }
        files.push_back(context.args[i]);
    }
    if (files.size() != 2) {
        std::fputs("lumicast-cli: convert takes an input and an output file\n", stderr);
        return 2;
    }
    // An absent selection does not compare equal to zero, so this catches just an --items that
    // came out empty, and leaving the option out still means everything.
    if (selection == ItemSelection{0}) {
        std::fputs("lumicast-cli: --items selects nothing to save\n", stderr);
        return 2;
    }

    SystemConfig config;
    StartSystem(config, context.common);
    CliPrompt prompt(context.common.answerYes, true);
    ToolFiles tool(prompt);
    // The input is opened before the write call, so a failed open returns without writing the
    // output.
    if (!OpenSystemFile(config, files[0], tool.context)) return 1;
    // Everything is a complete save, with the console's port settings; a
    // part is saved as "Save Selected Items" does, without them.
    const ItemSelection mask = selection.value_or(item_selection::kAll);
    // Compares the resulting mask, so an --items list that adds up to kAll is also a complete
    // save.
    const bool everything = mask == item_selection::kAll;
    if (files::WriteConfigFile(config, files[1], mask, everything, everything, tool.context) != 1) return 1;
    return 0;
}

}  // namespace lumicast::cli
