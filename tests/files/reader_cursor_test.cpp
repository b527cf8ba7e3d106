// The cursor rules of the reader against a plain model of them: every
// lookup scans the text as a sequential reader of the file would. Files of
// repeated sections and keys, and lookups in every order, must find the
// same copies through names and through resolved sections.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "lumicast/files/config_reader.h"

namespace lumicast::files {
namespace {

class ModelReader {
public:
    explicit ModelReader(const std::string& text) {
        std::size_t pos = 0;
        bool inSection = false;
        while (pos < text.size()) {
            while (pos < text.size() &&
                   (text[pos] == '\r' || text[pos] == '\n' || text[pos] == ' ' || text[pos] == '\t'))
                ++pos;
            if (pos >= text.size()) break;
            const std::size_t begin = pos;
            while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n') ++pos;
            const std::string line = text.substr(begin, pos - begin);
            if (line[0] == '[') {
                inSection = line.size() >= 2 && line.back() == ']' && line.find(']') == line.size() - 1;
                if (inSection) sections_.push_back({line.substr(1, line.size() - 2), {}});
                continue;
            }
            const std::size_t eq = line.find('=');
            if (!inSection || eq == std::string::npos) continue;
            std::string value = line.substr(eq + 1);
            value = value.substr(0, value.find('\0'));
            sections_.back().lines.push_back({line.substr(0, eq), value});
        }
    }

    std::optional<std::string> find(const std::string& section, const std::string& key) {
        const int count = static_cast<int>(sections_.size());
        const bool inCurrent = current_ >= 0 && sections_[current_].name == section;
        if (!inCurrent) {
            // Forward from the cursor for the header, else from the top.
            int chosen = -1;
            for (int s = cursorSection_ + 1; s < count && chosen < 0; ++s)
                if (sections_[s].name == section) chosen = s;
            for (int s = 0; s < count && chosen < 0; ++s)
                if (sections_[s].name == section) chosen = s;
            if (chosen < 0) {
                cursorSection_ = count;
                cursorLine_ = 0;
                return std::nullopt;
            }
            current_ = cursorSection_ = chosen;
            cursorLine_ = 0;
        }
        std::optional<int> line;
        if (cursorSection_ == current_) line = scan(current_, key, cursorLine_);
        if (!line) line = scan(current_, key, 0);
        int first = 0;
        while (sections_[first].name != section) ++first;
        if (!line && first != current_) {
            current_ = first;
            line = scan(first, key, 0);
        }
        cursorSection_ = current_;
        cursorLine_ = line ? *line + 1 : 0;
        if (!line) return std::nullopt;
        return sections_[current_].lines[*line].value;
    }

private:
    struct KeyLine {
        std::string key, value;
    };
    struct Section {
        std::string name;
        std::vector<KeyLine> lines;
    };
    std::optional<int> scan(int section, const std::string& key, int from) const {
        const auto& lines = sections_[section].lines;
        for (int i = from; i < static_cast<int>(lines.size()); ++i)
            if (lines[i].key == key) return i;
        return std::nullopt;
    }
    std::vector<Section> sections_;
    int current_ = -1;
    int cursorSection_ = -1;
    int cursorLine_ = 0;
};

const char* const kSections[] = {"A", "B", "Unit1", "Unit10"};
const char* const kKeys[] = {"k", "m", "z", "Name", "Nam"};

// A file of repeated sections and keys; some sections long enough for the
// reader's key index.
std::string RandomFile(std::mt19937& random) {
    std::string text;
    const int sections = static_cast<int>(random() % 7);
    for (int s = 0; s < sections; ++s) {
        text += "\r\n[";
        text += kSections[random() % 4];
        text += random() % 9 == 0 ? "\r\n" : "]\r\n";
        const int lines = random() % 4 == 0 ? 40 + static_cast<int>(random() % 30) : static_cast<int>(random() % 6);
        for (int l = 0; l < lines; ++l) {
            switch (random() % 8) {
                case 0: text += "pad" + std::to_string(l) + "=p\r\n"; break;
                case 1: text += "no equals sign\r\n"; break;
                default:
                    text += kKeys[random() % 5];
                    text += "=" + std::to_string(s) + "." + std::to_string(l) + "\r\n";
            }
        }
    }
    return text;
}

TEST(ReaderCursor, EveryLookupFindsTheCopyASequentialReaderFinds) {
    std::mt19937 random(20270103);
    for (int file = 0; file < 3000; ++file) {
        const std::string text = RandomFile(random);
        SCOPED_TRACE(text);
        ModelReader model(text);
        ConfigReader reader = ConfigReader::FromText(text);
        for (int step = 0; step < 40; ++step) {
            const std::string section = random() % 10 == 0 ? "C" : kSections[random() % 4];
            const std::string key = kKeys[random() % 5];
            const std::optional<std::string> want = model.find(section, key);
            // Through the name or through a section resolved beforehand,
            // which must not move the cursor.
            const std::optional<std::string_view> got =
                random() % 2 == 0 ? reader.find(section, key) : reader.find(reader.section(section), key);
            ASSERT_EQ(want.has_value(), got.has_value()) << section << " " << key << " step " << step;
            if (want) {
                ASSERT_EQ(*want, *got) << section << " " << key << " step " << step;
            }
        }
    }
}

TEST(ReaderCursor, KeyTextFormsWordsAndNumbers) {
    EXPECT_EQ(KeyText("Var", 1).view(), "Var1");
    EXPECT_EQ(KeyText("Unit", 0).view(), "Unit0");
    EXPECT_EQ(KeyText("Base", 4294967295u).view(), "Base4294967295");
    EXPECT_EQ(KeyText("N").append("Var2").append(17u).view(), "NVar217");
    // Past its own room a key still forms whole.
    const std::string longWord(100, 'x');
    KeyText key(longWord, 12);
    EXPECT_EQ(key.view(), longWord + "12");
    const KeyText copy = key;
    EXPECT_EQ(copy.view(), longWord + "12");
}

}  // namespace
}  // namespace lumicast::files
