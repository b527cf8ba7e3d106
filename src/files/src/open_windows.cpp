// Unit windows of an open or merge.

#include <climits>
#include <optional>
#include <string>
#include <unordered_map>

#include "lumicast/files/value_parse.h"
#include "lumicast/model/lookups.h"
#include "open_run.h"

namespace lumicast::files {

// Reads numbered window sections until one lacks its unit list, the window limit is reached or a
// window cannot be created. File units are found in memory by serial, so ReadLayoutsAndUnits must
// have finished before this step.
void RestoreUnitWindows(OpenRun& run) {
    SystemConfig& c = run.config;
    ConfigReader& reader = run.reader;
    FileWindows& windows = run.context.windows;
    // Replacing the system destroyed the old windows already.
    run.phase(2044);
    // If units were read in this run, only numbers below the count actually read are valid;
    // otherwise the file's total is the limit.
    const std::int64_t unitLimit =
        run.has(item_selection::kDisplayUnits | item_selection::kUnitMessages) ? run.fileUnitsRead : run.totals.units;
    // An unknown or empty screen skips nothing.
    const std::optional<ScreenSize> screen = windows.screen();
    const bool screenKnown = screen && screen->width > 0 && screen->height > 0;
    const int screenWidth = screenKnown ? screen->width : 0;
    const int screenHeight = screenKnown ? screen->height : 0;
    const std::string viewKey(str::Text(str::kKeyView));
    const std::string posHKey(str::Text(str::kKeyPosH));
    const std::string posVKey(str::Text(str::kKeyPosV));
    const std::string unitsKey(str::Text(str::kKeyUnits));
    const std::string serialKey(str::Text(str::kKeySerial));

    // The first unit with each serial, as FindDisplayUnit finds it: up to
    // 128 windows of 9 units would otherwise search 1024 units each time.
    std::unordered_map<std::string, int> bySerial;
    // The map is filled at the first lookup. emplace does not overwrite, so of two units sharing a
    // serial the lower index stays.
    auto unitWithSerial = [&](const std::string& serial) {
        if (bySerial.empty()) {
            for (std::size_t u = 0; u < c.units.size(); ++u)
                bySerial.emplace(c.units[u].Serial.str(), static_cast<int>(u));
        }
        const auto it = bySerial.find(serial);
        return it != bySerial.end() ? it->second : -1;
    };

    // Skipped windows still count, so stop once past every section there is.
    const int lastWindow = static_cast<int>(reader.sectionCount()) + 1;
    for (int n = 1; n <= lastWindow && static_cast<int>(c.windows.size()) < limits::kUnitWindows; ++n) {
        run.step(static_cast<std::size_t>(n - 1), static_cast<std::size_t>(lastWindow));
        const std::string sec = SectionName(str::kKeyWindow, n);
        std::int64_t view = reader.readNumber(sec, viewKey, 0);
        // The view indexes kViewSizes below, so anything outside 0 to 2 becomes 0 first.
        if (view < 0 || view > 2) view = 0;
        // Clamps instead of letting a 64-bit number wrap when narrowed: 3000000000 becomes
        // 2147483647, still far to the right, not a negative position.
        auto position = [](std::int64_t v) {
            return static_cast<std::int32_t>(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v));
        };
        const std::int32_t posH = position(reader.readNumber(sec, posHKey, 0));
        const std::int32_t posV = position(reader.readNumber(sec, posVKey, 0));
        if (screenKnown) {
            const ViewSize& size = kViewSizes[static_cast<std::size_t>(view)];
            // Only windows wholly off the screen are skipped. At width 100, position -101 is
            // skipped and -100 is kept. The sums are 64-bit so that a large position cannot
            // overflow.
            if (posH >= screenWidth || std::int64_t{posH} + size.width < 0 || posV >= screenHeight ||
                std::int64_t{posV} + size.height < 0)
                continue;
        }
        // A section without this entry marks the end of the windows.
        const auto units = reader.find(sec, unitsKey);
        if (!units) break;
        // The list holds the count, the current position, then zero-based file unit numbers: 2, 0,
        // 4, 7 means two units, the first current, from unit sections 5 and 8.
        const auto v = ParseIntegers(*units, 2 + limits::kUnitsPerWindow);
        std::int64_t count = v.size() >= 1 ? v[0] : 1;
        if (count < 1 || count > limits::kUnitsPerWindow) count = 1;
        std::int64_t current = v.size() >= 2 ? v[1] : 0;
        if (current < 0 || current >= limits::kUnitsPerWindow) current = 0;

        UnitWindow window;
        window.view = static_cast<std::uint32_t>(view);
        window.PosH = posH;
        window.PosV = posV;
        std::uint32_t taken = 0;
        for (std::int64_t k = 0; k < count; ++k) {
            const std::size_t at = static_cast<std::size_t>(2 + k);
            // A short list or a number out of range ends the window's units; those already taken
            // stay.
            if (at >= v.size() || v[at] < 0 || v[at] >= unitLimit) break;
            const std::string serial =
                reader.readText(SectionName(str::kKeyUnit, static_cast<int>(v[at] + 1)), serialKey, 7);
            const int unit = serial.empty() ? -1 : unitWithSerial(serial);
            // A unit whose serial is empty or unknown becomes unit 0 instead of being dropped, so
            // the units after it keep their positions.
            window.units[taken++] = static_cast<std::uint32_t>(unit < 0 ? 0 : unit);
        }
        // A window without units would show nothing.
        if (taken == 0 || c.units.empty()) continue;
        window.unitCount = taken;
        // Fewer units may have been taken than the file announced, so the current position is
        // checked against the real number.
        window.position = current < taken ? static_cast<std::uint32_t>(current) : 0;

        // A window with the same view and position counts as already open, whatever units it
        // shows, so merging a file twice does not stack windows.
        bool standing = false;
        for (const UnitWindow& w : c.windows)
            standing = standing || (w.view == window.view && w.PosH == window.PosH && w.PosV == window.PosV);
        if (standing) continue;
        // The window is added first because createUnitWindow is given its index. On failure it is
        // removed again and reading stops; windows created earlier remain.
        c.windows.push_back(window);
        if (!windows.createUnitWindow(static_cast<int>(c.windows.size()) - 1)) {
            c.windows.pop_back();
            break;
        }
        run.used(Change::UnitWindows);
    }
}

}  // namespace lumicast::files
