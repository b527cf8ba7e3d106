/*
 * Brings a display unit's three sections from the start and width last sent to the wanted ones,
 * one register write at a time. ChooseArrangementStep picks the write, FormatArrangementStep turns
 * it into command text, and StoreArrangementStep records the value as sent. Without that last call
 * the same step would be chosen again.
 */
#include "lumicast/link/direct_arrangement.h"

#include "lumicast/link/direct_commands.h"

namespace lumicast::direct {
namespace {

bool Differs(const DisplaySection& s) {
    return s.Start != s.lastSentStart || s.Width != s.lastSentWidth;
}

// The step for one section: a section that grows and moves, or only moves,
// moves first; otherwise its width changes.
ArrangementStep StepFor(const DisplayUnit& unit, int s) {
    const DisplaySection& section = unit.sections[static_cast<std::size_t>(s)];
    ArrangementStep step;
    step.section = s;
    const bool startMoves = section.Start != section.lastSentStart;
    const bool widthChanges = section.Width != section.lastSentWidth;
    // Going from start 4, width 6 to start 0, width 10, the start goes first; width first would
    // reach to 14 on the way.
    step.writesStart = startMoves && (!widthChanges || section.Width > section.lastSentWidth);
    step.value = step.writesStart ? section.Start : section.Width;
    return step;
}

// A section the unit holds with some width, by the last-sent values.
bool SentPresent(const DisplaySection& s) {
    return s.lastSentWidth > 0;
}

// Compares the wanted right edge with the last-sent start of the next present section, or with the
// unit's Size when none follows.
bool FitsBeforeNext(const DisplayUnit& unit, int s) {
    const DisplaySection& section = unit.sections[static_cast<std::size_t>(s)];
    int limit = unit.Size;
    for (int n = s + 1; n < 3; ++n) {
        const DisplaySection& next = unit.sections[static_cast<std::size_t>(n)];
        if (SentPresent(next)) {
            limit = next.lastSentStart;
            break;
        }
    }
    return section.Start + section.Width <= limit;
}

bool StartsAfterPrevious(const DisplayUnit& unit, int s) {
    const DisplaySection& section = unit.sections[static_cast<std::size_t>(s)];
    for (int p = s - 1; p >= 0; --p) {
        const DisplaySection& previous = unit.sections[static_cast<std::size_t>(p)];
        if (SentPresent(previous)) return previous.lastSentStart + previous.lastSentWidth <= section.Start;
    }
    return true;
}

}  // namespace

ArrangementStep ChooseArrangementStep(const DisplayUnit& unit) {
    // Example with Size 20: sections at 0 and 10, each 10 wide, are to become 0/12 and 12/8.
    // Section 0 is blocked (12 > 10), so section 1 gets width 8, then start 12, and only then
    // section 0 its width 12.
    for (int s = 0; s < 3; ++s)
        if (Differs(unit.sections[static_cast<std::size_t>(s)]) && FitsBeforeNext(unit, s)) return StepFor(unit, s);
    for (int s = 2; s >= 1; --s)
        if (Differs(unit.sections[static_cast<std::size_t>(s)]) && StartsAfterPrevious(unit, s))
            return StepFor(unit, s);
    // Sections that block each other would otherwise never change, so the first differing one goes
    // ahead despite the overlap.
    for (int s = 0; s < 3; ++s)
        if (Differs(unit.sections[static_cast<std::size_t>(s)])) return StepFor(unit, s);
    return {};
}

std::size_t FormatArrangementStep(const DisplayUnit& unit, const ArrangementStep& step, std::string& out) {
    if (step.section < 0 || step.section > 2) return out.size();
    AppendSectionAddressing(out, FirstSectionAddress(unit));
    out += "%7S %Z";
    const unsigned s = static_cast<unsigned>(step.section);
    AppendRegister(out, static_cast<unsigned>(step.value < 0 ? 0 : step.value),
                   (step.writesStart ? reg::kStart : reg::kWidth) + s);
    return out.size();
}

void StoreArrangementStep(DisplayUnit& unit, const ArrangementStep& step) {
    if (step.section < 0 || step.section > 2) return;
    DisplaySection& section = unit.sections[static_cast<std::size_t>(step.section)];
    if (step.writesStart)
        section.lastSentStart = step.value;
    else
        section.lastSentWidth = step.value;
}

}  // namespace lumicast::direct
