/*
 * Takes snapshots of the editor for the console side. Each call builds its result from the current
 * editor state and returns the default value when no fitting edit is open.
 */
#include "lumicast/app/console_live_view.h"

#include <algorithm>

namespace lumicast::app {
namespace {

// A negative cell means no position. Large cells stop one below kNoEditPosition, so that a real
// position cannot be read as none.
std::uint16_t EditPosition(std::int32_t cell) {
    return cell < 0 ? kNoEditPosition : static_cast<std::uint16_t>(std::min<std::int32_t>(cell, kNoEditPosition - 1));
}

}  // namespace

EditedSection ConsoleLiveView::editedSection() const {
    const EditorState& e = editor_.ui.editor;
    EditedSection edited;
    if (!e.open || e.unit < 0) return edited;
    const language::InPlaceEdit& compiled = editor_.compiler.edit;
    edited.unit = e.unit;
    edited.section = e.section;
    edited.text = e.text;
    edited.position1 = EditPosition(compiled.cellIndex[0]);
    edited.position2 = EditPosition(compiled.cellIndex[1]);
    return edited;
}

RenderState ConsoleLiveView::renderState() const {
    RenderState render;
    render.edit.blinkPhase = tick_.blinkPhase;
    FillRenderState(editor_, render);
    return render;
}

direct::GlyphPreview ConsoleLiveView::glyphPreview() const {
    const EditorState& e = editor_.ui.editor;
    direct::GlyphPreview preview;
    if (!e.open || editor_.ui.editState != EditState::GraphicEdit || e.graphic < 0) return preview;
    preview.character = e.graphic;
    // The rows of the marked rectangle show inverted.
    const int top = std::clamp(std::min(e.graphicCursor[1], e.graphicAnchor[1]), 0, 6);
    const int bottom = std::clamp(std::max(e.graphicCursor[1], e.graphicAnchor[1]), 0, 6);
    // Row r is bit r, and cursor and anchor may lie in either order: cursor row 4 with anchor row
    // 2 gives 0x1C.
    for (int row = top; row <= bottom; ++row) preview.selectedRows |= static_cast<std::uint8_t>(1u << row);
    return preview;
}

}  // namespace lumicast::app
