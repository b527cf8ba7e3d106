// Arranging sections: keys, mouse, neighbours giving way, keep and discard.

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "lumicast/app/command_ids.h"

namespace lumicast::app::testing {
namespace {

class Arranging : public EditorFixture {
protected:
    // Three sections of 50 dots lie side by side at 0, 50 and 100. On the 160-dot unit this leaves
    // the last ten dots free, so there is some room to move before anything has to shrink.
    Arranging() {
        for (int s = 0; s < 3; ++s) {
            section(s).Start = 50 * s;
            section(s).Width = 50;
        }
        unit().MonitorCode = MonitorCodeForSections(3);
    }
    // The working copy that keys and mouse change. The unit's own sections take it over on commit
    // and keep their old values on cancel.
    SectionArrangement& a() { return ui.editor.arrangement; }
};

TEST_F(Arranging, NarrowingTheFirstSectionToNothingFreesItsAddress) {
    ASSERT_EQ(EnterArrangeMode(ctx), Outcome::Done);
    EXPECT_EQ(ui.unitMode, UnitMode::ArrangeSections);
    EXPECT_EQ(host.tip.substr(0, 17), "Arrange sections.");
    EXPECT_NE(section(0).SectionAddress, 0u);
    EXPECT_EQ(unit().MonitorCode, 3);
    // Sixty presses for 50 dots are enough even at one dot a press, and the surplus ones must
    // leave the width at 0, not below.
    for (int k = 0; k < 60; ++k) (void)ArrangeKey(ctx, cmd::kCtrlLeft);
    EXPECT_EQ(a().width[0], 0);
    // Cleared so that the bits tested below can come from the commit alone.
    unit().PendingMask = 0;
    ASSERT_EQ(UnitWindowKey(ctx, cmd::kCommit), Outcome::Done);
    EXPECT_EQ(ui.unitMode, UnitMode::Normal);
    EXPECT_EQ(section(0).Width, 0);
    EXPECT_EQ(section(0).SectionAddress, 0u);
    EXPECT_EQ(unit().MonitorCode, 4);
    EXPECT_EQ(unit().PendingMask & pending::kArrangementKept, pending::kArrangementKept);
    // Section 0 has no dots left and cannot stay current, so the choice falls on a section that
    // still has some.
    EXPECT_EQ(ui.currentSection, 2);
    EXPECT_TRUE(config.runtime.changes.test(Change::Units));
}

TEST_F(Arranging, NeighboursGiveWayAndNoWidthGoesNegative) {
    // Every start and width of the moving section, on every unit width.
    for (int unitWidth : {0, 1, 7, 160}) {
        for (int moving = 0; moving < 3; ++moving) {
            // Starts run from -5 to 160 and widths from -5 to 170, past both ends of the unit.
            // With four unit widths and three moving sections that makes 4 * 3 * 12 * 8 = 1152
            // arrangements.
            for (int start = -5; start <= 170; start += 15) {
                for (int width = -5; width <= 170; width += 25) {
                    SectionArrangement s;
                    s.start = {0, 50, 100};
                    // Together the widths fill 160 dots exactly, so even on the widest unit a
                    // section can grow only at the expense of its neighbours.
                    s.width = {50, 50, 60};
                    s.moving = moving;
                    s.start[static_cast<std::size_t>(moving)] = start;
                    s.width[static_cast<std::size_t>(moving)] = width;
                    SettleArrangement(s, unitWidth);
                    SCOPED_TRACE(::testing::Message() << unitWidth << " " << moving << " " << start << " " << width);
                    for (int i = 0; i < 3; ++i) {
                        EXPECT_GE(s.width[static_cast<std::size_t>(i)], 0);
                        EXPECT_GE(s.start[static_cast<std::size_t>(i)], 0);
                        EXPECT_LE(s.start[static_cast<std::size_t>(i)] + s.width[static_cast<std::size_t>(i)],
                                  unitWidth);
                    }
                    // A section may end where the next one starts, but not beyond. Gaps between
                    // them are allowed.
                    for (int i = 0; i < 2; ++i)
                        EXPECT_LE(s.start[static_cast<std::size_t>(i)] + s.width[static_cast<std::size_t>(i)],
                                  s.start[static_cast<std::size_t>(i + 1)]);
                }
            }
        }
    }
}

TEST_F(Arranging, MovingRightPushesTheNextSection) {
    (void)EnterArrangeMode(ctx);
    (void)ArrangeKey(ctx, cmd::kRight);  // section 1 one dot right
    EXPECT_EQ(a().start[0], 1);
    // Section 0 now covers dots 1 to 50, so its neighbour, which started at 50, has to give way by
    // one.
    EXPECT_EQ(a().start[1], 51);
    (void)ArrangeKey(ctx, cmd::kNextSection);
    EXPECT_EQ(a().moving, 1);
    EXPECT_EQ(host.tip, "Move or size section 2");
    (void)UnitWindowKey(ctx, cmd::kCancel);
    EXPECT_EQ(section(0).Start, 0);  // discarded
    // Cancelling changes no section but still leaves something pending for the unit.
    EXPECT_NE(unit().PendingMask & pending::kArrangementDiscarded, 0u);
}

// A new unit's empty sections wait at its end, so moving one never cuts the
// first section down to a dot.
TEST_F(Arranging, ANewUnitsEmptySectionStartsWhereTheFirstEnds) {
    config.windows[0].units[0] = 1;  // made with one section
    ASSERT_EQ(EnterArrangeMode(ctx), Outcome::Done);
    (void)ArrangeKey(ctx, cmd::kNextSection);  // section 2
    (void)ArrangeKey(ctx, cmd::kRight);        // right: it is at the end already
    // The first section fills all 160 dots and the second, with no width, starts at 160. The right
    // key has nowhere to push it, so nothing is cut.
    EXPECT_EQ(a().width[0], 160);
    (void)ArrangeKey(ctx, cmd::kLeft);  // left: the first section gives one dot
    EXPECT_EQ(a().start[1], 159);
    EXPECT_EQ(a().width[0], 159);
}

TEST_F(Arranging, MouseMovesAnEdgeOrTheWholeSection) {
    (void)EnterArrangeMode(ctx);
    ASSERT_EQ(ArrangeGrab(ctx, 99), Outcome::Done);  // last dot of section 2
    (void)ArrangeDrag(ctx, 109);
    // Section 2 covers dots 50 to 99. Pulling its last dot to 109 makes it 60 wide and pushes
    // section 3 to 110, where its 50 dots just fit.
    EXPECT_EQ(a().width[1], 60);
    EXPECT_EQ(a().start[2], 110);
    (void)ArrangeGrab(ctx, 50);  // first dot
    (void)ArrangeDrag(ctx, 40);
    // The right edge stays at 110 while the first dot moves, so the width becomes 110 - 40 = 70.
    EXPECT_EQ(a().start[1], 40);
    EXPECT_EQ(a().width[1], 70);
    EXPECT_EQ(a().width[0], 40);  // the section before shortened
    (void)ArrangeGrab(ctx, 120);  // inside section 3: the whole section
    (void)ArrangeDrag(ctx, 500);
    // A drag far past the unit is held at its end, at 160.
    EXPECT_EQ(a().start[2] + a().width[2], 160);
}

TEST_F(Arranging, WithNoSectionLeftTheCurrentSectionStays) {
    ui.currentSection = 1;
    (void)EnterArrangeMode(ctx);
    for (int s = 0; s < 3; ++s) {
        // Picks the section directly instead of stepping with the key, so that each is narrowed to
        // nothing in turn.
        a().moving = s;
        for (int k = 0; k < 60; ++k) (void)ArrangeKey(ctx, cmd::kCtrlLeft);
    }
    (void)KeepArrangement(ctx);
    // There is no section with dots to change to, so the index is left alone.
    EXPECT_EQ(ui.currentSection, 1);
    EXPECT_EQ(unit().MonitorCode, MonitorCodeForSections(0));
}

TEST_F(Arranging, RefusedOutsidePlainEditing) {
    ui.editState = EditState::ByTally;
    EXPECT_EQ(EnterArrangeMode(ctx), Outcome::Refused);
    // The refusal is also made audible, with exactly one beep.
    EXPECT_EQ(host.beeps, 1);
}

}  // namespace
}  // namespace lumicast::app::testing
