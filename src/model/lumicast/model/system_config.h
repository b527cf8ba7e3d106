#pragma once
// The whole configuration of one tally system and the console's run-time
// state around it. The application owns one and passes it by reference.

#include <cstdint>
#include <string>
#include <vector>

#include "lumicast/model/change_flags.h"
#include "lumicast/model/display_unit.h"
#include "lumicast/model/gpi.h"
#include "lumicast/model/graphic_characters.h"
#include "lumicast/model/interface_table.h"
#include "lumicast/model/layout.h"
#include "lumicast/model/message_list.h"
#include "lumicast/model/resource_type_names.h"
#include "lumicast/model/resources.h"
#include "lumicast/model/system_clock.h"
#include "lumicast/model/timer_counter.h"

namespace lumicast {

inline constexpr std::uint8_t kNoConsolePort = 255;

enum class ConfigurationWarning : std::uint8_t {
    None = 0,
    MissingOrInvalid = 1,  // "Configuration file is missing or invalid.\n"
    NotSpecified = 2,      // "No configuration file specified.\n"
    NothingUsed = 3,       // "No items from configuration file were used."
};

// Old records kept after the system was replaced, so that the link can remove
// them from the tally system. An empty vector is an empty slot.
struct RetiredCollections {
    std::vector<DisplayUnit> units;
    std::vector<ResourceDevice> devices;
    std::vector<ResourceItem> items;
    std::vector<Interconnection> interconnections;
    std::vector<GPIOutput> gpiOutputs;
    std::vector<ResourceOutput> outputs;
    std::vector<TimerCounter> timers;
    MessageList globalMessages;
};

struct RuntimeState {
    std::uint8_t WorkOffline = 1;
    std::uint8_t FunctionAssist = 1;
    std::uint8_t keyboardLock = 0;
    std::int32_t currentLayout = 0;
    std::int32_t currentUnitWindow = -1;
    std::uint8_t ConsolePort = kNoConsolePort;
    std::uint8_t ConsoleLineFormat = 4;
    ConfigurationWarning configurationWarning = ConfigurationWarning::None;
    std::string startFile;
    std::string currentFile;
    std::string operationFile;
    ChangeFlags changes;
    ItemSelection saveSelection = 0;
    ItemSelection mergeSelection = 0;
    // Shared by database import and export; the dialog's result on OK.
    ItemSelection databaseSelection = 0x11117;
    std::uint16_t NextGPIAddress = 0;
    std::uint32_t systemMarks = 0;  // system-wide pending mask
    // Set by a local-time timer slot whose tally input went inactive; the
    // refresh tick re-reads the computer's clock and clears it.
    std::uint8_t clockRereadRequest = 0;
};

struct SystemConfig {
    std::vector<DisplayUnit> units;
    std::vector<std::int32_t> UnitOrder;
    std::vector<Layout> layouts;
    std::vector<std::int32_t> LayoutOrder;
    std::vector<UnitWindow> windows;
    MessageList globalMessages;
    std::vector<ResourceDevice> devices;
    std::vector<ResourceItem> items;
    std::vector<ResourceOutput> outputs;
    std::vector<Interconnection> interconnections;
    std::vector<GPIOutput> gpiOutputs;
    GPIInputTable gpiInputs;
    std::vector<TimerCounter> timers;
    GraphicCharacterSet graphics;
    ResourceTypeNames typeNames;
    SystemInterfaceTable interfaces;
    SystemClock clock;
    RetiredCollections retired;
    RuntimeState runtime;
};

// Start-up state: every collection empty, built-in device type names loaded,
// interface table cleared, run-time state at its initial values.
void ResetSystemConfig(SystemConfig& config);

}  // namespace lumicast
