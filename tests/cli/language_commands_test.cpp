#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_support.h"

namespace lumicast::test {
namespace {

const std::string kSample = "'" + std::string(LUMICAST_FIXTURES) + "/../../examples/studio-a.lmf'";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CompileCommandTest, PrintsTheThreeDisplayLines) {
    const CliResult r = RunCli("compile 'AC(85)RED'");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "L1 0 FF 55 52 45 44\nL2 0\nL3 0\n");
}

// In the sample, section 2 of Studio A Camera 1 shows "Show Clock" from slot 1;
// giving section 1 a timer of its own takes that slot from it.
TEST(CompileCommandTest, WarnsOfATimerSlotTwoSectionsSelect) {
    const std::string warning =
        "warning: unit Studio A Camera 1: timer slot 1 is selected by sections 1 and 2 for Segment and Show Clock; "
        "it shows Segment\n";
    const std::string unit = " --config " + kSample + " --unit 'Studio A Camera 1' --section 1 ";
    const CliResult compiled = RunCliWithErrors("compile" + unit + "'AT(Segment)SP(1)'");
    ASSERT_EQ(compiled.status, 0);
    EXPECT_EQ(compiled.out, "L1 0 80\nL2 0\nL3 0\n");
    EXPECT_EQ(compiled.err, warning);
    const CliResult rendered = RunCliWithErrors("render" + unit + "--text 'AT(Segment)SP(1)'");
    ASSERT_EQ(rendered.status, 0);
    EXPECT_EQ(Lines(rendered.out).size(), 7u);
    EXPECT_EQ(rendered.err, warning);
    // The same timer in the same slot is no conflict.
    EXPECT_EQ(RunCliWithErrors("compile" + unit + "'AT(\"Show Clock\")SP(1)'").err, "");
}

TEST(RenderCommandTest, PrintsSevenRowsOf160Dots) {
    const CliResult dark = RunCli("render");
    ASSERT_EQ(dark.status, 0);
    const auto rows = Lines(dark.out);
    ASSERT_EQ(rows.size(), 7u);
    for (const std::string& row : rows) EXPECT_EQ(row, std::string(160, '.'));

    // "H" in red from the first column: its left and right strokes.
    const CliResult red = RunCli("render --section 1 --text 'AC(85)H'");
    ASSERT_EQ(red.status, 0);
    const auto lit = Lines(red.out);
    ASSERT_EQ(lit.size(), 7u);
    for (const std::string& row : lit) {
        ASSERT_EQ(row.size(), 160u);
        EXPECT_EQ(row.substr(0, 5).front(), 'R');
        EXPECT_EQ(row[4], 'R');
        EXPECT_EQ(row.find_first_not_of('.', 5), std::string::npos);
    }
    EXPECT_EQ(lit[3].substr(0, 5), "RRRRR");
}

// TICK() counts the ticks run from start-up, in hundredths of a second.
TEST(RenderCommandTest, TickShowsFiveHundredthsPerTick) {
    struct Case {
        int ticks;
        const char* shown;
    };
    for (const Case& c : {Case{1, "5"}, Case{7, "35"}, Case{200, "1000"}}) {
        // *T of 50 ms rebuilds the section on every tick.
        const CliResult ticked = RunCli("render --ticks " + std::to_string(c.ticks) + " --text 'SV(*T,50)TICK()'");
        ASSERT_EQ(ticked.status, 0);
        EXPECT_EQ(ticked.out, RunCli("render --text " + std::string(c.shown)).out) << c.ticks << " ticks";
    }
    EXPECT_EQ(RunCli("eval 'TICK()'").out, "0\n");  // no ticks run there
}

TEST(EvalCommandTest, RefsListsTheReferencesCollected) {
    const CliResult r = RunCli("eval --refs 'IF(PGM(R1::CAM1),AC(85),IF(PST(R1::CAM2),A,B))X'");
    ASSERT_EQ(r.status, 0);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    // The live state is unknown on the console: the last branch is taken.
    EXPECT_EQ(lines[0], "BX");
    EXPECT_EQ(lines[1], "refs1: R1::CAM1 R1::CAM2");
    EXPECT_EQ(lines[2], "refs2:");
    EXPECT_EQ(RunCli("eval").status, 2);
}

TEST(EvalCommandTest, WarnsWhenTheWorkLimitStoppedTheEvaluation) {
    // A variable that calls itself twice would double to the depth limit.
    const CliResult stopped = RunCliWithErrors("eval 'SV(F,\"FN(F)FN(F)\")FN(F)Z ADD(1,2)'");
    ASSERT_EQ(stopped.status, 0);
    EXPECT_EQ(stopped.out, "Z 3\n");
    EXPECT_EQ(stopped.err, "warning: evaluation stopped at the work limit\n");
    const CliResult ordinary = RunCliWithErrors("eval 'SV(X,0)DO(LT(V(X),10),SV(X,ADD(V(X),1))V(X))'");
    EXPECT_EQ(ordinary.out, "12345678910\n");
    EXPECT_EQ(ordinary.err, "");
}

// Every command that works on a system takes it from --config.
TEST(ConfigOptionTest, CommandsOpenTheSampleFromConfig) {
    const std::string clock = " --clock '2026-05-04 10:00:00'";
    const CliResult dump = RunCli("dump --config " + kSample + clock);
    ASSERT_EQ(dump.status, 0);
    const auto json = nlohmann::json::parse(dump.out);
    ASSERT_EQ(json["units"].size(), 5u);
    EXPECT_EQ(json["units"][0]["Name"], "Studio A Camera 1");
    // The positional form is the same.
    EXPECT_TRUE(RunCli("dump " + kSample + clock).out == dump.out);
    EXPECT_EQ(RunCli("dump --config").status, 2);
    EXPECT_EQ(RunCli("dump --config " + kSample + " " + kSample).status, 2);

    const CliResult compile = RunCli("compile --config " + kSample + " --unit SA0001");
    ASSERT_EQ(compile.status, 0);
    EXPECT_EQ(Lines(compile.out).front(), "L1 0 FF F6 43 41 4D 20 31");  // "CAM 1" in the idle colour

    const CliResult render = RunCli("render --config " + kSample + " --unit 'Studio A Camera 1'");
    ASSERT_EQ(render.status, 0);
    EXPECT_NE(render.out.find('G'), std::string::npos);  // the idle colour of "CAM 1"
    EXPECT_EQ(Lines(render.out).size(), 7u);

    const CliResult eval = RunCli("eval --config " + kSample + " --refs 'PGM(SW-A::CAM1)'");
    ASSERT_EQ(eval.status, 0);
    EXPECT_EQ(Lines(eval.out).at(1), "refs1: SW-A::CAM1");
}

}  // namespace
}  // namespace lumicast::test
