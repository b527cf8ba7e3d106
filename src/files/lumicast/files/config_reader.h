#pragma once
// The value reader of configuration files. The whole file is read once and
// its section headers are indexed, so lookups in any order cost a hash probe
// instead of a rescan. Lookups keep a cursor as a sequential reader would:
// a section is looked for after the cursor first, then from the top of the
// file; a key is looked for after the cursor, then from the section's start,
// then in the first section of that name.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lumicast/model/message_list.h"

namespace lumicast::files {

class ConfigReader {
public:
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

    // The value of key in section, or nothing when either is missing.
    std::optional<std::string_view> find(std::string_view section, std::string_view key);

    // Copies at most capacity - 1 characters of the value into out and
    // returns their count; 0 when the key is missing (out = fallback, cut
    // the same way) or present with an empty value (out empty).
    std::size_t readValue(std::string_view section, std::string_view key, std::string_view fallback,
                          std::size_t capacity, std::string& out);
    std::string readText(std::string_view section, std::string_view key, std::size_t capacity,
                         std::string_view fallback = {});

    // A signed decimal number from the start of the value (0 when it does
    // not start with one), saturating instead of wrapping.
    std::int64_t readNumber(std::string_view section, std::string_view key, std::int64_t fallback);

    // "T"+stem entries named by "N"+stem+i, texts "V"+stem+i. Entry flags are
    // flags | 0x0001, plus 0x0100 for the names "$" and "T". The count is
    // capped by the number of key lines the section holds.
    MessageList readMessageList(std::string_view section, std::string_view stem, std::uint16_t flags);

    [[nodiscard]] std::size_t sectionCount() const { return sections_.size(); }

private:
    struct Line {
        std::size_t keyBegin = 0;
        std::size_t keyLength = 0;
        std::size_t valueBegin = 0;
        std::size_t valueLength = 0;
    };
    struct Section {
        std::string_view name;
        std::size_t firstLine = 0;  // index into lines_
        std::size_t lineCount = 0;
        // key -> line indexes, built on the first lookup in the section
        std::unordered_map<std::string_view, std::vector<std::size_t>> keys;
        bool keysBuilt = false;
    };

    void index();
    std::optional<std::size_t> findKeyIn(std::size_t section, std::string_view key, std::size_t fromLine);
    [[nodiscard]] std::string_view keyOf(const Line& line) const {
        return {text_.data() + line.keyBegin, line.keyLength};
    }
    [[nodiscard]] std::string_view valueOf(const Line& line) const {
        return {text_.data() + line.valueBegin, line.valueLength};
    }

    std::vector<char> text_;  // a vector: its buffer survives a move
    std::vector<Line> lines_;
    std::vector<Section> sections_;
    std::unordered_map<std::string_view, std::vector<std::size_t>> byName_;  // name -> occurrences
    bool readError_ = false;

    // Cursor: the section occurrence the reader stands in (-1 before the
    // first header, sections_.size() at the end) and the next line there.
    std::ptrdiff_t current_ = -1;
    std::ptrdiff_t cursorSection_ = -1;
    std::size_t cursorLine_ = 0;
};

}  // namespace lumicast::files
