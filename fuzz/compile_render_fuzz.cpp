// Feeds arbitrary bytes to the section compiler and the renderer: the first
// bytes choose where the section lies and how it is shown, the rest is the
// message, and the same bytes also arrive as reported interface text. The
// image must stay inside the section and the lines inside their 140 bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lumicast/display/render.h"
#include "lumicast/language/compile.h"
#include "lumicast/model/create.h"

namespace {

using namespace lumicast;

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    SystemConfig config;
    ResetSystemConfig(config);
    CreateLayout(config);
    CreateDisplayUnit(config, 160, 3, 0);
    TimerCounter timer;
    timer.Name = "T1";
    config.timers.push_back(timer);
    config.graphics.count = static_cast<std::uint8_t>(data[3] % 32);
    config.graphics.widths.fill(static_cast<std::uint8_t>(data[3]));

    DisplayUnit& unit = config.units[0];
    unit.sections[0].Width = 0;  // only the second section shows
    unit.sections[2].Width = 0;
    DisplaySection& section = unit.sections[1];
    unit.Base = static_cast<std::int8_t>(data[0]);
    section.Start = static_cast<std::int8_t>(data[1]) * 2;
    section.Width = data[2];
    unit.tallyBits = data[3] & 3;
    const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

    language::CompileContext compiler(config);
    compiler.testUnit = (data[3] & 0x80) ? 0 : -1;
    SetSectionControl(section, text);
    if (data[3] & 0x40) {
        section.interfaceText = text;
        section.interfaceTextPresent = 1;
    }
    language::CompileSection(compiler, 0, 1);
    for (const DisplayLine& line : section.lines) Check(line.count >= 0 && line.count <= 140);

    // Compiled again, the section is left as it is or rebuilt; either way
    // it comes out as a compiler that never saw it makes it.
    SystemConfig copy = config;
    language::CompileContext fresh(copy);
    fresh.testUnit = compiler.testUnit;
    language::CompileSection(compiler, 0, 1);
    language::CompileSection(fresh, 0, 1);
    const DisplaySection& again = copy.units[0].sections[1];
    Check(section.refreshCountdown == again.refreshCountdown && section.lineIndex == again.lineIndex &&
          section.lineTicks == again.lineTicks && unit.PendingMask == copy.units[0].PendingMask);
    for (std::size_t l = 0; l < 3; ++l) {
        const DisplayLine& a = section.lines[l];
        const DisplayLine& b = again.lines[l];
        Check(a.count == b.count && a.duration == b.duration);
        for (int c = 0; c < a.count; ++c)
            Check(a.cells[static_cast<std::size_t>(c)] == b.cells[static_cast<std::size_t>(c)]);
    }
    for (std::size_t m = 0; m < config.globalMessages.size(); ++m)
        Check(config.globalMessages[m].text == copy.globalMessages[m].text.view());

    RenderState state;
    state.showSerials = (data[2] & 1) != 0;
    const UnitImage image = RenderUnit(config, 0, state);
    for (int c = 0; c < 160; ++c) {
        Check(image.colours[static_cast<std::size_t>(c)] <= 3);
        const std::int64_t from = static_cast<std::int64_t>(unit.Base) + section.Start;
        if (c < from || c >= from + section.Width) Check(image.dots[static_cast<std::size_t>(c)] == kOutsideSection);
    }
    return 0;
}
