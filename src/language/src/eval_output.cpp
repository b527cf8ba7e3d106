#include <algorithm>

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
    for (char c : s) {
        if (length >= kMaxOutput) break;
        text[length] = c;
        positions[length] = position;
        ++length;
    }
    text[length] = 0;
}

void EvalOutput::Append(const EvalOutput& other) {
    const std::int32_t n = std::min(other.length, kMaxOutput - length);
    for (std::int32_t i = 0; i < n; ++i) {
        text[length + i] = other.text[i];
        positions[length + i] = other.positions[i];
    }
    length += n;
    text[length] = 0;
}

void EvalOutput::Terminate(std::int32_t position) {
    text[length] = 0;
    positions[length] = position;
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
