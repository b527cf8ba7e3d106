// CompileSection: from a section's message to its three lines of cells.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lumicast/language/compile.h"
#include "lumicast/language/compile_warnings.h"
#include "lumicast/language/variables.h"
#include "lumicast/model/create.h"
#include "lumicast/model/display_unit.h"

namespace lumicast::language {
namespace {

// Compiles messages into display lines and checks the resulting cells, timer slots and pending
// marks. Each test starts from a fresh configuration of two units with three sections each; the
// usual path stores a message in a section, calls CompileSection and reads the lines back as
// hexadecimal text. Compile lets the evaluator work on the message first, while CompileRaw quotes
// it so that the forms arrive unchanged. Slots and marks belong to the unit and are shared by its
// sections, so tests clear the marks between compiles where they need to see new ones.
std::string Hex(const DisplayLine& line) {
    std::string text;
    for (int i = 0; i < line.count; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%s%02X", i == 0 ? "" : " ", line.cells[static_cast<std::size_t>(i)]);
        text += byte;
    }
    return text;
}

// Puts expected text into the same format as compiled cells. Nothing limits the count here, so the
// text has to fit the line's cell array.
std::string HexOf(std::string_view text) {
    DisplayLine line;
    for (char c : text) line.cells[static_cast<std::size_t>(line.count++)] = static_cast<std::uint8_t>(c);
    return Hex(line);
}

class CompileTest : public ::testing::Test {
protected:
    CompileTest() {
        CreateLayout(config);
        CreateDisplayUnit(config, 160, 3, 0);
        CreateDisplayUnit(config, 160, 3, 0);
        for (DisplayUnit& u : config.units) u.PendingMask = 0;
    }

    DisplaySection& Section(int s, int unit = 0) {
        return config.units[static_cast<std::size_t>(unit)].sections[static_cast<std::size_t>(s)];
    }
    const DisplayLine& Line(int l, int s = 0) { return Section(s).lines[static_cast<std::size_t>(l)]; }

    // Compiles a message as section s of unit 0.
    int Compile(std::string_view message, int s = 0) {
        SetSectionControl(Section(s), message);
        return CompileSection(context, 0, s);
    }
    // Quoted text reaches the compiler exactly as written, whatever the
    // attribute functions would make of it.
    int CompileRaw(std::string_view text, int s = 0) { return Compile("'" + std::string(text) + "'", s); }

    // AT finds the entry by the name given here. Mode 2 with reference 0 makes the unit's slot
    // read back as mode 1.
    int AddTimer(std::string_view name) {
        const int t = CreateTimerCounter(config);
        config.timers[static_cast<std::size_t>(t)].Name = name;
        config.timers[static_cast<std::size_t>(t)].Reference = 0;
        config.timers[static_cast<std::size_t>(t)].Mode = 2;
        return t;
    }

