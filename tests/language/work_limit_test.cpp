// The work limit: a count of the evaluator's work (levels, and the text
// they read and make), never of time, so every message stops at the same
// place on every machine, and none keeps the console busy for long.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "language_support.h"

namespace lumicast::language::testing {
namespace {

using namespace std::string_view_literals;

class WorkLimitTest : public LanguageTest {};

// The slowest messages the fuzzer found, as it found them.
TEST_F(WorkLimitTest, TheSlowestFuzzedMessagesStopAtTheLimit) {
    SetGlobal("F", "ADD(V(X),1)FN(F)");
    SetGlobal("G", "DO(1,FN(G))");
    constexpr std::string_view kWorst[] = {
        "DO(1,DO(1,DO(1,DO(1,DO(1,AAAAAAAAAAAAAAAAAAAA)))))"sv,
        "DO(1T(V),DO(1T(V),F)FN((DO(1N~(DO(1T\015\015\015\015\015\015\015\015\015\015\015\015\015\015SOID("sv,
        "DON((DO(1N((DO(1T(V$(I2,AB(B,BCGFP01,BN((DO(3-N()\377X\377XX\001V;"sv,
        "L(O(\\V((8),DO(9\367NF~(6TV(8),=DO(4FN(F)FN(.(),DO(!I\377\377\377\377\377\377\377\377\377\377"sv,
        "DO(LT(R(!I),d\0076,SDO(LT(V(!I\021\021\021),06)\357,SV(!I,ADD(\014V(!I),1))V(PGM(R!\377\377\377V(!I,A"sv,
        "SV(!I,0)DO(LT(V(!I),100),SV(!I,ADD(V(!I),1))SV(!J,0)DO(LT(V(!J),100),SV(!J,ADD(V(!J),1))))"sv,
    };
    for (std::string_view message : kWorst) {
        SCOPED_TRACE(message);
        const std::string first = Eval(message);
        EXPECT_TRUE(context.workLimitReached);
        EXPECT_LE(context.levelsRun, kMaxLevelsPerEvaluation + kLevelsAfterWorkLimit + 100);
        EXPECT_EQ(Eval(message), first);  // the same place every time
    }
}

// Text read and made counts: the same loop stops sooner over a longer body.
TEST_F(WorkLimitTest, LongTextCountsAsMoreWork) {
    context.levelLimit = 1000;
    const std::string loop = "DO(LT(V(!I),60),SV(!I,ADD(V(!I),1))";
    const struct {
        std::string message;
        bool stopped;
    } cases[] = {
        {loop + "'X')", false},
        {loop + "'" + std::string(250, 'X') + "')", true},
        {loop + "'" + std::string(250, 'X') + "')" + std::string(100, 'Y'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Eval(c.message);
        EXPECT_EQ(context.workLimitReached, c.stopped);
    }
}

// A loop that names a new variable or reference on every turn reads ever
// longer lists: that counts too.
TEST_F(WorkLimitTest, GrowingListsCountAsMoreWork) {
    context.levelLimit = 3000;
    const char* const messages[] = {
        "DO(LT(V(!I),100),SV(!I,ADD(V(!I),1))SV(V(!I),1))",
        "DO(LT(V(!I),100),SV(!I,ADD(V(!I),1))SV(!V(!I),1))",
        "DO(LT(V(!I),100),SV(!I,ADD(V(!I),1))PGM(R1::CAMV(!I)))",
    };
    for (const char* message : messages) {
        SCOPED_TRACE(message);
        const std::string loop = message;
        Eval(loop);
        const std::int64_t growing = context.levelsRun;
        Eval(loop.substr(0, loop.find("))") + 2) + ")");  // the same turns without the list
        EXPECT_GT(growing, context.levelsRun + 100);
    }
}

}  // namespace
}  // namespace lumicast::language::testing
