// The arrangement sweep: one register per step, never overlapping sections.
#include "lumicast/link/direct_arrangement.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumicast::direct {
namespace {

struct Geometry {
    int start, width;
};

// Builds a unit with a wanted arrangement and the one it was last sent. Sections not listed get
// zero start and width on both sides, so they differ in nothing and cause no step.
DisplayUnit UnitWith(std::vector<Geometry> now, std::vector<Geometry> sent, int size = 160) {
    DisplayUnit unit;
    unit.Size = unit.widthDots = size;
    for (std::size_t s = 0; s < 3; ++s) {
        DisplaySection& section = unit.sections[s];
        section.Start = s < now.size() ? now[s].start : 0;
        section.Width = s < now.size() ? now[s].width : 0;
        section.lastSentStart = s < sent.size() ? sent[s].start : 0;
        section.lastSentWidth = s < sent.size() ? sent[s].width : 0;
    }
    return unit;
}

// Runs the sweep to its end: "s:start=v" / "s:width=v" per step.
std::vector<std::string> Sweep(DisplayUnit unit) {
    std::vector<std::string> steps;
    // Three sections with two registers each need six steps at most in these tests; the guard
    // turns a sweep that never settles into a failure instead of a hang.
    for (int guard = 0; guard < 20; ++guard) {
        const ArrangementStep step = ChooseArrangementStep(unit);
        if (step.section < 0) return steps;
        steps.push_back(std::to_string(step.section + 1) + (step.writesStart ? ":start=" : ":width=") +
                        std::to_string(step.value));
        // The choice depends on the last sent values, so without storing the step the same one
        // would be chosen again.
        StoreArrangementStep(unit, step);
        // The unit never holds two overlapping sections.
        for (int s = 0; s + 1 < 3; ++s) {
            const DisplaySection& a = unit.sections[static_cast<std::size_t>(s)];
            const DisplaySection& b = unit.sections[static_cast<std::size_t>(s + 1)];
            // A width of 0 is an absent section and -1 one not sent yet; neither can overlap
            // anything.
            if (a.lastSentWidth > 0 && b.lastSentWidth > 0) {
                EXPECT_LE(a.lastSentStart + a.lastSentWidth, b.lastSentStart) << "after " << steps.back();
            }
        }
    }
    ADD_FAILURE() << "the sweep does not end";
    return steps;
}

// The boundary moves from 80 to 100. Widening section 1 first would lay it over section 2, which
// starts at 80, so section 2 shrinks to 80..140, moves to 100..160, and then section 1 may grow.
TEST(DirectArrangementTest, MovingABoundaryRightShrinksTheRightSectionFirst) {
    const auto steps = Sweep(UnitWith({{0, 100}, {100, 60}}, {{0, 80}, {80, 80}}));
    EXPECT_EQ(steps, (std::vector<std::string>{"2:width=60", "2:start=100", "1:width=100"}));
}

// The mirror case, from 80 to 60: section 1 gives up its dots, section 2 moves into them and
// widens last.
TEST(DirectArrangementTest, MovingABoundaryLeftShrinksTheLeftSectionFirst) {
    const auto steps = Sweep(UnitWith({{0, 60}, {60, 100}}, {{0, 80}, {80, 80}}));
    EXPECT_EQ(steps, (std::vector<std::string>{"1:width=60", "2:start=60", "2:width=100"}));
}

TEST(DirectArrangementTest, AfterInitializeEveryRegisterIsWrittenOncePresentOrAbsent) {
    // -1 differs from any real start or width, including 0, so absent sections get their zeros
    // written as well.
    const std::vector<Geometry> never = {{-1, -1}, {-1, -1}, {-1, -1}};
    struct Case {
        std::vector<Geometry> now;
        std::vector<std::string> steps;
    } cases[] = {
        {{{0, 53}, {53, 54}, {107, 53}},
         {"1:start=0", "1:width=53", "2:start=53", "2:width=54", "3:start=107", "3:width=53"}},
        // One section: the absent ones must not hold the present one back.
        {{{0, 160}}, {"1:start=0", "1:width=160", "2:start=0", "2:width=0", "3:start=0", "3:width=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps.front());
        EXPECT_EQ(Sweep(UnitWith(c.now, never)), c.steps);
    }
}

TEST(DirectArrangementTest, NothingToDoWhenTheUnitHasTheArrangement) {
    // A negative section number means that there is no step left.
    EXPECT_LT(ChooseArrangementStep(UnitWith({{0, 80}, {80, 80}}, {{0, 80}, {80, 80}})).section, 0);
}

// Formatting a step leaves the unit as it is; StoreArrangementStep records it as sent. The value
// stands in the text with both signs, %60N and %-60N, and the following pair tells the registers
// apart: 132 for the width, 122 for the start.
TEST(DirectArrangementTest, StepBlanksTheUnitAndWritesOneRegister) {
    DisplayUnit unit = UnitWith({{0, 100}, {100, 60}}, {{0, 80}, {80, 80}});
    unit.sections[0].SectionAddress = 3;
    unit.sections[1].SectionAddress = 4;
    std::string out;
    const ArrangementStep step = ChooseArrangementStep(unit);
    const std::size_t length = FormatArrangementStep(unit, step, out);
    EXPECT_EQ(length, out.size());
    EXPECT_EQ(out, "%3D%7S %Z%60N%-60N%132W%-132W");
    StoreArrangementStep(unit, step);
    // Only the width was written: the start still differs and comes next.
    EXPECT_EQ(unit.sections[1].lastSentWidth, 60);
    EXPECT_EQ(unit.sections[1].lastSentStart, 80);
    out.clear();
    FormatArrangementStep(unit, ChooseArrangementStep(unit), out);
    EXPECT_EQ(out, "%3D%7S %Z%100N%-100N%122W%-122W");
}

}  // namespace
}  // namespace lumicast::direct
