#pragma once
// Database import and export from the console: the ODBC driver manager
// loaded at start-up, the connect dialog, the table selection dialog, the
// progress window and the recompilation after an import.

#include <functional>
#include <optional>
#include <string>

#include "lumicast/app/services.h"
#include "lumicast/files/database.h"
#include "lumicast/language/compile.h"
#include "lumicast/model/prompt.h"
#include "lumicast/platform/odbc_library.h"
#include "lumicast/platform/settings_store.h"
#include "lumicast/ui/database_connect_dialog.h"

class QWidget;

namespace lumicast::ui {

class DatabaseProgressWindow;

class QtDatabaseService final : public app::DatabaseService {
public:
    QtDatabaseService(Prompt& prompt, SettingsStore& settings, language::CompileContext& compiler);
    ~QtDatabaseService() override;

    // Loads the library named by the "ODBCLibrary" setting (unixODBC's by
    // default). A failure only disables the two commands.
    void loadDriverManager() override;
    void releaseDriverManager() override;

    // Whether "&Import..." and "&Export..." can run; when not, the reason
    // (for their tool-tip). Before loadDriverManager: false, empty reason.
    [[nodiscard]] bool available() const;
    [[nodiscard]] const std::string& unavailableReason() const;

    // The two commands. Each reports its own errors; Cancel ends it
    // silently. Unavailable: the system beep and nothing else.
    files::DatabaseResult exportDatabase(SystemConfig& config);
    files::DatabaseResult importDatabase(SystemConfig& config);

    // The parent of the dialogs; none: the active window (the current unit
    // window while the operator works).
    std::function<QWidget*()> dialogParent;
    // The connect dialog: a connection string or nothing for Cancel.
    // Defaults to RunConnectDialog over the driver manager's data sources;
    // tests replace it.
    std::function<std::optional<std::string>(QWidget* parent, bool forExport)> chooseConnection;
    // The table selection dialog. Defaults to RunDatabaseSelectDialog.
    std::function<std::optional<ItemSelection>(QWidget* parent, int titleId, ItemSelection enabled,
                                               ItemSelection ticked)>
        selectTables;

    // The last progress line of the last command; the window itself lives
    // only while its command runs.
    [[nodiscard]] const std::string& lastProgressLine() const { return lastProgress_; }
    [[nodiscard]] const odbc::Library& library() const { return library_; }
    // The connect dialog's remembered choice (kept for the run).
    [[nodiscard]] ConnectChoice& rememberedConnection() { return remembered_; }

private:
    files::DatabaseResult run(SystemConfig& config, bool forExport);

    Prompt& prompt_;
    SettingsStore& settings_;
    language::CompileContext& compiler_;
    odbc::Library library_;
    ConnectChoice remembered_;
    std::string lastProgress_;
};

}  // namespace lumicast::ui
