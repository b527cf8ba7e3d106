/*
 * Saves the configuration to a text file and keeps the change flags and file names in
 * config.runtime in step with the result. AskToSaveChanges puts the question and calls
 * SaveConfigFile, which settles what to save and where and then calls WriteConfigFile to build and
 * write the text. The save functions return 1 when done and 0 when cancelled or failed. All
 * contact with the operator goes through the FileContext.
 */
#include "lumicast/files/save_config.h"

#include "lumicast/files/config_writer.h"
#include "lumicast/files/safe_file.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "run_helpers.h"

namespace lumicast::files {
int WriteConfigFile(SystemConfig& config, const std::string& path, ItemSelection selection, bool withInterface,
                    bool wholeSystem, FileContext& context) {
    // When begin refuses, the text is built without progress and end is not called either.
    const bool progress = context.progress && context.progress->begin();
    const std::string text = BuildConfigText(config, selection, withInterface, progress ? context.progress : nullptr);
    bool ok = true;
    std::string reason;
    // Empty text leaves the file alone and ok true, so the call still returns 1.
    if (!text.empty()) {
        SafeFileWriter safe;
        FileWriter& writer = context.writer ? *context.writer : static_cast<FileWriter&>(safe);
        ok = writer.replace(path, text, reason);
    }
    // A partial save must leave the change flags set, because other changes are still not on disk.
    if (ok && wholeSystem) {
        config.runtime.changes.clearAll();
        context.windows.refreshTitle();
    }
    // Ended before the error prompt, so the progress display is not left open while the operator
    // answers.
    if (progress) context.progress->end();
    if (!ok) {
        context.prompt.ask(Caption::Warning, Format(str::kSaveError, path.c_str(), reason.c_str()), Buttons::Ok);
        return 0;
    }
    return 1;
}

int SaveConfigFile(SystemConfig& config, SaveMode mode, FileContext& context,
                   const std::optional<std::string>& fileName) {
    ItemSelection selection = mode == SaveMode::SaveMessages ? item_selection::kMessagesOnly : item_selection::kAll;
    if (mode == SaveMode::SaveAll || mode == SaveMode::SaveSelected) {
        const ItemSelection preset = mode == SaveMode::SaveAll ? item_selection::kAll : config.runtime.saveSelection;
        const auto chosen = context.dialogs.selectItems(str::kSelectSaveTitle, preset);
        if (!chosen) return 0;
        // Remembered before the file is chosen, so the selection is kept even if the next dialog
        // is cancelled.
        config.runtime.saveSelection = *chosen;
        selection = *chosen;
    }

    std::string path;
    if (fileName) {
        path = *fileName;
    } else {
        // The mode's number is added to the first title's id, so the titles must stay consecutive
        // and in the order of SaveMode.
        const auto chosen = context.dialogs.chooseFile(str::kSaveTitle0 + static_cast<int>(mode),
                                                       mode == SaveMode::Save ? config.runtime.startFile : "");
        if (!chosen) return 0;
        path = *chosen;
    }
    context.windows.repaintUnitWindows();

    config.runtime.operationFile = path;
    const bool withInterface = mode == SaveMode::Save || mode == SaveMode::SaveAll;
    if (WriteConfigFile(config, path, selection, withInterface, mode == SaveMode::Save, context) != 1) return 0;
    // Only a file that was written becomes the current file or the one that
    // opens at the next start.
    if (mode == SaveMode::Save) {
        if (path != config.runtime.startFile) {
            // A refusal affects only the start file; the save still counts as done.
            if (context.prompt.ask(Caption::Confirm, Format(str::kAskStartFile, path.c_str()), Buttons::YesNo) ==
                Answer::Yes) {
                context.dialogs.storeStartFile(path);
                config.runtime.startFile = path;
            }
        } else {
            context.prompt.tell(Caption::Notice, Format(str::kIsStartFile, path.c_str()));
        }
        config.runtime.currentFile = path;
        // WriteConfigFile refreshed the title too, but before currentFile was updated.
        context.windows.refreshTitle();
    }
    return 1;
}

std::string SaveChangesQuestion(const ChangeFlags& flags) {
    std::string text;
    bool listed = false;
    // For a newly created system no changes are listed. Otherwise the loop looks for one set flag,
    // leaving out the last Change value.
    if (!flags.test(Change::SystemCreated)) {
        for (int c = 0; c < kChangeCount - 1; ++c) listed = listed || flags.test(static_cast<Change>(c));
    }
    if (listed) text = ChangedItemsText(flags) + "\n";
    text += str::Text(str::kSaveAllQuestion);
    return text;
}

Answer AskToSaveChanges(SystemConfig& config, FileContext& context) {
    const Answer answer =
        context.prompt.ask(Caption::Confirm, SaveChangesQuestion(config.runtime.changes), Buttons::YesNoCancel);
    if (answer != Answer::Yes) return answer;
    // A failed or abandoned save is reported as Cancel, so a caller that goes ahead on Yes does
    // not lose the changes.
    return SaveConfigFile(config, SaveMode::Save, context) == 1 ? Answer::Yes : Answer::Cancel;
}

}  // namespace lumicast::files
