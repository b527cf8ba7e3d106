#pragma once
// The status dispatcher: what the interface unit reports (section texts,
// device type names, its clock and date, interface identities), read from a
// frame payload as a walk over keyword messages. Bodies are read by length
// within the payload; a body that would run past the end ends the walk.

#include <cstdint>
#include <functional>
#include <span>

#include "lumicast/model/system_config.h"

namespace lumicast {

class SettingsStore;
namespace language {
struct CompileContext;
}

struct StatusContext {
    explicit StatusContext(SystemConfig& system, SettingsStore* store = nullptr,
                           language::CompileContext* compile = nullptr)
        : config(system), settings(store), compiler(compile) {}

    SystemConfig& config;
    // Where the device type names are written back ("Resource/Type%03u");
    // none: the names change in the console only.
    SettingsStore* settings = nullptr;
    // Recompiles a section after its interface text or the clock changed;
    // none: the lines stay until the next compilation.
    language::CompileContext* compiler = nullptr;

    // Notifications for the user interface (all optional).
    std::function<void()> frameReceived;  // the activity indicator's received state
    std::function<void(int unit, int section)> sectionText;
    std::function<void()> clockChanged;
    std::function<void(int slot)> typeNameChanged;
    std::function<void(int entry)> interfaceIdentified;
};

// What one walk applied, for callers and tests.
struct StatusWalk {
    int applied = 0;       // messages with an effect
    bool stopped = false;  // a message ended the walk before the payload did
    bool timeOrDate = false;
};

StatusWalk DispatchInterfaceFrame(StatusContext& context, std::span<const std::uint8_t> payload);

// The keyword at the start of the text: its table index and matched length,
// or index -1.
struct KeywordMatch {
    int index = -1;
    std::size_t length = 0;
};
KeywordMatch MatchKeyword(std::span<const std::uint8_t> text);

// Compiles a section again with the context's compiler, if it has one.
void RecompileSection(StatusContext& context, int unit, int section);

// Whether a section's message shows the time or date (recompiled when the
// interface's clock changes).
bool SectionShowsTime(const DisplaySection& section);

}  // namespace lumicast
