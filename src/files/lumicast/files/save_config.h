#pragma once
// Saving the system, or chosen kinds of item, to a configuration file.

#include <optional>
#include <string>

#include "lumicast/files/file_context.h"
#include "lumicast/model/file_modes.h"
#include "lumicast/model/system_config.h"

namespace lumicast::files {

// The whole command: selection, file dialog (skipped when fileName is
// given), the writing, then, for a complete save that was written, the
// start-file question and the file as the current file. Returns 1 on
// success, 0 when cancelled or on a write error.
int SaveConfigFile(SystemConfig& config, SaveMode mode, FileContext& context,
                   const std::optional<std::string>& fileName = std::nullopt);

// Writes the selection to path through the context's writer (the safe file
// writer by default). A write error is reported ("Error encountered while
// saving file:", the path and the reason) and returns 0, leaving any old
// file as it was; wholeSystem clears the change flags on success. A
// selection that writes nothing leaves no file.
int WriteConfigFile(SystemConfig& config, const std::string& path, ItemSelection selection, bool withInterface,
                    bool wholeSystem, FileContext& context);

// The changed-items prompt before a complete save: Yes saves (SaveMode::Save) and
// returns Yes only when the save succeeded (else Cancel), No and Cancel come
// back as they are.
Answer AskToSaveChanges(SystemConfig& config, FileContext& context);
// Its text.
std::string SaveChangesQuestion(const ChangeFlags& flags);

}  // namespace lumicast::files
