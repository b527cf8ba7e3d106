// Arbitrary bytes as a configuration file: opened as the whole system,
// merged into it again, saved and reopened. Nothing may crash, hang or
// read out of bounds, and a saved system must read back to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "lumicast/files/config_writer.h"
#include "lumicast/files/open_config.h"

namespace {

class YesPrompt final : public lumicast::Prompt {
public:
    lumicast::Answer ask(lumicast::Caption, std::string_view, lumicast::Buttons buttons) override {
        return buttons == lumicast::Buttons::Ok ? lumicast::Answer::Ok : lumicast::Answer::Yes;
    }
};

// Windows name their units by serial and items their device by name, so a
// system reads back exactly only when those are unique.
bool ReferencesUnique(const lumicast::SystemConfig& config) {
    std::set<std::string> serials;
    for (const auto& u : config.units)
        if (u.Serial.empty() || !serials.insert(u.Serial.str()).second) return false;
    std::set<std::string> devices;
    for (const auto& d : config.devices)
        if (!devices.insert(d.Name.str()).second) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumicast;
    using namespace lumicast::files;
    const std::string text(reinterpret_cast<const char*>(data), size);
    SystemConfig config;
    ResetSystemConfig(config);
    YesPrompt prompt;
    NoCompiler compiler;
    NoLink link;
    NoWindows windows(ScreenSize{1920, 1080});
    NoDialogs dialogs;
    FileContext context(prompt, compiler, link, windows, dialogs);

    ConfigReader reader = ConfigReader::FromText(text);
    if (OpenConfigReader(config, files::open_mode::kOpen, item_selection::kAll, reader, "fuzz.lmf", true, context) != 1)
        return 0;
    ConfigReader again = ConfigReader::FromText(text);
    OpenConfigReader(config, files::open_mode::kMergeAll, item_selection::kAll, again, "fuzz.lmf", true, context);

    const std::string saved = BuildConfigText(config, item_selection::kAll, true);
    SystemConfig reopened;
    ResetSystemConfig(reopened);
    ConfigReader back = ConfigReader::FromText(saved);
    if (OpenConfigReader(reopened, files::open_mode::kOpen, item_selection::kAll, back, "saved.lmf", true, context) == 1 &&
        ReferencesUnique(config) && BuildConfigText(reopened, item_selection::kAll, true) != saved)
        std::abort();  // a saved system must read back unchanged
    return 0;
}
