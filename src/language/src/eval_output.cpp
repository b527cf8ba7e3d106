#include <algorithm>
#include <cstring>

#include "lumicast/language/evaluate.h"

namespace lumicast::language {

void EvalOutput::Append(char c, std::int32_t position) {
    if (length >= kMaxOutput) return;
    text[length] = c;
    positions[length] = position;
    ++length;
    text[length] = 0;
}

void EvalOutput::Append(std::string_view s, std::int32_t position) {
    const auto n =
        static_cast<std::int32_t>(std::min<std::size_t>(s.size(), static_cast<std::size_t>(kMaxOutput - length)));
    if (n > 0) {
        std::memcpy(text + length, s.data(), static_cast<std::size_t>(n));
        std::fill_n(positions + length, n, position);
        length += n;
    }
    text[length] = 0;
}

void EvalOutput::AppendInOrder(std::string_view s, std::int32_t first) {
    const auto n =
        static_cast<std::int32_t>(std::min<std::size_t>(s.size(), static_cast<std::size_t>(kMaxOutput - length)));
    if (n > 0) {
        std::memcpy(text + length, s.data(), static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) positions[length + i] = first + i;
        length += n;
    }
    text[length] = 0;
}

void EvalOutput::Append(const EvalOutput& other) {
    const std::int32_t n = std::min(other.length, kMaxOutput - length);
    if (n > 0) {
        std::memcpy(text + length, other.text, static_cast<std::size_t>(n));
        std::memcpy(positions + length, other.positions, static_cast<std::size_t>(n) * sizeof(std::int32_t));
        length += n;
    }
    text[length] = 0;
}

void EvalOutput::Terminate(std::int32_t position) {
    text[length] = 0;
    positions[length] = position;
}

void InputLog::Add(std::string_view name, bool write, std::optional<std::string_view> value) {
    if (live) return;
    if (accesses.size() >= kMaxAccesses) {
        live = true;
        return;
    }
    Access a;
    a.name = static_cast<std::uint32_t>(text.size());
    a.nameLength = static_cast<std::uint32_t>(name.size());
    text.append(name);
    a.value = static_cast<std::uint32_t>(text.size());
    a.valueLength = static_cast<std::uint32_t>(value ? value->size() : 0);
    if (value) text.append(*value);
    a.write = write;
    a.present = value.has_value();
    accesses.push_back(a);
}

void InputLog::Settle() {
    for (std::size_t i = 0; i < accesses.size(); ++i) {
        Access& a = accesses[i];
        a.settled = false;
        // Removing a variable, or setting it to another value on the way,
        // moves it to the end of its list or raises its flags when the
        // message runs again: such a message is not left alone.
        if (a.write && !a.present) live = true;
        for (std::size_t j = 0; j < accesses.size(); ++j) {
            const Access& b = accesses[j];
            if (j == i || !b.write || name(b) != name(a)) continue;
            if (a.write && value(a) != value(b)) live = true;
            if (a.write ? j > i : j < i) a.settled = true;
        }
    }
}

bool ReferenceList::Add(std::string_view reference) {
    // A reference that does not fit its slot is not recorded rather than cut
    // into a different name; an empty one would end the list.
    if (reference.empty() || reference.size() > kReferenceLength) return false;
    if (std::find(entries.begin(), entries.end(), reference) != entries.end()) return false;
    entries.emplace_back(reference);
    return true;
}

}  // namespace lumicast::language
