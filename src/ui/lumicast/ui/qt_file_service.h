#pragma once
// Opening, merging and saving configuration files from the console: the file
// subsystem with Qt's file dialogs, the item selection dialog and the unit
// windows it restores.

#include <functional>

#include "lumicast/app/console_windows.h"
#include "lumicast/app/services.h"
#include "lumicast/files/file_context.h"
#include "lumicast/language/compile.h"
#include "lumicast/model/prompt.h"
#include "lumicast/platform/settings_store.h"

class QWidget;

namespace lumicast::ui {

class QtFileService final : public app::FileService {
public:
    QtFileService(Prompt& prompt, SettingsStore& settings, app::ConsoleWindows& windows,
                  language::CompileContext& compiler);

    int openConfigFile(SystemConfig& config, app::OpenMode mode, const std::optional<std::string>& name) override;
    bool runSaveCommand(SystemConfig& config) override;
    int saveConfigFile(SystemConfig& config, int mode) override;

    // Called after every open or merge that ran (repaint, title).
    std::function<void()> afterChange;

private:
    files::FileContext Context(SystemConfig& config);

    Prompt& prompt_;
    SettingsStore& settings_;
    app::ConsoleWindows& windows_;
    language::CompileContext& compiler_;
};

// "Select Items to Save" / "Select Items to Merge": the nine kinds of item as
// check boxes. Nothing when cancelled.
std::optional<ItemSelection> RunSelectItemsDialog(QWidget* parent, int titleId, ItemSelection preset);

}  // namespace lumicast::ui
