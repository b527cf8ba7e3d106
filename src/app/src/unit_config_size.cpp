// The unit size step: the Unit Size commands and Configure Display Units'
// Close give a unit its new width through it.

#include <algorithm>

#include "lumicast/app/unit_config.h"
#include "lumicast/language/compile.h"
#include "lumicast/link/send_step.h"
#include "lumicast/model/limits.h"

namespace lumicast::app {

Outcome UnitSizeStep(EditorContext& ctx, int u, int width) {
    SystemConfig& config = ctx.config;
    if (u < 0 || u >= static_cast<int>(config.units.size())) return Outcome::Refused;
    DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
    int n = 0;
    for (const DisplaySection& s : unit.sections) n += s.Width != 0;
    // A width below one dot per section would leave a section without
    // width, i.e. silently remove it.
    if (n > 0 && width < n) {
        ctx.prompt.beep();
        return Outcome::Refused;
    }
    if (width != unit.Size) {
        unit.widthDots = width;
        unit.Size = width;
        unit.Base = (limits::kUnitDots - width) / 2;
        if (n > 0) {
            const int share = std::max(1, width / n);
            int start = 0;
            int k = 0;
            for (DisplaySection& s : unit.sections) {
                if (s.Width == 0) continue;
                ++k;
                s.Start = std::min(start, width);
                s.Width = k < n ? std::min(share, width - s.Start) : width - s.Start;
                start = s.Start + s.Width;
            }
            for (int s = 0; s < 3; ++s) language::CompileSection(ctx.compiler, u, s);
            MarkPending(config, u, pending::kUnitSize);
            ctx.host.unitChanged(u);
            config.runtime.changes.set(Change::Units);
        }
    }
    return Outcome::Done;
}

}  // namespace lumicast::app
