// Build-time generator of the character set tables.
//
//   fontgen --out FILE.cpp set0.txt ... set5.txt   writes the glyph tables
//   fontgen --sheet setN.txt                       prints a set as a sheet
//   fontgen --ppm FILE.ppm setN.txt                draws a set as LED dots
//   fontgen --sample FILE.ppm setN.txt LINE...     draws lines of text with it
//
// Each set file is checked before anything is written: a glyph with the
// wrong number of rows, a width outside the set's range, a missing or
// repeated code fails the build with the file and line of the fault.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Parses the text set files into FontSet objects and renders them as C++ tables, a printed sheet
// or a PPM image. ReadSet reads and checks in one pass: it gathers the dot rows of one glyph at a
// time, packs them into column bytes and hands the finished glyph to CheckGlyph. The output
// functions rely on a set that ReadSet accepted, in which all 224 glyphs are present and within
// the set's widths. main picks the mode from the first argument and the argument count; a failed
// read or write prints its reason through Fail and ends with status 1.
constexpr int kRows = 7;
constexpr int kFirstCode = 32;
// Codes 32..255, that is 255 - 32 + 1. Glyph arrays are indexed by code - kFirstCode, so 'A' (65)
// sits at 33.
constexpr int kGlyphs = 224;
constexpr int kSets = 6;

// Record size, columns per glyph, narrowest and widest glyph of each set.
struct SetRules {
    // Must equal columns + 1 for the width byte, since WriteTables sizes the array from it but
    // writes the bytes from columns.
    int recordSize;
    int columns;
    // Both width limits count the blank spacing column at the right of the glyph.
    int minWidth;
    int maxWidth;
};
// Indexed by set number. maxWidth must not exceed columns, or WriteTables would drop the rightmost
// columns of a wide glyph.
constexpr std::array<SetRules, kSets> kRules{{
    {8, 7, 6, 6},  // fixed spacing: every glyph 5 columns plus a blank
    {8, 7, 2, 6},
    {7, 6, 2, 6},
    {7, 6, 1, 6},  // small: 128..255 are one blank column
    {9, 8, 4, 8},
    {8, 7, 2, 6},
}};

// One character's dots, stored by column; the number of columns is the glyph's width.
struct Glyph {
    bool present = false;
    // Line of the "@" or "blank" entry that defined the glyph, quoted in later errors about it.
    int line = 0;
    std::string label;
    std::vector<std::uint8_t> columns;  // bit 0 top row
};

struct FontSet {
    std::string path;
    // Stays -1 until the "set" line is read, which is how ReadSet notices entries that come before
    // it.
    int number = -1;
    std::array<Glyph, kGlyphs> glyphs{};
};

bool Fail(const std::string& path, int line, const std::string& message) {
    std::cerr << path;
    if (line > 0) std::cerr << ':' << line;
    std::cerr << ": error: " << message << '\n';
    return false;
}

