// Syntax of the message language: literals, quotes, groups, argument ends,
// extra arguments, name lookup, limits, source positions and the bracket map.

#include <cctype>
#include <string>
#include <vector>

#include "language_support.h"
#include "lumicast/language/function_table.h"

namespace lumicast::language::testing {
namespace {

class EvaluatorTest : public LanguageTest {};

TEST_F(EvaluatorTest, SyntaxCases) {
    SetGlobal("A", "1");
    context.elapsedMs = 1234;
    SetClock(2026, 12, 18, 5, 12, 34, 56, 789);
    const Case cases[] = {
        {"", ""},
        {"ABC", "ABC"},
        {"A B", "A B"},
        {"A,B", "A"},
        {"A)B", "A"},
        {"'A,B'", "A,B"},
        {"\"A,B\"", "A,B"},
        {"\"it's\"", "it's"},
        {"'say \"hi\"'", "say \"hi\""},
        {"\"AB,C)(", "AB,C)("},  // never closed: the rest is literal
        {"(A,B)C", "ABC"},
        {"(A B)", "AB"},
        {"(A", "A"},  // a missing ")" closes what is open
        {"add(1,2)", "3"},
        {"ADD (1,2)", "3"},
        {"ADDX(1,2)", "ADDX12"},
        {"ADD", "ADD"},
        {"TIMER()", "12345678"},
        {"TIMEABCDE()", "12345678"},     // nine letters, the first four decide
        {"TIMEABCDEF()", "TIMEABCDEF"},  // ten letters are never a function
        {"XV(A)", "X1"},
        {"V,X(1)", "V"},  // a comma is collected into the name, then ends the message
        {"ADD(1,2,3)X", "3X"},
        {"ADD(1,2,SV(Z,9))V(Z)", "39"},  // extra arguments take effect
        {"TICK(\"AB\")", "123AB"},
        {"TICK((AB))", "123AB"},
        {"ADD(1,2,,3)X", "3"},
        {"IF(1,CAM 1,X)", "CAM"},
        {"IF(X,CAM 1,CAM 2)", " 1"},  // CAM, then " 1", then CAM 2 is extra
        {"LEN(\"A B\")", "3"},
        {"LEN( 20)", "3"},  // a leading space belongs to the argument
        {"SV(X,5)V(X)", "5"},
        {"ADD(ADD(1,2) ,4)", "3"},  // the second argument is a space; 4 is extra
        {"ON(1,A,B)X", "BX"},       // the handler closed the call: X is literal again
        {"ADD(1,2", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Eval(c.message), c.expected);
    }
}

TEST_F(EvaluatorTest, HelpExamples) {
    const Case cases[] = {
        {"LIN(1)DUR(100)ON-AIRLIN(2)DUR(50)STUDIO 1", "LIN(1)DUR(20)ON-AIRLIN(2)DUR(10)STUDIO 1"},
        {"IF(PGM(R1::CAM001),AC(85),AC(170))CAM 1", "AC(170)CAM 1"},  // live state is "?", not numeric
        {"AC(85)RED", "AC(85)RED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Eval(c.message), c.expected);
    }
}

TEST_F(EvaluatorTest, ValuesWithSpacesAreQuoted) {
    SetGlobal("X", "25");
    EXPECT_EQ(Eval("SV(Y,IF(GE(V(X),20),\"OVER 19\",\"LESS THAN 20\"))V(Y)"), "OVER 19");
}

std::string Nested(int groups, const std::string& inner) {
    return std::string(static_cast<std::size_t>(groups), '(') + inner +
           std::string(static_cast<std::size_t>(groups), ')');
}

TEST_F(EvaluatorTest, DepthLimit) {
    EXPECT_EQ(Eval(Nested(30, "A")), "A");
    EXPECT_EQ(Eval(Nested(31, "A")), "");
    EXPECT_EQ(Eval(Nested(31, "A") + "B"), "B");
    EXPECT_EQ(Eval(Nested(200, "A,B C") + "D"), "D");
}

TEST_F(EvaluatorTest, CallsBeyondTheDepthLimitAreSkippedToTheirClose) {
    // The ADD at level 30 gets two empty arguments; the nine inside it are skipped.
    std::string message;
    for (int i = 0; i < 40; ++i) message += "ADD(";
    message += "1";
    for (int i = 0; i < 40; ++i) message += ",1)";
    EXPECT_EQ(Eval(message + "X"), "30X");
    std::string list = "ON(0,";
    for (int i = 0; i < 40; ++i) list += "EQ(1,";
    EXPECT_EQ(Eval(list + "1" + std::string(40, ')') + ")Y"), "0Y");
}

TEST_F(EvaluatorTest, OutputStopsAt300Characters) {
    const std::string literal(476, 'L');
    EXPECT_EQ(Eval(literal), literal.substr(0, 300));
    std::string group = std::string(299, 'a');
    group.insert(group.begin(), '(');
    group += ")ADD(10,2)";
    EXPECT_EQ(Eval(group), std::string(299, 'a') + "1");
    EXPECT_EQ(Eval("SV(X,'" + std::string(400, 'v') + "')LEN(V(X))"), "300");
}

TEST_F(EvaluatorTest, MessageEndsAtNulByte) {
    EXPECT_EQ(Eval(std::string_view("AB\0CD", 5)), "AB");
}

// Loops that multiply stop at the work limit; what they made stays and the
// rest of the message is still evaluated.
TEST_F(EvaluatorTest, TheWorkLimitStopsLoopsAndKeepsTheRest) {
    context.levelLimit = 20000;  // the default, reached sooner
    struct LimitCase {
        const char* message;
        std::string expected;
        bool stopped;
    };
    const LimitCase cases[] = {
        {"DO(1,DO(1,DO(1,DO(1,DO(1,X)))))", std::string(300, 'X'), true},
        {"SV(S,DO(1,DO(1,DO(1,A))))LEN(V(S))", "300", true},
        {"SV(F,'FN(F)FN(F)')FN(F)Z ADD(1,2)", "Z 3", true},
        // Side effects of the iterations run stay; a later loop runs once.
        {"DO(1,DO(1,DO(1,SV(N,ADD(V(N),1)))))GT(V(N),99)DO(LT(V(!I),3),SV(!I,ADD(V(!I),1))V(!I))", "11", true},
        {"DO(LT(V(!I),99),SV(!I,ADD(V(!I),1)))V(!I)", "100", false},  // an ordinary loop stays far below
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Eval(c.message), c.expected);
        EXPECT_EQ(context.workLimitReached, c.stopped);
        // Stopping the loops is what ends the work, not the levels held back.
        EXPECT_LT(context.levelsRun, context.levelLimit + 1000);
    }
}

TEST_F(EvaluatorTest, SourcePositions) {
    SetGlobal("F", "AB");
    struct PositionCase {
        const char* message;
        const char* text;
        std::vector<std::int32_t> positions;
    };
    const PositionCase cases[] = {
        {"AB", "AB", {0, 1}},
        {"X(A)Y", "XAY", {0, 2, 4}},
        {"'Q'R", "QR", {1, 3}},
        {"ADD(1,2)Z", "3Z", {0, 8}},
        {"YADD(10,5)", "Y15", {0, 1, 1}},
        {"IF(1,AB,C)", "AB", {5, 6}},  // a passed-through argument keeps its places
        {"UC(ab)", "AB", {3, 4}},
        {"SS(ABCD,2,2)", "BC", {4, 5}},
        {"XFN(F)", "XAB", {0, 1, 1}},  // a variable's text takes the FN call's place
        {"ON(1,A,(B))", "B", {8}},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.message);
        EvalOutput out;
        Evaluate(context, c.message, out);
        ASSERT_EQ(out.view(), c.text);
        EXPECT_EQ(std::vector<std::int32_t>(out.positions, out.positions + out.length), c.positions);
    }
    EvalOutput out;
    Evaluate(context, "AB", out);
    EXPECT_EQ(out.positions[out.length], 2);  // the terminator's entry: where the level ended
}

TEST_F(EvaluatorTest, BracketMap) {
    std::vector<std::int32_t> map;
    context.bracketMap = &map;
    EvalOutput out;
    Evaluate(context, "(A)ADD(1,2)ON(0,B)", out);
    //                 0 2 3  6   10 13 17
    std::vector<std::int32_t> expected(19, -1);
    expected[0] = 2;
    expected[2] = 0;
    for (int p = 3; p <= 6; ++p) expected[static_cast<std::size_t>(p)] = 10;
    expected[10] = 6;
    for (int p = 11; p <= 13; ++p) expected[static_cast<std::size_t>(p)] = 17;
    expected[17] = 13;
    EXPECT_EQ(map, expected);

    // The text FN evaluates is not the message: it leaves no brackets.
    SetGlobal("F", "(A)ADD(1,2)");
    Evaluate(context, "FN(F)", out);
    EXPECT_EQ(map, (std::vector<std::int32_t>{4, 4, 4, -1, 2, -1}));

    Evaluate(context, "ADD(1", out);
    EXPECT_EQ(map, std::vector<std::int32_t>(6, -1));  // never closed
}

TEST_F(EvaluatorTest, EachEvaluationStartsWithEmptyReferencesAndTemporaries) {
    context.refs1.Add("R1::CAM1");
    context.refs2.Add("R1::MON1");
    EXPECT_EQ(Eval("SV(!T,7)V(!T)"), "7");
    EXPECT_TRUE(context.refs1.entries.empty());
    EXPECT_TRUE(context.refs2.entries.empty());
    EXPECT_TRUE(context.temporaries.empty());
    EXPECT_EQ(Eval("V(!T)"), "");
}

TEST(ReferenceListTest, KeepsEachFittingReferenceOnce) {
    ReferenceList list;
    EXPECT_TRUE(list.Add("R1::CAM1"));
    EXPECT_FALSE(list.Add("R1::CAM1"));
    EXPECT_FALSE(list.Add(""));
    EXPECT_TRUE(list.Add(std::string(52, 'r')));
    EXPECT_FALSE(list.Add(std::string(53, 'r')));  // not cut into another name
    EXPECT_EQ(list.entries.size(), 2u);
}

TEST(FunctionLookupTest, FourLettersDecide) {
    struct LookupCase {
        const char* text;
        int index;
        std::size_t consumed;
    };
    const LookupCase cases[] = {
        {"LIN(1)", 0, 4},
        {"ALX(", 77, 4},
        {"if(", 35, 3},
        {"TIMER (", 44, 7},
        {"Tick(", 43, 5},
        {"S(", 51, 2},
        {"SS(", 30, 3},
        {"SSS(", -1, 0},
        {"AD(", -1, 0},
        {"ADD", -1, 0},
        {"(", -1, 0},
        {" ADD(", -1, 0},
        {"INUMBERS(", 57, 9},
        {"INUMBERSX(", 57, 10},
        {"INUMBERSXY(", -1, 0},
        {"\xE9"
         "F(",
         -1, 0},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::size_t consumed = 99;
        EXPECT_EQ(LookupFunction(c.text, consumed), c.index);
        EXPECT_EQ(consumed, c.consumed);
    }
}

TEST(FunctionLookupTest, EveryNameIsFoundInAnyCase) {
    const auto table = FunctionTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::string lower = table[i].name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        SCOPED_TRACE(lower);
        std::size_t consumed = 0;
        const int found = LookupFunction(lower + "(", consumed);
        ASSERT_GE(found, 0);
        // Names sharing four letters resolve to the first of them.
        EXPECT_EQ(std::string_view(table[static_cast<std::size_t>(found)].name).substr(0, 4),
                  std::string_view(table[i].name).substr(0, 4));
        EXPECT_EQ(consumed, lower.size() + 1);
    }
}

}  // namespace
}  // namespace lumicast::language::testing
