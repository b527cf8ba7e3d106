/*
 * Reads and writes the console's persistent settings through a SettingsStore, turning stored text
 * into bounded values. Numbers go through ParseLeadingNumber, which tells "no number" apart from
 * zero, so that each reader can choose its own default. ReadStartupSettings fills the runtime
 * state and type names at start, and WriteCloseSettings stores the matching values at close in a
 * form the readers take back. The window selection, layout rectangle and start file have readers
 * of their own, because they are needed at other moments.
 */
#include "lumicast/app/settings.h"

#include <climits>

#include "lumicast/model/limits.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::app {
namespace {

constexpr std::uint8_t kPorts = 16;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Key(int id) {
    return std::string(str::Text(id));
}

// A missing key and a value without a leading number both give nullopt, so callers need only one
// default for the two.
std::optional<long long> ReadNumber(const SettingsStore& store, int keyId) {
    const std::optional<std::string> value = store.read(Key(keyId));
    if (!value) return std::nullopt;
    return ParseLeadingNumber(*value);
}

}  // namespace

// Skips white space, takes one optional sign, then reads digits up to the first other character. "
// -12 34" gives -12 with consumed set to 5. When no digit is found, consumed is left untouched.
std::optional<long long> ParseLeadingNumber(std::string_view text, std::size_t* consumed) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    long long value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tests before multiplying, because signed overflow is undefined. Once saturated, the loop
        // still runs over the remaining digits so that consumed ends after the whole number.
        if (!saturated && value > (LLONG_MAX - digit) / 10) saturated = true;
        if (!saturated) value = value * 10 + digit;
    }
    if (saturated) value = LLONG_MAX;
    if (consumed) *consumed = i;
    return negative ? -value : value;
}

// Each number starts where the previous one stopped, its leading spaces being skipped by the
// parser. Fewer than four numbers reject the whole text; anything after the fourth is ignored.
std::optional<LayoutRect> ParseLayoutRect(std::string_view text) {
    int values[4] = {};
    for (int& v : values) {
        std::size_t used = 0;
        const std::optional<long long> n = ParseLeadingNumber(text, &used);
        if (!n) return std::nullopt;
        v = static_cast<int>(*n < INT_MIN ? INT_MIN : (*n > INT_MAX ? INT_MAX : *n));
        text.remove_prefix(used);
    }
    return LayoutRect{values[0], values[1], values[2], values[3]};
}

std::string FormatLayoutRect(const LayoutRect& rect) {
    return Printf("%d %d %d %d", rect.left, rect.top, rect.right, rect.bottom);
}

// The stored number is one-based with 0 for no window, so "3" gives index 2. Missing, zero and
// negative values all give index 0; the upper bound must be checked by the caller.
int ReadSelectedWindow(const SettingsStore& store) {
    const std::optional<long long> n = ReadNumber(store, str::kKeySelect);
    if (!n || *n <= 0) return 0;
    return *n > INT_MAX ? INT_MAX - 1 : static_cast<int>(*n - 1);
}

void ReadStartupSettings(const SettingsStore& store, SystemConfig& config, bool portFromCommandLine) {
    if (!store.available()) return;
    RuntimeState& rt = config.runtime;

    const std::optional<long long> offline = ReadNumber(store, str::kSettingWorkOffline);
    rt.WorkOffline = offline && *offline != 0 ? 1 : 0;

    const std::optional<long long> assist = ReadNumber(store, str::kSettingFunctionAssist);
    // Function assist is on unless a zero is stored, whereas working offline is off unless a
    // nonzero number is stored.
    rt.FunctionAssist = !assist || *assist != 0 ? 1 : 0;

    if (!portFromCommandLine) {
        const std::optional<long long> port = ReadNumber(store, str::kKeyPort);
        // Only 0 to 15 name a port; a missing or other number leaves the console without one.
        rt.ConsolePort = port && *port >= 0 && *port < kPorts ? static_cast<std::uint8_t>(*port) : kNoConsolePort;
    }

    for (int slot = 0; slot < limits::kDeviceTypeSlots; ++slot) {
        const std::optional<std::string> name = store.read(ResourceTypeKey(slot));
        // An absent or empty entry keeps the type name already in the configuration.
        if (name && !name->empty()) config.typeNames.slots[static_cast<std::size_t>(slot)] = *name;
    }
}

std::optional<LayoutRect> ReadLayoutSetting(const SettingsStore& store) {
    const std::optional<std::string> value = store.read(Key(str::kKeyLayout));
    if (!value) return std::nullopt;
    return ParseLayoutRect(*value);
}

std::string ReadStartFile(const SettingsStore& store) {
    return store.read(kStartFileKey).value_or(std::string());
}

bool WriteCloseSettings(SettingsStore& store, const SystemConfig& config,
                        const std::optional<LayoutRect>& layoutWindow) {
    const RuntimeState& rt = config.runtime;
    const unsigned select = rt.currentUnitWindow < 0 ? 0u : static_cast<unsigned>(rt.currentUnitWindow) + 1u;
    bool ok = store.write(Key(str::kKeySelect), Printf("%u", select));
    // The write stands before "&& ok" so that one failed value does not stop the later ones from
    // being written.
    ok = store.write(Key(str::kSettingWorkOffline), Printf("%u", rt.WorkOffline ? 1u : 0u)) && ok;
    ok = store.write(Key(str::kSettingFunctionAssist), Printf("%u", rt.FunctionAssist ? 1u : 0u)) && ok;
    ok = store.write(Key(str::kKeyPort), Printf("%u", static_cast<unsigned>(rt.ConsolePort))) && ok;
    // Without a layout window an empty text is stored. It holds no number, so ReadLayoutSetting
    // returns nullopt and the window is not opened at the next start.
    ok = store.write(Key(str::kKeyLayout), layoutWindow ? FormatLayoutRect(*layoutWindow) : std::string()) && ok;
    return ok;
}

bool WriteStartFile(SettingsStore& store, const std::string& path) {
    return store.write(kStartFileKey, path);
}

std::string ResourceTypeKey(int slot) {
    return Key(str::kKeyResource) + "/" +
           PrintfDynamic(str::Text(str::kSettingTypeFormat).data(), static_cast<unsigned>(slot + 1));
}

bool WriteResourceTypeName(SettingsStore& store, int slot, const std::string& name) {
    if (slot < 0 || slot >= limits::kDeviceTypeSlots) return false;
    return store.write(ResourceTypeKey(slot), name);
}

}  // namespace lumicast::app
