// lumicast-cli export --config FILE --dsn CONNSTRING [--items KINDS]

#include <cstdio>

#include "database_command.h"

namespace lumicast::cli {

int RunExport(CommandContext& context) {
    return RunDatabaseCommand(
        context, false,
        [](SystemConfig& config, files::DatabaseContext& database, CliPrompt&, const DatabaseArguments&) {
            const files::DatabaseResult result = files::ExportDatabase(config, database);
            // Only a finished export reports its row count, and on stderr. Each outcome, Done
            // included, still gets its exit status from DatabaseStatus, so the message does not
            // decide success or failure.
            if (result.outcome == files::DatabaseOutcome::Done)
                std::fprintf(stderr, "lumicast-cli: exported %d rows\n", result.rows);
            return DatabaseStatus(result);
        });
}

}  // namespace lumicast::cli
