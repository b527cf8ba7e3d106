// Message stepping through selector variables and the pick lists.

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/language/variables.h"

namespace lumicast::app::testing {
namespace {

// Drives the message and unit pick lists through UnitWindowKey and reads the results back from
// compiler globals, section cells and the recording host. A section whose control is "V($1)" is
// steered by the variable $1, which counts messages from 0. "#1#0" holds how many messages there
// are, "#1#1" upward their texts and "#1#" the heading. These globals must be set before a key is
// sent or a list is opened.
class Stepping : public EditorFixture {
protected:
    void setGlobal(const char* name, const char* value) { language::SetVariable(compiler.eval, name, value); }
    // Gives an unset variable a text of its own, so a failed expectation tells it apart from an
    // empty value.
    std::string global(const char* name) {
        const auto v = language::GetVariable(compiler.eval, name);
        return v ? std::string(*v) : std::string("<none>");
    }
};

TEST(SteppedIndex, FollowsTheRules) {
    struct Case {
        int count, index;
        StepKind kind;
        int expected;
    };
    // An index of -1 means nothing is chosen yet: Next goes to 0, and so does Last, although Last
    // from 1 goes to 2. Steps stop at the ends instead of wrapping, an empty list yields -1, and
    // the out-of-range index 7 falls back to 0.
    const Case cases[] = {
        {3, -1, StepKind::Next, 0},    {3, 0, StepKind::Next, 1},     {3, 2, StepKind::Next, 2},
        {3, 0, StepKind::Previous, 0}, {3, 2, StepKind::Previous, 1}, {3, 1, StepKind::Last, 2},
        {3, 2, StepKind::First, 0},    {3, -1, StepKind::Last, 0},    {0, 0, StepKind::Next, -1},
        {3, 7, StepKind::Previous, 0},
    };
    for (const Case& c : cases) {
        // All rows share one assertion, so the trace names the row that failed.
        SCOPED_TRACE(::testing::Message() << c.count << " " << c.index << " " << static_cast<int>(c.kind));
        EXPECT_EQ(SteppedIndex(c.count, c.index, c.kind), c.expected);
    }
}

TEST_F(Stepping, GlobalSelectorStepsAndStopsAtTheLast) {
    setGlobal("#1#0", "3");
    section(0).Control = "V($1)";
    EXPECT_EQ(FindSelectors(ctx, 0, 0), std::vector<int>{1});
    ASSERT_EQ(UnitWindowKey(ctx, cmd::kMessageNext), Outcome::Done);
    // The first Next lands on message 0, not 1, because $1 had no value before.
    EXPECT_EQ(global("$1"), "0");
    (void)UnitWindowKey(ctx, cmd::kMessageNext);
    EXPECT_EQ(global("$1"), "1");
    (void)UnitWindowKey(ctx, cmd::kMessageLast);
    EXPECT_EQ(global("$1"), "2");
    (void)UnitWindowKey(ctx, cmd::kMessageNext);
    EXPECT_EQ(global("$1"), "2");
    // The section's cells follow the variable: V($1) now shows the character 2.
    EXPECT_EQ(cells(0), std::vector<std::uint8_t>{'2'});
    EXPECT_TRUE(config.runtime.changes.test(Change::GlobalMessages));
}

TEST_F(Stepping, SectionWithoutSelectorBeeps) {
    section(0).Control = "PLAIN";
    EXPECT_EQ(UnitWindowKey(ctx, cmd::kMessageNext), Outcome::Refused);
    EXPECT_EQ(UnitWindowKey(ctx, cmd::kCtrlPageDown), Outcome::Refused);
    EXPECT_EQ(host.beeps, 2);
}

TEST_F(Stepping, LabelsFallBackToUntitled) {
    EXPECT_EQ(SelectorLabel(ctx, 0, 0, 1), "Untitled 1");
    // Only the last digit of selector 13 appears in the fallback label.
    EXPECT_EQ(SelectorLabel(ctx, 0, 0, 13), "Untitled 3");
    setGlobal("#1#", "Cameras");
    EXPECT_EQ(SelectorLabel(ctx, 0, 0, 1), "Cameras");
}

TEST_F(Stepping, MessagePickListShowsEntriesAndAppliesTheHighlight) {
    setGlobal("#2#0", "2");
    setGlobal("#2#1", "Studio");
    section(0).Control = "V($2)";
    ASSERT_EQ(OpenMessagePickList(ctx, 10), Outcome::Done);
    // The heading comes first. Entry 1 has a text, while entry 2 has none and shows its number.
    EXPECT_EQ(PickListRows(ctx), (std::vector<std::string>{"Untitled 2", "Studio", "2"}));
    (void)UnitWindowKey(ctx, cmd::kCtrlShiftPageDown);  // last row
    // Highlighting already writes the variable, before the commit. The second entry is stored as
    // 1, since values count from 0.
    EXPECT_EQ(global("$2"), "1");
    (void)UnitWindowKey(ctx, cmd::kCommit);
    EXPECT_FALSE(PickListOpen(ui));
}

TEST_F(Stepping, UnitPickListShowsUnitsAndMoreOpensTheDialog) {
    // More units than the limit of 3 can show, so the last row becomes "More...".
    for (int k = 0; k < 5; ++k) CreateDisplayUnit(config, 160, 1, 0);
    ASSERT_EQ(OpenUnitPickList(ctx, 3), Outcome::Done);
    const std::vector<std::string> rows = PickListRows(ctx);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3], "More...");
    (void)UnitWindowKey(ctx, cmd::kCtrlDown);  // highlights row 0 and shows it
    (void)UnitWindowKey(ctx, cmd::kCtrlDown);
    EXPECT_EQ(CurrentUnit(config), 1);
    // A row of -1 highlights nothing, which undoes the preview made by the two steps down.
    HighlightPickRow(ctx, -1);
    EXPECT_EQ(CurrentUnit(config), 0);  // the unit shown before
    (void)UnitWindowKey(ctx, cmd::kCtrlEnd);
    (void)UnitWindowKey(ctx, cmd::kCancel);
    // Cancelling from the last row leaves exactly one command with the host.
    EXPECT_EQ(host.commands, std::vector<int>{2441});
}

}  // namespace
}  // namespace lumicast::app::testing

namespace lumicast::app::testing {
namespace {

TEST_F(Stepping, CtrlLeftAndRightStepTheListsLayoutAndBeepAtTheEnds) {
    CreateLayout(config);
    // The last argument puts this unit in the new second layout, so it is the only row under that
    // layout's heading.
    CreateDisplayUnit(config, 160, 1, 1);
    ASSERT_EQ(OpenUnitPickList(ctx, 10), Outcome::Done);
    EXPECT_EQ(UnitWindowKey(ctx, cmd::kCtrlLeft), Outcome::Refused);
    EXPECT_EQ(host.beeps, 1);
    ASSERT_EQ(UnitWindowKey(ctx, cmd::kCtrlRight), Outcome::Done);
    EXPECT_EQ(PickListRows(ctx), (std::vector<std::string>{"Untitled 2", config.units[2].Name.str()}));
    // The second layout is the last one, and stepping does not wrap round to the first.
    EXPECT_EQ(UnitWindowKey(ctx, cmd::kCtrlRight), Outcome::Refused);
    EXPECT_EQ(host.beeps, 2);
}

}  // namespace
}  // namespace lumicast::app::testing
