#pragma once
// The steps export and import share: connecting through the connect dialog
// and choosing the tables.

#include <memory>
#include <optional>

#include "lumicast/files/database.h"
#include "lumicast/platform/odbc_handles.h"

namespace lumicast::files::db {

// A connection with one statement; the statement goes first.
struct OpenDatabase {
    odbc::Session session;
    odbc::Statement statement;
};

// Runs the connect dialog and connects. On failure outcome says why; a
// failed connection has been reported with the text errorId.
std::unique_ptr<OpenDatabase> Connect(DatabaseContext& context, int errorId, DatabaseOutcome& outcome);

// The selection dialog, preset from the remembered selection; its result on
// OK becomes the remembered selection. Nothing on Cancel.
std::optional<ItemSelection> ChooseTables(SystemConfig& config, DatabaseContext& context, int titleId,
                                          ItemSelection enabled);

// Reports a failed statement with the text errorId under "Error".
void ReportFailure(DatabaseContext& context, int errorId);

}  // namespace lumicast::files::db
