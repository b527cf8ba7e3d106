#include "lumicast/model/unique_name.h"

namespace lumicast {

bool MakeUniqueName(std::string& text, std::size_t maxLength) {
    std::size_t digitsStart = text.size();
    while (digitsStart > 0 && text[digitsStart - 1] >= '0' && text[digitsStart - 1] <= '9') --digitsStart;

    if (digitsStart == text.size()) {
        if (text.size() + 1 > maxLength) return false;
        text += '1';
        return true;
    }

    // Increment the digit string itself, so any run of digits works.
    std::string next = text;
    std::size_t i = next.size();
    while (i > digitsStart) {
        --i;
        if (next[i] != '9') {
            ++next[i];
            text = std::move(next);
            return true;
        }
        next[i] = '0';
    }
    // Every digit carried: the number needs one more digit.
    if (text.size() >= maxLength) return false;
    next.insert(digitsStart, 1, '1');
    text = std::move(next);
    return true;
}

}  // namespace lumicast
