// lumicast-cli eval [--config FILE] [--unit NAME] [--section 1|2|3]
//                   [--clock T] [--set NAME=TEXT]... [--refs] [--positions] TEXT

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "command.h"
#include "lumicast/files/open_config.h"
#include "lumicast/language/compile_warnings.h"
#include "lumicast/language/evaluate.h"
#include "lumicast/language/variables.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/retire.h"
#include "terminal_text.h"

namespace lumicast::cli {
namespace {

// The text of each --set and every TEXT are stored already converted by FromTerminalText; config,
// unit and the variable names stay as typed. section keeps the 1-based number of the command line.
struct EvalOptions {
    std::string config;
    std::string unit;
    int section = 1;
    std::vector<std::pair<std::string, std::string>> sets;
    bool refs = false;
    bool positions = false;
    std::vector<std::string> texts;
};

// Parses the arguments; returns false with error set on wrong usage.
bool ParseEvalOptions(CommandContext& context, EvalOptions& options, std::string& error) {
    const auto& args = context.args;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
        const std::string& w = args[i];
        const bool hasValue = i + 1 < args.size();
        // A word counts as text unless it starts with two hyphens, so "-5" and an empty argument
        // are both taken as TEXT. After a bare "--" even "--refs" is text.
        if (optionsEnded || w.size() < 2 || w.compare(0, 2, "--") != 0) {
            options.texts.push_back(FromTerminalText(w));
        } else if (w == "--") {
            optionsEnded = true;
        } else if (TakeCommonOption(args, i, context.common, error)) {
        } else if (w == "--refs") {
            options.refs = true;
        } else if (w == "--positions") {
            options.positions = true;
        } else if (!hasValue && (w == "--config" || w == "--unit" || w == "--section" || w == "--set")) {
            // This test has to stand before the branches below: they read args[++i] without
            // checking the range themselves.
            error = w + " needs a value";
        } else if (w == "--config") {
            options.config = args[++i];
        } else if (w == "--unit") {
            options.unit = args[++i];
        } else if (w == "--section") {
            const std::string& s = args[++i];
            if (s != "1" && s != "2" && s != "3")
                error = "--section: expected 1, 2 or 3, got '" + s + "'";
            else
                options.section = s[0] - '0';
        } else if (w == "--set") {
            const std::string& s = args[++i];
            // Only the first '=' splits, so "A=b=c" sets A to "b=c" and "A=" sets it to an empty
            // text. An '=' in first place would leave no name and is refused.
            const std::size_t eq = s.find('=');
            if (eq == std::string::npos || eq == 0)
                error = "--set: expected NAME=TEXT, got '" + s + "'";
            else
                options.sets.emplace_back(s.substr(0, eq), FromTerminalText(s.substr(eq + 1)));
        } else {
            error = "eval: unknown option '" + w + "'";
        }
    }
    // An error found in the loop is kept, because the loop stopped there and the count of texts
    // would mean nothing.
    if (error.empty() && options.texts.size() != 1) error = "eval takes exactly one TEXT";
    return error.empty();
}

// Each entry brings its own leading space, so an empty list gives the bare label.
std::string JoinReferences(const char* label, const language::ReferenceList& list) {
    std::string line = label;
    for (const std::string& r : list.entries) line += " " + r;
    return line;
}

}  // namespace

int RunEval(CommandContext& context) {
    EvalOptions options;
    std::string error;
    if (!ParseEvalOptions(context, options, error)) {
        std::fprintf(stderr, "lumicast-cli: %s\n", error.c_str());
        return 2;
    }
    SystemConfig config;
    StartSystem(config, context.common);
    if (!options.config.empty()) {
        CliPrompt prompt(context.common.answerYes);
        ToolFiles tool(prompt);
        // A file that opens but holds no units is refused as well, since unit 0 is evaluated when
        // --unit is not given.
        if (files::OpenConfigFile(config, OpenMode::Open, options.config, tool.context) != 1 || config.units.empty()) {
            std::fprintf(stderr, "lumicast-cli: %s: cannot open the configuration file\n", options.config.c_str());
            return 1;
        }
    } else if (CreateNewSystem(config, 0) < 0) {
        std::fputs("lumicast-cli: out of memory\n", stderr);
        return 1;
    }

    language::EvalContext eval(config);
    // The context counts from zero: --section 2 becomes index 1, and without --unit the first unit
    // is used.
    eval.unit = 0;
    eval.section = options.section - 1;
    if (!options.unit.empty()) {
        // A negative index means that no unit has this name; it must not reach Evaluate.
        eval.unit = FindDisplayUnit(config, options.unit, false);
        if (eval.unit < 0) {
            std::fprintf(stderr, "lumicast-cli: no display unit named '%s'\n", options.unit.c_str());
            return 1;
        }
    }
    // Variables are set in the order given, on the same context that Evaluate reads, so this has
    // to come first. One that cannot be set ends the run with nothing evaluated.
    for (const auto& [name, text] : options.sets) {
        if (!language::SetVariable(eval, name, text)) {
            std::fprintf(stderr, "lumicast-cli: --set: cannot set '%s'\n", name.c_str());
            return 1;
        }
    }

    language::EvalOutput out;
    language::Evaluate(eval, options.texts[0], out);
    // Written by length and not as a C string, so a zero byte in the result would not cut it
    // short.
    std::fwrite(out.text, 1, static_cast<std::size_t>(out.length), stdout);
    std::fputc('\n', stdout);
    // The warning goes to stderr to keep stdout for results, and the exit status stays 0: the text
    // produced up to the limit has been printed.
    if (eval.workLimitReached) std::fprintf(stderr, "%s\n", language::kWorkLimitWarning.data());
    if (options.refs) {
        // The references are collected in the context, not in out, so they are read after the
        // evaluation.
        std::puts(JoinReferences("refs1:", eval.refs1).c_str());
        std::puts(JoinReferences("refs2:", eval.refs2).c_str());
    }
    if (options.positions) {
        std::string line = "positions:";
        // One number for each byte of the text written above: a length of 3 gives three numbers,
        // an empty result only the label.
        for (std::int32_t i = 0; i < out.length; ++i) line += " " + std::to_string(out.positions[i]);
        std::puts(line.c_str());
    }
    return 0;
}

}  // namespace lumicast::cli