std::string Trim(const std::string& text) {
    // Including the carriage return lets files with Windows line ends parse the same way.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool ParseInt(const std::string& text, int& value) {
    // Four digits at most keep the value at 9999 or below, so the sum cannot overflow. Signs are
    // refused as non-digits.
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (char c : text) {
        // A failure here leaves the digits read so far in value, so callers must not use it after
        // false.
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

std::string GlyphName(int code, const std::string& label) {
    std::string name = "glyph " + std::to_string(code);
    if (!label.empty()) name += " (" + label + ")";
    return name;
}

bool IsLetterOrDigit(int code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

// Checks a finished glyph against the rules of its set.
bool CheckGlyph(const FontSet& set, int code, const Glyph& glyph) {
    // The set number is used as an index unchecked; ReadSet calls this only after a valid "set"
    // line.
    const SetRules& rules = kRules[static_cast<std::size_t>(set.number)];
    const std::string name = GlyphName(code, glyph.label);
    const int width = static_cast<int>(glyph.columns.size());
    // Has to precede the test of the last column: every minWidth is at least 1, so a glyph without
    // columns is turned away before back() is called on it.
    if (width < rules.minWidth || width > rules.maxWidth)
        return Fail(set.path, glyph.line,
                    name + ": width " + std::to_string(width) + ", set " + std::to_string(set.number) + " allows " +
                        std::to_string(rules.minWidth) + ".." + std::to_string(rules.maxWidth));
    if (glyph.columns.back() != 0)
        return Fail(set.path, glyph.line, name + ": the last column must be blank (it spaces the glyph from the next)");
    if (set.number == 3 && code >= 128) {
        for (auto column : glyph.columns)
            if (column != 0 || width != 1)
                return Fail(set.path, glyph.line, name + ": set 3 holds codes 128..255 as one blank column");
    }
    if (set.number == 3 && IsLetterOrDigit(code)) {
        // 0x41 is bit 0 and bit 6, the top and bottom rows. A column of 0x3E passes, one of 0x7F
        // fails.
        for (auto column : glyph.columns)
            if (column & 0x41)
                return Fail(set.path, glyph.line, name + ": letters and digits of set 3 use the middle five rows only");
    }
    return true;
}

// Works line by line and stops at the first fault. A glyph is open from its "@" line until the
// next "@" or "blank" line or the end of the file, and only then are its rows packed and checked.
bool ReadSet(const std::string& path, FontSet& set) {
    std::ifstream in(path);
    if (!in) return Fail(path, 0, "cannot open");
    set.path = path;
    std::string raw;
    int lineNumber = 0;
    int current = -1;  // code whose rows are being read
    int rowsRead = 0;
    std::vector<std::string> rows;

    // Closes the open glyph, if there is one, so it can be called before each new entry without
    // asking first.
    auto finishGlyph = [&]() -> bool {
        if (current < 0) return true;
        Glyph& glyph = set.glyphs[static_cast<std::size_t>(current - kFirstCode)];
        // Also protects rows[0] below, which does not exist when a header has no dot rows after
        // it.
        if (rowsRead != kRows)
            return Fail(path, glyph.line,
                        GlyphName(current, glyph.label) + ": " + std::to_string(rowsRead) + " rows, expected 7");
        // The first row gives the width; the reading loop has already refused rows of another
        // length.
        glyph.columns.assign(rows[0].size(), 0);
        // Turns rows into columns: '#' in rows 0 and 2 of a column gives 1 | 4 = 0x05.
        for (int r = 0; r < kRows; ++r)
            for (std::size_t c = 0; c < rows[static_cast<std::size_t>(r)].size(); ++c)
                if (rows[static_cast<std::size_t>(r)][c] == '#') glyph.columns[c] |= static_cast<std::uint8_t>(1u << r);
        const bool ok = CheckGlyph(set, current, glyph);
        // Marks the glyph as closed, so a dot row that follows a "blank" line is refused instead
        // of being added to the previous glyph.
        current = -1;
        return ok;
    };

    // Claims the slot of a code before its dots are known. Both "@" and "blank" entries come
    // through here, so a code defined by one and repeated by the other is caught too.
    auto startGlyph = [&](int code, const std::string& label, int line) -> bool {
        if (code < kFirstCode || code > 255)
            return Fail(path, line, "code " + std::to_string(code) + " is outside 32..255");
        Glyph& glyph = set.glyphs[static_cast<std::size_t>(code - kFirstCode)];
        if (glyph.present)
            return Fail(
                path, line,
                "code " + std::to_string(code) + " defined again (first at line " + std::to_string(glyph.line) + ")");
        glyph.present = true;
        glyph.line = line;
        glyph.label = label;
        return true;
    };

    while (std::getline(in, raw)) {
        ++lineNumber;
        // Trimming allows indented rows; empty lines and ";" comments are skipped even between the
        // rows of a glyph.
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '@') {
            // The previous glyph must be finished while current, rows and rowsRead still describe
            // it; they are reset below for the new one.
            if (!finishGlyph()) return false;
            const auto space = line.find_first_of(" \t");
            // For "@65 A" the space is at 3, so two characters from position 1 give "65" and the
            // rest becomes the label "A".
            const std::string number = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
            int code = 0;
            if (!ParseInt(number, code)) return Fail(path, lineNumber, "expected \"@<code> <label>\"");
            if (set.number < 0) return Fail(path, lineNumber, "the file must start with \"set <n>\"");
            if (!startGlyph(code, space == std::string::npos ? "" : Trim(line.substr(space)), lineNumber)) return false;
            current = code;
            rowsRead = 0;
            rows.clear();
            continue;
        }
        // rfind with position 0 matches only at the start of the line, so it tests for a prefix.
        if (line.rfind("set ", 0) == 0) {
            if (set.number >= 0 || current >= 0) return Fail(path, lineNumber, "\"set\" must come once, first");
            if (!ParseInt(Trim(line.substr(4)), set.number) || set.number >= kSets)
                return Fail(path, lineNumber, "the set number must be 0..5");
            continue;
        }
        if (line.rfind("blank ", 0) == 0) {
            // blank FIRST-LAST WIDTH: a run of codes that draw nothing
            if (!finishGlyph()) return false;
            if (set.number < 0) return Fail(path, lineNumber, "the file must start with \"set <n>\"");
            // "blank 128-255 1" gives the range "128-255" and the width 1.
            std::istringstream words(line.substr(6));
            std::string range, widthText;
            words >> range >> widthText;
            const auto dash = range.find('-');
            int first = 0, last = 0, width = 0;
            // The missing dash is tested first, so the range is split only when there is a dash to
            // split at.
            if (dash == std::string::npos || !ParseInt(range.substr(0, dash), first) ||
                !ParseInt(range.substr(dash + 1), last) || !ParseInt(widthText, width) || first > last)
                return Fail(path, lineNumber, "expected \"blank <first>-<last> <width>\"");
            // startGlyph checks each code before it is used as an index, so a run that reaches
            // past 255 or over a defined code fails there.
            for (int code = first; code <= last; ++code) {
                if (!startGlyph(code, "blank", lineNumber)) return false;
                Glyph& glyph = set.glyphs[static_cast<std::size_t>(code - kFirstCode)];
                glyph.columns.assign(static_cast<std::size_t>(width), 0);
                if (width == 0) return Fail(path, lineNumber, "a blank run needs a width of at least 1");
                if (!CheckGlyph(set, code, glyph)) return false;
            }
            continue;
        }
        if (current < 0) return Fail(path, lineNumber, "dot row outside a glyph (a glyph starts with \"@<code>\")");
        for (char c : line)
            if (c != '#' && c != '.')
                return Fail(path, lineNumber, std::string("unexpected character '") + c + "' (use '#' and '.')");
        const std::string& label = set.glyphs[static_cast<std::size_t>(current - kFirstCode)].label;
        // Tested before the row is stored, so an eighth row is reported at its own line.
        if (rowsRead == kRows) return Fail(path, lineNumber, GlyphName(current, label) + ": more than 7 rows");
        if (!rows.empty() && rows[0].size() != line.size())
            return Fail(path, lineNumber, GlyphName(current, label) + ": rows of different lengths");
        rows.push_back(line);
        ++rowsRead;
    }
    // No further entry follows the last glyph to close it, so it is packed and checked here.
    if (!finishGlyph()) return false;
    if (set.number < 0) return Fail(path, 0, "no \"set <n>\" line");

    std::string missing;
    int missingCount = 0;
    for (int i = 0; i < kGlyphs; ++i)
        if (!set.glyphs[static_cast<std::size_t>(i)].present) {
            // Only the first 20 codes are listed, while the count goes on, so an almost empty file
            // still gives a short message with the true total.
            if (missingCount++ < 20) missing += " " + std::to_string(i + kFirstCode);
        }
    if (missingCount > 0)
        return Fail(path, 0,
                    std::to_string(missingCount) + " codes missing:" + missing + (missingCount > 20 ? " ..." : ""));
    return true;
}

bool WriteTables(const std::string& outPath, const std::vector<FontSet>& sets) {
    // The whole text is built in memory first, so that it can be compared with the existing file
    // before that is touched.
    std::ostringstream out;
    out << "// Generated by fontgen from src/display/fonts/set*.txt. Edit those files, not this one.\n"
        << "#include \"character_set_data.h\"\n\n"
        << "namespace lumicast::font_data {\n";
    for (const FontSet& set : sets) {
        const SetRules& rules = kRules[static_cast<std::size_t>(set.number)];
        // The array length is glyphs times record size: 224 * 8 = 1792 bytes for set 0, 224 * 7 =
        // 1568 for set 2.
        out << "\n// Set " << set.number << ": width byte, then " << rules.columns << " columns, bit 0 the top dot.\n"
            << "const std::uint8_t kSet" << set.number << "[" << kGlyphs * rules.recordSize << "] = {\n";
        for (int i = 0; i < kGlyphs; ++i) {
            const Glyph& glyph = set.glyphs[static_cast<std::size_t>(i)];
            // The longest piece, " 0x7F,", takes six characters and the terminator.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "0x%02X,", static_cast<unsigned>(glyph.columns.size()));
            out << "    " << buffer;
            for (int c = 0; c < rules.columns; ++c) {
                // Narrow glyphs are padded with zero columns to keep records equal in length: in
                // set 1 a width of 3 gives 0x03, three columns, then four zeros.
                const unsigned value =
                    c < static_cast<int>(glyph.columns.size()) ? glyph.columns[static_cast<std::size_t>(c)] : 0;
                std::snprintf(buffer, sizeof buffer, " 0x%02X,", value);
                out << buffer;
            }
            out << "  // " << (i + kFirstCode) << "\n";
        }
        out << "};\n";
    }
    out << "\n}  // namespace lumicast::font_data\n";

    // Rewrite only on change so an unrelated edit does not recompile the tables.
    std::ifstream previous(outPath, std::ios::binary);
    // Both files are opened in binary mode, so the comparison sees exactly the bytes that would be
    // written. With no earlier file the text is simply written.
    if (previous) {
        std::ostringstream old;
        old << previous.rdbuf();
        if (old.str() == out.str()) return true;
    }
    std::ofstream file(outPath, std::ios::binary | std::ios::trunc);
    file << out.str();
    // Catches a failed open as well, since a stream that did not open stays failed through the
    // write.
    if (!file) return Fail(outPath, 0, "cannot write");
    return true;
}

std::string Label(int code, const Glyph& glyph) {
    // A label from the set file wins; otherwise codes below 127 show as their own character and
    // higher ones stay unnamed.
    if (!glyph.label.empty()) return glyph.label;
    if (code < 127) return std::string(1, static_cast<char>(code));
    return {};
}

void PrintSheet(const FontSet& set) {
    std::cout << "set " << set.number << "\n";
    for (int i = 0; i < kGlyphs; ++i) {
        const Glyph& glyph = set.glyphs[static_cast<std::size_t>(i)];
        std::cout << "\n@" << (i + kFirstCode) << ' ' << Label(i + kFirstCode, glyph) << "  width "
                  << glyph.columns.size() << " ";
        for (auto column : glyph.columns) {
            // Exactly a space, two hex digits and the terminator.
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, " %02X", column);
            std::cout << buffer;
        }
        std::cout << "\n";
        for (int r = 0; r < kRows; ++r) {
            // The reverse of the packing in ReadSet: row r is bit r of each column.
            for (auto column : glyph.columns) std::cout << ((column >> r) & 1 ? '#' : '.');
            std::cout << "\n";
        }
    }
}

// 16 glyphs a row, 14 rows (codes 32..255), each dot a 4x4 square; the cell
// shows the glyph's width as a dim strip under it.
bool WritePpm(const std::string& path, const FontSet& set) {
    // kDot is the distance between dots in pixels; a dot fills 4 of the 5, leaving a dark line
    // between neighbours. The image is 16 * 10 * 5 = 800 pixels wide and 14 * 10 * 5 = 700 high.
    constexpr int kDot = 5, kCellColumns = 10, kCellRows = 10, kPerRow = 16;
    const int width = kPerRow * kCellColumns * kDot;
    const int height = (kGlyphs / kPerRow) * kCellRows * kDot;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 3), 24);
    // Takes its position in dots, not pixels: put(1, 1, ...) fills the 4x4 square that starts at
    // pixel (5, 5).
    auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        for (int dy = 0; dy < kDot - 1; ++dy)
            for (int dx = 0; dx < kDot - 1; ++dx) {
                const std::size_t at = static_cast<std::size_t>(((y * kDot + dy) * width + x * kDot + dx) * 3);
                pixels[at] = r;
                pixels[at + 1] = g;
                pixels[at + 2] = b;
            }
    };
    for (int i = 0; i < kGlyphs; ++i) {
        const Glyph& glyph = set.glyphs[static_cast<std::size_t>(i)];
        // The added 1 leaves a margin of one dot. The widest glyph, 8 columns, still fits the
        // 10-column cell.
        const int x0 = (i % kPerRow) * kCellColumns + 1;
        const int y0 = (i / kPerRow) * kCellRows + 1;
        for (std::size_t c = 0; c < glyph.columns.size(); ++c) {
            for (int r = 0; r < kRows; ++r) {
                if ((glyph.columns[c] >> r) & 1)
                    put(x0 + static_cast<int>(c), y0 + r, 255, 190, 40);
                else
                    put(x0 + static_cast<int>(c), y0 + r, 60, 45, 30);
            }
            // With y0 one dot into the cell, this lands on its tenth and last row, one blank row
            // below the glyph.
            put(x0 + static_cast<int>(c), y0 + kRows + 1, 40, 90, 160);
        }
    }
    // Binary mode matters here: the pixels are raw bytes, and a newline translation would shift
    // them.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "P6\n" << width << ' ' << height << "\n255\n";
    file.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    if (!file) return Fail(path, 0, "cannot write");
    return true;
}

