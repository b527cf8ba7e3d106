#pragma once
// One subcommand of lumicast-cli.

#include <optional>
#include <string>
#include <vector>

#include "cli_prompt.h"
#include "lumicast/files/file_context.h"
#include "lumicast/model/system_config.h"
#include "options.h"

namespace lumicast::cli {

struct CommandContext {
    std::vector<std::string> args;  // after the command word
    CommonOptions common;           // from before the command
};

// A file operation of the tool: no windows to refresh, no link to the tally
// system (a console port named by a file is only recorded), no one to ask
// in a dialog (every one is cancelled) and nothing recompiled (the commands
// that show sections compile them afterwards), unless a compiler is given.
struct ToolFiles {
    explicit ToolFiles(Prompt& prompt) : context(prompt, noCompiler, link, windows, dialogs) {}
    ToolFiles(Prompt& prompt, files::FileCompiler& compiler) : context(prompt, compiler, link, windows, dialogs) {}
    files::NoCompiler noCompiler;
    files::NoLink link;
    files::NoWindows windows;
    files::NoDialogs dialogs;
    files::FileContext context;
};

// Returns the exit status: 0 success, 1 the command failed, 2 wrong usage.
using CommandFunction = int (*)(CommandContext& context);

struct Command {
    const char* name;
    CommandFunction run;
    const char* usage;  // lines for the help text
};

// Every command, in the order the help text lists them.
const std::vector<Command>& Commands();

// The common options (--clock, --yes, --no) among a command's arguments: if
// context.args[i] is one, consumes it; a bad value is said on stderr.
OptionTaken TakeCommandOption(CommandContext& context, std::size_t& i);

// A fresh configuration with the system clock set from --clock or local time.
void StartSystem(SystemConfig& config, const CommonOptions& common);

// Opens path as the whole system; false, after saying so on stderr, when the
// file cannot be read or gave no display unit.
bool OpenSystemFile(SystemConfig& config, const std::string& path, files::FileContext& context);

// StartSystem, then FILE opened as the whole system (its questions answered
// from --yes/--no), or without FILE the new system of one display unit;
// false, after saying why on stderr, when neither could be had.
bool OpenSystemOrNew(SystemConfig& config, const std::optional<std::string>& file, const CommonOptions& common);

// True when the file can be opened for reading (check, merge).
bool FileReadable(const std::string& path);

}  // namespace lumicast::cli
