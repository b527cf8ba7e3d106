// [GPIOutput%u] and [GPIInput]: the GPI outputs and the GPI input table.

#include <string>

#include "config_writer_parts.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::files::writer {

// Zero marks an unused entry. WriteGPI must skip by the same test, or the count in [Total] and the
// lines written would differ.
std::size_t CountGPIInputs(const GPIInputTable& table) {
    std::size_t inputs = 0;
    for (const auto& iface : table.entries)
        for (std::uint16_t entry : iface)
            if (entry != 0) ++inputs;
    return inputs;
}

void WriteGPI(ConfigTextWriter& w, const SystemConfig& config, const Progress& p) {
    p.phase(2052);
    for (std::size_t i = 0; i < config.gpiOutputs.size(); ++i) {
        p.step(i, config.gpiOutputs.size());
        const GPIOutput& g = config.gpiOutputs[i];
        const std::string sec = Numbered(str::kKeyGPIOutput, i + 1);
        w.value(sec, Word(str::kKeyName), g.Name.view());
        w.value(sec, Word(str::kKeyPort), Printf("%u %u", unsigned{g.Interface}, unsigned{g.Port}));
        w.number(sec, Word(str::kKeyBase), g.Base);
        w.number(sec, Word(str::kKeySize), g.Size);
        // An empty control leaves out its key, so a lookup gets the reader's fallback.
        if (!g.Control.empty()) w.value(sec, Word(str::kKeyControl), g.Control.view());
        w.messageList(sec, Word(str::kKeyVar), g.messages);
    }
    p.phase(2053);
    const std::size_t inputs = CountGPIInputs(config.gpiInputs);
    const std::string sec = Word(str::kKeyGPIInput);
    std::size_t n = 0;
    for (std::size_t i = 0; i < config.gpiInputs.entries.size(); ++i) {
        for (std::size_t port = 0; port < config.gpiInputs.entries[i].size(); ++port) {
            const std::uint16_t entry = config.gpiInputs.entries[i][port];
            if (entry == 0) continue;
            p.step(n, inputs);
            ++n;
            // Interface and port are written zero-based. The table stores its number plus one to
            // keep zero free, so an entry of 5 is written as 4.
            w.value(sec, Numbered(str::kKeyBase, n),
                    Printf("%u %u %u", static_cast<unsigned>(i), static_cast<unsigned>(port), entry - 1u));
        }
    }
}

}  // namespace lumicast::files::writer
