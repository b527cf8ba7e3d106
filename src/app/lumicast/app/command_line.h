#pragma once
// The console's command line: an optional console port option first, then
// file names, each taken as one whole argument.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumicast::app {

// Longest file name the console accepts; longer names are refused whole.
inline constexpr std::size_t kMaxFileName = 255;

struct CommandLine {
    std::optional<std::uint8_t> consolePort;  // 0..15 when "/COMn" was given
    std::vector<std::string> files;           // in the order given
    std::vector<std::string> tooLong;         // names refused for their length
    bool help = false;
    bool version = false;
    std::string error;  // an unknown option; empty when the line is good
};

// "/COMn" or "/comn" with n = 1..16 gives the port index n - 1.
std::optional<std::uint8_t> ParsePortOption(std::string_view arg);

// True when the name's last path component carries an extension.
bool HasExtension(std::string_view name);

using FileExists = std::function<bool(const std::string&)>;

// args are the words after the program name. A name without an extension
// that does not exist while NAME.lmf does is taken as NAME.lmf.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const FileExists& exists);

// Whether --help or --version is asked for, before anything needs a display.
bool WantsHelpOrVersion(const std::vector<std::string>& args);

// Relative names made absolute against cwd, for handing to a console that
// runs in another directory.
std::vector<std::string> AbsoluteNames(const std::vector<std::string>& names, const std::string& cwd);

std::string UsageText();

}  // namespace lumicast::app
