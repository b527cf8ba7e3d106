// Where a mouse gesture lands on a unit window and what it means, pixel by
// pixel at the edges: the position strip, the dots and their sections, the
// bands above and below, the margins, drag thresholds and double clicks.

#include "lumicast/app/unit_window_hit_test.h"

#include <gtest/gtest.h>

#include <ostream>

namespace lumicast::app {

// Lets gtest print a readable hit when a comparison fails. gtest finds it by argument-dependent
// lookup, so it stands in lumicast::app and not in the unnamed namespace below, where that lookup
// would miss it.
std::ostream& operator<<(std::ostream& os, const MouseHit& h) {
    return os << "{outcome " << static_cast<int>(h.outcome) << ", position " << h.position << ", section " << h.section
              << ", column " << h.column << ", sectionColumn " << h.sectionColumn << ", row " << h.row << "}";
}

namespace {

// Large view (852 x 85, pitch 5): dots x 26..825, y 25..59; strip x 27..66,
// y 4..13 for two positions. Three sections of 50, 60 and 50 dots.
UnitWindowGeometry LargeTwoPositions() {
    UnitWindowGeometry g = ViewGeometry(0);
    g.positions = 2;
    // Each pair is a start and a width, so the sections cover columns 0 to 49, 50 to 109 and 110
    // to 159 without a gap. Column c begins at pixel 26 + 5 * c, which puts the border between the
    // first two at x 276.
    g.sections = {{{0, 50}, {50, 60}, {110, 50}}};
    return g;
}

// Medium view (521 x 52, pitch 3): dots x 20..499, y 15..35; the strip of
// nine positions runs x 17..124, y 2..7, starting left of the dots.
UnitWindowGeometry MediumNinePositions() {
    UnitWindowGeometry g = ViewGeometry(1);
    // A mark is 4 * 3 = 12 pixels wide here, so nine of them take 108 pixels, from x 17 to 124.
    // That is long enough to test marks above the dots as well as in the margin.
    g.positions = 9;
    g.sections = {{{0, 160}, {}, {}}};
    return g;
}

// Small view (170 x 17, pitch 1): dots x 5..164, y 5..11; strip x 5..8,
// y 0..1. A 60-dot unit centred on the line: its dots are x 55..114.
UnitWindowGeometry SmallNarrowUnit() {
    UnitWindowGeometry g = ViewGeometry(2);
    // Shifts the unit along the line: its first dot lies at 5 + 50 = 55. Columns in a hit count
    // from the unit, not from the line, so x 55 is column 0 and x 114 is column 59.
    g.unitBase = 50;
    g.sections = {{{0, 60}, {}, {}}};
    return g;
}

// Lets a table row name a view; GeometryFor builds the geometry when the row is run.
enum class Window { Large, Medium, Small };

UnitWindowGeometry GeometryFor(Window w) {
    switch (w) {
        case Window::Large: return LargeTwoPositions();
        case Window::Medium: return MediumNinePositions();
        case Window::Small: return SmallNarrowUnit();
    }
    // Follows a switch that returns for all three enumerators, and gives the function a value on
    // the remaining path.
    return {};
}

// An edited section of -1 means that none is being edited; otherwise it is a zero-based index.
MouseModes Modes(UnitMode mode = UnitMode::Normal, EditState state = EditState::Plain, int edited = -1,
                 bool demo = false) {
    // The values go by the member order of MouseModes, with the demo flag first, which is not the
    // order of the parameters above.
    return {demo, mode, state, edited};
}
const MouseModes kIdle = Modes();
const MouseModes kDemo = Modes(UnitMode::Normal, EditState::Plain, -1, true);
const MouseModes kArranging = Modes(UnitMode::ArrangeSections);
const MouseModes kRemoteMenu = Modes(UnitMode::RemoteMenu);
// The state in which a two-key command waits for its second key. Section 0 counts as edited, yet a
// press on the band must not open the message list.
const MouseModes kPrefix = Modes(UnitMode::Normal, EditState::VariablePrefix, 0);
MouseModes Editing(int section) {
    return Modes(UnitMode::Normal, EditState::Plain, section);
}
// Differs from Editing in the edit state alone, and that changes what a drag does: here dots are
// painted, there the caret moves.
MouseModes Painting(int section) {
    return Modes(UnitMode::Normal, EditState::GraphicEdit, section);
}

// The other fields keep their defaults. Since whole hits are compared, a result that fills in a
// field it has no use for fails the test.
MouseHit Just(MouseOutcome o) {
    MouseHit h;
    h.outcome = o;
    return h;
}
// The position counts from zero, so the first mark of the strip is 0.
MouseHit Position(int p) {
    MouseHit h = Just(MouseOutcome::ShowPosition);
    h.position = p;
    return h;
}
// Used alone for arranging, where a grab or a drag reports the column on the unit without naming a
// section.
MouseHit OnColumn(MouseOutcome o, int column, int row) {
    MouseHit h = Just(o);
    h.column = column;
    h.row = row;
    return h;
}
// SelectSection, MoveCaret, PaintDots: the section and the column within it.
MouseHit InSection(MouseOutcome o, int section, int sectionColumn, int column, int row) {
    // The column counts from the unit's first dot and the section column from the section's own.
    // For x 300 in the large view the column is (300 - 26) / 5 = 54, and in the section starting
    // at 50 the section column is 4.
    MouseHit h = OnColumn(o, column, row);
    h.section = section;
    h.sectionColumn = sectionColumn;
    return h;
}

// One gesture with the hit it must give. The members with defaults come last so that a plain left
// press can leave them out. As the values are positional, a row that sets shift has to spell out
// modes, pressedAt and button too.
struct Case {
    const char* what;
    Window window;
    MouseAction action;
    // In window pixels. Dots are found by dividing: in the large view {276, 42} is column (276 -
    // 26) / 5 = 50 and row (42 - 25) / 5 = 3. Both limits of a range belong to it, so x 275 is
    // still column 49 and x 825 is column 159, while x 826 is margin.
    PixelPoint at;
    // Columns and rows may lie outside the unit during a drag. Painting at {20, 20} gives column
    // -2, because (20 - 26) / 5 = -1.2 is rounded down and not towards zero, and row -1. Dragging
    // the caret to y 80 gives row (80 - 25) / 5 = 11, although the dots have rows 0 to 6.
    MouseHit expected;
    // The mode decides among several meanings of the same place: a press at {276, 42} selects a
    // section when idle, grabs a column while arranging, does nothing during the remote menu and
    // pauses or resumes a running demo.
    MouseModes modes = kIdle;
    // The region where the button went down decides what a drag means, not the one under the
    // pointer now. A drag from {10, 42} in the left margin opens the unit list even if it ends on
    // the dots. From outside the dots it takes two pixels along one axis: {12, 42} counts, while
    // {11, 43}, one pixel each way, does not.
    PixelPoint pressedAt{};  // drags
    MouseButton button = MouseButton::Left;
    // Turns MoveWindow into MoveWindowAlone, both when a drag begins and while the window is
    // already moving.
    bool shift = false;
    // The two-pixel threshold applies to starting a move. Once the window is moving, a drag back
    // to the very point of the press must still report a move, or the window would stop short of
    // it.
    bool moving = false;
};

using A = MouseAction;
using O = MouseOutcome;
constexpr Window L = Window::Large;
constexpr Window M = Window::Medium;
constexpr Window S = Window::Small;

// A row per case reads best.
// clang-format off
const Case kCases[] = {
    // The position strip: half-open marks of 4 x 2 pitches.
    {"strip, its first pixel", L, A::Press, {27, 4}, Position(0)},
    {"strip, last pixel of the first mark", L, A::Press, {46, 13}, Position(0)},
    {"strip, first pixel of the second mark", L, A::Press, {47, 4}, Position(1)},
    {"strip, just past the last mark: the band", L, A::Press, {67, 4}, Just(O::OpenMessageList)},
    {"strip, the row under it: the band", L, A::Press, {30, 14}, Just(O::OpenMessageList)},
    {"strip, the row above it: the band", L, A::Press, {30, 3}, Just(O::OpenMessageList)},
    {"strip, the pixel before it: the band", L, A::Press, {26, 8}, Just(O::OpenMessageList)},
    {"strip reaching into the left margin", M, A::Press, {17, 2}, Position(0)},
    {"strip, last pixel of the ninth mark", M, A::Press, {124, 7}, Position(8)},
    {"strip, past the ninth mark", M, A::Press, {125, 7}, Just(O::OpenMessageList)},
    {"strip of the small view, its last pixel", S, A::Press, {8, 1}, Position(0)},
    {"strip of the small view, past it", S, A::Press, {9, 0}, Just(O::OpenMessageList)},
    {"strip works while the demo runs", L, A::Press, {47, 4}, Position(1), kDemo},

    // The dots: a column selects the section holding it.
    {"first dot", L, A::Press, {26, 25}, InSection(O::SelectSection, 0, 0, 0, 0)},
    {"last dot of the first section", L, A::Press, {275, 59}, InSection(O::SelectSection, 0, 49, 49, 6)},
    {"first dot of the second section", L, A::Press, {276, 42}, InSection(O::SelectSection, 1, 0, 50, 3)},
    {"last dot of the line", L, A::Press, {825, 59}, InSection(O::SelectSection, 2, 49, 159, 6)},
    {"left of the unit's dots", S, A::Press, {54, 8}, Just(O::Nothing)},
    {"first dot of a centred unit", S, A::Press, {55, 8}, InSection(O::SelectSection, 0, 0, 0, 3)},
    {"last dot of a centred unit", S, A::Press, {114, 11}, InSection(O::SelectSection, 0, 59, 59, 6)},
    {"right of the unit's dots", S, A::Press, {115, 8}, Just(O::Nothing)},
    {"dots while graphic editing", L, A::Press, {276, 42}, InSection(O::SelectSection, 1, 0, 50, 3), Painting(0)},
    {"dots while arranging grab the column", L, A::Press, {276, 42}, OnColumn(O::GrabSection, 50, 3), kArranging},
    {"dots during the remote menu", L, A::Press, {276, 42}, Just(O::Nothing), kRemoteMenu},
    {"dots while the demo runs", L, A::Press, {276, 42}, Just(O::PauseOrResumeDemo), kDemo},

    // Around the dots: bands above and below, margins left and right.
    {"band, the row above the dots", L, A::Press, {300, 24}, Just(O::OpenMessageList)},
    {"band, the row below the dots", L, A::Press, {300, 60}, Just(O::OpenMessageList)},
    {"band, the bottom edge", L, A::Press, {825, 84}, Just(O::OpenMessageList)},
    {"band, the spare row of an odd height", M, A::Press, {200, 36}, Just(O::OpenMessageList)},
    {"band while graphic editing", L, A::Press, {300, 10}, Just(O::Nothing), Painting(0)},
    {"band while a two-key command waits", L, A::Press, {300, 10}, Just(O::Nothing), kPrefix},
    {"band while arranging", L, A::Press, {300, 10}, Just(O::Nothing), kArranging},
    {"band while the demo runs", L, A::Press, {300, 10}, Just(O::PauseOrResumeDemo), kDemo},
    {"left margin, beside the dots", L, A::Press, {25, 42}, Just(O::Nothing)},
    {"left margin, in the top corner", L, A::Press, {5, 5}, Just(O::Nothing)},
    {"right margin, beside the dots", L, A::Press, {826, 42}, Just(O::Nothing)},

    // Other buttons.
    {"right button on the dots", L, A::Press, {276, 42}, Just(O::OpenCommandMenu), kIdle, {}, MouseButton::Right},
    {"right button on the strip", L, A::Press, {47, 4}, Just(O::OpenCommandMenu), kIdle, {}, MouseButton::Right},
    {"right double click", L, A::DoubleClick, {47, 4}, Just(O::Nothing), kIdle, {}, MouseButton::Right},
    {"middle button", L, A::Press, {276, 42}, Just(O::Nothing), kIdle, {}, MouseButton::Other},

    // Drags from outside the dots: two pixels along either axis.
    {"left margin, two pixels across", L, A::Drag, {12, 42}, Just(O::OpenUnitList), kIdle, {10, 42}},
    {"left margin, two pixels up", L, A::Drag, {10, 40}, Just(O::OpenUnitList), kIdle, {10, 42}},
    {"left margin, one pixel each way", L, A::Drag, {11, 43}, Just(O::Nothing), kIdle, {10, 42}},
    {"left margin, onto the dots", L, A::Drag, {40, 42}, Just(O::OpenUnitList), kIdle, {10, 42}},
    {"right margin, two pixels", L, A::Drag, {842, 42}, Just(O::MoveWindow), kIdle, {840, 42}},
    {"right margin, one pixel each way", L, A::Drag, {841, 43}, Just(O::Nothing), kIdle, {840, 42}},
    {"right margin with Shift", L, A::Drag, {842, 42}, Just(O::MoveWindowAlone), kIdle, {840, 42},
     MouseButton::Left, true},
    {"band, moved clear of the dots", L, A::Drag, {300, 12}, Just(O::MoveWindow), kIdle, {300, 10}},
    {"band, moved onto the dots", L, A::Drag, {300, 30}, Just(O::Nothing), kIdle, {300, 20}},
    {"a moving window keeps moving", L, A::Drag, {840, 42}, Just(O::MoveWindow), kIdle, {840, 42},
     MouseButton::Left, false, true},
    {"a moving window with Shift", L, A::Drag, {840, 42}, Just(O::MoveWindowAlone), kIdle, {840, 42},
     MouseButton::Left, true, true},
    {"from the strip", L, A::Drag, {60, 30}, Just(O::Nothing), kIdle, {30, 5}},
    {"from the margin while the demo runs", L, A::Drag, {860, 60}, Just(O::Nothing), kDemo, {840, 42}},

    // Drags from the dots: the caret, the paint or the grabbed section follows.
    {"caret follows", L, A::Drag, {300, 42}, InSection(O::MoveCaret, 1, 4, 54, 3), Editing(1), {276, 42}},
    {"caret follows beyond the dots", L, A::Drag, {300, 80}, InSection(O::MoveCaret, 1, 4, 54, 11), Editing(1),
     {276, 42}},
    {"no character left of the section", L, A::Drag, {270, 42}, Just(O::Nothing), Editing(1), {276, 42}},
    {"paint left of the section", L, A::Drag, {270, 42}, InSection(O::PaintDots, 1, -2, 48, 3), Painting(1),
     {276, 42}},
    {"paint left of the dots", L, A::Drag, {20, 20}, InSection(O::PaintDots, 0, -2, -2, -1), Painting(0),
     {30, 30}},
    {"nothing edited", L, A::Drag, {300, 42}, Just(O::Nothing), kIdle, {276, 42}},
    {"arranging", L, A::Drag, {281, 42}, OnColumn(O::DragSection, 51, 3), kArranging, {276, 42}},
    {"arranging, out of the dots", L, A::Drag, {840, 42}, OnColumn(O::DragSection, 162, 3), kArranging,
     {276, 42}},

    // Double clicks.
    {"double click on the strip", L, A::DoubleClick, {47, 4}, Just(O::AddUnit)},
    {"double click on the band", L, A::DoubleClick, {300, 10}, Just(O::Configure)},
    {"double click on the left margin", L, A::DoubleClick, {10, 42}, Just(O::Configure)},
    {"double click on the right margin", L, A::DoubleClick, {840, 42}, Just(O::Configure)},
    {"double click on the dots while editing", L, A::DoubleClick, {276, 42}, Just(O::SelectWord), Editing(0)},
    {"double click on the dots, no editor", L, A::DoubleClick, {276, 42}, Just(O::Nothing)},
    {"double click on the dots, graphic editing", L, A::DoubleClick, {276, 42}, Just(O::Nothing), Painting(0)},
};
// clang-format on

TEST(UnitWindowHitTest, EveryPathAndItsEdges) {
    // The rows are independent, because the hit test gets geometry, gesture and modes as arguments
    // and a fresh gesture is built for each. A new row can therefore go anywhere in the table.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        MouseGesture gesture;
        gesture.action = c.action;
        gesture.button = c.button;
        gesture.shift = c.shift;
        gesture.at = c.at;
        // Matters for drags. Rows with other actions leave it at its default or fill it just to
        // reach the members behind it.
        gesture.pressedAt = c.pressedAt;
        gesture.windowMoving = c.moving;
        EXPECT_EQ(HitTestUnitWindow(GeometryFor(c.window), gesture, c.modes), c.expected);
    }
}

// Fills the geometry from the records instead of by hand, so it checks that view, unit count, base
// and sections end up where the hit test looks for them.
TEST(UnitWindowHitTest, TheWindowRecordAndItsUnitGiveTheGeometry) {
    UnitWindow window;
    window.view = 1;
    window.unitCount = 3;
    DisplayUnit unit;
    unit.Base = 20;
    unit.sections[1].Start = 40;
    unit.sections[1].Width = 80;
    // Sets the point alone, so these gestures rely on the defaults of MouseGesture, a press of the
    // left button.
    const auto press = [](PixelPoint at) {
        MouseGesture gesture;
        gesture.at = at;
        return gesture;
    };
    // The third mark of the medium strip starts 24 pixels after its first.
    EXPECT_EQ(HitTestUnitWindow(GeometryOf(window, &unit), press({41, 2}), kIdle), Position(2));
    // Dot column 20 + 40 of the line, three pixels a dot from x 20, y 15.
    const PixelPoint sectionStart{20 + 60 * 3, 15 + 3};
    // The point is {200, 18}. Its line column is (200 - 20) / 3 = 60, less the base of 20 gives
    // unit column 40, which is the first dot of section 1, and the row is (18 - 15) / 3 = 1.
    EXPECT_EQ(HitTestUnitWindow(GeometryOf(window, &unit), press(sectionStart), kIdle),
              InSection(MouseOutcome::SelectSection, 1, 0, 40, 1));
    // A window may have no unit to show. The geometry then has no sections, and the same pixel
    // that selected one above means nothing.
    EXPECT_EQ(HitTestUnitWindow(GeometryOf(window, nullptr), press(sectionStart), kIdle), Just(MouseOutcome::Nothing));
}

}  // namespace
}  // namespace lumicast::app
