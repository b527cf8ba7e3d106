#pragma once
// The system that `compile` and `render` work on: a configuration file, or
// the new system of one display unit, with every section compiled.

#include <optional>
#include <string>

#include "command.h"
#include "lumicast/language/compile.h"

namespace lumicast::cli {

// Starts the system from the file (or a new one) and compiles every section.
// Prints the reason and returns false when the file cannot be used.
bool LoadCompiledSystem(SystemConfig& config, language::CompileContext& compiler,
                        const std::optional<std::string>& file, const CommonOptions& common);

// The unit named (first by name, then by serial), or unit 0 without a name;
// prints the reason and returns -1 when there is none.
int ChooseUnit(const SystemConfig& config, const std::optional<std::string>& name);

// One warning line on stderr for every timer slot of the unit that two of
// its sections select for different timers/counters.
void PrintTimerSlotWarnings(const SystemConfig& config, int unit);

// "1".."3" as a section index 0..2, else -1.
int ParseSectionNumber(const std::string& text);

}  // namespace lumicast::cli
