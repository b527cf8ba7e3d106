#pragma once
// Opening a configuration file as the whole system, or merging it in whole,
// messages only, or chosen kinds of item.

#include <optional>
#include <string>

#include "lumicast/files/config_reader.h"
#include "lumicast/files/file_context.h"
#include "lumicast/model/file_modes.h"
#include "lumicast/model/system_config.h"

namespace lumicast::files {

// The whole command: the selection dialog (MergeSelected), the file dialog when no
// name is given, the start-file question, then the open or merge itself.
// Returns 1 when the operation ran, 0 when cancelled or nothing was opened.
int OpenConfigFile(SystemConfig& config, OpenMode mode, const std::optional<std::string>& fileName,
                   FileContext& context);

// The open or merge of an already read file with a given selection.
// fileName is used in messages; namedByCaller chooses the wording of the
// working-online question.
int OpenConfigReader(SystemConfig& config, OpenMode mode, ItemSelection selection, ConfigReader& reader,
                     const std::string& fileName, bool namedByCaller, FileContext& context);

}  // namespace lumicast::files
