#pragma once
// Opening, merging and saving configuration files from the console: the file
// subsystem with Qt's file dialogs, the item selection dialog and the unit
// windows it restores.

#include "lumicast/app/console_windows.h"
#include "lumicast/app/services.h"
#include "lumicast/files/file_context.h"
#include "lumicast/language/compile.h"
#include "lumicast/model/prompt.h"
#include "lumicast/platform/settings_store.h"

class QWidget;

namespace lumicast::ui {

// What the console shows of the files it opens and saves: the title (the
// current file, working offline, the current unit's name), the unit windows
// and the layout window.
class FileViews {
public:
    virtual ~FileViews() = default;
    virtual void refreshTitle() = 0;
    virtual void repaintUnitWindows() = 0;
    virtual void refreshLayoutWindow() = 0;
};

class QtFileService final : public app::FileService {
public:
    // link: a file that names a console port opens it, an open asks for a
    // full download; views: the title follows every open or merge that ran.
    QtFileService(Prompt& prompt, SettingsStore& settings, app::ConsoleWindows& windows,
                  language::CompileContext& compiler, app::LinkService& link, FileViews& views);

    int openConfigFile(SystemConfig& config, OpenMode mode, const std::optional<std::string>& name) override;
    bool runSaveCommand(SystemConfig& config) override;
    int saveConfigFile(SystemConfig& config, SaveMode mode) override;

private:
    class Connections;

    Prompt& prompt_;
    SettingsStore& settings_;
    app::ConsoleWindows& windows_;
    language::CompileContext& compiler_;
    app::LinkService& link_;
    FileViews& views_;
};

// "Select Items to Save" / "Select Items to Merge": the nine kinds of item as
// check boxes. Nothing when cancelled.
std::optional<ItemSelection> RunSelectItemsDialog(QWidget* parent, int titleId, ItemSelection preset);

}  // namespace lumicast::ui
