/*
 * Opens a database of the user's choice and settles which tables are to be used. Connect tells
 * through its outcome parameter how it ended and returns an owner of session and statement only
 * with Done. ChooseTables needs no connection, just the enabled set and the selection kept in the
 * configuration.
 */
#include "lumicast/files/database_session.h"

#include "lumicast/model/string_table.h"

namespace lumicast::files::db {

void ReportFailure(DatabaseContext& context, int errorId) {
    context.prompt.tell(Caption::Error, str::Text(errorId));
}

std::unique_ptr<OpenDatabase> Connect(DatabaseContext& context, int errorId, DatabaseOutcome& outcome) {
    if (!context.library.available()) {
        outcome = DatabaseOutcome::Unavailable;
        return nullptr;
    }
    std::optional<std::string> connection;
    if (context.hooks.chooseConnection) connection = context.hooks.chooseConnection();
    // An unset hook and a dismissed choice both leave connection empty and count as cancelled.
    if (!connection) {
        outcome = DatabaseOutcome::Cancelled;
        return nullptr;
    }
    std::string reason;
    auto session = odbc::OpenSession(context.library, *connection, reason);
    if (!session) {
        ReportFailure(context, errorId);
        outcome = DatabaseOutcome::Failed;
        return nullptr;
    }
    auto open = std::make_unique<OpenDatabase>();
    open->session = std::move(*session);
    // Made from the connection in its final place, so the session has to be moved in first.
    open->statement = odbc::Statement(open->session.connection);
    if (!open->statement.valid()) {
        ReportFailure(context, errorId);
        outcome = DatabaseOutcome::Failed;
        return nullptr;
    }
    outcome = DatabaseOutcome::Done;
    return open;
}

std::optional<ItemSelection> ChooseTables(SystemConfig& config, DatabaseContext& context, int titleId,
                                          ItemSelection enabled) {
    const ItemSelection ticked = enabled & config.runtime.databaseSelection;
    if (!context.hooks.selectItems) return ticked;
    const auto chosen = context.hooks.selectItems(titleId, enabled, ticked);
    if (!chosen) return std::nullopt;
    // Kept as chosen but returned masked, so a table outside the enabled set is not handed on.
    config.runtime.databaseSelection = *chosen;
    return *chosen & enabled;
}

}  // namespace lumicast::files::db
