// lumicast-cli import --config FILE --dsn CONNSTRING [--items KINDS] --out OUT.lmf

#include <cstdio>

#include "database_command.h"
#include "lumicast/files/save_config.h"

namespace lumicast::cli {

int RunImport(CommandContext& context) {
    return RunDatabaseCommand(
        context, true,
        [](SystemConfig& config, files::DatabaseContext& database, CliPrompt& prompt, const DatabaseArguments& args) {
            const files::DatabaseResult result = files::ImportDatabase(config, database);
            // Leaving here keeps an unfinished import from being written to the output file.
            if (result.outcome != files::DatabaseOutcome::Done) return DatabaseStatus(result);

            ToolFiles tool(prompt);
            // The import changed only the configuration in memory. All kinds are saved, whatever
            // --items chose, and a failed save returns 1 before any row count is printed.
            if (files::WriteConfigFile(config, args.out, item_selection::kAll, true, true, tool.context) != 1) return 1;
            std::fprintf(stderr, "lumicast-cli: imported %d rows", result.rows);
            // Continues the same line, as in "imported 12 rows, 3 skipped".
            if (result.skippedAtLimit > 0) std::fprintf(stderr, ", %d skipped", result.skippedAtLimit);
            std::fputs("\n", stderr);
            return 0;
        });
}

}  // namespace lumicast::cli
