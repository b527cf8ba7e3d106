#pragma once
// The value reader of configuration files. The whole file is read once and
// its section headers are indexed, so lookups in any order cost a hash probe
// instead of a rescan. Lookups keep a cursor as a sequential reader would:
// a section is looked for after the cursor first, then from the top of the
// file; a key is looked for after the cursor, then from the section's start,
// then in the first section of that name.
//
// A record's keys are read through a SectionRef resolved once for its
// section, and keys are built in place (KeyText), so reading a file costs
// the same per byte however large it is.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lumicast/model/message_list.h"

namespace lumicast::files {

// A key or section name formed in place from words and numbers ("Var" and
// 1 give "Var1"): the lookups of a large file would otherwise build some
// 100000 heap strings.
class KeyText {
public:
    KeyText() = default;
    explicit KeyText(std::string_view word) { append(word); }
    KeyText(std::string_view word, unsigned number) {
        append(word);
        append(number);
    }

    KeyText& append(std::string_view text);
    KeyText& append(unsigned number);  // in decimal

    [[nodiscard]] std::string_view view() const {
        return spill_.empty() ? std::string_view(inline_.data(), size_) : std::string_view(spill_);
    }
    operator std::string_view() const { return view(); }  // NOLINT: passed to lookups as it is

private:
    std::array<char, 40> inline_{};
    std::size_t size_ = 0;
    std::string spill_;  // only a text longer than inline_ lives here
};

class ConfigReader {
public:
    // A section name resolved once (see section()); every section of that
    // name in the file is reached through it, by the cursor rules above.
    struct SectionRef {
        std::uint32_t name = kNoName;
    };

    // A reader of nothing: every value reads as its default.
    ConfigReader() = default;
    // Reads the whole file; when it cannot be read, readError() is set and
    // every value reads as its default.
    static ConfigReader FromFile(const std::string& path);
    static ConfigReader FromText(std::string text);

    // Moving keeps the text's storage, so the index stays valid.
    ConfigReader(ConfigReader&&) noexcept = default;
    ConfigReader& operator=(ConfigReader&&) noexcept = default;
    ConfigReader(const ConfigReader&) = delete;
    ConfigReader& operator=(const ConfigReader&) = delete;
    ~ConfigReader() = default;

    [[nodiscard]] bool readError() const { return readError_; }

    // The sections named name; a name the file lacks gives a reference that
    // finds nothing.
    [[nodiscard]] SectionRef section(std::string_view name) const;

    // The value of key in section, or nothing when either is missing.
    std::optional<std::string_view> find(SectionRef section, std::string_view key);
    std::optional<std::string_view> find(std::string_view section, std::string_view key) {
        return find(this->section(section), key);
    }

    // Copies at most capacity - 1 characters of the value into out and
    // returns their count; 0 when the key is missing (out = fallback, cut
    // the same way) or present with an empty value (out empty).
    std::size_t readValue(SectionRef section, std::string_view key, std::string_view fallback, std::size_t capacity,
                          std::string& out);
    std::size_t readValue(std::string_view section, std::string_view key, std::string_view fallback,
                          std::size_t capacity, std::string& out) {
        return readValue(this->section(section), key, fallback, capacity, out);
    }
    std::string readText(SectionRef section, std::string_view key, std::size_t capacity,
                         std::string_view fallback = {});
    std::string readText(std::string_view section, std::string_view key, std::size_t capacity,
                         std::string_view fallback = {}) {
        return readText(this->section(section), key, capacity, fallback);
    }

    // A signed decimal number from the start of the value (0 when it does
    // not start with one), saturating instead of wrapping.
    std::int64_t readNumber(SectionRef section, std::string_view key, std::int64_t fallback);
    std::int64_t readNumber(std::string_view section, std::string_view key, std::int64_t fallback) {
        return readNumber(this->section(section), key, fallback);
    }

    // "T"+stem entries named by "N"+stem+i, texts "V"+stem+i. Entry flags are
    // flags | 0x0001, plus 0x0100 for the names "$" and "T". The count is
    // capped by the number of key lines the section holds.
    MessageList readMessageList(SectionRef section, std::string_view stem, std::uint16_t flags);
    MessageList readMessageList(std::string_view section, std::string_view stem, std::uint16_t flags) {
        return readMessageList(this->section(section), stem, flags);
    }

    [[nodiscard]] std::size_t sectionCount() const { return sections_.size(); }

private:
    static constexpr std::uint32_t kNoName = 0xFFFFFFFFu;

    // Offsets into text_: a file is at most 256 MB.
    struct Line {
        std::uint32_t keyBegin = 0;
        std::uint32_t keyLength = 0;
        std::uint32_t valueBegin = 0;
        std::uint32_t valueLength = 0;  // up to a NUL byte, where text fields end
    };
    struct Section {
        std::string_view name;
        std::uint32_t nameId = 0;
        std::size_t firstLine = 0;  // index into lines_
        std::size_t lineCount = 0;
    };
    // The distinct section names; occurrences_[first .. first + count) are
    // the sections of a name in file order.
    struct Name {
        std::string_view text;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    // key -> its lines of one long section, in file order
    using KeyIndex = std::unordered_map<std::string_view, std::vector<std::size_t>>;

    void index();
    std::uint32_t nameIdFor(std::string_view name);
    [[nodiscard]] std::uint32_t lookUpName(std::string_view name) const;
    // The first line in [from, to) of the section holding key.
    std::optional<std::size_t> findKeyIn(std::size_t section, std::string_view key, std::size_t from, std::size_t to);
    [[nodiscard]] std::string_view keyOf(const Line& line) const {
        return {text_.data() + line.keyBegin, line.keyLength};
    }
    [[nodiscard]] std::string_view valueOf(const Line& line) const {
        return {text_.data() + line.valueBegin, line.valueLength};
    }
    std::string_view take(std::size_t line) {
        cursorSection_ = current_;
        cursorLine_ = line + 1;
        return valueOf(lines_[line]);
    }

    std::vector<char> text_;  // a vector: its buffer survives a move
    std::vector<Line> lines_;
    std::vector<Section> sections_;
    std::vector<Name> names_;
    std::vector<std::uint32_t> occurrences_;
    std::vector<std::uint32_t> nameSlots_;                  // open addressing: name id + 1, 0 when free
    std::unordered_map<std::size_t, KeyIndex> keyIndexes_;  // built on the first lookup in a long section
    bool readError_ = false;

    // Cursor: the section occurrence the reader stands in (-1 before the
    // first header, sections_.size() at the end) and the next line there.
    std::ptrdiff_t current_ = -1;
    std::ptrdiff_t cursorSection_ = -1;
    std::size_t cursorLine_ = 0;
};

}  // namespace lumicast::files
