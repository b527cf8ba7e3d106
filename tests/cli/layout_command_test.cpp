#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_support.h"

namespace lumicast::test {
namespace {

using test_support::WriteFile;

const std::string kSample = "'" + std::string(LUMICAST_FIXTURES) + "/../../examples/studio-a.lmf'";

struct FileUnit {
    std::string name;
    std::string layout;  // the Layout key's value, empty for none
};

// A system of one-section units in the named layouts.
std::string SystemFile(const std::vector<std::string>& layouts, const std::vector<FileUnit>& units) {
    std::string text = "[Total]\r\nUnits=" + std::to_string(units.size()) + "\r\n\r\n";
    for (std::size_t l = 0; l < layouts.size(); ++l)
        text += "[Layout" + std::to_string(l + 1) + "]\r\nName=" + layouts[l] + "\r\n\r\n";
    for (std::size_t u = 0; u < units.size(); ++u) {
        const std::string serial = std::to_string(100000 + u + 1);
        text += "[Unit" + std::to_string(u + 1) + "]\r\nName=" + units[u].name + "\r\nSerial=" + serial +
                "\r\nSize=160\r\nStart=0 0 0\r\nWidth=160 0 0\r\n";
        if (!units[u].layout.empty()) text += "Layout=" + units[u].layout + "\r\n";
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const std::string kFree(50, '.');

// The grid rows as the test expects them: free, but for the cells given.
std::vector<std::string> Grid(const std::vector<std::pair<int, std::string>>& rows) {
    std::vector<std::string> grid(36, kFree);
    for (const auto& [row, cells] : rows) grid[static_cast<std::size_t>(row)].replace(0, cells.size(), cells);
    return grid;
}

TEST(LayoutCommand, PrintsTheSampleLayouts) {
    struct Case {
        std::string arguments;
        std::vector<std::string> grid;
        std::vector<std::string> units;
    };
    const Case cases[] = {
        {"",
         Grid({{0, "AC"}, {1, "AC"}, {2, "AC"}, {3, "A"}, {4, "B"}, {5, "B"}, {6, "B"}, {7, "B"}}),
         {"A 0 0 4 Under Studio A Camera 1", "B 0 4 4 Under Studio A Camera 2", "C 1 0 3 Over Studio A Monitor Wall"}},
        {"--layout 'Master Control'",
         Grid({{0, "A"}, {1, "A"}, {2, "A"}, {3, "A"}, {4, "A"}, {5, "B"}, {6, "B"}, {7, "B"}, {8, "B"}, {9, "B"}}),
         {"A 0 0 5 Under MCR Line 1", "B 0 5 5 Under MCR Line 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliResult r = RunCli("layout --config " + kSample + " " + c.arguments);
        ASSERT_EQ(r.status, 0);
        std::vector<std::string> expected = c.grid;
        expected.insert(expected.end(), c.units.begin(), c.units.end());
        EXPECT_EQ(Lines(r.out), expected);
    }
}

TEST(LayoutCommand, OverlapsAndTheLetterSequence) {
    const TempDir dir;
    // Two units of the second layout share rows 6 and 7 of column 2.
    const std::string overlap = dir.file("overlap.lmf");
    WriteFile(overlap, SystemFile({"Studio", "Wall & Desk"},
                                  {{"One", "1 2 3 5 1"}, {"Two", "1 2 6 3 0"}, {"Elsewhere", "0 0 0 1 0"}}));
    CliResult r = RunCli("layout --config '" + overlap + "' --layout 'Wall & Desk'");
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> expected = Grid({});
    for (int row = 3; row <= 8; ++row) expected[static_cast<std::size_t>(row)][2] = row < 6 ? 'A' : row < 8 ? '#' : 'B';
    expected.push_back("A 2 3 5 Over One");
    expected.push_back("B 2 6 3 Under Two");
    EXPECT_EQ(Lines(r.out), expected);

    // 64 units placed by the file reader, seven to a column: the 63rd and
    // 64th have no letter of their own.
    std::vector<FileUnit> units;
    for (int u = 0; u < 64; ++u) units.push_back({"Unit " + std::to_string(u), ""});
    const std::string many = dir.file("many.lmf");
    WriteFile(many, SystemFile({"Wall"}, units));
    r = RunCli("layout --config '" + many + "'");
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 36u + 64u);
    EXPECT_EQ(lines[0], "AHOVcjqx4*" + std::string(40, '.'));
    EXPECT_EQ(lines[34], "GNUbipw3*" + std::string(41, '.'));
    EXPECT_EQ(lines[35], kFree);
    EXPECT_EQ(lines[36], "A 0 0 5 Under Unit 0");
    EXPECT_EQ(lines[36 + 25], "Z 3 20 5 Under Unit 25");
    EXPECT_EQ(lines[36 + 26], "a 3 25 5 Under Unit 26");
    EXPECT_EQ(lines[36 + 52], "0 7 15 5 Under Unit 52");
    EXPECT_EQ(lines[36 + 61], "9 8 25 5 Under Unit 61");
    EXPECT_EQ(lines[36 + 62], "* 8 30 5 Under Unit 62");
    EXPECT_EQ(lines[36 + 63], "* 9 0 5 Under Unit 63");
}

TEST(LayoutCommand, WrongUseExitsTwoWithTheReason) {
    struct Case {
        std::string arguments;
        std::string reason;
    };
    const Case cases[] = {
        {"--config " + kSample + " --layout Nowhere", "No layout is named \"Nowhere\"."},
        {"--layout 'Studio A'", "No layout is named \"Studio A\"."},  // the new system has only "Untitled 1"
        {"--config /nonexistent.lmf", "the file cannot be read"},
        {"--config " + kSample + " --unit X", "unknown argument '--unit'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliResult r = RunCliWithErrors("layout " + c.arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
    const CliResult fresh = RunCli("layout --layout 'Untitled 1'");
    EXPECT_EQ(fresh.status, 0);
    EXPECT_EQ(Lines(fresh.out).back(), "A 0 0 5 Under Display Unit 1");
}

}  // namespace
}  // namespace lumicast::test
