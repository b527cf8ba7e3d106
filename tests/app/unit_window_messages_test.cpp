// Message stepping through selector variables and the pick lists.

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "lumicast/language/variables.h"

namespace lumicast::app::testing {
namespace {

class Stepping : public EditorFixture {
protected:
    void setGlobal(const char* name, const char* value) { language::SetVariable(compiler.eval, name, value); }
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
    const Case cases[] = {
        {3, -1, StepKind::Next, 0}, {3, 0, StepKind::Next, 1},     {3, 2, StepKind::Next, 2},
        {3, 0, StepKind::Previous, 0}, {3, 2, StepKind::Previous, 1}, {3, 1, StepKind::Last, 2},
        {3, 2, StepKind::First, 0},  {3, -1, StepKind::Last, 0},    {0, 0, StepKind::Next, -1},
        {3, 7, StepKind::Previous, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " " << c.index << " " << static_cast<int>(c.kind));
        EXPECT_EQ(SteppedIndex(c.count, c.index, c.kind), c.expected);
    }
}

TEST_F(Stepping, GlobalSelectorStepsAndStopsAtTheLast) {
    setGlobal("#1#0", "3");
    section(0).Control = "V($1)";
    EXPECT_EQ(FindSelectors(ctx, 0, 0), std::vector<int>{1});
    ASSERT_EQ(UnitWindowKey(ctx, 1072), kDone);
    EXPECT_EQ(global("$1"), "0");
    UnitWindowKey(ctx, 1072);
    EXPECT_EQ(global("$1"), "1");
    UnitWindowKey(ctx, 1074);
    EXPECT_EQ(global("$1"), "2");
    UnitWindowKey(ctx, 1072);
    EXPECT_EQ(global("$1"), "2");
    EXPECT_EQ(cells(0), std::vector<std::uint8_t>{'2'});
    EXPECT_TRUE(config.runtime.changes.test(Change::GlobalMessages));
}

TEST_F(Stepping, SectionWithoutSelectorBeeps) {
    section(0).Control = "PLAIN";
    EXPECT_EQ(UnitWindowKey(ctx, 1072), kRefused);
    EXPECT_EQ(UnitWindowKey(ctx, 1082), kRefused);
    EXPECT_EQ(host.beeps, 2);
}

TEST_F(Stepping, LabelsFallBackToUntitled) {
    EXPECT_EQ(SelectorLabel(ctx, 0, 0, 1), "Untitled 1");
    EXPECT_EQ(SelectorLabel(ctx, 0, 0, 13), "Untitled 3");
    setGlobal("#1#", "Cameras");
    EXPECT_EQ(SelectorLabel(ctx, 0, 0, 1), "Cameras");
}

TEST_F(Stepping, MessagePickListShowsEntriesAndAppliesTheHighlight) {
    setGlobal("#2#0", "2");
    setGlobal("#2#1", "Studio");
    section(0).Control = "V($2)";
    ASSERT_EQ(OpenMessagePickList(ctx, 10), kDone);
    EXPECT_EQ(PickListRows(ctx), (std::vector<std::string>{"Untitled 2", "Studio", "2"}));
    UnitWindowKey(ctx, 1084);  // last row
    EXPECT_EQ(global("$2"), "1");
    UnitWindowKey(ctx, 1001);
    EXPECT_FALSE(PickListOpen(ui));
}

TEST_F(Stepping, UnitPickListShowsUnitsAndMoreOpensTheDialog) {
    for (int k = 0; k < 5; ++k) CreateDisplayUnit(config, 160, 1, 0);
    ASSERT_EQ(OpenUnitPickList(ctx, 3), kDone);
    const std::vector<std::string> rows = PickListRows(ctx);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3], "More...");
    UnitWindowKey(ctx, 1092);  // highlights row 0 and shows it
    UnitWindowKey(ctx, 1092);
    EXPECT_EQ(CurrentUnit(config), 1);
    HighlightPickRow(ctx, -1);
    EXPECT_EQ(CurrentUnit(config), 0);  // the unit shown before
    UnitWindowKey(ctx, 1094);
    UnitWindowKey(ctx, 1000);
    EXPECT_EQ(host.commands, std::vector<int>{2441});
}

}  // namespace
}  // namespace lumicast::app::testing

namespace lumicast::app::testing {
namespace {

TEST_F(Stepping, CtrlLeftAndRightStepTheListsLayoutAndBeepAtTheEnds) {
    CreateLayout(config);
    CreateDisplayUnit(config, 160, 1, 1);
    ASSERT_EQ(OpenUnitPickList(ctx, 10), kDone);
    EXPECT_EQ(UnitWindowKey(ctx, 1013), kRefused);
    EXPECT_EQ(host.beeps, 1);
    ASSERT_EQ(UnitWindowKey(ctx, 1014), kDone);
    EXPECT_EQ(PickListRows(ctx), (std::vector<std::string>{"Untitled 2", config.units[2].Name.str()}));
    EXPECT_EQ(UnitWindowKey(ctx, 1014), kRefused);
    EXPECT_EQ(host.beeps, 2);
}

TEST_F(Stepping, TheCommandEntryRunsTheEditorsCommands) {
    EXPECT_TRUE(IsUnitWindowCommand(1001));
    EXPECT_TRUE(IsUnitWindowCommand(2701));
    EXPECT_FALSE(IsUnitWindowCommand(1051));
    EXPECT_FALSE(IsUnitWindowCommand(2441));
    ASSERT_EQ(RunUnitWindowCommand(ctx, 0, 1001), kDone);  // opens the editor
    EXPECT_TRUE(ui.editor.open);
    RunUnitWindowCommand(ctx, 0, 1121, true);
    EXPECT_EQ(ui.editor.text, "AF(16)");
    EXPECT_EQ(RunUnitWindowCommand(ctx, 3, 1111), kRefused);  // not the current window
    ASSERT_EQ(RunUnitWindowCommand(ctx, 0, 2121), kDone);
    EXPECT_EQ(config.windows.size(), 2u);
    EXPECT_EQ(section(0).Control.view(), "AF(16)");  // kept when the new window became current
}

}  // namespace
}  // namespace lumicast::app::testing
