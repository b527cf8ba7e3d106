// lumicast-cli port-check [--config FILE] --kind K --interface I --port P
//
// Asks whether port P (0..11, COM1..COM12) of interface I (0..55) is free for
// a user of kind K (0 display unit, 1 resource device, 2 remote panel device
// or GPI output, 3 GPI input), as every port choice of the console asks.
// Prints "free" and exits 0, or prints the refusal and exits 1.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "command.h"
#include "lumicast/model/port_conflict.h"

namespace lumicast::cli {
namespace {

// A whole decimal number within [low, high], or none.
std::optional<int> Number(const std::string& text, int low, int high) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

int RunPortCheck(CommandContext& context) {
    std::optional<std::string> file;
    std::optional<int> kind, interfaceIndex, portIndex;
    struct Field {
        const char* option;
        std::optional<int>* value;
        int high;
        const char* range;
    };
    const Field fields[] = {{"--kind", &kind, kPortUserCount - 1, "0..3"},
                            {"--interface", &interfaceIndex, 55, "0..55"},
                            {"--port", &portIndex, 11, "0..11"}};
    for (std::size_t i = 0; i < context.args.size(); ++i) {
        if (const OptionTaken taken = TakeCommandOption(context, i); taken != OptionTaken::None) {
            if (taken == OptionTaken::Failed) return 2;
            continue;
        }
        const std::string& word = context.args[i];
        const bool hasValue = i + 1 < context.args.size();
        if (word == "--config" && hasValue) {
            file = context.args[++i];
            continue;
        }
        bool known = false;
        for (const Field& f : fields) {
            if (word != f.option) continue;
            known = true;
            *f.value = hasValue ? Number(context.args[i + 1], 0, f.high) : std::nullopt;
            if (!*f.value) {
                std::fprintf(stderr, "lumicast-cli: port-check: %s needs a number %s\n", f.option, f.range);
                return 2;
            }
            ++i;
        }
        if (known) continue;
        std::fprintf(stderr, "lumicast-cli: port-check: unknown argument '%s'\n", word.c_str());
        return 2;
    }
    if (!kind || !interfaceIndex || !portIndex) {
        std::fputs("lumicast-cli: port-check needs --kind, --interface and --port\n", stderr);
        return 2;
    }

    SystemConfig config;
    if (!OpenSystemOrNew(config, file, context.common)) return 2;
    const std::optional<std::string> conflict =
        PortConflict(config, static_cast<PortUser>(*kind), SerialPlace{*interfaceIndex, *portIndex});
    if (!conflict) {
        std::puts("free");
        return 0;
    }
    std::printf("%s\n", conflict->c_str());
    return 1;
}

}  // namespace lumicast::cli
