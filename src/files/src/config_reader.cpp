#include "lumicast/files/config_reader.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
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

// The offset of the first CR or LF at or after pos, or n. Eight bytes are
// tested at a time: finding line ends is most of the work of indexing.
std::size_t LineEnd(const char* text, std::size_t pos, std::size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHigh = 0x8080808080808080ull;
        while (n - pos >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text + pos, 8);
            const std::uint64_t cr = word ^ (kOnes * '\r');
            const std::uint64_t lf = word ^ (kOnes * '\n');
            // The lowest flagged byte is exactly the first zero byte.
            const std::uint64_t hit = (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHigh;
            if (hit != 0) return pos + static_cast<std::size_t>(std::countr_zero(hit) / 8);
            pos += 8;
        }
    }
    while (pos < n && !IsLineEnd(text[pos])) ++pos;
    return pos;
}

// FNV-1a: section names are short.
std::uint64_t HashName(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

KeyText& KeyText::append(std::string_view text) {
    if (!spill_.empty()) {
        spill_ += text;
    } else if (text.size() <= inline_.size() - size_) {
        std::memcpy(inline_.data() + size_, text.data(), text.size());
        size_ += text.size();
    } else {
        spill_.assign(inline_.data(), size_);
        spill_ += text;
    }
    return *this;
}

KeyText& KeyText::append(unsigned number) {
    std::array<char, 10> digits{};
    std::size_t count = 0;
    do {
        digits[digits.size() - 1 - count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    return append(std::string_view(digits.data() + digits.size() - count, count));
}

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
    if (text.size() > UINT32_MAX) {
        // Beyond what the line offsets can address.
        reader.readError_ = true;
        return reader;
    }
    reader.text_.assign(text.begin(), text.end());
    reader.index();
    return reader;
}

// Splits the text into lines at CR or LF. A line whose first non-blank is
// "[" ends the section; when it is exactly "[name]" it starts section name.
// Lines with a "=" are key lines; every other line is ignored.
void ConfigReader::index() {
    const std::size_t n = text_.size();
    const char* text = text_.data();
    lines_.reserve(n / 24);  // about the length of a key line
    std::size_t pos = 0;
    bool inSection = false;
    while (pos < n) {
        while (pos < n && (IsLineEnd(text[pos]) || IsBlank(text[pos]))) ++pos;
        if (pos >= n) break;
        const std::size_t begin = pos;
        pos = LineEnd(text, pos, n);
        const std::string_view line(text + begin, pos - begin);
        if (line.front() == '[') {
            inSection = false;
            if (line.size() >= 2 && line.back() == ']') {
                const std::string_view name = line.substr(1, line.size() - 2);
                if (name.find(']') == std::string_view::npos) {
                    Section section;
                    section.name = name;
                    section.nameId = nameIdFor(name);
                    section.firstLine = lines_.size();
                    names_[section.nameId].count += 1;
                    sections_.push_back(section);
                    inSection = true;
                }
            }
            continue;
        }
        if (!inSection) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // Text fields end at a NUL byte; cutting here keeps every reader of
        // the value (names compared, names stored) in agreement.
        const std::string_view value = line.substr(eq + 1);
        Line l;
        l.keyBegin = static_cast<std::uint32_t>(begin);
        l.keyLength = static_cast<std::uint32_t>(eq);
        l.valueBegin = static_cast<std::uint32_t>(begin + eq + 1);
        l.valueLength = static_cast<std::uint32_t>(std::min(value.find('\0'), value.size()));
        lines_.push_back(l);
        sections_.back().lineCount += 1;
    }
    // The occurrences of each name, grouped by name in file order.
    std::uint32_t first = 0;
    for (Name& name : names_) {
        name.first = first;
        first += name.count;
        name.count = 0;
    }
    occurrences_.resize(sections_.size());
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        Name& name = names_[sections_[i].nameId];
        occurrences_[name.first + name.count++] = static_cast<std::uint32_t>(i);
    }
}

std::uint32_t ConfigReader::nameIdFor(std::string_view name) {
    if (2 * (names_.size() + 1) > nameSlots_.size()) {
        // Grown to keep the table at most half full.
        std::vector<std::uint32_t> slots(std::max<std::size_t>(64, 4 * nameSlots_.size()), 0);
        const std::size_t mask = slots.size() - 1;
        for (std::uint32_t id = 0; id < names_.size(); ++id) {
            std::size_t at = HashName(names_[id].text) & mask;
            while (slots[at] != 0) at = (at + 1) & mask;
            slots[at] = id + 1;
        }
        nameSlots_ = std::move(slots);
    }
    const std::size_t mask = nameSlots_.size() - 1;
    std::size_t at = HashName(name) & mask;
    while (nameSlots_[at] != 0) {
        const std::uint32_t id = nameSlots_[at] - 1;
        if (names_[id].text == name) return id;
        at = (at + 1) & mask;
    }
    const auto id = static_cast<std::uint32_t>(names_.size());
    nameSlots_[at] = id + 1;
    names_.push_back(Name{name, 0, 0});
    return id;
}

std::uint32_t ConfigReader::lookUpName(std::string_view name) const {
    if (nameSlots_.empty()) return kNoName;
    const std::size_t mask = nameSlots_.size() - 1;
    for (std::size_t at = HashName(name) & mask; nameSlots_[at] != 0; at = (at + 1) & mask) {
        const std::uint32_t id = nameSlots_[at] - 1;
        if (names_[id].text == name) return id;
    }
    return kNoName;
}

ConfigReader::SectionRef ConfigReader::section(std::string_view name) const {
    // Most lookups name the section the cursor stands in.
    if (current_ >= 0 && sections_[static_cast<std::size_t>(current_)].name == name)
        return SectionRef{sections_[static_cast<std::size_t>(current_)].nameId};
    return SectionRef{lookUpName(name)};
}

std::optional<std::size_t> ConfigReader::findKeyIn(std::size_t sectionIndex, std::string_view key, std::size_t from,
                                                   std::size_t to) {
    const Section& section = sections_[sectionIndex];
    const std::size_t begin = std::max(from, section.firstLine);
    const std::size_t end = std::min(to, section.firstLine + section.lineCount);
    if (begin >= end) return std::nullopt;
    if (section.lineCount <= kScanLines) {
        // A short section is scanned: cheaper than building its key index.
        for (std::size_t i = begin; i < end; ++i) {
            const Line& line = lines_[i];
            if (line.keyLength == key.size() && keyOf(line) == key) return i;
        }
        return std::nullopt;
    }
    auto [built, fresh] = keyIndexes_.try_emplace(sectionIndex);
    KeyIndex& keys = built->second;
    if (fresh) {
        const std::size_t last = section.firstLine + section.lineCount;
        for (std::size_t i = section.firstLine; i < last; ++i) keys[keyOf(lines_[i])].push_back(i);
    }
    const auto it = keys.find(key);
    if (it == keys.end()) return std::nullopt;
    const auto at = std::lower_bound(it->second.begin(), it->second.end(), begin);
    if (at == it->second.end() || *at >= end) return std::nullopt;
    return *at;
}

std::optional<std::string_view> ConfigReader::find(SectionRef ref, std::string_view key) {
    constexpr std::size_t kToEnd = static_cast<std::size_t>(-1);
    const bool known = ref.name < names_.size();
    // Most lookups ask for the next key of the section the cursor stands in.
    bool afterCursorSearched = false;
    if (known && current_ >= 0 && cursorSection_ == current_ &&
        sections_[static_cast<std::size_t>(current_)].nameId == ref.name) {
        if (const auto line = findKeyIn(static_cast<std::size_t>(current_), key, cursorLine_, kToEnd))
            return take(*line);
        afterCursorSearched = true;
    }
    if (!known) {
        // Searched to the end without finding it: the cursor is at the end.
        cursorSection_ = static_cast<std::ptrdiff_t>(sections_.size());
        cursorLine_ = lines_.size();
        return std::nullopt;
    }
    const Name& name = names_[ref.name];
    const std::uint32_t* list = occurrences_.data() + name.first;
    const std::uint32_t* listEnd = list + name.count;
    if (current_ < 0 || sections_[static_cast<std::size_t>(current_)].nameId != ref.name) {
        // The next header of that name after the cursor, else the first one.
        const std::uint32_t* next =
            std::upper_bound(list, listEnd, cursorSection_,
                             [](std::ptrdiff_t c, std::uint32_t s) { return c < static_cast<std::ptrdiff_t>(s); });
        const std::size_t chosen = next != listEnd ? *next : *list;
        current_ = static_cast<std::ptrdiff_t>(chosen);
        cursorSection_ = current_;
        cursorLine_ = sections_[chosen].firstLine;
    }
    const auto cur = static_cast<std::size_t>(current_);
    std::optional<std::size_t> line;
    if (cursorSection_ == current_) {
        if (!afterCursorSearched) line = findKeyIn(cur, key, cursorLine_, kToEnd);
        // Then from the section's start: only the part before the cursor is left.
        if (!line) line = findKeyIn(cur, key, sections_[cur].firstLine, cursorLine_);
    } else {
        line = findKeyIn(cur, key, sections_[cur].firstLine, kToEnd);
    }
    if (!line && *list != cur) {
        // Third try: the first section of that name in the file.
        current_ = static_cast<std::ptrdiff_t>(*list);
        line = findKeyIn(*list, key, sections_[*list].firstLine, kToEnd);
    }
    if (!line) {
        cursorSection_ = current_;
        cursorLine_ = sections_[static_cast<std::size_t>(current_)].firstLine;
        return std::nullopt;
    }
    return take(*line);
}

std::size_t ConfigReader::readValue(SectionRef section, std::string_view key, std::string_view fallback,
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

std::string ConfigReader::readText(SectionRef section, std::string_view key, std::size_t capacity,
                                   std::string_view fallback) {
    std::string out;
    readValue(section, key, fallback, capacity, out);
    return out;
}

std::int64_t ConfigReader::readNumber(SectionRef section, std::string_view key, std::int64_t fallback) {
    const auto value = find(section, key);
    if (!value) return fallback;
    return ParseLeadingInteger(*value);
}

MessageList ConfigReader::readMessageList(SectionRef section, std::string_view stem, std::uint16_t flags) {
    std::int64_t n = readNumber(section, KeyText("T").append(stem), 0);
    if (n <= 0) return {};
    // Every entry takes at least one key line; a larger count is damage.
    const std::size_t lines = current_ >= 0 ? sections_[static_cast<std::size_t>(current_)].lineCount : 0;
    n = std::min<std::int64_t>(n, static_cast<std::int64_t>(lines));
    MessageList list;
    list.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 1; i <= n; ++i) {
        const auto number = static_cast<unsigned>(i);
        MessageEntry entry;
        KeyText fallback;
        fallback.append(number);
        entry.Name = readText(section, KeyText("N").append(stem).append(number), 27, fallback);
        // A list ends at its first nameless entry, as the stored form does.
        if (entry.Name.empty()) break;
        entry.text = readText(section, KeyText("V").append(stem).append(number), 483);
        entry.flags = static_cast<std::uint16_t>(flags | message_flags::kChanged);
        if (entry.Name == "$" || entry.Name == "T") entry.flags |= message_flags::kKeptInStep;
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace lumicast::files