// Latin-1 codes of a UTF-8 argument (other characters become '?').
std::vector<int> Latin1(const std::string& text) {
    std::vector<int> codes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            codes.push_back(byte);
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < text.size()) {
            // Joins the low two bits of the lead byte with six from the next: C3 A9 gives 0xC0 |
            // 0x29 = 0xE9.
            codes.push_back(((byte & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            // Skips the remaining bytes of a longer character, so the three bytes E2 82 AC become
            // one '?' and not three.
            if ((byte & 0xE0) == 0xC0)
                ++i;
            else if ((byte & 0xF0) == 0xE0)
                i += 2;
            else if ((byte & 0xF8) == 0xF0)
                i += 3;
            codes.push_back('?');
        }
    }
    return codes;
}

// Lines of text as a unit would show them, one display row per line.
bool WriteSample(const std::string& path, const FontSet& set, const std::vector<std::string>& lines) {
    constexpr int kDot = 4, kGap = 3;
    std::vector<std::vector<std::uint8_t>> rows;
    // Starts at 1 so that the image has a sensible width even when the lines draw nothing.
    std::size_t widest = 1;
    for (const std::string& line : lines) {
        std::vector<std::uint8_t> columns;
        for (int code : Latin1(line)) {
            // Control codes have no glyph and would give a negative index. Latin1 returns nothing
            // above 255, so the upper end needs no test.
            if (code < kFirstCode) continue;
            const Glyph& glyph = set.glyphs[static_cast<std::size_t>(code - kFirstCode)];
            columns.insert(columns.end(), glyph.columns.begin(), glyph.columns.end());
        }
        widest = std::max(widest, columns.size());
        rows.push_back(columns);
    }
    // One dot of margin on each side. A single line of 10 columns gives (10 + 2) * 4 = 48 pixels
    // by 10 * 4 + 4 = 44.
    const int width = static_cast<int>(widest + 2) * kDot;
    const int height = static_cast<int>(rows.size()) * (kRows + kGap) * kDot + kDot;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 3), 16);
    for (std::size_t l = 0; l < rows.size(); ++l)
        for (std::size_t c = 0; c < rows[l].size(); ++c)
            for (int r = 0; r < kRows; ++r) {
                const bool lit = (rows[l][c] >> r) & 1;
                const int x = static_cast<int>(c + 1) * kDot;
                // Here x and y are already in pixels, unlike the arguments of put in WritePpm.
                const int y = (static_cast<int>(l) * (kRows + kGap) + r + 1) * kDot;
                for (int dy = 0; dy < kDot - 1; ++dy)
                    for (int dx = 0; dx < kDot - 1; ++dx) {
                        const std::size_t at = static_cast<std::size_t>(((y + dy) * width + x + dx) * 3);
                        // Unlit dots are drawn dim instead of being left out, so the dot grid
                        // stays visible.
                        pixels[at] = lit ? 255 : 50;
                        pixels[at + 1] = lit ? 190 : 38;
                        pixels[at + 2] = lit ? 40 : 28;
                    }
            }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "P6\n" << width << ' ' << height << "\n255\n";
    file.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    if (!file) return Fail(path, 0, "cannot write");
    return true;
}

