// lumicast-cli convert IN.lmf OUT.lmf [--items KINDS]
//
// Also holds the parsing of KINDS that merge shares.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "lumicast/files/open_config.h"
#include "lumicast/files/save_config.h"
#include "lumicast/model/string_table.h"

namespace lumicast::cli {
namespace {

// "Resource &Items" -> "resource-items", "&Timers/Counters" ->
// "timers-counters": lower case, blanks, underscores and slashes as hyphens.
std::string KindWord(std::string_view text) {
    std::string word;
    for (const char c : text) {
        if (c == '&') continue;
        if (c == ' ' || c == '_' || c == '/') word += '-';
        else word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return word;
}

std::optional<ItemSelection> KindBit(const std::string& word) {
    if (word == "all") return item_selection::kAll;
    // The check box is spelt "Messsages"; the plain spelling is accepted too.
    if (word == "unit-messages") return item_selection::kUnitMessages;
    for (const ItemSelectionBox& box : ItemSelectionBoxes()) {
        if (KindWord(str::Text(box.textId)) == word) return box.bit;
    }
    return std::nullopt;
}

}  // namespace

// "resources,resource-items,..." (the words of the save dialog's check
// boxes), "all", or a number such as 0x1015117 (only bits of kinds count).
std::optional<ItemSelection> ParseItemKinds(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        char* end = nullptr;
        const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
        if (*end != '\0' || value > 0xFFFFFFFFull) return std::nullopt;
        return static_cast<ItemSelection>(value) & item_selection::kAll;
    }
    ItemSelection mask = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string word =
            KindWord(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        const auto bit = KindBit(word);
        if (!bit) return std::nullopt;
        mask |= *bit;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return mask;
}

// The kinds words for usage messages.
std::string ItemKindWords() {
    std::string words;
    for (const ItemSelectionBox& box : ItemSelectionBoxes()) words += KindWord(str::Text(box.textId)) + ", ";
    return words + "all";
}

int RunConvert(CommandContext& context) {
    std::vector<std::string> files;
    std::optional<ItemSelection> selection;
    for (std::size_t i = 0; i < context.args.size(); ++i) {
        std::string error;
        if (TakeCommonOption(context.args, i, context.common, error)) {
            if (!error.empty()) {
                std::fprintf(stderr, "lumicast-cli: %s\n", error.c_str());
                return 2;
            }
            continue;
        }
        if (context.args[i] == "--items") {
            selection = i + 1 < context.args.size() ? ParseItemKinds(context.args[i + 1]) : std::nullopt;
            if (!selection) {
                std::fprintf(stderr, "lumicast-cli: --items needs a comma-separated list of %s, or a mask\n",
                             ItemKindWords().c_str());
                return 2;
            }
            ++i;
            continue;
        }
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
    if (selection == ItemSelection{0}) {
        std::fputs("lumicast-cli: --items selects nothing to save\n", stderr);
        return 2;
    }

    SystemConfig config;
    StartSystem(config, context.common);
    CliPrompt prompt(context.common.answerYes, true);
    files::FileContext fileContext(prompt);
    if (!OpenSystemFile(config, files[0], fileContext)) return 1;
    // Everything is a complete save, with the console's port settings; a
    // part is saved as "Save Selected Items" does, without them.
    const ItemSelection mask = selection.value_or(item_selection::kAll);
    const bool everything = mask == item_selection::kAll;
    if (files::WriteConfigFile(config, files[1], mask, everything, everything, fileContext) != 1) return 1;
    return 0;
}

}  // namespace lumicast::cli
