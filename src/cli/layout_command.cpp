// lumicast-cli layout [--config FILE] [--layout NAME]
//
// Prints a layout as the layout window arranges it: 36 lines of 50 cells,
// '.' free, '#' where units overlap, else the letter of the unit (the k-th
// unit of the layout in record order: A-Z, a-z, 0-9, then '*'); then one line
// per unit of the layout: "<letter> <column> <row> <MonitorCode> <Under|Over>
// <Name>". Without --layout the first layout; exit 2 with the reason on
// stderr for wrong use, an unreadable file or an unknown layout.

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::cli {
namespace {

constexpr int kColumns = limits::kLayoutColumns;
constexpr int kRows = limits::kLayoutRows;

char UnitLetter(std::size_t k) {
    static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    return k < kLetters.size() ? kLetters[k] : '*';
}

}  // namespace

int RunLayout(CommandContext& context) {
    std::optional<std::string> file;
    std::optional<std::string> layoutName;
    for (std::size_t i = 0; i < context.args.size(); ++i) {
        if (const OptionTaken taken = TakeCommandOption(context, i); taken != OptionTaken::None) {
            if (taken == OptionTaken::Failed) return 2;
            continue;
        }
        const std::string& word = context.args[i];
        const bool hasValue = i + 1 < context.args.size();
        if (word == "--config" && hasValue) {
            file = context.args[++i];
        } else if (word == "--layout" && hasValue) {
            layoutName = context.args[++i];
        } else {
            std::fprintf(stderr, "lumicast-cli: layout: unknown argument '%s'\n", word.c_str());
            return 2;
        }
    }

    SystemConfig config;
    if (!OpenSystemOrNew(config, file, context.common)) return 2;
    const int layout = layoutName ? FindLayout(config, *layoutName) : 0;
    if (layout < 0 || layout >= static_cast<int>(config.layouts.size())) {
        const std::string reason = layoutName
                                       ? PrintfDynamic(str::Text(str::kCliUnknownLayout).data(), layoutName->c_str())
                                       : std::string(str::Text(str::kCliNoLayout));
        std::fprintf(stderr, "lumicast-cli: layout: %s\n", reason.c_str());
        return 2;
    }

    std::array<std::string, kRows> grid;
    grid.fill(std::string(kColumns, '.'));
    std::vector<std::string> lines;
    std::size_t k = 0;
    for (const DisplayUnit& unit : config.units) {
        if (unit.Layout != layout) continue;
        const char letter = UnitLetter(k++);
        for (int row = unit.LayoutV; row < unit.LayoutV + unit.MonitorCode; ++row) {
            if (unit.LayoutH < 0 || unit.LayoutH >= kColumns || row < 0 || row >= kRows) continue;
            char& cell = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(unit.LayoutH)];
            cell = cell == '.' ? letter : '#';
        }
        const std::string_view side = str::Text(unit.MonitorSide == 0 ? str::kDbMonitorUnder : str::kDbMonitorOver);
        lines.push_back(Printf("%c %d %d %u %.*s %s", letter, unit.LayoutH, unit.LayoutV,
                               static_cast<unsigned>(unit.MonitorCode), static_cast<int>(side.size()), side.data(),
                               unit.Name.c_str()));
    }
    for (const std::string& row : grid) std::printf("%s\n", row.c_str());
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace lumicast::cli
