// lumicast-cli compile [--config FILE] [--unit NAME] [--section N] [--set NAME=TEXT]... [TEXT]

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command.h"
#include "compile_system.h"
#include "lumicast/language/variables.h"
#include "terminal_text.h"

namespace lumicast::cli {
namespace {

// Returns 2, the status for a bad command line, so a caller can report and leave in one statement.
// Failures after the arguments are parsed return 1 instead.
int Usage(const char* problem) {
    std::fprintf(stderr, "lumicast-cli: compile: %s\n", problem);
    return 2;
}

void PrintLine(int number, const DisplayLine& line) {
    std::printf("L%d %d", number, line.duration);
    // The count comes from the record and may lie outside the cell array, so it is clamped to
    // 0..kLineCells before it bounds an index. A count of -1 prints only the line number and
    // duration.
    const int count = line.count < 0 ? 0 : (line.count > limits::kLineCells ? limits::kLineCells : line.count);
    for (int i = 0; i < count; ++i) std::printf(" %02X", line.cells[static_cast<std::size_t>(i)]);
    std::printf("\n");
}

}  // namespace

int RunCompile(CommandContext& context) {
    std::optional<std::string> file;
    std::optional<std::string> unitName;
    std::optional<std::string> text;
    int section = 0;
    std::vector<std::pair<std::string, std::string>> variables;
    const std::vector<std::string>& args = context.args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string error;
        if (TakeCommonOption(args, i, context.common, error)) {
            // A common option counts as taken even when its value is bad; only the error text
            // tells the two cases apart.
            if (!error.empty()) return Usage(error.c_str());
            continue;
        }
        const std::string& w = args[i];
        const bool hasValue = i + 1 < args.size();
        if (w == "--config" || w == "--unit" || w == "--section" || w == "--set") {
            if (!hasValue) return Usage((w + " needs a value").c_str());
            const std::string& value = args[++i];
            if (w == "--config") {
                file = value;
            } else if (w == "--unit") {
                unitName = value;
            } else if (w == "--section") {
                section = ParseSectionNumber(value);
                if (section < 0) return Usage("--section takes 1, 2 or 3");
            } else {
                // Splits at the first '=', so A=B=C sets A to "B=C" and A= sets it to empty text.
                // A leading '=' would leave no name and is refused.
                const std::size_t eq = value.find('=');
                if (eq == std::string::npos || eq == 0) return Usage("--set takes NAME=TEXT");
                variables.emplace_back(value.substr(0, eq), FromTerminalText(value.substr(eq + 1)));
            }
        } else if (w.size() > 2 && w.compare(0, 2, "--") == 0) {
            return Usage(("unknown option '" + w + "'").c_str());
        } else if (text) {
            return Usage("compile takes at most one message text");
        } else {
            text = FromTerminalText(w);
        }
    }

    SystemConfig config;
    language::CompileContext compiler(config);
    if (!LoadCompiledSystem(config, compiler, file, context.common)) return 1;
    const int unit = ChooseUnit(config, unitName);
    if (unit < 0) return 1;

    // A reference, so the unit, section and variables set here reach CompileSection through the
    // compiler. The system was already compiled before these variables existed; the recompile
    // below is what uses them.
    language::EvalContext& eval = compiler.eval;
    eval.unit = unit;
    eval.section = section;
    for (const auto& [name, value] : variables) {
        if (!language::SetVariable(eval, name, value)) {
            std::fprintf(stderr, "lumicast-cli: compile: the variable '%s' cannot be set\n", name.c_str());
            return 1;
        }
    }
    // Refers into config, the same system the compiler was built on, so the lines printed below
    // are the recompiled ones. Without a text argument the section keeps its own control.
    DisplaySection& target = config.units[static_cast<std::size_t>(unit)].sections[static_cast<std::size_t>(section)];
    if (text) SetSectionControl(target, *text);
    language::CompileSection(compiler, unit, section, language::compile_direction::kFollowEditor, false);
    for (int l = 0; l < 3; ++l) PrintLine(l + 1, target.lines[static_cast<std::size_t>(l)]);
    // Warnings go to stderr, which leaves just the three lines on stdout.
    PrintTimerSlotWarnings(config, unit);
    return 0;
}

}  // namespace lumicast::cli
