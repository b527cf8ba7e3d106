#pragma once
// Command-line options of lumicast-cli. Global options stand before the
// command; every command parses its own arguments and may accept the common
// options (--clock, --yes, --no) among them.

#include <optional>
#include <string>
#include <vector>

#include "lumicast/model/system_clock.h"

namespace lumicast::cli {

struct CommonOptions {
    std::optional<bool> answerYes;
    std::optional<LocalTime> clock;
};

// What became of the argument a command offered to an option parser.
enum class OptionTaken {
    None,    // not this option
    Taken,   // consumed, with its value
    Failed,  // this option, but its value was missing or bad (said on stderr)
};

// If words[i] is a common option, consumes it (and its value) and returns
// true; sets error when its value is bad.
bool TakeCommonOption(const std::vector<std::string>& words, std::size_t& i, CommonOptions& options,
                      std::string& error);

struct GlobalOptions {
    bool help = false;
    bool version = false;
    CommonOptions common;
    std::string command;
    std::vector<std::string> args;  // everything after the command, unparsed
};

bool ParseGlobalOptions(const std::vector<std::string>& words, GlobalOptions& options, std::string& error);

// "YYYY-MM-DD HH:MM:SS" (or with a T between), optionally ".mmm".
std::optional<LocalTime> ParseClock(const std::string& text);

}  // namespace lumicast::cli
