// lumicast-cli merge BASE.lmf FILE.lmf OUT.lmf [--mode 1|2|3] [--items KINDS]

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "item_kinds.h"
#include "lumicast/files/open_config.h"
#include "lumicast/files/save_config.h"
#include "lumicast/model/string_table.h"

namespace lumicast::cli {
namespace {

// The selection dialog of mode 3, answered by --items; nothing else is asked.
class ItemsGiven final : public files::FileDialogs {
public:
    // The items are fixed before the merge starts, so selectItems can answer at once and ignores
    // the selection proposed to it. chooseFile gives no file, since the paths come from the
    // command line.
    explicit ItemsGiven(ItemSelection items) : items_(items) {}
    std::optional<std::string> chooseFile(int, const std::string&) override { return std::nullopt; }
    std::optional<ItemSelection> selectItems(int, ItemSelection) override { return items_; }
    void storeStartFile(const std::string&) override {}

private:
    ItemSelection items_;
};

}  // namespace

int RunMerge(CommandContext& context) {
    std::vector<std::string> files;
    OpenMode mode = OpenMode::MergeAll;
    std::optional<ItemSelection> selection;
    for (std::size_t i = 0; i < context.args.size(); ++i) {
        if (const OptionTaken taken = TakeCommandOption(context, i); taken != OptionTaken::None) {
            if (taken == OptionTaken::Failed) return 2;
            continue;
        }
        const std::string& w = context.args[i];
        const bool hasValue = i + 1 < context.args.size();
        if (w == "--mode") {
            // A missing value becomes an empty string and fails the same test as a wrong one.
            // Whole strings are compared, so "12" is refused too.
            const std::string value = hasValue ? context.args[i + 1] : std::string();
            if (value != "1" && value != "2" && value != "3") {
                std::fputs("lumicast-cli: --mode needs 1 (all items), 2 (messages) or 3 (selected items)\n", stderr);
                return 2;
            }
            mode = static_cast<OpenMode>(value[0] - '0');  // the modes are numbered as the merges
            ++i;
            continue;
        }
        // Moves i past the kinds itself, unlike --mode above.
        if (const OptionTaken taken = TakeItemsOption(context.args, i, selection); taken != OptionTaken::None) {
            if (taken == OptionTaken::Failed) return 2;
            continue;
        }
        if (context.args[i].rfind("--", 0) == 0) {
            std::fprintf(stderr, "lumicast-cli: merge: unknown option '%s'\n", context.args[i].c_str());
            return 2;
        }
        // Order gives the files their meaning: the base, the file to merge, the output.
        files.push_back(w);
    }
    if (files.size() != 3) {
        std::fputs("lumicast-cli: merge takes a base file, the file to merge and an output file\n", stderr);
        return 2;
    }
    // Checked after the loop because --items may stand before --mode.
    if (selection && mode != OpenMode::MergeSelected) {
        std::fputs("lumicast-cli: --items goes with --mode 3\n", stderr);
        return 2;
    }
    // An unreadable file would merge nothing and still write OUT.
    if (!FileReadable(files[1])) {
        std::fprintf(stderr, "lumicast-cli: %s: the file cannot be read\n", files[1].c_str());
        return 1;
    }

    SystemConfig config;
    StartSystem(config, context.common);
    CliPrompt prompt(context.common.answerYes, true);
    ToolFiles tool(prompt);
    // The base has to be loaded first, as the merge below adds to this same configuration.
    if (!OpenSystemFile(config, files[0], tool.context)) return 1;
    // Mode 3 without --items selects all kinds.
    ItemsGiven items(selection.value_or(item_selection::kAll));
    // Shares the prompt, compiler, link and windows of tool and differs only in the dialogs, so
    // the prepared selection applies to the merge and not to loading the base or saving.
    files::FileContext mergeContext(prompt, tool.context.compiler, tool.link, tool.windows, items);
    // Any result but 1 ends the run here, before the output file is written.
    if (files::OpenConfigFile(config, mode, files[1], mergeContext) != 1) {
        std::fprintf(stderr, "lumicast-cli: %s: nothing was merged\n", files[1].c_str());
        return 1;
    }
    // Only a notice: the merged configuration is saved all the same.
    if (config.runtime.configurationWarning == ConfigurationWarning::NothingUsed)
        prompt.tell(Caption::ConfigurationWarning, str::Text(str::kWarningNothingUsed));
    // Saves all kinds, including those of the base that the selection left out of the merge.
    if (files::WriteConfigFile(config, files[2], item_selection::kAll, true, true, tool.context) != 1) return 1;
    return 0;
}

}  // namespace lumicast::cli
