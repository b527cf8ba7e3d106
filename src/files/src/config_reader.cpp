#include "lumicast/files/config_reader.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "lumicast/files/value_parse.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/text_format.h"

namespace lumicast::files {
namespace {

// Larger files are not configuration files; refusing them keeps a stray
// path from exhausting memory.
constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;

// Sections of at most this many key lines are searched line by line; only
// longer ones get a key index, so lookups never rescan a long section.
constexpr std::size_t kScanLines = 48;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

ConfigReader ConfigReader::FromFile(const std::string& path) {
    ConfigReader reader;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reader.readError_ = true;
        return reader;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes) {
        reader.readError_ = true;
        return reader;
    }
    in.seekg(0, std::ios::beg);
    reader.text_.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reader.text_.data(), size)) {
        reader.text_.clear();
        reader.readError_ = true;
        return reader;
    }
    reader.index();
    return reader;
}

ConfigReader ConfigReader::FromText(std::string text) {
    ConfigReader reader;
    reader.text_.assign(text.begin(), text.end());
    reader.index();
    return reader;
}

// Splits the text into lines at CR or LF. A line whose first non-blank is
// "[" ends the section; when it is exactly "[name]" it starts section name.
// Lines with a "=" are key lines; every other line is ignored.
void ConfigReader::index() {
    const std::size_t n = text_.size();
    lines_.reserve(n / 24);  // about the length of a key line
    std::size_t pos = 0;
    bool inSection = false;
    while (pos < n) {
        while (pos < n && (IsLineEnd(text_[pos]) || IsBlank(text_[pos]))) ++pos;
        if (pos >= n) break;
        const std::size_t begin = pos;
        while (pos < n && !IsLineEnd(text_[pos])) ++pos;
        const std::string_view line(text_.data() + begin, pos - begin);
        if (line.front() == '[') {
            inSection = false;
            if (line.size() >= 2 && line.back() == ']') {
                const std::string_view name = line.substr(1, line.size() - 2);
                if (name.find(']') == std::string_view::npos) {
                    Section section;
                    section.name = name;
                    section.firstLine = lines_.size();
                    byName_[name].push_back(sections_.size());
                    sections_.push_back(std::move(section));
                    inSection = true;
                }
            }
            continue;
        }
        if (!inSection) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        Line l;
        l.keyBegin = begin;
        l.keyLength = eq;
        l.valueBegin = begin + eq + 1;
        l.valueLength = line.size() - eq - 1;
        lines_.push_back(l);
        sections_.back().lineCount += 1;
    }
}

std::optional<std::size_t> ConfigReader::findKeyIn(std::size_t sectionIndex, std::string_view key,
                                                   std::size_t fromLine) {
    Section& section = sections_[sectionIndex];
    const std::size_t end = section.firstLine + section.lineCount;
    if (section.lineCount <= kScanLines) {
        // A short section is scanned: cheaper than building its key index.
        for (std::size_t i = std::max(fromLine, section.firstLine); i < end; ++i) {
            if (keyOf(lines_[i]) == key) return i;
        }
        return std::nullopt;
    }
    if (!section.keysBuilt) {
        for (std::size_t i = section.firstLine; i < end; ++i) section.keys[keyOf(lines_[i])].push_back(i);
        section.keysBuilt = true;
    }
    const auto it = section.keys.find(key);
    if (it == section.keys.end()) return std::nullopt;
    const auto at = std::lower_bound(it->second.begin(), it->second.end(), fromLine);
    if (at == it->second.end()) return std::nullopt;
    return *at;
}

