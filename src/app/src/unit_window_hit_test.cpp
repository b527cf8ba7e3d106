/*
 * Turns a mouse gesture over a unit window into a MouseHit: an outcome plus, where it matters, the
 * dot column and row, the section or the position. ViewGeometry or GeometryOf fills a
 * UnitWindowGeometry, from which DotArea and PositionStrip derive their rectangles.
 * HitTestUnitWindow then splits by button and action, and the press, drag and double-click
 * handlers classify a point with PlaceOf before they weigh it against the modes. Nothing is
 * remembered between calls, so a drag is judged from the press point that the gesture carries
 * along.
 */
#include "lumicast/app/unit_window_hit_test.h"

#include <algorithm>
#include <cstdlib>

#include "lumicast/model/limits.h"

namespace lumicast::app {
namespace {

constexpr int kDotRows = 7;
// One pitch to the right of where each view's position strip begins.
constexpr std::array<int, 3> kStripStart{32, 20, 6};

// Rounds towards minus infinity, so a pixel left of the dots is column -1.
int FloorDiv(int a, int b) {
    // Plain division truncates towards zero and would put the pixels just left of the dots into
    // column 0. With b = 4, a = -1 gives -((1 + 3) / 4) = -1, a = -4 still gives -1 and a = -5
    // gives -2. b must be positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Where a point lies, before any mode is looked at.
enum class Place { Strip, Dots, LeftMargin, Band, RightMargin, Outside };

Place PlaceOf(const UnitWindowGeometry& g, PixelPoint p) {
    const PixelRect dots = DotArea(g);
    // The order decides: a point that lies in both rectangles counts as dots, and the margins are
    // told apart only after the window bounds have been checked.
    if (dots.contains(p)) return Place::Dots;
    if (PositionStrip(g).contains(p)) return Place::Strip;
    if (!PixelRect{0, 0, g.width, g.height}.contains(p)) return Place::Outside;
    if (p.x < dots.left) return Place::LeftMargin;
    if (p.x < dots.left + dots.width) return Place::Band;  // above or below the dots
    return Place::RightMargin;
}

int UnitColumnAt(const UnitWindowGeometry& g, PixelPoint p) {
    // The result counts from the unit's first column, so it is negative left of the unit. At pitch
    // 4 and unitBase 16, a point 90 pixels into the dots gives 22 - 16 = 6.
    return FloorDiv(p.x - DotArea(g).left, g.pitch) - g.unitBase;
}

int RowAt(const UnitWindowGeometry& g, PixelPoint p) {
    return FloorDiv(p.y - DotArea(g).top, g.pitch);
}

int SectionAtColumn(const UnitWindowGeometry& g, int column) {
    for (int s = 0; s < 3; ++s) {
        const SectionSpan& span = g.sections[static_cast<std::size_t>(s)];
        // The span is half open, and a section of width 0 is skipped. A column between sections or
        // outside them gives -1.
        if (span.width > 0 && column >= span.start && column < span.start + span.width) return s;
    }
    return -1;
}

MouseHit Hit(MouseOutcome outcome) {
    MouseHit hit;
    hit.outcome = outcome;
    return hit;
}

MouseHit PressOnDots(const UnitWindowGeometry& g, PixelPoint at, const MouseModes& modes) {
    MouseHit hit;
    hit.column = UnitColumnAt(g, at);
    hit.row = RowAt(g, at);
    if (modes.unitMode == UnitMode::ArrangeSections) {
        hit.outcome = MouseOutcome::GrabSection;  // the working copies say which section
        return hit;
    }
    // Returns a fresh MouseHit and not hit, so the column and row stored above don't go out with a
    // press that selects nothing.
    if (modes.unitMode != UnitMode::Normal) return {};
    hit.section = SectionAtColumn(g, hit.column);
    if (hit.section < 0) return {};
    hit.outcome = MouseOutcome::SelectSection;
    hit.sectionColumn = hit.column - g.sections[static_cast<std::size_t>(hit.section)].start;
    return hit;
}

MouseHit Press(const UnitWindowGeometry& g, const MouseGesture& gesture, const MouseModes& modes) {
    const Place place = PlaceOf(g, gesture.at);
    // The strip comes before the demo test, so a position can be picked while a demo runs; a press
    // anywhere else then goes to the demo.
    if (place == Place::Strip) {
        MouseHit hit = Hit(MouseOutcome::ShowPosition);
        // Each position is four pitches wide: at pitch 3, a press 25 pixels into the strip gives
        // 25 / 12 = position 2.
        hit.position = (gesture.at.x - PositionStrip(g).left) / (4 * g.pitch);
        return hit;
    }
    if (modes.demoRunning) return Hit(MouseOutcome::PauseOrResumeDemo);
    if (place == Place::Dots) return PressOnDots(g, gesture.at, modes);
    if (place == Place::Band && modes.editState == EditState::Plain && modes.unitMode == UnitMode::Normal)
        return Hit(MouseOutcome::OpenMessageList);
    return Hit(MouseOutcome::Nothing);  // a drag may follow
}

MouseHit DragFromDots(const UnitWindowGeometry& g, PixelPoint at, const MouseModes& modes) {
    MouseHit hit;
    // The point is where the pointer is now, not where the press was, so column and row may lie
    // outside the dots or be negative.
    hit.column = UnitColumnAt(g, at);
    hit.row = RowAt(g, at);
    if (modes.unitMode == UnitMode::ArrangeSections) {
        hit.outcome = MouseOutcome::DragSection;
        return hit;
    }
    if (modes.unitMode != UnitMode::Normal || modes.editedSection < 0 || modes.editedSection > 2) return {};
    // The section is the one being edited, not the one under the pointer, so the drag stays with
    // it after leaving its columns.
    hit.section = modes.editedSection;
    hit.sectionColumn = hit.column - g.sections[static_cast<std::size_t>(hit.section)].start;
    // Points off the graphic character are the painter's to ignore; left of
    // the section there is no character for the caret to follow.
    if (modes.editState != EditState::GraphicEdit && hit.sectionColumn < 0) return {};
    hit.outcome = modes.editState == EditState::GraphicEdit ? MouseOutcome::PaintDots : MouseOutcome::MoveCaret;
    return hit;
}

MouseHit Drag(const UnitWindowGeometry& g, const MouseGesture& gesture, const MouseModes& modes) {
    const MouseOutcome move = gesture.shift ? MouseOutcome::MoveWindowAlone : MouseOutcome::MoveWindow;
    // A move under way goes on before any other test. Otherwise a window dragged back near its
    // start would drop below the travel threshold and stop following.
    if (gesture.windowMoving) return Hit(move);
    const Place from = PlaceOf(g, gesture.pressedAt);
    if (from == Place::Strip || modes.demoRunning) return Hit(MouseOutcome::Nothing);
    if (from == Place::Dots) return DragFromDots(g, gesture.at, modes);
    // Distances along either axis: one pixel of jitter is still a click.
    const int travel =
        std::max(std::abs(gesture.at.x - gesture.pressedAt.x), std::abs(gesture.at.y - gesture.pressedAt.y));
    if (from == Place::LeftMargin) return Hit(travel >= 2 ? MouseOutcome::OpenUnitList : MouseOutcome::Nothing);
    if (travel > 1 && !DotArea(g).contains(gesture.at)) return Hit(move);
    return Hit(MouseOutcome::Nothing);
}

MouseHit DoubleClick(const UnitWindowGeometry& g, const MouseGesture& gesture, const MouseModes& modes) {
    switch (PlaceOf(g, gesture.at)) {
        case Place::Strip: return Hit(MouseOutcome::AddUnit);
        case Place::Dots: {
            const bool editingText = modes.editedSection >= 0 && modes.editState == EditState::Plain;
            return Hit(editingText ? MouseOutcome::SelectWord : MouseOutcome::Nothing);
        }
        case Place::LeftMargin:
        case Place::Band:
        case Place::RightMargin: return Hit(MouseOutcome::Configure);
        case Place::Outside: break;
    }
    return Hit(MouseOutcome::Nothing);
}

}  // namespace

UnitWindowGeometry ViewGeometry(std::uint32_t view) {
    const std::size_t v = view < kViewSizes.size() ? view : 0;
    UnitWindowGeometry g;
    g.width = kViewSizes[v].width;
    g.height = kViewSizes[v].height;
    g.pitch = kViewSizes[v].dotPitch;
    g.stripStart = kStripStart[v];
    return g;
}

UnitWindowGeometry GeometryOf(const UnitWindow& window, const DisplayUnit* unit) {
    UnitWindowGeometry g = ViewGeometry(window.view);
    // A count of 0 still yields one position, which keeps the strip from having no width.
    g.positions = std::clamp(static_cast<int>(window.unitCount), 1, limits::kUnitsPerWindow);
    if (unit != nullptr) {
        g.unitBase = unit->Base;
        for (std::size_t s = 0; s < 3; ++s) g.sections[s] = {unit->sections[s].Start, unit->sections[s].Width};
    }
    return g;
}

PixelRect DotArea(const UnitWindowGeometry& g) {
    const int w = limits::kUnitDots * g.pitch;
    const int h = kDotRows * g.pitch;
    // Centres the dots: at pitch 2 they are 14 pixels high, so in a window 30 high they start at
    // (30 - 14) / 2 = 8.
    return {(g.width - w) / 2, (g.height - h) / 2, w, h};
}

PixelRect PositionStrip(const UnitWindowGeometry& g) {
    // At pitch 4 with stripStart 32 and three positions, the strip starts at 28, is 48 wide, and
    // covers 8 pixels downwards from 3.
    return {g.stripStart - g.pitch, g.pitch - 1, 4 * g.pitch * g.positions, 2 * g.pitch};
}

PixelRect PositionMark(const UnitWindowGeometry& g, int position) {
    const PixelRect strip = PositionStrip(g);
    return {strip.left + 4 * g.pitch * position, strip.top, 4 * g.pitch, strip.height};
}

MouseHit HitTestUnitWindow(const UnitWindowGeometry& g, const MouseGesture& gesture, const MouseModes& modes) {
    if (gesture.button == MouseButton::Right) {
        return Hit(gesture.action == MouseAction::Press ? MouseOutcome::OpenCommandMenu : MouseOutcome::Nothing);
    }
    if (gesture.button != MouseButton::Left) return Hit(MouseOutcome::Nothing);
    switch (gesture.action) {
        case MouseAction::Press: return Press(g, gesture, modes);
        case MouseAction::Drag: return Drag(g, gesture, modes);
        case MouseAction::DoubleClick: return DoubleClick(g, gesture, modes);
    }
    return Hit(MouseOutcome::Nothing);
}

}  // namespace lumicast::app
