#include "lumicast/language/variables.h"

#include <cstring>

#include "lumicast/model/limits.h"

namespace lumicast::language {
namespace {

struct Target {
    MessageList* list = nullptr;
    std::string_view stored;  // the name without its prefix
    std::uint16_t flags = 0;  // raised when the value is created or changed
};

Target Resolve(EvalContext& context, std::string_view name) {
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

// FindMessageIn with the names compared in place (a stored name ends at its
// first zero byte, so a name holding one is never found).
const MessageEntry* FindEntry(EvalContext& context, std::string_view name) {
    const Target t = Resolve(context, name);
    const std::size_t n = t.stored.size();
    if (t.list == nullptr || n == 0 || t.stored.find('\0') != std::string_view::npos) return nullptr;
    for (const MessageEntry& entry : *t.list) {
        const auto& bytes = entry.Name.raw();
        if (n < bytes.size() && bytes[n] == 0 && std::memcmp(bytes.data(), t.stored.data(), n) == 0) return &entry;
    }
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

bool VariablesAsRecorded(EvalContext& context, std::span<const InputLog::Access> accesses, std::string_view text) {
    for (const InputLog::Access& a : accesses) {
        if (a.settled) continue;
        const MessageEntry* entry = FindEntry(context, text.substr(a.name, a.nameLength));
        if ((entry != nullptr) != a.present) return false;
        if (entry == nullptr) continue;
        // Compared in place: the stored text ends at its first zero byte.
        const auto& bytes = entry->text.raw();
        const std::string_view value = text.substr(a.value, a.valueLength);
        if (value.size() >= bytes.size() || bytes[value.size()] != 0 ||
            std::memcmp(bytes.data(), value.data(), value.size()) != 0)
            return false;
    }
    return true;
}

}  // namespace lumicast::language
