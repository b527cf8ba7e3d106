// lumicast-cli save IN.lmf OUT.lmf [--select MASK]

#include <cstdio>
#include <cstdlib>

#include "command.h"
#include "lumicast/files/open_config.h"
#include "lumicast/files/save_config.h"

namespace lumicast::cli {
namespace {

// A selection mask: decimal, or hexadecimal with 0x.
bool ParseMask(const std::string& text, ItemSelection& mask) {
    if (text.empty()) return false;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    // strtoull accepts a minus sign and wraps the value, so "-18446744073709551615" would pass as
    // 1 without the sign test. The end test refuses trailing characters as in "12x", and a number
    // too large for the type comes back as its maximum, above the 32-bit limit.
    if (*end != '\0' || value > 0xFFFFFFFFull || text[0] == '-') return false;
    mask = static_cast<ItemSelection>(value);
    return true;
}

}  // namespace

// Returns 2 for a wrong command line and 1 when reading or writing fails. The input is loaded
// whole; the mask takes effect at writing.
int RunSave(CommandContext& context) {
    std::vector<std::string> files;
    std::optional<ItemSelection> selection;
    for (std::size_t i = 0; i < context.args.size(); ++i) {
        if (const OptionTaken taken = TakeCommandOption(context, i); taken != OptionTaken::None) {
            if (taken == OptionTaken::Failed) return 2;
            continue;
        }
        if (context.args[i] == "--select") {
            ItemSelection mask = 0;
            if (i + 1 >= context.args.size() || !ParseMask(context.args[i + 1], mask)) {
                std::fputs("lumicast-cli: --select needs a mask such as 0x1015117\n", stderr);
                return 2;
            }
            // A later --select replaces an earlier one.
            selection = mask;
            ++i;
            continue;
        }
        // Any other word counts as a file name, so a mistyped option ends up in the count check
        // below.
        files.push_back(context.args[i]);
    }
    if (files.size() != 2) {
        std::fputs("lumicast-cli: save takes an input and an output file\n", stderr);
        return 2;
    }

    SystemConfig config;
    StartSystem(config, context.common);
    CliPrompt prompt(context.common.answerYes);
    ToolFiles tool(prompt);
    if (!OpenSystemFile(config, files[0], tool.context)) return 1;
    // Everything, as a complete save writes it; a selection as "Save
    // Selected Items" does, without the console's own port settings.
    const ItemSelection mask = selection.value_or(item_selection::kAll);
    // Depends on whether --select was given, not on its value: even a mask equal to kAll leaves
    // the port settings out.
    const bool withInterface = !selection.has_value();
    if (files::WriteConfigFile(config, files[1], mask, withInterface, true, tool.context) != 1) return 1;
    return 0;
}

}  // namespace lumicast::cli
