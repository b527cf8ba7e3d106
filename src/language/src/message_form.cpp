#include "lumicast/language/message_form.h"

#include <algorithm>
#include <cstdint>

#include "lumicast/language/function_table.h"

namespace lumicast::language {
namespace {

// Characters the evaluator treats on their own: never part of a plain run.
// A space can end an argument, so it is not plain either.
bool Special(char c) {
    return c == ' ' || c == '"' || c == '\'' || c == '(' || c == ')' || c == ',';
}

}  // namespace

bool MessageForm::prepare(std::string_view text) {
    if (describes(text)) return true;
    const std::size_t hash = std::hash<std::string_view>{}(text);
    if (hash == noted_) {
        read(text);
        return true;
    }
    noted_ = hash;
    return false;
}

void MessageForm::read(std::string_view text) {
    if (describes(text)) return;
    read_ = true;
    noted_ = 0;
    const std::size_t n = text.size();
    length_ = n;
    bytes_.assign(text);
    bytes_.resize(2 * n, static_cast<char>(kNeither));
    std::vector<CallAt> calls;
    // From the end, so that each plain position knows the run after it.
    std::size_t run = 0;
    for (std::size_t p = n; p-- > 0;) {
        std::size_t consumed = 0;
        const int function = Special(text[p]) ? -1 : LookupFunction(text.substr(p), consumed);
        if (function >= 0) {
            run = 0;
            if (calls.size() < kCallSlots && consumed <= UINT16_MAX) {
                bytes_[n + p] = static_cast<char>(kCallBase + calls.size());
                calls.push_back({static_cast<std::int16_t>(function), static_cast<std::uint16_t>(consumed)});
            }
            continue;
        }
        run = Special(text[p]) ? 0 : run + 1;
        bytes_[n + p] = static_cast<char>(std::min<std::size_t>(run, kLongestRun));
    }
    bytes_.append(reinterpret_cast<const char*>(calls.data()), calls.size() * sizeof(CallAt));
}

MessageForm::At MessageForm::LookUp(std::size_t position) const {
    At at;
    if (!Special(text()[position])) at.function = LookupFunction(text().substr(position), at.consumed);
    return at;
}

MessageForms::Found MessageForms::formOf(std::string_view text) {
    if (const auto found = forms_.find(text); found != forms_.end()) {
        // Kept under its own text: read for it, or to be read now.
        MessageForm& form = found->second;
        if (!form.isRead()) form.read(text);
        return {&form, true};
    }
    // Met once: read the next time, as a section's message is.
    if (forms_.size() >= capacity_) return {};
    return {&forms_.try_emplace(std::string(text)).first->second, false};
}

}  // namespace lumicast::language
