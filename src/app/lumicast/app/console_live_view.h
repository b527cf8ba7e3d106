#pragma once
// The console as the sends see it, read from the live editor, unit mode and
// caret blink at the moment they ask.

#include "lumicast/app/unit_window_commands.h"
#include "lumicast/display/tick.h"
#include "lumicast/link/console_view.h"

namespace lumicast::app {

class ConsoleLiveView final : public ConsoleView {
public:
    ConsoleLiveView(const EditorContext& editor, const TickState& tick) : editor_(editor), tick_(tick) {}

    [[nodiscard]] EditedSection editedSection() const override;
    [[nodiscard]] RenderState renderState() const override;
    [[nodiscard]] int testUnit() const override { return editor_.ui.testUnit; }
    [[nodiscard]] direct::GlyphPreview glyphPreview() const override;

private:
    const EditorContext& editor_;
    const TickState& tick_;
};

}  // namespace lumicast::app
