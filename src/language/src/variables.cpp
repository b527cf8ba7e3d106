#include "lumicast/language/variables.h"

#include <cstring>
#include <utility>

#include "lumicast/model/limits.h"

namespace lumicast::language {
namespace {

struct Target {
    MessageList* list = nullptr;
    std::string_view stored;  // the name without its prefix
    std::uint16_t flags = 0;  // raised when the value is created or changed
};

// The list a name (as written) lives in and the name stored there.
Target ListOf(EvalContext& context, std::string_view name) {
    Target t;
    const char prefix = name.empty() ? 0 : name[0];
    if (prefix == '*') {
        t.stored = name.substr(1);
        if (context.sectionList != nullptr) {
            t.list = context.sectionList;
        } else if (HasValidSection(context)) {
            t.list = &context.config.units[static_cast<std::size_t>(context.unit)]
                          .sections[static_cast<std::size_t>(context.section)]
                          .messages;
        }
    } else if (prefix == '!') {
        t.stored = name.substr(1);
        t.list = &context.temporaries;
    } else {
        t.stored = name;
        t.list = &context.config.globalMessages;
    }
    return t;
}

Target Resolve(EvalContext& context, std::string_view name) {
    Target t = ListOf(context, name);
    if (!name.empty() && name[0] == '*') {
        // The tally system keeps "$..." and "T" section variables itself.
        const bool kept = (!t.stored.empty() && t.stored[0] == '$') || t.stored == "T";
        t.flags = kept ? message_flags::kMerged : message_flags::kChanged;
    } else {
        t.flags = name.empty() || name[0] == '!' ? message_flags::kChanged : message_flags::kMerged;
    }
    return t;
}

// Names are found by reading the list through: a long list (a loop that
// makes a variable on every turn) counts towards the work limit.
constexpr std::size_t kEntriesPerLevel = 16;

int FindCounted(EvalContext& context, const MessageList& list, std::string_view name) {
    context.levelsRun += static_cast<std::int64_t>(list.size() / kEntriesPerLevel);
    return FindMessageIn(list, name);
}

// The temporaries start empty with every evaluation: not an input.
bool Logged(const EvalContext& context, std::string_view name) {
    return context.inputs.on && !(!name.empty() && name[0] == '!');
}

// FindMessageIn with the names compared in place (a name holding a zero
// byte is never found).
const MessageEntry* FindEntry(const Target& t) {
    if (t.list == nullptr || t.stored.empty() || t.stored.find('\0') != std::string_view::npos) return nullptr;
    for (const MessageEntry& entry : std::as_const(*t.list))
        if (entry.Name.holds(t.stored)) return &entry;
    return nullptr;
}

std::optional<std::string_view> Find(EvalContext& context, std::string_view name) {
    const Target t = Resolve(context, name);
    if (t.list == nullptr || t.stored.empty()) return std::nullopt;
    const int index = FindCounted(context, *t.list, t.stored);
    if (index < 0) return std::nullopt;
    return (*t.list)[static_cast<std::size_t>(index)].text.view();
}

}  // namespace

std::optional<std::string_view> GetVariable(EvalContext& context, std::string_view name) {
    if (!context.watch.name.empty() && name == context.watch.name) context.watch.read = true;
    const std::optional<std::string_view> value = Find(context, name);
    if (Logged(context, name)) context.inputs.Add(name, false, value);
    return value;
}

bool SetVariable(EvalContext& context, std::string_view name, std::string_view value) {
    const Target t = Resolve(context, name);
    // A longer name would not fit the entry and would be stored as another one.
    if (t.list == nullptr || t.stored.empty() || t.stored.size() > limits::kNameLength) return false;
    MessageList& list = *t.list;
    const int index = FindCounted(context, list, t.stored);
    if (Logged(context, name))
        context.inputs.Add(name, true,
                           value.empty()
                               ? std::nullopt
                               : std::optional<std::string_view>(value.substr(0, limits::kMessageTextLength)));
    if (value.empty()) {
        if (index >= 0) list.erase(list.begin() + index);
        return true;
    }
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

namespace lumicast::language {

bool VariableHolds(EvalContext& context, std::string_view name, bool present, std::string_view value) {
    const MessageEntry* entry = FindEntry(ListOf(context, name));
    if ((entry != nullptr) != present) return false;
    // Compared byte for byte as the list holds it.
    return entry == nullptr || entry->text.holds(value);
}

}  // namespace lumicast::language
