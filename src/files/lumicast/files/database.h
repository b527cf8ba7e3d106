#pragma once
// Import and export of the main parts of a configuration through ODBC:
// seven tables (display units, display sections, global messages, resource
// items, resource outputs, interconnections, GPI outputs). Export replaces
// the tables; import updates or creates records by name.
//
// Both commands report their own errors through the Prompt and return what
// happened, so that the command-line tool can set its exit status.

#include <functional>
#include <optional>
#include <string>

#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"
#include "lumicast/platform/odbc_library.h"

namespace lumicast::files {

enum class DatabaseOutcome {
    Done,         // the command ran without error
    Cancelled,    // connect or selection dialog cancelled: nothing reported
    Failed,       // an error was reported to the operator (a failed insert
                  // ends only its table: the export went on with the next)
    Unavailable,  // no driver manager: the command is disabled
};

struct DatabaseResult {
    DatabaseOutcome outcome = DatabaseOutcome::Cancelled;
    int rows = 0;                // rows written (export) or taken (import)
    int skippedAtLimit = 0;      // import: rows refused because a collection is full
    unsigned unconvertible = 0;  // import: characters with no Latin-1 form, read as '?'
    ItemSelection tables = 0;    // the tables the command worked on
};

struct DatabaseHooks {
    // The connect dialog: a connection string, or nothing for Cancel.
    // Missing: the command is cancelled.
    std::function<std::optional<std::string>()> chooseConnection;
    // "ExportSelectDlg" / "ImportSelectDlg" (title string id), with the boxes
    // of enabled tables and those ticked; nothing = Cancel. Missing: the
    // ticked tables are taken as they are.
    std::function<std::optional<ItemSelection>(int titleId, ItemSelection enabled, ItemSelection ticked)> selectItems;
    // The progress line; percent is -1 for import, which counts records.
    std::function<void(const std::string& line, int percent)> progress;
    // Section compiler: one section (then the unit is refreshed), or all of
    // them after the graphic characters changed.
    std::function<void(int unit, int section)> recompileSection;
    std::function<void()> recompileAll;
};

struct DatabaseContext {
    DatabaseContext(Prompt& p, const odbc::Library& l) : prompt(p), library(l) {}
    Prompt& prompt;
    const odbc::Library& library;
    DatabaseHooks hooks;
};

// Whether the commands can run; when not, library.reason() says why.
inline bool DatabaseAvailable(const odbc::Library& library) {
    return library.available();
}

// Tables that export can fill from the system (bits of the selection).
ItemSelection ExportableTables(const SystemConfig& config);

DatabaseResult ExportDatabase(SystemConfig& config, DatabaseContext& context);
DatabaseResult ImportDatabase(SystemConfig& config, DatabaseContext& context);

}  // namespace lumicast::files