    SystemConfig config;
    // Built from config, and members are initialised in the order of their declaration, so config
    // has to stay above it.
    CompileContext context{config};
};

struct LinesCase {
    const char* text;  // as the compiler receives it
    const char* line1;
    const char* line2;
    const char* line3;
};

TEST_F(CompileTest, FormsBecomeCells) {
    const LinesCase cases[] = {
        {"", "", "", ""},
        {"AC(85)RED", "FF 55 52 45 44", "", ""},
        {"AF(16)AJ(3)A", "FE 10 FD 03 41", "", ""},
        {"AC(341)", "FF 55", "", ""},  // number & 255
        {"AC( +7)", "FF 07", "", ""},
        {"AC(99999999999)", "FF FF", "", ""},  // saturates
        {"LIN(0)ABC", "", "", ""},
        {"LIN(8)ABC", "", "", ""},
        {"LIN(6)AB", "", "41 42", "41 42"},
        {"LIN(-1)A", "41", "41", "41"},
        {"LIN(2)X LIN(5)Y", "59", "58 20", "59"},
        {"CH(0)CH(68)", "80 C4", "", ""},
        // Quoted or reported text is not checked by the evaluator: values
        // outside the 69 variable characters add nothing.
        {"CH(69)CH(-1)CH(124)CH(2147483647)", "", "", ""},
        {"GC(0)", "3F", "", ""},  // no graphic character defined
        {"AC(5", "41 43 28 35", "", ""},
        {"AT(T9)SP(1)", "", "", ""},  // no such timer/counter
        {"SP(1)", "", "", ""},        // no timer selected
        {"\xE9t\xFF", "FC 69 74 FC 7F", "", ""},
        {"\x01", "01", "", ""},
        {"ac(85)", "61 63 28 38 35 29", "", ""},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(CompileRaw(c.text), 1);
        EXPECT_EQ(Hex(Line(0)), c.line1);
        EXPECT_EQ(Hex(Line(1)), c.line2);
        EXPECT_EQ(Hex(Line(2)), c.line3);
    }
}

// Evaluation turns the one-based numbers of a message into the zero-based ones the compiler reads:
// CH(1) ends as cell 80 and CH(69) as C4. The quoted CH(69) skips that step and lies past the last
// valid value, 68.
TEST_F(CompileTest, EvaluatedMessagesBecomeCells) {
    const LinesCase cases[] = {
        {"AC(85)RED", "FF 55 52 45 44", "", ""},
        {"IF(PGM(R1::CAM001),AC(85),AC(170))CAM 1", "FF AA 43 41 4D 20 31", "", ""},
        {"CH(1)CH(69)CH(70)", "80 C4", "", ""},
        {"GC(1)", "3F", "", ""},
        // Quoting does not protect the forms from the compiler.
        {"'AC(85)'X", "FF 55 58", "", ""},
        {"'CH(69)'", "", "", ""},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(Compile(c.text), 1);
        EXPECT_EQ(Hex(Line(0)), c.line1);
        EXPECT_EQ(Hex(Line(1)), c.line2);
        EXPECT_EQ(Hex(Line(2)), c.line3);
    }
    Compile("LIN(7)DUR(200)STATUS: LIN(1)OPENLIN(2)FROM 9 AMLIN(4)TO 5 PM");
    EXPECT_EQ(Hex(Line(0)), HexOf("STATUS: OPEN"));
    EXPECT_EQ(Hex(Line(2)), HexOf("STATUS: TO 5 PM"));
    // Evaluation divides the duration by five, so DUR(200) reaches the compiler as 40 ticks.
    EXPECT_EQ(Line(1).duration, 40);
}

TEST_F(CompileTest, DurationsGoToTheSelectedLines) {
    CompileRaw("LIN(7)DUR(40)STATUS: LIN(1)OPENLIN(2)FROM 9 AMLIN(4)TO 5 PM");
    EXPECT_EQ(Hex(Line(0)), HexOf("STATUS: OPEN"));
    EXPECT_EQ(Hex(Line(1)), HexOf("STATUS: FROM 9 AM"));
    EXPECT_EQ(Hex(Line(2)), HexOf("STATUS: TO 5 PM"));
    for (int l = 0; l < 3; ++l) EXPECT_EQ(Line(l).duration, 40);

    // Durations are limited to 0 through 255: 300 is stored as 255 and -5 as 0.
    CompileRaw("LIN(2)DUR(10)LIN(4)DUR(300)LIN(1)DUR(-5)");
    EXPECT_EQ(Line(0).duration, 0);
    EXPECT_EQ(Line(1).duration, 10);
    EXPECT_EQ(Line(2).duration, 255);
}

// A two-byte code goes in whole or not at all. After 139 characters AC(85) is left out, as just
// one cell is free; after 138 it fits exactly, its value lands in cell 139 and B is dropped.
TEST_F(CompileTest, LinesHoldAtMost140Bytes) {
    CompileRaw(std::string(141, 'A'));
    EXPECT_EQ(Line(0).count, 140);
    CompileRaw(std::string(139, 'A') + "AC(85)");
    EXPECT_EQ(Line(0).count, 139);
    CompileRaw(std::string(138, 'A') + "AC(85)B");
    EXPECT_EQ(Line(0).count, 140);
    EXPECT_EQ(Line(0).cells[139], 0x55);
}

// With two characters defined, 0 and 1 are valid and count down from 1F, so GC(1) is 1E. Numbers
// outside that range give 3F, the question mark.
TEST_F(CompileTest, GraphicCharactersWhileDefined) {
    config.graphics.count = 2;
    CompileRaw("GC(0)GC(1)GC(2)GC(-1)");
    EXPECT_EQ(Hex(Line(0)), "1F 1E 3F 3F");
}

// The forms in this text still compile: AC(170) becomes FF AA, and CH(200) is above 68 and adds
// nothing.
TEST_F(CompileTest, InterfaceTextReplacesTheEvaluatedText) {
    Section(0).interfaceText = "AC(170)CAM 1CH(200)";
    Section(0).interfaceTextPresent = 1;
    ASSERT_EQ(CompileSection(context, 0, 0), 1);
    EXPECT_EQ(Hex(Line(0)), "FF AA " + HexOf("CAM 1"));
}

// AT gives a timer a slot at its first selection and finds the same slot again later, so selecting
// T1, T2 and T1 leaves a count of 2. A cell is 7F hexadecimal plus the character number: 13 gives
// 8C and 37 gives A4. AT() ends the selection, so the SP(1) after it adds nothing.
TEST_F(CompileTest, TimerDigitsFollowTheSelectedTimer) {
    const int t1 = AddTimer("T1");
    AddTimer("T2");
    config.timers[static_cast<std::size_t>(t1)].seconds = 7;
    CompileRaw("AT(T1)SP(1)SP(2)AT(T2)SP(1)SP(16)AT()SP(1)AT(T1)SP(9)");
    EXPECT_EQ(Hex(Line(0)), "80 81 8C A4");  // 1, 2; slot 1: 13, none; none; 37
    EXPECT_EQ(Section(0).timerCount, 2);
    EXPECT_EQ(Section(0).timerIndexes[0], t1);

    const DisplayUnit& unit = config.units[0];
    EXPECT_EQ(unit.timerSlots[0].mode, 1);  // a counter
    EXPECT_EQ(unit.timerSlots[0].seconds, 7);
    EXPECT_EQ(unit.timerSlots[2].mode, 0);
    // Slots 0 and 1 were set up; 2 and 3 were never in use and stay unmarked.
    EXPECT_EQ(unit.PendingMask & pending::kAllTimerSlots, pending::kTimerSlot | pending::kTimerSlot << 1);
}

// Four slots are all there are. AT(E) leaves no timer selected, so the SP(1) after it adds no cell
// instead of showing D's digit. AT(D) then finds slot 3 again, which makes one cell in all.
TEST_F(CompileTest, AFifthTimerGetsNoSlot) {
    for (const char* name : {"A", "B", "C", "D", "E"}) AddTimer(name);
    CompileRaw("AT(A)AT(B)AT(C)AT(D)AT(E)SP(1)AT(D)SP(1)");
    EXPECT_EQ(Hex(Line(0)), "9C");  // slot 3 digit 1 = variable character 29
    EXPECT_EQ(Section(0).timerCount, 4);
}

TEST_F(CompileTest, SlotsNoSectionUsesAreClearedOnce) {
    AddTimer("T1");
    AddTimer("T2");
    DisplayUnit& unit = config.units[0];
    CompileRaw("AT(T1)AT(T2)", 1);
    ASSERT_NE(unit.timerSlots[1].mode, 0);
    unit.PendingMask = 0;
    CompileRaw("AT(T1)", 1);
    EXPECT_NE(unit.timerSlots[0].mode, 0);
    // The new text no longer selects T2 and no other section holds a timer in slot 1, so its mode
    // returns to 0.
    EXPECT_EQ(unit.timerSlots[1].mode, 0);
    // AT sets slot 0 up again; slot 1 is cleared.
    EXPECT_EQ(unit.PendingMask & pending::kAllTimerSlots, pending::kTimerSlot | pending::kTimerSlot << 1);
    // Compiled again: the cleared slot is not sent again.
    unit.PendingMask = 0;
    CompileRaw("AT(T1)", 1);
    EXPECT_EQ(unit.PendingMask & pending::kAllTimerSlots, pending::kTimerSlot);
}

// Each section's first AT takes slot 0; the first section holding a timer
// there keeps it, whichever section was compiled last.
TEST_F(CompileTest, TheFirstSectionSelectingATimerInASlotOwnsIt) {
    config.timers[static_cast<std::size_t>(AddTimer("T1"))].seconds = 11;
    config.timers[static_cast<std::size_t>(AddTimer("T2"))].seconds = 22;
    DisplayUnit& unit = config.units[0];
    CompileRaw("AT(T2)SP(5)", 2);
    EXPECT_EQ(unit.timerSlots[0].seconds, 22);
    CompileRaw("AT(T1)SP(5)", 0);
    EXPECT_EQ(unit.timerSlots[0].seconds, 11);
    unit.PendingMask = 0;
    CompileRaw("AT(T2)SP(5)", 2);  // the later section shows the first one's timer
    EXPECT_EQ(unit.timerSlots[0].seconds, 11);
    EXPECT_EQ(unit.PendingMask & pending::kAllTimerSlots, 0u);
    // A cell names a slot and a digit, not a timer, so both sections hold the same byte although
    // they select different timers.
    EXPECT_EQ(Hex(Section(2).lines[0]), Hex(Section(0).lines[0]));

    const std::vector<TimerSlotConflict> conflicts = FindTimerSlotConflicts(unit);
    ASSERT_EQ(conflicts.size(), 1u);
    unit.Name = "Desk 4";
    EXPECT_EQ(TimerSlotConflictWarning(config, unit, conflicts[0]),
              "warning: unit Desk 4: timer slot 1 is selected by sections 1 and 3 for T1 and T2; it shows T1");
    EXPECT_EQ(SectionWarning(context, 0, 2), TimerSlotConflictWarning(config, unit, conflicts[0]));
    EXPECT_EQ(SectionWarning(context, 0, 1), "");  // section 2 takes no part

    // The owner lets go: the slot passes to the next section and is sent.
    CompileRaw("NONE", 0);
    EXPECT_EQ(unit.timerSlots[0].seconds, 22);
    EXPECT_EQ(unit.PendingMask & pending::kAllTimerSlots, pending::kTimerSlot);
    EXPECT_TRUE(FindTimerSlotConflicts(unit).empty());
}

TEST_F(CompileTest, TestPatternByType) {
    SetSectionControl(Section(1), "'AC(85)IGNORED'");
    context.testUnit = 0;
    config.units[0].Type = 5;
    ASSERT_EQ(CompileSection(context, 0, 1), 1);
    EXPECT_EQ(Hex(Section(1).lines[0]), "FF AA " + HexOf(std::string(30, 'X')));
    EXPECT_EQ(Hex(Section(1).lines[1]), "FF 55 " + HexOf(std::string(30, 'X')));
    EXPECT_EQ(Section(1).lines[2].count, 0);
    // DUR(200) is evaluated into 40 ticks: the lines alternate every 2 s.
    EXPECT_EQ(Section(1).lines[0].duration, 40);
    EXPECT_EQ(Section(1).lines[1].duration, 40);
    EXPECT_EQ(Section(1).lines[2].duration, 0);

    config.units[0].Type = 1;
    ASSERT_EQ(CompileSection(context, 0, 1), 1);
    const std::string body = "FE 10 " + HexOf(std::string(30, ' ') + "I");
    EXPECT_EQ(Hex(Section(1).lines[0]), "FF AA " + body);
    EXPECT_EQ(Hex(Section(1).lines[1]), "FF 55 " + body);

    context.testUnit = -1;
    CompileSection(context, 0, 1);
    EXPECT_EQ(Hex(Section(1).lines[0]), "FF 55 " + HexOf("IGNORED"));
}

TEST_F(CompileTest, MarksAndWindowsAfterCompiling) {
    std::vector<int> changed;
    context.unitChanged = [&](int unit) { changed.push_back(unit); };
    SetSectionControl(Section(2), "X");
    CompileSection(context, 0, 2, compile_direction::kFollowEditor, false);
    EXPECT_EQ(config.units[0].PendingMask & pending::kAllContents, 0u);
    CompileSection(context, 0, 2);
    EXPECT_EQ(config.units[0].PendingMask & pending::kAllContents, pending::kContents << 2);
    // The second compilation made the same lines: the windows stay as drawn,
    // though the section is still marked for download.
    EXPECT_EQ(changed, (std::vector<int>{0}));
    SetSectionControl(Section(2), "Y");
    CompileSection(context, 0, 2);
    EXPECT_EQ(changed, (std::vector<int>{0, 0}));
    EXPECT_EQ(CompileSection(context, 2, 0), -1);
    EXPECT_EQ(CompileSection(context, -1, 0), -1);
    EXPECT_EQ(CompileSection(context, 0, 3), -1);
}

TEST_F(CompileTest, PreviewLeavesTheUnitAlone) {
    AddTimer("T1");
    // The compiler reads Control from this copy and writes the lines and timer count back into it.
    // The unit gets no marks, even though the argument before the record is true.
    DisplaySection record = Section(0);
    record.Control = "'AT(T1)SP(1)AC(85)'P";
    config.units[0].PendingMask = 0;
    const TimerSlot before = config.units[0].timerSlots[0];
    ASSERT_EQ(CompileSection(context, 0, 0, compile_direction::kFollowEditor, true, &record), 1);
    EXPECT_EQ(Hex(record.lines[0]), "80 FF 55 50");
    EXPECT_EQ(record.timerCount, 1);
    EXPECT_EQ(config.units[0].PendingMask, 0u);
    EXPECT_EQ(config.units[0].timerSlots[0].mode, before.mode);
    EXPECT_EQ(Section(0).lines[0].count, 0);
    // The editor and the test pattern do not apply to a record.
    context.testUnit = 0;
    ASSERT_EQ(CompileSection(context, 0, 0, compile_direction::kFollowEditor, true, &record), 1);
    EXPECT_EQ(Hex(record.lines[0]), "80 FF 55 50");
}

// Recompiling can shorten the time left on the current line but not extend it: 100 is cut to the
// new duration of 40, while 12 stays.
TEST_F(CompileTest, CurrentLineTicksLimitedToTheNewDuration) {
    Section(0).lineIndex = 1;
    Section(0).lineTicks = 100;
    CompileRaw("LIN(2)DUR(40)B");
    EXPECT_EQ(Section(0).lineIndex, 1);
    EXPECT_EQ(Section(0).lineTicks, 40);
    Section(0).lineTicks = 12;
    CompileRaw("LIN(2)DUR(40)C");
    EXPECT_EQ(Section(0).lineTicks, 12);  // a running line keeps its time
    Section(0).lineIndex = 7;             // a stray value never indexes past the lines
    CompileRaw("A");
    // The index 7 is limited to 2, the last line. That line's duration is 0, so the 12 ticks left
    // drop to 0.
    EXPECT_EQ(Section(0).lineIndex, 2);
    EXPECT_EQ(Section(0).lineTicks, 0);
}

// Evaluating the message sets *T, and the countdown is taken from it. A value that is not a
// number, or an empty one, gives -1.
TEST_F(CompileTest, RefreshCountdownFromStarT) {
    Compile("SV(*T,1000)A");
    EXPECT_EQ(Section(0).refreshCountdown, 1000);
    Compile("SV(*T,soon)A");
    EXPECT_EQ(Section(0).refreshCountdown, -1);
    Compile("SV(*T,)A");
    EXPECT_EQ(Section(0).refreshCountdown, -1);
}

TEST_F(CompileTest, RecompileReadersRebuildsOnlyReaders) {
    EvalContext setter(config);
    ASSERT_TRUE(SetVariable(setter, "X", "ONE"));
    Compile("V(X)", 0);
    Compile("STILL", 1);
    SetSectionControl(Section(1), "CHANGED");  // not rebuilt: does not read X
    ASSERT_TRUE(SetVariable(setter, "X", "TWO"));
    for (DisplayUnit& u : config.units) u.PendingMask = 0;

    // The result counts the sections rebuilt. Section 1 still shows STILL although its message is
    // already CHANGED, which proves that it was not compiled.
    EXPECT_EQ(RecompileReaders(context, "X"), 1);
    EXPECT_EQ(Hex(Line(0)), HexOf("TWO"));
    EXPECT_EQ(Hex(Section(1).lines[0]), HexOf("STILL"));
    EXPECT_EQ(config.units[0].PendingMask & pending::kAllContents, pending::kContents);
    EXPECT_TRUE(context.eval.watch.name.empty());

    EXPECT_TRUE(Probe(context, 0, 0, "X"));
    EXPECT_FALSE(Probe(context, 0, 1, "X"));
    EXPECT_FALSE(Probe(context, 0, 0, "*X"));
    EXPECT_EQ(Hex(Section(1).lines[0]), HexOf("STILL"));  // a probe only evaluates
    EXPECT_EQ(config.units[0].PendingMask & pending::kAllContents, pending::kContents);
}

TEST_F(CompileTest, EditorTextAndSelectionMapToCells) {
    // This text must not reach the cells: while edit names the section, the editor's text is
    // compiled instead.
    SetSectionControl(Section(0), "STORED");
    context.edit.unit = 0;
    context.edit.section = 0;
    context.edit.text = "'LIN(1)'AB'LIN(2)'CDE";
    // C selected, the caret after it: line 2, cells 0..1.
    context.edit.selectionStart = 18;
    context.edit.selectionEnd = 19;
    context.edit.caret = 19;
    // Counted from 0, C is character 18 of the text and D is 19; they map to cells 0 and 1 of line
    // index 1. Quotes and LIN forms take up places in the text but give no cells. The current line
    // follows the caret.
    ASSERT_EQ(CompileSection(context, 0, 0), 1);
    EXPECT_EQ(Hex(Line(0)), HexOf("AB"));
    EXPECT_EQ(Hex(Line(1)), HexOf("CDE"));
    EXPECT_EQ(Section(0).lineIndex, 1);
    EXPECT_EQ(context.edit.cellLine[0], 1);
    EXPECT_EQ(context.edit.cellIndex[0], 0);
    EXPECT_EQ(context.edit.cellLine[1], 1);
    EXPECT_EQ(context.edit.cellIndex[1], 1);

    // The display sets cells 1..3 (D and E) of the current line.
    context.edit.cellIndex = {1, 3};
    ASSERT_EQ(CompileSection(context, 0, 0, compile_direction::kFollowDisplay), 1);
    EXPECT_TRUE(context.edit.selectionMoved);
    // Mapped back to the text, cell 1 is D at 19, and cell 3 lies one past E, so the end becomes
    // 21, the length of the text.
    EXPECT_EQ(context.edit.selectionStart, 19);
    EXPECT_EQ(context.edit.selectionEnd, 21);
    ASSERT_EQ(CompileSection(context, 0, 0, compile_direction::kFollowDisplay), 1);
    EXPECT_FALSE(context.edit.selectionMoved);
}

}  // namespace
}  // namespace lumicast::language
