#pragma once
// Named messages ("variables" to the message language). A list belongs to a
// display section, a GPI output, a resource output, or is the global list.

#include <cstdint>
#include <string_view>
#include <vector>

#include "lumicast/model/fixed_text.h"
#include "lumicast/model/marks.h"

namespace lumicast {

struct MessageEntry {
    FixedText<27> Name;
    FixedText<483> text;
    std::uint16_t flags = 0;
};

// An empty vector stands for "no list at all".
using MessageList = std::vector<MessageEntry>;

// Position of the entry with that exact name, or -1.
int FindMessageIn(const MessageList& list, std::string_view name);

// Folds incoming into existing: known names are overwritten, new names are
// appended in incoming order; touched entries get message_flags::kMerged. When one side
// is empty the other is taken unchanged, flags included. Incoming is consumed.
void MergeMessageLists(MessageList& existing, MessageList&& incoming);

}  // namespace lumicast
