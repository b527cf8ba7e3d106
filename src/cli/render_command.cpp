// lumicast-cli render [--config FILE] [--unit NAME] [--tally 0..3] [--ticks N]
//                     [--section N --text TEXT]... [--png FILE [--view 0|1|2]]

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command.h"
#include "compile_system.h"
#include "lumicast/display/render.h"
#include "lumicast/display/render_picture.h"
#include "lumicast/display/tick.h"
#include "lumicast/language/timer_variable_characters.h"
#include "png_writer.h"
#include "terminal_text.h"

namespace lumicast::cli {
namespace {

// Status 2 marks a wrong command line; failures after parsing return 1.
int Usage(const char* problem) {
    std::fprintf(stderr, "lumicast-cli: render: %s\n", problem);
    return 2;
}

}  // namespace

// Arguments are parsed completely before the configuration is loaded, so a usage error costs no
// loading. After that the order matters: load, choose the unit, put in the texts, set the tally,
// run the ticks, and draw last so that the picture shows the result of them all.
int RunRender(CommandContext& context) {
    std::optional<std::string> file;
    std::optional<std::string> unitName;
    std::optional<std::string> png;
    int view = 0;
    // -1 leaves the tally bits of the unit as they are after loading.
    int tally = -1;
    // Zero-based, and kept from one option to the next: a --text before any --section goes to the
    // first section, and "--section 2 --text A --text B" gives both texts to the second, in that
    // order.
    int section = 0;
    long ticks = 0;
    std::vector<std::pair<int, std::string>> texts;
    const std::vector<std::string>& args = context.args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A fresh string for each argument, because TakeCommonOption does not clear an old error.
        std::string error;
        if (TakeCommonOption(args, i, context.common, error)) {
            if (!error.empty()) return Usage(error.c_str());
            continue;
        }
        const std::string& w = args[i];
        // Unknown words are refused before the value check, so they are not reported as lacking a
        // value. This list also lets the last else below stand for --view; a new option needs an
        // entry here and a branch of its own above that else.
        if (w != "--config" && w != "--unit" && w != "--tally" && w != "--section" && w != "--text" && w != "--png" &&
            w != "--view" && w != "--ticks")
            return Usage(("unexpected argument '" + w + "'").c_str());
        if (i + 1 >= args.size()) return Usage((w + " needs a value").c_str());
        // The next word is taken whatever it looks like, so "--text --png" sets the text "--png".
        const std::string& value = args[++i];
        if (w == "--config") {
            file = value;
        } else if (w == "--unit") {
            unitName = value;
        } else if (w == "--tally") {
            if (value.size() != 1 || value[0] < '0' || value[0] > '3') return Usage("--tally takes 0, 1, 2 or 3");
            tally = value[0] - '0';
        } else if (w == "--section") {
            section = ParseSectionNumber(value);
            if (section < 0) return Usage("--section takes 1, 2 or 3");
        } else if (w == "--text") {
            // Held back until later, since the unit that takes the text is not known until the
            // configuration is loaded.
            texts.emplace_back(section, FromTerminalText(value));
        } else if (w == "--ticks") {
            char* end = nullptr;
            // A number too large for long comes back as LONG_MAX and fails the upper bound, which
            // also keeps the cast to int below within range.
            ticks = std::strtol(value.c_str(), &end, 10);
            // A day of ticks at most: enough to see any rotation or timer.
            if (value.empty() || *end != 0 || ticks < 0 || ticks > 1728000) return Usage("--ticks takes 0..1728000");
        } else if (w == "--png") {
            png = value;
        } else {
            if (value.size() != 1 || value[0] < '0' || value[0] > '2') return Usage("--view takes 0, 1 or 2");
            view = value[0] - '0';
        }
    }

    SystemConfig config;
    language::CompileContext compiler(config);
    if (!LoadCompiledSystem(config, compiler, file, context.common)) return 1;
    const int unit = ChooseUnit(config, unitName);
    if (unit < 0) return 1;
    DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
    // Runs after loading so that the given texts replace what the file holds; just the sections
    // named are compiled again.
    for (const auto& [s, text] : texts) {
        SetSectionControl(u.sections[static_cast<std::size_t>(s)], text);
        language::CompileSection(compiler, unit, s, language::compile_direction::kFollowEditor, false);
    }
    PrintTimerSlotWarnings(config, unit);
    if (tally >= 0) u.tallyBits = static_cast<std::uint8_t>(tally);
    language::RebuildVariableCharacters(u);
    // With 0 ticks no tick runs, and the unit is drawn as loaded with the texts and tally applied.
    if (ticks > 0) {
        // The clock starts at --clock and TICK() at 0; both move on by ticks x 50 ms,
        // as in the console.
        auto state = std::make_unique<TickState>();
        HeadlessTickHost host(compiler);
        RunTicks(config, *state, 0, static_cast<int>(ticks), host);
    }

    const UnitImage image = RenderUnit(config, unit);
    // With --png the rows are not printed, and view matters in this branch alone.
    if (png) {
        const RgbPicture picture = DrawLedPicture(image, view);
        if (!WritePng(*png, picture.width, picture.height, picture.rgb)) {
            std::fprintf(stderr, "lumicast-cli: %s: the file cannot be written\n", png->c_str());
            return 1;
        }
        return 0;
    }
    for (const std::string& row : UnitImageRows(image)) std::printf("%s\n", row.c_str());
    return 0;
}

}  // namespace lumicast::cli
