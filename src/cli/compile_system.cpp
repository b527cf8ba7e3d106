/*
 * Prepares a compiled system for the command-line tools and offers the small lookups they need
 * around it. LoadCompiledSystem must come first: it fills the config that the compile context
 * already refers to, then compiles it. ChooseUnit and PrintTimerSlotWarnings afterwards only read
 * that config, passing the unit as an index into its units.
 */
#include "compile_system.h"

#include <cstdio>

#include "lumicast/files/config_reader.h"
#include "lumicast/files/open_config.h"
#include "lumicast/language/compile_warnings.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/retire.h"

namespace lumicast::cli {

bool LoadCompiledSystem(SystemConfig& config, language::CompileContext& compiler,
                        const std::optional<std::string>& file, const CommonOptions& common) {
    StartSystem(config, common);
    if (!file) {
        if (CreateNewSystem(config, 0) < 0) {
            std::fputs("lumicast-cli: out of memory\n", stderr);
            return false;
        }
    } else {
        // The reader is checked before OpenConfigReader runs, so a file that cannot be opened gets
        // its own message, apart from one that opens but yields no unit.
        files::ConfigReader reader = files::ConfigReader::FromFile(*file);
        if (reader.readError()) {
            std::fprintf(stderr, "lumicast-cli: %s: the file cannot be opened\n", file->c_str());
            return false;
        }
        CliPrompt prompt(common.answerYes);
        ToolFiles tool(prompt);
        config.runtime.operationFile = *file;
        // Success needs both a result of 1 and at least one unit, since callers go on to index
        // units.
        if (files::OpenConfigReader(config, OpenMode::Open, item_selection::kAll, reader, *file, true, tool.context) !=
                1 ||
            config.units.empty()) {
            std::fprintf(stderr, "lumicast-cli: %s: no display unit could be read\n", file->c_str());
            return false;
        }
    }
    language::CompileAllSections(compiler, false);
    return true;
}

int ChooseUnit(const SystemConfig& config, const std::optional<std::string>& name) {
    if (!name) return config.units.empty() ? -1 : 0;
    int unit = FindDisplayUnit(config, *name, false);
    // The second search runs only when the first finds nothing, so a unit's name wins over another
    // unit's serial.
    if (unit < 0) unit = FindDisplayUnit(config, *name, true);
    if (unit < 0) std::fprintf(stderr, "lumicast-cli: no display unit named '%s'\n", name->c_str());
    return unit;
}

void PrintTimerSlotWarnings(const SystemConfig& config, int unit) {
    if (unit < 0 || static_cast<std::size_t>(unit) >= config.units.size()) return;
    const DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
    for (const language::TimerSlotConflict& conflict : language::FindTimerSlotConflicts(u))
        std::fprintf(stderr, "%s\n", language::TimerSlotConflictWarning(config, u, conflict).c_str());
}

int ParseSectionNumber(const std::string& text) {
    // The exact comparison comes first, so the subtraction can only give 0, 1 or 2; "3" gives 2,
    // while "03" or an empty text gives -1.
    if (text == "1" || text == "2" || text == "3") return text[0] - '1';
    return -1;
}

}  // namespace lumicast::cli
