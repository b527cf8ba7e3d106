// Sections that are not compiled again: a section whose message, variables
// and graphic characters are as they were, and that still holds the lines
// its last compilation made, is left as it is, with
// every effect of a compilation but the evaluation. Each case compares the
// remembering compiler with a fresh one on a copy of the same system.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "lumicast/language/compile.h"
#include "lumicast/language/timer_slots.h"
#include "lumicast/language/variables.h"
#include "lumicast/model/create.h"
#include "lumicast/model/removal.h"

namespace lumicast::language {
namespace {

// Everything of a section a compilation decides, as text.
std::string Outcome(const SystemConfig& config, int unit, int s) {
    const DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
    const DisplaySection& section = u.sections[static_cast<std::size_t>(s)];
    std::string text;
    for (const DisplayLine& line : section.lines) {
        text += "[" + std::to_string(line.duration) + ":";
        for (int i = 0; i < line.count; ++i) text += std::to_string(line.cells[static_cast<std::size_t>(i)]) + " ";
        text += "]";
    }
    text += " shown " + std::to_string(section.lineIndex) + "/" + std::to_string(section.lineTicks);
    text += " refresh " + std::to_string(section.refreshCountdown);
    text += " timers " + std::to_string(section.timerCount);
    text += " pending " + std::to_string(u.PendingMask);
    for (const TimerSlot& slot : u.timerSlots) text += " slot " + std::to_string(slot.mode);
    for (const MessageEntry& m : config.globalMessages)
        text += " " + m.Name.str() + "=" + m.text.str() + "/" + std::to_string(m.flags);
    for (const MessageEntry& m : section.messages) text += " *" + m.Name.str() + "=" + m.text.str();
    return text;
}

class CompileMemoTest : public ::testing::Test {
public:  // the cases change the system through the fixture
    CompileMemoTest() {
        CreateLayout(config);
        CreateDisplayUnit(config, 160, 3, 0);
        CreateDisplayUnit(config, 160, 3, 0);
    }

    // Compiles with the remembering compiler, and the same on a copy with a
    // fresh one; both must come out alike.
    void CompileBoth(int unit, int s) {
        SystemConfig copy = config;
        CompileContext fresh(copy);
        fresh.testUnit = context.testUnit;
        ASSERT_EQ(CompileSection(context, unit, s), CompileSection(fresh, unit, s));
        EXPECT_EQ(Outcome(config, unit, s), Outcome(copy, unit, s));
    }
    void SetGlobal(std::string_view name, std::string_view value) {
        EvalContext eval(config);
        SetVariable(eval, name, value);
    }
    void SetSectionVariable(int unit, int s, std::string_view name, std::string_view value) {
        EvalContext eval(config);
        eval.unit = unit;
        eval.section = s;
        SetVariable(eval, name, value);
    }
    DisplaySection& Section(int unit, int s) {
        return config.units[static_cast<std::size_t>(unit)].sections[static_cast<std::size_t>(s)];
    }

    void AddTimer() {
        const int timer = CreateTimerCounter(config);
        config.timers[static_cast<std::size_t>(timer)].Name = "T1";
    }

