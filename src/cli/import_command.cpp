// lumicast-cli import --config FILE --dsn CONNSTRING [--items KINDS] --out OUT.lmf

#include <cstdio>
#include <optional>
#include <string>

#include "command.h"
#include "lumicast/files/database.h"
#include "lumicast/files/database_tables.h"
#include "lumicast/files/save_config.h"
#include "lumicast/platform/odbc_sources.h"

namespace lumicast::cli {

// Shared with export and defined there (export_command.cpp); the
// definition must stay the same in both files.
struct DatabaseArguments {
    std::string config;
    std::string dsn;
    std::string out;
    std::string library{odbc::kDefaultLibraryName};
    ItemSelection items = files::db::kAllTables;
};
int ParseDatabaseArguments(CommandContext& context, bool wantOut, DatabaseArguments& args);
bool LoadDriverManager(const DatabaseArguments& args, odbc::Library& library);
bool OpenConfiguration(SystemConfig& config, const std::string& path, CliPrompt& prompt);
int DatabaseStatus(const files::DatabaseResult& result);

int RunImport(CommandContext& context) {
    DatabaseArguments args;
    if (const int status = ParseDatabaseArguments(context, true, args); status != 0) return status;
    odbc::Library library;
    if (!LoadDriverManager(args, library)) return 1;

    SystemConfig config;
    StartSystem(config, context.common);
    CliPrompt prompt(context.common.answerYes);
    if (!OpenConfiguration(config, args.config, prompt)) return 1;

    config.runtime.databaseSelection = args.items;
    files::DatabaseContext database(prompt, library);
    const std::string connection = odbc::ConnectionStringFor(args.dsn);
    database.hooks.chooseConnection = [&connection] { return std::optional<std::string>(connection); };
    const files::DatabaseResult result = files::ImportDatabase(config, database);
    if (result.outcome != files::DatabaseOutcome::Done) return DatabaseStatus(result);

    files::FileContext fileContext(prompt);
    if (files::WriteConfigFile(config, args.out, item_selection::kAll, true, true, fileContext) != 1) return 1;
    std::fprintf(stderr, "lumicast-cli: imported %d rows", result.rows);
    if (result.skippedAtLimit > 0) std::fprintf(stderr, ", %d skipped", result.skippedAtLimit);
    std::fputs("\n", stderr);
    return 0;
}

}  // namespace lumicast::cli
