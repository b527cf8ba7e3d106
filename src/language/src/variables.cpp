/*
 * Reads and writes named message variables, with the first character of the name choosing the
 * list. GetVariable and SetVariable both go through Resolve, which returns the list, the name
 * without its prefix and the flags a change raises. They then look the stored name up with
 * FindMessageIn. An unset variable and an empty one are the same thing, because storing an empty
 * value erases the entry.
 */
#include "lumicast/language/variables.h"

#include "lumicast/model/limits.h"

namespace lumicast::language {
namespace {

struct Target {
    MessageList* list = nullptr;
    std::string_view stored;  // the name without its prefix
    std::uint16_t flags = 0;  // raised when the value is created or changed
};

Target Resolve(EvalContext& context, std::string_view name) {
    // The list stays null when a "*" name has no section to go to, and both callers then give up.
    // For example "*T" is stored as "T" with kMerged, "*A" as "A" with kChanged.
    Target t;
    if (!name.empty() && name[0] == '*') {
        t.stored = name.substr(1);
        if (context.sectionList != nullptr) {
            t.list = context.sectionList;
        } else if (HasValidSection(context)) {
            t.list = &context.config.units[static_cast<std::size_t>(context.unit)]
                          .sections[static_cast<std::size_t>(context.section)]
                          .messages;
        }
        // The tally system keeps "$..." and "T" section variables itself.
        const bool kept = (!t.stored.empty() && t.stored[0] == '$') || t.stored == "T";
        t.flags = kept ? message_flags::kMerged : message_flags::kChanged;
    } else if (!name.empty() && name[0] == '!') {
        t.stored = name.substr(1);
        t.list = &context.temporaries;
        t.flags = message_flags::kChanged;
    } else {
        t.stored = name;
        t.list = &context.config.globalMessages;
        t.flags = message_flags::kMerged;
    }
    return t;
}

}  // namespace

std::optional<std::string_view> GetVariable(EvalContext& context, std::string_view name) {
    // Compares the full name, prefix included, and before the lookup, so reading a variable that
    // does not exist also counts.
    if (!context.watch.name.empty() && name == context.watch.name) context.watch.read = true;
    const Target t = Resolve(context, name);
    if (t.list == nullptr || t.stored.empty()) return std::nullopt;
    const int index = FindMessageIn(*t.list, t.stored);
    if (index < 0) return std::nullopt;
    return (*t.list)[static_cast<std::size_t>(index)].text.view();
}

bool SetVariable(EvalContext& context, std::string_view name, std::string_view value) {
    const Target t = Resolve(context, name);
    // A longer name would not fit the entry and would be stored as another one.
    if (t.list == nullptr || t.stored.empty() || t.stored.size() > limits::kNameLength) return false;
    MessageList& list = *t.list;
    const int index = FindMessageIn(list, t.stored);
    if (value.empty()) {
        if (index >= 0) list.erase(list.begin() + index);
        return true;
    }
    // Cut before the comparison below, so an overlong value whose kept part is unchanged raises no
    // flags.
    value = value.substr(0, limits::kMessageTextLength);
    if (index < 0) {
        MessageEntry entry;
        entry.Name = t.stored;
        entry.text = value;
        entry.flags = t.flags;
        list.push_back(std::move(entry));
        return true;
    }
    MessageEntry& entry = list[static_cast<std::size_t>(index)];
    if (entry.text.view() != value) entry.flags = static_cast<std::uint16_t>(entry.flags | t.flags);
    entry.text = value;
    return true;
}

}  // namespace lumicast::language
