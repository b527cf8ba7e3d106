// Arbitrary bytes as a configuration file, opened as the whole system.
// Nothing may crash, hang or read out of bounds; a system whose units'
// serials and devices' names are unique must save, reopen to the same
// configuration and save again to the same text. The file is then merged
// into the system once more, for the merge paths.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "dump_json.h"
#include "lumicast/files/config_writer.h"
#include "lumicast/files/open_config.h"

namespace {

using namespace lumicast;
using namespace lumicast::files;

class YesPrompt final : public Prompt {
public:
    Answer ask(Caption, std::string_view, Buttons buttons) override {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
};

// Unit windows name their units by serial and items their device by name,
// so only then can a saved system read back as it was. And a file opens as
// a system only when a unit in it has both a name and a serial: the input
// may have had one that was never read.
bool CanReadBack(const SystemConfig& config) {
    std::set<std::string> serials;
    bool usable = false;
    for (const auto& u : config.units) {
        if (!serials.insert(u.Serial.str()).second) return false;
        usable = usable || (!u.Name.empty() && !u.Serial.empty());
    }
    std::set<std::string> devices;
    for (const auto& d : config.devices)
        if (!devices.insert(d.Name.str()).second) return false;
    return usable;
}

// The configuration as the file carries it. Left out: the interface table,
// which a file only seeds and a save does not write back (the interface
// units report it), and where each layout places its next new unit, which
// follows from how the units were placed, not from the file.
nlohmann::ordered_json Configuration(const SystemConfig& config) {
    nlohmann::ordered_json dump = cli::DumpSystem(config);
    dump.erase("interfaces");
    for (auto& layout : dump["layouts"])
        for (const char* cursor : {"nextColumn", "nextRow", "lastPlacedColumn", "lastPlacedRow"}) layout.erase(cursor);
    return dump;
}

int Open(SystemConfig& config, OpenMode mode, const std::string& text, FileContext& context) {
    ConfigReader reader = ConfigReader::FromText(text);
    return OpenConfigReader(config, mode, item_selection::kAll, reader, "fuzz.lmf", true, context);
}

[[noreturn]] void Fail(const char* what, const nlohmann::ordered_json& before, const nlohmann::ordered_json& after) {
    std::fprintf(stderr, "%s\n%s\n", what, nlohmann::ordered_json::diff(before, after).dump(1).c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    YesPrompt prompt;
    NoCompiler compiler;
    NoLink link;
    NoWindows windows(ScreenSize{1920, 1080});
    NoDialogs dialogs;
    FileContext context(prompt, compiler, link, windows, dialogs);

    SystemConfig config;
    ResetSystemConfig(config);
    if (Open(config, OpenMode::Open, text, context) != 1) return 0;

    if (CanReadBack(config)) {
        const std::string saved = BuildConfigText(config, item_selection::kAll, true);
        SystemConfig reopened;
        ResetSystemConfig(reopened);
        if (Open(reopened, OpenMode::Open, saved, context) != 1)
            Fail("the saved system does not open", Configuration(config), {});
        const auto before = Configuration(config);
        const auto after = Configuration(reopened);
        if (before != after) Fail("the saved system reopens changed", before, after);
        if (BuildConfigText(reopened, item_selection::kAll, true) != saved)
            Fail("a second save differs from the first", before, after);
    }

    Open(config, OpenMode::MergeAll, text, context);
    return 0;
}
