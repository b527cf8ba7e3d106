// Resource and GPI functions: "?" for well-formed calls, and the references
// they collect.

#include <string>
#include <vector>

#include "language_support.h"

namespace lumicast::language::testing {
namespace {

class ResourceFunctionsTest : public LanguageTest {};

// A message, its text, and the full contents of both lists in order of first use.
struct RefCase {
    const char* message;
    const char* expected;
    std::vector<std::string> refs1;
    std::vector<std::string> refs2;
};

TEST_F(ResourceFunctionsTest, UnknownStateAndReferences) {
    // A repeated reference answers "?" each time but is listed once. A malformed call gives no
    // text and no reference. Arguments are evaluated first, so SV inside SID still sets its
    // variable, and an empty V(NONE) leaves just R7::CAM. TSX, TSS and TSD all record in refs2,
    // even for a name that PGM would put in refs1.
    const RefCase cases[] = {
        {"PGM(R1::CAM1)", "?", {"R1::CAM1"}, {}},
        {"PGM(R1::CAM1)PGM(R1::CAM1)", "??", {"R1::CAM1"}, {}},
        {"PST(R1::CAM1)", "?", {"R1::CAM1"}, {}},
        {"PGM(R1::CAM1", "", {}, {}},
        {"PGM(R1::CAM1,X)", "", {}, {}},
        {"S(R1::CAM1,A)", "?", {"R1::CAM1"}, {}},
        {"S(R1::CAM1,a)", "?", {"R1::CAM1"}, {}},
        {"S(R1::CAM1,3)", "?", {"R1::CAM1"}, {}},
        {"S(R1::CAM1,Z)", "", {}, {}},
        {"S(R1::CAM1)", "", {}, {}},
        {"S(R1::CAM1,A,B)", "", {}, {}},
        {"SRC(R1::MON1,0)", "?", {}, {"R1::MON1"}},
        {"SRC(R1::MON1,X)", "", {}, {}},
        {"SRC(R1::MON1)", "", {}, {}},
        {"PGD(R1::CAM1,1)PSD(R1::CAM2,-1)", "??", {"R1::CAM1", "R1::CAM2"}, {}},
        {"SINP(A::I)SOUT(A::O)", "??", {"A::I"}, {"A::O"}},
        {"XPT(A::D)XPD(A::S)", "??", {"A::S"}, {"A::D"}},
        {"INUM(A::S)ONUM(A::D)", "??", {"A::S"}, {"A::D"}},
        {"SL(R1::MON1,B,20,*,+,-)", "?", {}, {"R1::MON1"}},
        {"SL(R1::MON1,Q,20,*,+,-)", "", {}, {}},
        {"SL(R1::MON1,B,20,*,+)", "?", {}, {"R1::MON1"}},
        {"SL(R1::MON1,B,20,*,+,-,X)", "", {}, {}},
        {"TSX(R1::MON1,0,A,B,C)TSS(R1::CAM1,1,A,B,C)TSD(R1::MON2,b,A,B,C)",
         "???",
         {},
         {"R1::MON1", "R1::CAM1", "R1::MON2"}},
        {"TSX(R1::MON1,G,A,B,C)", "", {}, {}},
        {"SID(R1::CAM1,R1::MON1,R1::MON2)X", "?X", {}, {}},
        {"SID()X", "?X", {}, {}},
        {"ALX(DET*;X,CH#1,SIG,COND,O,0,20,5,1)X", "?X", {}, {}},
        {"SID(SV(A,1),B)V(A)", "?1", {}, {}},
        {"PGM(V(NONE)R7::CAM)", "?", {"R7::CAM"}, {}},
    };
    // All cases share one context, which works because each evaluation empties the lists before
    // collecting.
    for (const RefCase& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Eval(c.message), c.expected);
        EXPECT_EQ(context.refs1.entries, c.refs1);
        EXPECT_EQ(context.refs2.entries, c.refs2);
    }
}

TEST_F(ResourceFunctionsTest, ReferenceLongerThanItsSlotIsNotRecorded) {
    const std::string fits = "R1::" + std::string(48, 'N');     // 52 characters
    const std::string tooLong = "R1::" + std::string(49, 'N');  // 53
    // The length limit affects the recording only: both calls are well formed and both answer "?".
    EXPECT_EQ(Eval("PGM(" + fits + ")PGM(" + tooLong + ")"), "??");
    EXPECT_EQ(context.refs1.entries, std::vector<std::string>{fits});
}

TEST_F(ResourceFunctionsTest, ListsStartEmptyOnEveryEvaluation) {
    Eval("PGM(A::B)XPT(A::C)");
    // This message has no destination, so a leftover A::C in refs2 would show that the lists had
    // not been emptied.
    Eval("PST(A::D)");
    EXPECT_EQ(context.refs1.entries, std::vector<std::string>{"A::D"});
    EXPECT_TRUE(context.refs2.entries.empty());
}

TEST_F(ResourceFunctionsTest, GpiInputs) {
    // Missing arguments are accepted, as in IV() and IVC(1), but one too many gives no text, as in
    // IV(5,6). The last two cases show through V that an argument is evaluated although the answer
    // stays "?".
    const Case cases[] = {
        {"IV(5)", "?"},
        {"IV()", "?"},
        {"IV(5,6)", ""},
        {"I2N(40, 20, 1)", "?"},
        {"IVC(1,2,3,4)", "?"},
        {"IVC(1)", "?"},
        {"IVR(1,2)", "?"},
        {"IVT(1,2,3)", "?"},
        {"IGS(1,2,3,4,G,5)", "?"},
        {"IGM(1,2,3,4,G)", "?"},
        {"IV(SV(X,7))V(X)", "?7"},
        {"IGM(1,2,3,4,SV(Y,8))V(Y)", "?8"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.message), c.expected) << c.message;
    // GPI inputs are given by number, not by device and item, so they leave nothing to register.
    EXPECT_TRUE(context.refs1.entries.empty());
    EXPECT_TRUE(context.refs2.entries.empty());
}

}  // namespace
}  // namespace lumicast::language::testing