    SystemConfig config;
    CompileContext context{config};
};

TEST_F(CompileMemoTest, ASectionLeftAsItWasMatchesAFreshCompilation) {
    struct MemoCase {
        const char* message;
        std::function<void(CompileMemoTest&)> change;
    };
    const MemoCase cases[] = {
        {"AC(85)AJ(1)CAM 1", [](CompileMemoTest&) {}},
        {"LIN(1)DUR(40)A LIN(2)DUR(20)B", [](CompileMemoTest& t) { t.Section(0, 0).lineTicks = 0; }},
        {"CAM V(X)", [](CompileMemoTest& t) { t.SetGlobal("X", "7"); }},
        {"CAM V(X)", [](CompileMemoTest& t) { t.SetGlobal("X", ""); }},
        {"IF(V(*M),LIVE,REH)", [](CompileMemoTest& t) { t.SetSectionVariable(0, 0, "*M", "1"); }},
        {"FN(F)", [](CompileMemoTest& t) { t.SetGlobal("X", "8"); }},
        {"FN(F)", [](CompileMemoTest& t) { t.SetGlobal("F", "UC(v(X))"); }},
        // What the message writes is written again when someone changed it.
        {"SV(X,1)V(X)", [](CompileMemoTest& t) { t.SetGlobal("X", "2"); }},
        {"SV(Y,ADD(V(Y),1))V(Y)", [](CompileMemoTest&) {}},
        // Removed and made again: it moves to the end of the list.
        {"SV(Q,)SV(Q,1)SV(R,2)", [](CompileMemoTest&) {}},
        // Set to another value on the way: its flags are raised again.
        {"SV(X,1)SV(X,2)", [](CompileMemoTest& t) { t.config.globalMessages[0].flags = 0; }},
        {"SV(*T,500)AB", [](CompileMemoTest& t) { t.SetSectionVariable(0, 0, "*T", "900"); }},
        {"SV(*T,500)AB", [](CompileMemoTest& t) { t.Section(0, 0).refreshCountdown = 0; }},
        {"AB", [](CompileMemoTest& t) { SetSectionControl(t.Section(0, 0), "AC"); }},
        {"AB", [](CompileMemoTest& t) { t.context.testUnit = 0; }},
        {"GC(2)X", [](CompileMemoTest& t) { t.config.graphics.count = 4; }},
        // A record made anew with the same message, its lines not made yet
        // (as a file read or a dialog's new record brings it).
        {"AB",
         [](CompileMemoTest& t) {
             DisplaySection made;
             made.Start = t.Section(0, 0).Start;
             made.Width = t.Section(0, 0).Width;
             SetSectionControl(made, "AB");
             t.Section(0, 0) = made;
         }},
        // Another unit's section copied over this one, and an older copy of
        // this one put back after it was compiled again.
        {"V(*M)", [](CompileMemoTest& t) { t.Section(0, 0) = t.Section(1, 0); }},
        {"IF(V(*M),LIVE,REH)",
         [](CompileMemoTest& t) {
             const DisplaySection older = t.Section(0, 0);
             t.SetSectionVariable(0, 0, "*M", "1");
             CompileSection(t.context, 0, 0);
             t.Section(0, 0) = older;
         }},
        // Variables written in place in their lists.
        {"CAM V(X)", [](CompileMemoTest& t) { t.config.globalMessages[0].text = "9"; }},
        {"IF(V(*M),LIVE,REH)", [](CompileMemoTest& t) { t.Section(0, 0).messages[0].text = "1"; }},
        {"AB",
         [](CompileMemoTest& t) {
             t.Section(0, 0).interfaceText = "REPORT";
             t.Section(0, 0).interfaceTextPresent = 1;
         }},
        {"AT(T9)SP(1)",
         [](CompileMemoTest& t) {
             const int timer = CreateTimerCounter(t.config);
             t.config.timers[static_cast<std::size_t>(timer)].Name = "T9";
         }},
        {"NAME()", [](CompileMemoTest& t) { t.config.units[0].Name = "DESK"; }},
        // Unit 1 moves to unit 0's place with the same message and other values.
        {"V(*M)", [](CompileMemoTest& t) { RemoveDisplayUnit(t.config, 0); }},
    };
    for (const MemoCase& c : cases) {
        SCOPED_TRACE(c.message);
        config.globalMessages.clear();
        SetGlobal("X", "5");
        SetGlobal("F", "V(X)");
        for (int u = 0; u < 2; ++u) {
            SetSectionControl(Section(u, 0), c.message);
            Section(u, 0).messages.clear();
            SetSectionVariable(u, 0, "*M", u == 0 ? "0" : "U1");
        }
        context.testUnit = -1;
        CompileBoth(0, 0);
        CompileBoth(1, 0);
        CompileBoth(0, 0);  // unchanged
        c.change(*this);
        CompileBoth(0, 0);
        CompileBoth(0, 0);
        config.globalMessages.clear();
        CreateDisplayUnit(config, 160, 3, 0);  // back to two units after a removal
        while (config.units.size() > 2) RemoveDisplayUnit(config, 2);
    }
}

TEST_F(CompileMemoTest, ASectionWithoutLiveInputIsEvaluatedOnce) {
    const struct {
        const char* message;
        bool evaluatedAgain;
    } cases[] = {
        {"AC(85)AJ(1)CAM 1", false},
        {"SV(*T,50)IF(EQ(V(MODE),LIVE),AC(85),AC(0))V(MODE)", false},
        {"DO(LT(V(!I),5),SV(!I,ADD(V(!I),1))V(!I))", false},
        {"SV(N,ADD(V(N),1))", true},  // reads what it changed
        {"TIME()", true},
        {"NAME()", true},
        {"PGM(R1::CAM1)", true},
        {"AT(T1)SP(1)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        SetSectionControl(Section(0, 1), c.message);
        ASSERT_EQ(CompileSection(context, 0, 1), 1);
        ASSERT_EQ(CompileSection(context, 0, 1), 1);
        EXPECT_EQ(context.eval.levelsRun > 0, c.evaluatedAgain);
    }
}

TEST_F(CompileMemoTest, ALeftSectionKeepsTheEffectsOfACompilation) {
    int changedUnits = 0;
    context.unitChanged = [&](int) { ++changedUnits; };
    SetSectionControl(Section(0, 2), "SV(*T,500)AB");
    CompileSection(context, 0, 2, compile_direction::kFollowEditor, false);
    config.units[0].PendingMask = 0;
    Section(0, 2).refreshCountdown = 0;
    changedUnits = 0;
    ASSERT_EQ(CompileSection(context, 0, 2), 1);
    EXPECT_EQ(context.eval.levelsRun, 0);  // not evaluated
    EXPECT_TRUE(context.unchanged);
    EXPECT_EQ(Section(0, 2).refreshCountdown, 500);
    EXPECT_EQ(config.units[0].PendingMask & pending::kAllContents, pending::kContents << 2);
    EXPECT_EQ(changedUnits, 0);  // nothing to draw again
}

TEST_F(CompileMemoTest, OnlyACompilationThatChangedSomethingAsksForARedraw) {
    AddTimer();
    const struct {
        const char* message;
        std::function<void(CompileMemoTest&)> change;
        bool redraw;
    } cases[] = {
        {"AC(85)CAM 1", [](CompileMemoTest&) {}, false},  // left as compiled
        {"NAME()", [](CompileMemoTest&) {}, false},       // evaluated again, same lines
        {"NAME()", [](CompileMemoTest& t) { t.config.units[0].Name = "DESK"; }, true},
        {"CAM V(X)", [](CompileMemoTest& t) { t.SetGlobal("X", "7"); }, true},
        {"AB", [](CompileMemoTest& t) { SetSectionControl(t.Section(0, 1), "AC"); }, true},
        {"AT(T1)SP(1)", [](CompileMemoTest&) {}, false},  // the same slot set up again
        {"AT(T1)SP(1)", [](CompileMemoTest& t) { t.config.units[0].timerSlots[0].mode = timer_slot_mode::kUnused; },
         true},
        // The section edited in place: the editor's selection is drawn too.
        {"AB",
         [](CompileMemoTest& t) {
             t.context.edit.unit = 0;
             t.context.edit.section = 1;
             t.context.edit.text = "AB";
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        context.edit.unit = -1;
        SetSectionControl(Section(0, 1), c.message);
        ASSERT_EQ(CompileSection(context, 0, 1), 1);
        ASSERT_EQ(CompileSection(context, 0, 1), 1);
        int redraws = 0;
        context.unitChanged = [&](int unit) {
            EXPECT_EQ(unit, 0);
            ++redraws;
        };
        c.change(*this);
        ASSERT_EQ(CompileSection(context, 0, 1), 1);
        EXPECT_EQ(redraws, c.redraw ? 1 : 0);
        EXPECT_EQ(context.unchanged, !c.redraw || context.edit.unit == 0);
        context.unitChanged = nullptr;
    }
    context.edit.unit = -1;
}

TEST_F(CompileMemoTest, ReadersAreFoundWhetherOrNotTheyAreEvaluated) {
    SetSectionControl(Section(0, 0), "V(X)");
    SetSectionControl(Section(0, 1), "FN(F)");
    SetSectionControl(Section(1, 0), "SV(*T,100)V(Y)");
    SetGlobal("F", "V(X)");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        if (round == 2) SetGlobal("X", "4");
        Section(1, 0).refreshCountdown = 0;
        EXPECT_EQ(RecompileReaders(context, "X"), 2);
        EXPECT_EQ(Section(1, 0).refreshCountdown, 100);  // read after every evaluation
        EXPECT_EQ(RecompileReaders(context, "Y"), 1);
        EXPECT_EQ(RecompileReaders(context, "Z"), 0);
        EXPECT_TRUE(Probe(context, 0, 1, "F"));
        EXPECT_FALSE(Probe(context, 0, 1, "Y"));
        EXPECT_EQ(Section(0, 0).lines[0].count, round == 2 ? 1 : 0);
        CompileAllSections(context);
    }
}

}  // namespace
}  // namespace lumicast::language