std::optional<std::string_view> ConfigReader::find(std::string_view section, std::string_view key) {
    // Most lookups ask for the next key of the section the cursor stands in.
    if (current_ >= 0 && cursorSection_ == current_) {
        const auto cur = static_cast<std::size_t>(current_);
        if (sections_[cur].name == section) {
            if (const auto line = findKeyIn(cur, key, cursorLine_)) {
                cursorLine_ = *line + 1;
                const std::string_view value = valueOf(lines_[*line]);
                return value.substr(0, value.find('\0'));
            }
        }
    }
    const auto occurrences = byName_.find(section);
    if (occurrences == byName_.end()) {
        // Searched to the end without finding it: the cursor is at the end.
        cursorSection_ = static_cast<std::ptrdiff_t>(sections_.size());
        cursorLine_ = lines_.size();
        return std::nullopt;
    }
    const std::vector<std::size_t>& list = occurrences->second;
    if (current_ < 0 || sections_[static_cast<std::size_t>(current_)].name != section) {
        // The next header of that name after the cursor, else the first one.
        auto next = std::upper_bound(list.begin(), list.end(), cursorSection_, [](std::ptrdiff_t c, std::size_t s) {
            return c < static_cast<std::ptrdiff_t>(s);
        });
        const std::size_t chosen = next != list.end() ? *next : list.front();
        current_ = static_cast<std::ptrdiff_t>(chosen);
        cursorSection_ = current_;
        cursorLine_ = sections_[chosen].firstLine;
    }
    const auto cur = static_cast<std::size_t>(current_);
    std::optional<std::size_t> line;
    if (cursorSection_ == current_) line = findKeyIn(cur, key, cursorLine_);
    if (!line) line = findKeyIn(cur, key, sections_[cur].firstLine);
    if (!line && list.front() != cur) {
        // Third try: the first section of that name in the file.
        current_ = static_cast<std::ptrdiff_t>(list.front());
        line = findKeyIn(list.front(), key, sections_[list.front()].firstLine);
    }
    if (!line) {
        cursorSection_ = current_;
        cursorLine_ = sections_[static_cast<std::size_t>(current_)].firstLine;
        return std::nullopt;
    }
    cursorSection_ = current_;
    cursorLine_ = *line + 1;
    // Text fields end at a NUL byte; cutting here keeps every reader of the
    // value (names compared, names stored) in agreement.
    const std::string_view value = valueOf(lines_[*line]);
    return value.substr(0, value.find('\0'));
}

std::size_t ConfigReader::readValue(std::string_view section, std::string_view key, std::string_view fallback,
                                    std::size_t capacity, std::string& out) {
    const std::size_t room = capacity > 0 ? capacity - 1 : 0;
    const auto value = find(section, key);
    if (!value) {
        out.assign(fallback.substr(0, std::min(fallback.size(), room)));
        return 0;
    }
    out.assign(value->substr(0, std::min(value->size(), room)));
    return out.size();
}

std::string ConfigReader::readText(std::string_view section, std::string_view key, std::size_t capacity,
                                   std::string_view fallback) {
    std::string out;
    readValue(section, key, fallback, capacity, out);
    return out;
}

std::int64_t ConfigReader::readNumber(std::string_view section, std::string_view key, std::int64_t fallback) {
    const auto value = find(section, key);
    if (!value) return fallback;
    return ParseLeadingInteger(*value);
}

MessageList ConfigReader::readMessageList(std::string_view section, std::string_view stem, std::uint16_t flags) {
    const std::string stemText(stem);
    std::int64_t n = readNumber(section, "T" + stemText, 0);
    if (n <= 0) return {};
    // Every entry takes at least one key line; a larger count is damage.
    const std::size_t lines = current_ >= 0 ? sections_[static_cast<std::size_t>(current_)].lineCount : 0;
    n = std::min<std::int64_t>(n, static_cast<std::int64_t>(lines));
    MessageList list;
    list.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 1; i <= n; ++i) {
        const std::string number = std::to_string(i);
        MessageEntry entry;
        entry.Name = readText(section, "N" + stemText + number, 27, number);
        // A list ends at its first nameless entry, as the stored form does.
        if (entry.Name.empty()) break;
        entry.text = readText(section, "V" + stemText + number, 483);
        entry.flags = static_cast<std::uint16_t>(flags | message_flags::kChanged);
        if (entry.Name == "$" || entry.Name == "T") entry.flags |= message_flags::kKeptInStep;
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace lumicast::files
