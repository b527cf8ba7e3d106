// lumicast-cli section-format: the generated Control and shared messages,
// and --read, whose lines given back as arguments generate the same text.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_support.h"

namespace lumicast::test {
namespace {

// The quotes are part of the value, so a fixture path with spaces stays one shell word. Tests
// append it as it is, without Quoted, which would quote it a second time.
const std::string kSample = "'" + std::string(LUMICAST_FIXTURES) + "/../../examples/studio-a.lmf'";

// One argument for the shell, whatever it holds.
std::string Quoted(const std::string& text) {
    // Inside single quotes the shell gives no character a special meaning, so only the single
    // quote itself needs work: close the quotes, add an escaped quote, open them again. IT'S
    // becomes 'IT'\''S'.
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A system of one unit of the type whose first section holds the Control.
std::string UnitFile(int type, int format, const std::string& control) {
    // The two sections of 80 columns fill the 160 of Size. Control1 and Format1 belong to the
    // first one, so tests using this file pass --section 1. An empty Control with format 0 gives a
    // unit that is ready to be generated for.
    return "[Total]\r\nUnits=1\r\n\r\n[Unit1]\r\nName=Desk One\r\nSerial=000001\r\nType=" + std::to_string(type) +
           "\r\nSize=160\r\nStart=0 80 160\r\nWidth=80 80 0\r\nControl1=" + control +
           "\r\nFormat1=" + std::to_string(format) + "\r\n";
}

// The lines of --read as arguments: the option, then the rest of the line.
std::string ArgumentsOf(const std::string& lines) {
    std::istringstream in(lines);
    std::string line, out;
    while (std::getline(in, line)) {
        // Only the first space separates, because values hold spaces too: "--message A
        // A=ONE@*new*" gives the option --message and the single argument 'A A=ONE@*new*'.
        const std::size_t space = line.find(' ');
        // A line without a space is recorded as a failure, yet the loop goes on: npos + 1 wraps to
        // 0, so substr stays in range and yields the whole line.
        EXPECT_NE(space, std::string::npos) << line;
        out += " " + line.substr(0, space) + " " + Quoted(line.substr(space + 1));
    }
    return out;
}

TEST(SectionFormatCommand, PrintsTheControlAndTheSharedMessages) {
    struct Case {
        std::string arguments;
        std::string out;
    };
    const std::string tri = " --unit 'Studio A Camera 1' --section 3";
    const std::string single = " --unit 'MCR Line 2' --section 1";
    const Case cases[] = {
        {tri + " --format 1 --justify 1 --charset 1 --colour red --text 'ON AIR'",
         "Control: AJ(1)AF(1)AC(85)\"ON AIR\"\n"},
        {single + " --format 1 --text 'ON AIR'",
         "Control: AC(84)AF(19)\"  \"AF(2)IAJ(0)AF(0)\"ON AIR\"AC(ON(V(!C),85,255,0))AF(19)AJ(2)\"  \"AF(2)I\n"},
        {tri + " --format 2 --message A=ONE --message B=TWO",
         "Control: AJ(0)AF(0)SV(*#1#0,2)ON(V(*$1),\"ONE\",\"TWO\")SV(*#1#1,\"A\")SV(*#1#2,\"B\")\n"},
        // The address follows the last "@"; without one it is new.
        {tri + " --format 3 --message A=ONE@3 --message 'B=x@y.com@7' --message C=THREE",
         "Control: AJ(0)AF(0)SV(*#1#0,3)SV(!T,SUB(POS(1,IV(3)IV(7)IV(*new*),1),1))ON(V(!T),\"ONE\",\"x@y.com\","
         "\"THREE\")SV(*#1#1,\"A\")SV(*#1#2,\"B\")SV(*#1#3,\"C\")\n"},
        {tri + " --format 4 --device R1 --destination VTR1",
         "Control: SV(!R,R1)SV(!D,VTR1)FN(_SCF411A)AJ(0)AF(0)AC(ON(V(!C),85,255,170))FN(_SCF411B)\n"
         "_SCF411A: SV(!S,SRC(V(!R)::V(!D),0))SV(!C,IF(PGM(V(!S)),0,IF(PST(V(!S)),1,2)))\n"
         "_SCF411B: S(V(!S),A)\n"},
        {single + " --format 4 --colour amber --device 'Resource Device 1' --destination 'NAME()'",
         "Control: SV(!R,\"Resource Device 1\")SV(!D,NAME())FN(_SCF420A)AJ(0)AF(0)AC(255)FN(_SCF420B)\n"
         "_SCF420A: SV(!S,SRC(V(!R)::V(!D),0))AC(84)AF(19)\"  \"AF(2)I\n"
         "_SCF420B: S(V(!S),A)AC(84)AF(19)AJ(2)\"  \"AF(2)I\n"},
        {tri + " --format 0 --text 'IF(PGM(SW-A::CAM1),AC(85),AC(170))CAM 1'",
         "Control: IF(PGM(SW-A::CAM1),AC(85),AC(170))CAM 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliResult r = RunCli("section-format --config " + kSample + c.arguments);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
    }
}

TEST(SectionFormatCommand, ReadPrintsTheSettingsInTheirOrder) {
    struct Case {
        int type;
        int format;
        std::string control;
        std::string out;
    };
    // Format 0 is passed through as text, so its AJ(1) is not taken for a justify setting. In the
    // format 3 case the second message has no stored name and is listed under its number, 2. Its
    // text holds a double quote and is therefore delimited by single quotes in the Control.
    const Case cases[] = {
        {1, 1, "AJ(1)AF(1)AC(85)\"ON AIR\"", "--format 1\n--justify 1\n--charset 1\n--colour red\n--text ON AIR\n"},
        {2, 3, "AJ(2)AF(3)SV(*#1#0,2)SV(!T,SUB(POS(1,IV(*new*)IV(7),1),1))ON(V(!T),\"ONE\",'x\"y')SV(*#1#1,\"A A\")",
         "--format 3\n--justify 2\n--charset 3\n--colour default\n--message A A=ONE@*new*\n--message 2=x\"y@7\n"},
        {1, 5, "SV(!R,\"Resource Device 1\")SV(!D,NAME())FN(_SCF511A)AJ(0)AF(0)AC(ON(V(!C),85,255,170))FN(_SCF511B)",
         "--format 5\n--justify 0\n--charset 0\n--colour default\n--device Resource Device 1\n--destination NAME()\n"},
        {1, 0, "AJ(1)CAM 1", "--format 0\n--text AJ(1)CAM 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const TempDir dir;
        const std::string file = dir.file("unit.lmf");
        test_support::WriteFile(file, UnitFile(c.type, c.format, c.control));
        const CliResult r = RunCli("section-format --read --config " + Quoted(file) + " --unit 'Desk One' --section 1");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
    }
}

// Generate, store in a file, read back, generate from what was read: the
// same output, for every format on a tri-colour and a single-colour unit.
TEST(SectionFormatCommand, ReadOutputGivenBackGeneratesTheSameControl) {
    struct Case {
        int format;
        std::string arguments;
    };
    // The values carry characters that mean something to the shell, to the message syntax or to
    // the Control: quotes, commas, brackets, "=" and "@". B=T@WO@7 must come back with the text
    // T@WO and the address 7.
    const Case cases[] = {
        {0, "--text 'IF(PGM(SW-A::CAM1),AC(85),AC(170))CAM 1'"},
        {1, "--justify 1 --charset 1 --colour red --text \"IT'S (LIVE), 9\""},
        {1, "--colour default --text '12\" MON'"},
        {2, "--justify 3 --message 'Camera One=CAM 1' --message \"B's=TWO\" --message 'C=x@y'"},
        {3, "--colour amber --message A=ONE@3 --message 'B=T@WO@7' --message 'C, D=X'"},
        {4, "--device 'Resource Device 1' --destination 'NAME()'"},
        {5, "--colour green --charset 2 --device SW-A --destination 'VTR (2)'"},
    };
    for (int type : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "type " << type << ": " << c.arguments);
            const TempDir dir;
            const std::string file = Quoted(dir.file("unit.lmf"));
            const std::string unit = " --unit 'Desk One' --section 1";
            // The first run needs a file in which the unit exists; its Control is still empty. The
            // file is written again below with the generated Control and its format number, as
            // --read takes both from there.
            test_support::WriteFile(dir.file("unit.lmf"), UnitFile(type, 0, ""));
            const std::string format = " --format " + std::to_string(c.format) + " ";
            const CliResult first = RunCli("section-format --config " + file + unit + format + c.arguments);
            // A failed run must end the test here, since substr(9) below throws when the output is
            // shorter than nine characters.
            ASSERT_EQ(first.status, 0);
            // "Control: " is nine characters long. For "Control: AC(255)\n" the line end is at 16,
            // so 16 - 9 = 7 characters are taken: AC(255). The shared messages of formats 4 and 5
            // follow on later lines and are left out, so --read has to recover the device and
            // destination from the Control alone.
            const std::string control = first.out.substr(9, first.out.find('\n') - 9);
            test_support::WriteFile(dir.file("unit.lmf"), UnitFile(type, c.format, control));
            const CliResult read = RunCli("section-format --read --config " + file + unit);
            ASSERT_EQ(read.status, 0);
            // No --format is added here, because the lines read already begin with it.
            const CliResult again = RunCli("section-format --config " + file + unit + ArgumentsOf(read.out));
            EXPECT_EQ(again.status, 0);
            EXPECT_EQ(again.out, first.out) << read.out;
        }
    }
}

TEST(SectionFormatCommand, RefusesWhatItCannotDo) {
    struct Case {
        std::string arguments;
        int status;
    };
    const std::string unit = " --unit 'Studio A Camera 1' --section 1";
    // Status 2 answers a command line that is wrong in itself: a missing unit or section, a value
    // out of range, or an option that does not belong to the format. Status 1 answers a
    // well-formed request that cannot be carried out, such as an unknown unit, a text that is too
    // long, or one holding both kinds of quote, like IT'S "HOT"; either kind alone is accepted
    // above.
    const Case cases[] = {
        {"--format 1 --text X", 2},
        {"--unit 'Studio A Camera 1' --format 1", 2},
        {unit + " --format 6", 2},
        {unit + " --format 1 --justify 4", 2},
        {unit + " --format 1 --colour blue", 2},
        {unit + " --format 2 --text X", 2},
        {unit + " --format 1 --message A=B", 2},
        {unit + " --format 1 --device R1", 2},
        {unit + " --format 2 --message =ONE", 2},
        {unit + " --read --format 1", 2},
        {unit + " --format 1 --bogus", 2},
        {" --unit 'Nobody' --section 1 --format 1 --text X", 1},
        {unit + " --format 1 --text \"IT'S \\\"HOT\\\"\"", 1},
        {unit + " --format 4 --device \"O'\\\"\" --destination VTR1", 1},
        {unit + " --format 1 --text " + std::string(470, 'X'), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliResult r = RunCliWithErrors("section-format --config " + kSample + " " + c.arguments);
        EXPECT_EQ(r.status, c.status);
        // A refusal leaves standard output empty, so a caller that stores the output never
        // receives part of a Control; the reason goes to the error stream.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
    }
}

}  // namespace
}  // namespace lumicast::test