int Usage() {
    std::cerr << "usage: fontgen --out FILE.cpp set0.txt ... set5.txt\n"
                 "       fontgen --sheet setN.txt\n"
                 "       fontgen --ppm FILE.ppm setN.txt\n"
                 "       fontgen --sample FILE.ppm setN.txt LINE...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Each mode needs both its option and a fitting argument count; anything else falls through to
    // the usage text.
    if (args.size() == 2 && args[0] == "--sheet") {
        FontSet set;
        if (!ReadSet(args[1], set)) return 1;
        PrintSheet(set);
        return 0;
    }
    if (args.size() == 3 && args[0] == "--ppm") {
        FontSet set;
        if (!ReadSet(args[2], set)) return 1;
        return WritePpm(args[1], set) ? 0 : 1;
    }
    // The output file comes before the set file, and at least one line of text is required.
    if (args.size() >= 4 && args[0] == "--sample") {
        FontSet set;
        if (!ReadSet(args[2], set)) return 1;
        return WriteSample(args[1], set, {args.begin() + 3, args.end()}) ? 0 : 1;
    }
    if (args.size() == 2 + kSets && args[0] == "--out") {
        std::vector<FontSet> sets(kSets);
        std::array<bool, kSets> seen{};
        // The files may come in any order: each is stored under the number it declares, so the
        // tables are written as sets 0..5.
        for (int i = 0; i < kSets; ++i) {
            FontSet set;
            if (!ReadSet(args[static_cast<std::size_t>(2 + i)], set)) return 1;
            // Six files with six possible numbers and no repeats must cover every set, so no
            // separate test for a missing one is needed.
            if (seen[static_cast<std::size_t>(set.number)]) {
                Fail(set.path, 0, "set " + std::to_string(set.number) + " given twice");
                return 1;
            }
            seen[static_cast<std::size_t>(set.number)] = true;
            sets[static_cast<std::size_t>(set.number)] = set;
        }
        // Reached only when all six files were read without a fault, so a bad set file leaves the
        // existing output as it was.
        return WriteTables(args[1], sets) ? 0 : 1;
    }
    return Usage();
}
