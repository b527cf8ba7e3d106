#pragma once
// A fixed-size, NUL-terminated 8-bit text field of a record. An N-byte field
// holds at most N - 1 characters; every way in truncates instead of overrunning,
// so the limits of the file format and the link protocol hold by construction.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace lumicast {

template <std::size_t N>
class FixedText {
    static_assert(N >= 1, "a text field needs room for its terminator");

public:
    static constexpr std::size_t kCapacity = N - 1;  // usable characters

    FixedText() { bytes_.fill(0); }
    FixedText(std::string_view text) { assign(text); }  // NOLINT: records are filled from literals
    FixedText(const char* text) { assign(text ? std::string_view(text) : std::string_view()); }  // NOLINT

    // Copies at most kCapacity characters; returns false when the text was cut.
    bool assign(std::string_view text) {
        const std::size_t n = std::min(text.size(), kCapacity);
        bytes_.fill(0);
        if (n > 0) std::memcpy(bytes_.data(), text.data(), n);
        return n == text.size();
    }
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    FixedText& operator=(const char* text) {
        assign(text ? std::string_view(text) : std::string_view());
        return *this;
    }

    // Appends as much as fits; returns false when the text was cut.
    bool append(std::string_view text) {
        const std::size_t used = size();
        const std::size_t n = std::min(text.size(), kCapacity - used);
        if (n > 0) std::memcpy(bytes_.data() + used, text.data(), n);
        bytes_[used + n] = 0;
        return n == text.size();
    }

    void clear() { bytes_.fill(0); }
    [[nodiscard]] std::size_t size() const { return ::strnlen(bytes_.data(), kCapacity); }
    [[nodiscard]] bool empty() const { return bytes_[0] == 0; }
    [[nodiscard]] std::string_view view() const { return {bytes_.data(), size()}; }
    [[nodiscard]] std::string str() const { return std::string(view()); }
    [[nodiscard]] const char* c_str() const { return bytes_.data(); }

    // Raw storage, for the few fields whose layout goes beyond one string
    // (the interface text keeps a second terminator). The last byte stays 0.
    [[nodiscard]] const std::array<char, N>& raw() const { return bytes_; }
    void setRawByte(std::size_t index, char value) {
        if (index < kCapacity) bytes_[index] = value;
    }

    // Whether the field's bytes are text followed by a zero, compared in
    // place without measuring the field first. For a text without zero bytes
    // this is view() == text.
    [[nodiscard]] bool holds(std::string_view text) const {
        return text.size() < N && bytes_[text.size()] == 0 && std::memcmp(bytes_.data(), text.data(), text.size()) == 0;
    }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const FixedText& a, const char* b) { return a.view() == std::string_view(b ? b : ""); }

private:
    std::array<char, N> bytes_{};
};

}  // namespace lumicast
