/*
 * Turns the program's arguments into a port choice, a list of files, help and version flags and an
 * error text, without opening a file or printing anything. ParseCommandLine does the main pass and
 * learns about existing files only through the callback it is given. The argument list must not
 * include the program name, because a port option counts only at index 0. Relative names stay
 * relative until AbsoluteNames joins them to a directory.
 */
#include "lumicast/app/command_line.h"

namespace lumicast::app {
namespace {

constexpr std::uint8_t kPortOptions = 16;

bool IsHelp(std::string_view a) {
    return a == "--help" || a == "-h";
}
bool IsVersion(std::string_view a) {
    return a == "--version";
}

}  // namespace

// Returns the port counted from zero: "/COM1" gives 0 and "/COM16" gives 15, while "/COM", "/COM0"
// and "/COM17" give nothing. Mixed case such as "/Com1" does not match.
std::optional<std::uint8_t> ParsePortOption(std::string_view arg) {
    if (!arg.starts_with("/COM") && !arg.starts_with("/com")) return std::nullopt;
    std::string_view digits = arg.substr(4);
    // At most three digits keeps n at 999 or below, so the sum cannot overflow before the range
    // test.
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    unsigned n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    if (n < 1 || n > kPortOptions) return std::nullopt;
    return static_cast<std::uint8_t>(n - 1);
}

bool HasExtension(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    // Only the part after the last slash counts, so "a.b/show" has no extension.
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    // A leading dot names a hidden file, not an extension.
    return dot != std::string_view::npos && dot > 0 && dot + 1 < last.size();
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, const FileExists& exists) {
    CommandLine line;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (i == 0) {
            if (auto port = ParsePortOption(arg)) {
                line.consolePort = port;
                continue;
            }
        }
        // A lone "-" is too short to be an option and goes on as a file name.
        if (!optionsEnd && arg.starts_with("-") && arg.size() > 1) {
            if (arg == "--") {
                optionsEnd = true;
            } else if (IsHelp(arg)) {
                line.help = true;
            } else if (IsVersion(arg)) {
                line.version = true;
            } else if (line.error.empty()) {
                // Only the first unknown option is kept; parsing goes on, so later files and flags
                // are still collected.
                line.error = "unknown option " + arg;
            }
            continue;
        }
        if (arg.empty()) continue;
        std::string name = arg;
        // The name as typed wins if it exists. The extension is added only when that finds a file,
        // so a name that matches nothing is kept unchanged.
        if (!HasExtension(name) && exists && !exists(name) && exists(name + ".lmf")) name += ".lmf";
        // The length is tested after the extension is added, but the list gets the argument as it
        // was typed.
        if (name.size() > kMaxFileName) {
            line.tooLong.push_back(arg);
            continue;
        }
        line.files.push_back(std::move(name));
    }
    return line;
}

bool WantsHelpOrVersion(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        // Arguments after "--" are file names, so a file called "--help" does not count.
        if (a == "--") return false;
        if (IsHelp(a) || IsVersion(a)) return true;
    }
    return false;
}

std::vector<std::string> AbsoluteNames(const std::vector<std::string>& names, const std::string& cwd) {
    std::vector<std::string> result;
    result.reserve(names.size());
    for (const std::string& n : names) {
        if (n.starts_with("/") || cwd.empty()) {
            result.push_back(n);
        } else {
            // The test for a final slash keeps a root directory from giving "//name".
            result.push_back(cwd.ends_with("/") ? cwd + n : cwd + "/" + n);
        }
    }
    return result;
}

std::string UsageText() {
    return "Usage: lumicast [/COMn] [FILE.lmf ...]\n"
           "\n"
           "The operator's console of the Lumicast tally system.\n"
           "\n"
           "  /COMn        talk to the interface unit on console port n (1..16)\n"
           "  FILE         configuration file to open as the system; a name\n"
           "               without an extension also finds FILE.lmf\n"
           "  --help, -h   show this text\n"
           "  --version    show the version\n"
           "  --           every later argument is a file name\n"
           "\n"
           "A second launch hands its files to the running console, which\n"
           "offers to merge their messages, and exits.\n"
           "Settings are kept with QSettings (organisation Corvex, application\n"
           "Lumicast).\n";
}

}  // namespace lumicast::app
