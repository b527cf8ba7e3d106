/*
 * Merges one message list into another by name, where a linear search decides whether an entry is
 * overwritten or appended; the incoming list ends up empty.
 */
#include "lumicast/model/message_list.h"

#include <utility>

namespace lumicast {

int FindMessageIn(const MessageList& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Name == name) return static_cast<int>(i);
    return -1;
}

void MergeMessageLists(MessageList& existing, MessageList&& incoming) {
    if (incoming.empty()) return;
    // An empty target takes the list over whole, so these entries keep their own flags and any
    // duplicate names, unlike those merged below.
    if (existing.empty()) {
        existing = std::move(incoming);
        incoming.clear();
        return;
    }
    for (const MessageEntry& entry : incoming) {
        int at = FindMessageIn(existing, entry.Name.view());
        if (at < 0) {
            MessageEntry added;
            added.Name = entry.Name;
            existing.push_back(added);
            at = static_cast<int>(existing.size()) - 1;
        }
        existing[static_cast<std::size_t>(at)].text = entry.text;
        existing[static_cast<std::size_t>(at)].flags = message_flags::kMerged;
    }
    incoming.clear();
}

}  // namespace lumicast
