#pragma once
// The kinds of item that convert, merge, export and import take with --items.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lumicast/model/change_flags.h"
#include "options.h"

namespace lumicast::cli {

// "word,word,...": the union of each word's bit; nothing when a word is
// unknown (an empty text is one empty word).
std::optional<ItemSelection> ParseKindList(
    const std::string& text, const std::function<std::optional<ItemSelection>(const std::string&)>& bitOf);

// The kinds of --items (convert, merge): the save dialog's check box words,
// "all" or a mask; nothing when a word is unknown.
std::optional<ItemSelection> ParseItemKinds(const std::string& text);
// Those words, for messages.
std::string ItemKindWords();

// If args[i] is --items (convert, merge), consumes it and its kinds into
// selection; a missing or bad value is said on stderr.
OptionTaken TakeItemsOption(const std::vector<std::string>& args, std::size_t& i,
                            std::optional<ItemSelection>& selection);

}  // namespace lumicast::cli
