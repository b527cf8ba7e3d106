#pragma once
// The console's persistent settings: what start-up reads from the settings
// store and what the close writes back. Each setting is decimal text under
// its own key; the empty key holds the start file.

#include <optional>
#include <string>
#include <string_view>

#include "lumicast/model/system_config.h"
#include "lumicast/platform/settings_store.h"

namespace lumicast::app {

// Screen rectangle of the layout window: left, top, right, bottom.
struct LayoutRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

inline constexpr const char* kStartFileKey = "";

// The leading number of a text: white space, an optional sign, then at least
// one decimal digit; what follows is ignored. Out-of-range values saturate.
std::optional<long long> ParseLeadingNumber(std::string_view text, std::size_t* consumed = nullptr);

// Four numbers "%d %d %d %d"; anything after the fourth is ignored.
std::optional<LayoutRect> ParseLayoutRect(std::string_view text);
std::string FormatLayoutRect(const LayoutRect& rect);

// "Select": the unit window to select (0 when the value is missing, not a
// number or not above 0).
int ReadSelectedWindow(const SettingsStore& store);
// "WorkOffline", "FunctionAssist" and the "Resource/TypeNNN" names; "Port"
// too when the command line chose no port. A store that is not available
// leaves every value at its built-in default.
void ReadStartupSettings(const SettingsStore& store, SystemConfig& config, bool portFromCommandLine);
// "Layout": the layout window's rectangle, when four numbers are stored.
std::optional<LayoutRect> ReadLayoutSetting(const SettingsStore& store);
// The start file; empty when none is stored.
std::string ReadStartFile(const SettingsStore& store);

// Everything the close writes: "Select", "WorkOffline", "FunctionAssist",
// "Port" and "Layout" (empty while the layout window is closed). Returns
// false when the store refused a value.
bool WriteCloseSettings(SettingsStore& store, const SystemConfig& config,
                        const std::optional<LayoutRect>& layoutWindow);

// For the file commands and the interface link, which write these at other
// times: the start file, and a device type name of slot 0..49.
bool WriteStartFile(SettingsStore& store, const std::string& path);
bool WriteResourceTypeName(SettingsStore& store, int slot, const std::string& name);
std::string ResourceTypeKey(int slot);

}  // namespace lumicast::app
