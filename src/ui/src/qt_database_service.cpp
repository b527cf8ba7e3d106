/*
 * Exports and imports the configuration through a database driver library loaded at run time. Both
 * directions share run, which refuses when the library is unavailable and otherwise fills a set of
 * hooks that lead the transfer to the dialogs, the progress window and the compiler.
 * loadDriverManager has to come first, since run checks the library it stored.
 */
#include "lumicast/ui/qt_database_service.h"

#include <QApplication>
#include <memory>

#include "lumicast/platform/odbc_sources.h"
#include "lumicast/ui/database_progress_window.h"
#include "lumicast/ui/database_select_dialog.h"

namespace lumicast::ui {

QtDatabaseService::QtDatabaseService(Prompt& prompt, SettingsStore& settings, language::CompileContext& compiler)
    : prompt_(prompt), settings_(settings), compiler_(compiler) {
    // The lambda reads library_ when it is called, not here, so it lists the sources of the
    // library loaded later. Both choosers are replaceable members, and run copes with an empty
    // one.
    chooseConnection = [this](QWidget* parent, bool forExport) {
        return RunConnectDialog(parent, odbc::ListDataSources(library_), remembered_, forExport);
    };
    selectTables = RunDatabaseSelectDialog;
}

QtDatabaseService::~QtDatabaseService() = default;

void QtDatabaseService::loadDriverManager() {
    library_ = odbc::Library::Load(odbc::LibraryNameSetting(settings_));
}

void QtDatabaseService::releaseDriverManager() {
    library_ = odbc::Library();
}

bool QtDatabaseService::available() const {
    return files::DatabaseAvailable(library_);
}

const std::string& QtDatabaseService::unavailableReason() const {
    return library_.reason();
}

files::DatabaseResult QtDatabaseService::exportDatabase(SystemConfig& config) {
    return run(config, true);
}

files::DatabaseResult QtDatabaseService::importDatabase(SystemConfig& config) {
    return run(config, false);
}

files::DatabaseResult QtDatabaseService::run(SystemConfig& config, bool forExport) {
    if (!available()) {
        // Greyed in the menu; reached only through a stray accelerator.
        prompt_.beep();
        files::DatabaseResult refused;
        refused.outcome = files::DatabaseOutcome::Unavailable;
        return refused;
    }
    // The active window is the current unit window while the operator works.
    QWidget* parent = dialogParent ? dialogParent() : QApplication::activeWindow();
    std::unique_ptr<DatabaseProgressWindow> progressWindow;
    lastProgress_.clear();

    files::DatabaseContext context(prompt_, library_);
    files::DatabaseHooks& hooks = context.hooks;
    hooks.chooseConnection = [this, parent, forExport]() -> std::optional<std::string> {
        if (!chooseConnection) return std::nullopt;
        return chooseConnection(parent, forExport);
    };
    hooks.selectItems = [this, parent](int titleId, ItemSelection enabled,
                                       ItemSelection ticked) -> std::optional<ItemSelection> {
        // Without a chooser the ticked items that are also enabled are taken: with items 1 and 2
        // enabled and 0 and 1 ticked, only item 1 remains.
        if (!selectTables) return enabled & ticked;
        return selectTables(parent, titleId, enabled, ticked);
    };
    // The window is made at the first report, so a transfer that ends before reporting shows none.
    // The hook holds a reference to a local of run and must not be called after run returns.
    hooks.progress = [this, parent, &progressWindow](const std::string& line, int percent) {
        lastProgress_ = line;
        if (!progressWindow) progressWindow = std::make_unique<DatabaseProgressWindow>(parent);
        progressWindow->showLine(line, percent);
    };
    // The compiler tells the unit's windows to redraw (its unitChanged).
    hooks.recompileSection = [this](int unit, int section) { language::CompileSection(compiler_, unit, section); };
    hooks.recompileAll = [this] { language::CompileAllSections(compiler_, true); };

    const files::DatabaseResult result =
        forExport ? files::ExportDatabase(config, context) : files::ImportDatabase(config, context);
    // Closes the window before the caller gets the result; lastProgress_ still holds the final
    // line.
    progressWindow.reset();
    return result;
}

}  // namespace lumicast::ui
