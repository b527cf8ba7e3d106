#pragma once
// A message read once. Evaluating a message walks its text character by
// character and looks up a function name wherever one could start; a
// message evaluated again and again (every compilation, every turn of a
// loop) would read the same names and the same literal text each time.
// The form says for every position of one text whether a call starts
// there, with its function and the characters its name and "(" take, or
// how many plain characters (literal text the evaluator copies as it is)
// follow. The evaluator reads the form instead of the text where it has
// one; the results are exactly those of reading the text.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumicast::language {

class MessageForm {
public:
    // What the form says about one position.
    struct At {
        int function = -1;         // the function whose call starts here, or -1
        std::size_t consumed = 0;  // with a function: its name, spaces and "("
        std::size_t plain = 0;     // without: plain characters from here (0 = not plain)
    };

    MessageForm() = default;
    explicit MessageForm(std::string_view text) { read(text); }

    // Reads text, unless the form already is the form of exactly it.
    void read(std::string_view text);
    // Whether the form can be read for text: a text met for the first time
    // is only noted (read as it stands, a message evaluated once costs no
    // more than before), the same text met again is read into the form, as
    // is a text a loop reads again (Call::Rewind).
    [[nodiscard]] bool prepare(std::string_view text);
    [[nodiscard]] bool describes(std::string_view text) const { return read_ && text == this->text(); }
    [[nodiscard]] bool isRead() const { return read_; }  // for some text
    // What the form says at a position of the text it was read for.
    [[nodiscard]] At at(std::size_t position) const {
        At at;
        if (position >= length_) return at;
        const auto code = static_cast<std::uint8_t>(bytes_[length_ + position]);
        if (code >= kCallBase) {
            CallAt call;
            std::memcpy(&call, bytes_.data() + 2 * length_ + sizeof(CallAt) * (code - kCallBase), sizeof call);
            at.function = call.function;
            at.consumed = call.consumed;
        } else if (code == kNeither) {
            at = LookUp(position);
        } else {
            at.plain = code;
        }
        return at;
    }

private:
    // Per position: 1..kLongestRun plain characters follow, kCallBase + k
    // call k starts, kNeither neither (a space, quote, parenthesis or comma,
    // or a call beyond the last slot, looked up in the text).
    static constexpr std::uint8_t kNeither = 0;
    static constexpr std::uint8_t kLongestRun = 127;
    static constexpr std::uint8_t kCallBase = 128;
    static constexpr std::size_t kCallSlots = 127;

    // A position no code describes: a call past the last slot, or a
    // character the evaluator treats on its own.
    [[nodiscard]] At LookUp(std::size_t position) const;

    struct CallAt {
        std::int16_t function = -1;
        std::uint16_t consumed = 0;
    };

    [[nodiscard]] std::string_view text() const { return {bytes_.data(), length_}; }

    bool read_ = false;
    std::size_t noted_ = 0;  // the hash of a text met once and not read yet
    // In one block, so that a form costs one allocation and few cache lines:
    // the text, then a code per position, then the calls.
    std::size_t length_ = 0;
    std::string bytes_;
};

// The forms of the named messages FN evaluates, by their text, so that a
// message used by many sections, or again and again in a loop, is read
// once. Holds at most its capacity of texts; past that a text is read as it
// stands, so a loop that makes a new message on every turn cannot grow it
// without end. Emptied only between evaluations (Evaluate does it when
// full): a form stays where it is while it is being read.
class MessageForms {
public:
    static constexpr std::size_t kMaxForms = 256;

    explicit MessageForms(std::size_t capacity = kMaxForms) : capacity_(capacity) {}

    // The form of text: read when text was met before, else only noted (to
    // be read if a loop reads text again); none when there is no room.
    struct Found {
        MessageForm* form = nullptr;
        bool read = false;
    };
    Found formOf(std::string_view text);
    void forgetIfFull() {
        if (forms_.size() >= capacity_) forms_.clear();
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::size_t capacity_;
    std::unordered_map<std::string, MessageForm, Hash, std::equal_to<>> forms_;
};

}  // namespace lumicast::language
