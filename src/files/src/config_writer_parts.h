#pragma once
// The configuration file writer, one writer per kind of record. Each
// appends its sections to the file text in the order a reader expects;
// BuildConfigText calls them in file order.

#include <cstddef>
#include <string>
#include <string_view>

#include "lumicast/files/config_writer.h"
#include "lumicast/files/file_context.h"
#include "lumicast/model/system_config.h"

namespace lumicast::files::writer {

std::string Word(int id);
std::string Numbered(int id, std::size_t n);

inline bool Has(ItemSelection selection, ItemSelection bits) {
    return (selection & bits) != 0;
}

// Reports record n of total when progress is drawn.
struct Progress {
    FileProgress* sink;
    void phase(int id) const {
        if (sink) sink->setPhase(-id);
    }
    void step(std::size_t n, std::size_t total) const {
        if (sink) sink->setProgress(static_cast<int>(n), static_cast<int>(total));
    }
};

// The GPI input table entries in use: the count [Total] gives.
std::size_t CountGPIInputs(const GPIInputTable& table);

void WriteWindows(ConfigTextWriter& w, const SystemConfig& config, const Progress& p);
// Units with the parts selection chooses (configuration, messages or both).
void WriteUnits(ConfigTextWriter& w, const SystemConfig& config, ItemSelection selection, const Progress& p);
void WriteLayouts(ConfigTextWriter& w, const SystemConfig& config, const Progress& p);
void WriteDevices(ConfigTextWriter& w, const SystemConfig& config, const Progress& p);
void WriteItemsAndOutputs(ConfigTextWriter& w, const SystemConfig& config, const Progress& p);
void WriteInterconnections(ConfigTextWriter& w, const SystemConfig& config, const Progress& p);
void WriteGPI(ConfigTextWriter& w, const SystemConfig& config, const Progress& p);
void WriteTimers(ConfigTextWriter& w, const SystemConfig& config, const Progress& p);

}  // namespace lumicast::files::writer
