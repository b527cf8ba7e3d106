/*
 * Turns the value of --items into a bit mask of item kinds, given either as words or as a number.
 * The words are not listed here but derived from the check box labels in the string table, so
 * parsing and the help message follow the same labels. The comma splitting takes the word lookup
 * as a function, which lets other word lists reuse it.
 */
#include "item_kinds.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "lumicast/model/string_table.h"

namespace lumicast::cli {
namespace {

// "Resource &Items" -> "resource-items", "&Timers/Counters" ->
// "timers-counters": lower case, blanks, underscores and slashes as hyphens.
std::string KindWord(std::string_view text) {
    std::string word;
    for (const char c : text) {
        if (c == '&') continue;
        if (c == ' ' || c == '_' || c == '/')
            word += '-';
        else
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return word;
}

// Expects a word already in the form KindWord gives; "All" or "unit_messages" would not match
// here.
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

std::optional<ItemSelection> ParseKindList(
    const std::string& text, const std::function<std::optional<ItemSelection>(const std::string&)>& bitOf) {
    ItemSelection mask = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // For "a,b" the first pass takes "a" and moves start to 2, the second finds no comma and
        // takes "b". A trailing comma leaves one last empty word, which bitOf has to judge.
        const auto bit = bitOf(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!bit) return std::nullopt;
        mask |= *bit;
        if (comma == std::string::npos) return mask;
        start = comma + 1;
    }
}

// "resources,resource-items,..." (the words of the save dialog's check
// boxes), "all", or a number such as 0x1015117 (only bits of kinds count).
std::optional<ItemSelection> ParseItemKinds(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        char* end = nullptr;
        // Base 0 lets the prefix decide: "0x10" is 16, "010" is 8 and "10" is ten.
        const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
        if (*end != '\0' || value > 0xFFFFFFFFull) return std::nullopt;
        // A number without any bit of a kind gives an empty selection, not a failure.
        return static_cast<ItemSelection>(value) & item_selection::kAll;
    }
    // Normalising the user's word too makes "Resource_Items" equal to "resource-items".
    return ParseKindList(text, [](const std::string& word) { return KindBit(KindWord(word)); });
}

std::string ItemKindWords() {
    std::string words;
    for (const ItemSelectionBox& box : ItemSelectionBoxes()) words += KindWord(str::Text(box.textId)) + ", ";
    return words + "all";
}

OptionTaken TakeItemsOption(const std::vector<std::string>& args, std::size_t& i,
                            std::optional<ItemSelection>& selection) {
    if (args[i] != "--items") return OptionTaken::None;
    // A missing value and a bad one both end as an empty selection, which also drops the result of
    // an earlier --items.
    selection = i + 1 < args.size() ? ParseItemKinds(args[i + 1]) : std::nullopt;
    if (!selection) {
        std::fprintf(stderr, "lumicast-cli: --items needs a comma-separated list of %s, or a mask\n",
                     ItemKindWords().c_str());
        return OptionTaken::Failed;
    }
    // Leaves i on the value; the caller's loop steps past it.
    ++i;
    return OptionTaken::Taken;
}

}  // namespace lumicast::cli
