// lumicast-cli: the scriptable face of the console's core.

#include <cstdio>
#include <string>
#include <vector>

#include "command.h"

namespace {

using namespace lumicast::cli;

std::string Usage() {
    std::string text =
        "Usage: lumicast-cli [OPTIONS] COMMAND [ARGS]\n"
        "\n"
        "Commands:\n";
    // Nothing is put between the entries, so each usage text has to bring its own line breaks.
    for (const Command& c : Commands()) text += c.usage;
    text +=
        "\n"
        "Options (before the command, or among its arguments):\n"
        "  --clock 'YYYY-MM-DD HH:MM:SS[.mmm]'  local time the system clock starts\n"
        "                    from (default: now)\n"
        "  --yes, --no       answer every question of the console Yes/OK or No/Cancel\n"
        "                    (default: the first button)\n"
        "  --help            show this text\n"
        "  --version         show the version\n"
        "\n"
        "Exit status: 0 success, 1 the command failed, 2 wrong usage.\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    GlobalOptions options;
    std::string error;
    if (!ParseGlobalOptions(words, options, error)) {
        // Wrong usage shows the text on stderr with status 2; asked for with --help it goes to
        // stdout with status 0, where it can be piped.
        std::fprintf(stderr, "lumicast-cli: %s\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    // Help and version are handled before the command is looked up, so they work without a command
    // or with an unknown one.
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("lumicast-cli " LUMICAST_VERSION);
        return 0;
    }
    for (const Command& c : Commands()) {
        // The name must match exactly; abbreviations are not accepted. What the command returns
        // becomes the exit status.
        if (options.command != c.name) continue;
        CommandContext context{options.args, options.common};
        return c.run(context);
    }
    // Reached only when no command matched. An empty name means none was given, so the usage text
    // alone is enough.
    if (options.command.empty()) {
        std::fputs(Usage().c_str(), stderr);
    } else {
        std::fprintf(stderr, "lumicast-cli: unknown command '%s'\n%s", options.command.c_str(), Usage().c_str());
    }
    return 2;
}
