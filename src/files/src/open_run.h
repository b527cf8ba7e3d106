#pragma once
// State of one open or merge while it runs, shared by its steps.

#include <set>
#include <string>
#include <vector>

#include "lumicast/files/config_reader.h"
#include "lumicast/files/file_context.h"
#include "lumicast/files/record_readers.h"
#include "lumicast/model/file_modes.h"
#include "lumicast/model/system_config.h"
#include "run_helpers.h"

namespace lumicast::files {

struct OpenRun {
    SystemConfig& config;
    FileContext& context;
    ConfigReader& reader;
    OpenMode mode = OpenMode::Open;
    ItemSelection selection = 0;
    std::string fileName;
    bool namedByCaller = false;

    FileTotals totals;
    bool progressShown = false;
    bool graphicsReread = false;
    int fileUnitsRead = 0;
    std::set<int> unitsToRecompile;

    // Replacing the system: whether each retired slot was empty, so that it
    // now holds exactly the records just replaced, and the names of the
    // replaced devices (items and outputs name their device by index).
    struct Retired {
        bool units = false, devices = false, items = false, interconnections = false;
        bool gpiOutputs = false, outputs = false, timers = false, globals = false;
        std::vector<std::string> deviceNames;
    } retired;

    [[nodiscard]] bool has(ItemSelection bits) const { return (selection & bits) != 0; }
    [[nodiscard]] bool replacing() const { return mode == OpenMode::Open; }
    void used(Change change) {
        config.runtime.configurationWarning = ConfigurationWarning::None;
        if (!replacing()) config.runtime.changes.set(change);
    }
    void phase(int id) {
        if (progressShown && context.progress) context.progress->setPhase(id);
    }
    void step(std::size_t n, std::size_t total) {
        if (progressShown && context.progress)
            context.progress->setProgress(static_cast<int>(n), static_cast<int>(total));
    }
    void warn(const std::string& text) { context.prompt.ask(Caption::Warning, text, Buttons::Ok); }
    bool confirm(const std::string& text) {
        return context.prompt.ask(Caption::Confirm, text, Buttons::YesNo) == Answer::Yes;
    }
};

// Steps of the run, in the order they are taken.
void ReadLayoutsAndUnits(OpenRun& run);
void RestoreUnitWindows(OpenRun& run);

}  // namespace lumicast::files
