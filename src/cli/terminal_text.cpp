#include "terminal_text.h"

namespace lumicast::cli {

std::string FromTerminalText(std::string_view text) {
    std::string latin1;
    latin1.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            latin1 += static_cast<char>(c);
            continue;
        }
        // Only the two-byte forms C2 80..C3 BF stand for Latin-1 characters.
        if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if ((next & 0xC0) == 0x80) {
                latin1 += static_cast<char>(((c & 0x03) << 6) | (next & 0x3F));
                ++i;
                continue;
            }
        }
        return std::string(text);  // not UTF-8 within Latin-1: keep the bytes
    }
    return latin1;
}

}  // namespace lumicast::cli
