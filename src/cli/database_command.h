#pragma once
// What the export and import commands share: their arguments, the driver
// manager, the configuration they work on and the connection.

#include <functional>
#include <string>

#include "command.h"
#include "lumicast/files/database.h"
#include "lumicast/files/database_tables.h"
#include "lumicast/platform/odbc_sources.h"

namespace lumicast::cli {

struct DatabaseArguments {
    std::string config;
    std::string dsn;
    std::string out;
    std::string library{odbc::kDefaultLibraryName};
    ItemSelection items = files::db::kAllTables;
};

// Parses the arguments, loads the driver manager, opens the configuration
// and connects the database context to --dsn, then runs body on them.
// Returns the exit status.
using DatabaseBody = std::function<int(SystemConfig& config, files::DatabaseContext& database, CliPrompt& prompt,
                                       const DatabaseArguments& args)>;
int RunDatabaseCommand(CommandContext& context, bool wantOut, const DatabaseBody& body);

// Exit status of a database command.
int DatabaseStatus(const files::DatabaseResult& result);

}  // namespace lumicast::cli
