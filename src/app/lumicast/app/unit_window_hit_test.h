#pragma once
// What a mouse gesture on a unit window means: a mark of the position strip,
// a section's dots, the bands above and below the dots, the left margin, a
// drag of the window, a double click, the right button. One function decides
// from the window's geometry, the point and the console's modes; the window
// system only carries the outcome out.

#include <array>
#include <cstdint>

#include "lumicast/app/unit_window_commands.h"
#include "lumicast/model/display_unit.h"
#include "lumicast/model/layout.h"

namespace lumicast::app {

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// Half-open: left <= x < left + width, top <= y < top + height.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    [[nodiscard]] bool contains(PixelPoint p) const {
        return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
    }
};

struct SectionSpan {
    int start = 0;
    int width = 0;  // 0: no section
};

// One unit window in its own pixels, and the unit it shows.
struct UnitWindowGeometry {
    int width = 0;  // the view's outer size
    int height = 0;
    int pitch = 1;       // pixels per dot
    int stripStart = 0;  // the position strip begins one pitch before this
    int positions = 1;   // units the window holds
    int unitBase = 0;    // the unit's first column on the 160-dot line
    std::array<SectionSpan, 3> sections{};
};

// The view's size, pitch and strip; one position, no sections.
[[nodiscard]] UnitWindowGeometry ViewGeometry(std::uint32_t view);
// The window's view and positions with the unit's base and sections (none
// without a unit).
[[nodiscard]] UnitWindowGeometry GeometryOf(const UnitWindow& window, const DisplayUnit* unit);

// The 160 x 7 dots, centred (integer halves of the spare room).
[[nodiscard]] PixelRect DotArea(const UnitWindowGeometry& g);
// One mark per position, 4 x 2 pitches each, side by side near the top edge.
[[nodiscard]] PixelRect PositionStrip(const UnitWindowGeometry& g);
[[nodiscard]] PixelRect PositionMark(const UnitWindowGeometry& g, int position);

enum class MouseAction : std::uint8_t {
    Press,
    Drag,  // moved with the left button held since a press
    DoubleClick,
};
enum class MouseButton : std::uint8_t { Left, Right, Other };

struct MouseGesture {
    MouseAction action = MouseAction::Press;
    MouseButton button = MouseButton::Left;
    bool shift = false;
    PixelPoint at;              // in the window
    PixelPoint pressedAt;       // Drag: where the button went down, in the window
    bool windowMoving = false;  // Drag: the window already follows the mouse
};

// The console's state that changes what a gesture does.
struct MouseModes {
    bool demoRunning = false;
    UnitMode unitMode = UnitMode::Normal;
    EditState editState = EditState::Plain;
    int editedSection = -1;  // section edited in place in this window, -1 none
};

enum class MouseOutcome : std::uint8_t {
    Nothing,
    ShowPosition,       // a mark of the strip: that position becomes current
    PauseOrResumeDemo,  // while the demo runs a press is its Space key
    SelectSection,      // a section's dots: edit it, caret or dot at the column
    GrabSection,        // arranging: the section under the dot is taken
    OpenMessageList,    // a band above or below the dots
    OpenUnitList,       // a drag out of the left margin
    MoveWindow,         // a drag outside the dots; the group follows
    MoveWindowAlone,    // the same with Shift: the window leaves its group
    MoveCaret,          // a drag from the dots while editing text
    PaintDots,          // a drag from the dots in graphic editing
    DragSection,        // arranging: the grabbed section follows the mouse
    AddUnit,            // double click on the strip
    Configure,          // double click elsewhere outside the dots
    SelectWord,         // double click on the dots while editing text
    OpenCommandMenu,    // right button
};

struct MouseHit {
    MouseOutcome outcome = MouseOutcome::Nothing;
    int position = -1;      // ShowPosition
    int section = -1;       // SelectSection; the edited one for MoveCaret, PaintDots
    int column = 0;         // unit column under the mouse (GrabSection, DragSection)
    int sectionColumn = 0;  // column within the section (SelectSection, MoveCaret, PaintDots)
    int row = 0;            // dot row 0..6 (may lie outside while dragging)
    friend bool operator==(const MouseHit&, const MouseHit&) = default;
};

[[nodiscard]] MouseHit HitTestUnitWindow(const UnitWindowGeometry& g, const MouseGesture& gesture,
                                         const MouseModes& modes);

}  // namespace lumicast::app
