// Arithmetic, logic and bit functions, comparisons, and the decisions.

#include "language_support.h"
#include "lumicast/language/numeric.h"

namespace lumicast::language::testing {
namespace {

// Feeds short messages to the evaluator and compares the text that comes back, then tests the
// number readers directly. The cases depend on how arguments are read: leading digits count, and
// text without a number acts as 0 in arithmetic. Many cases join several calls, so one expected
// string holds one result after another.
class LogicFunctionsTest : public LanguageTest {};

// Results keep their low 32 bits: 65536 times 65536 is 2 to the power 32 and gives 0. Division
// rounds toward zero, so -7 by 2 is -3 with remainder -1. A zero divisor gives 0 for DIV and the
// first argument for MOD.
TEST_F(LogicFunctionsTest, ArithmeticWrapsAround) {
    const Case cases[] = {
        {"ADD(X,2)", "2"},
        {"ADD( 3,4)", "7"},
        {"ADD(12AB,1)", "13"},
        {"ADD(2147483647,1)", "-2147483648"},
        {"ADD(4294967295,1)", "0"},  // an unsigned result reads back as its bits
        {"SUB(-2147483648,1)", "2147483647"},
        {"SUB(5,7)", "-2"},
        {"MUL(65536,65536)", "0"},
        {"MUL(-1,-2147483648)", "-2147483648"},
        {"MUL(-3,4)", "-12"},
        {"DIV(7,2)", "3"},
        {"DIV(-7,2)", "-3"},
        {"DIV(7,0)", "0"},
        {"DIV(-2147483648,-1)", "-2147483648"},
        {"DIV(5,-1)", "-5"},
        {"MOD(7,0)", "7"},
        {"MOD(-7,2)", "-1"},
        {"MOD(7,-2)", "1"},
        {"MOD(-2147483648,-1)", "0"},
        {"MOD(-2147483648,-2147483648)", "0"},
        {"NOT(0)NOT(5)NOT(ABC)NOT()", "1011"},
        {"AND(1,2)AND(1,0)AND(X,1)", "100"},
        {"OR(0,0)OR(0,2)OR(-1,X)", "011"},
        {"XOR(1,1)XOR(1,0)XOR(0,0)", "010"},
        {"BN(0)", "4294967295"},
        {"BN(-1)", "0"},
        {"BA(BN(1),3)", "2"},
        {"BA(-1,-1)", "4294967295"},
        {"BO(1,2)", "3"},
        {"BX(3,1)", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Eval(c.message), c.expected);
    }
}

// Two numbers compare by value, otherwise the bytes are compared as text. LT(10,9) is 0, although
// as text 10 would come first. EQ returns the one-based place of the first match: in EQ(5,A,05,5)
// that is 2, because 05 equals 5.
TEST_F(LogicFunctionsTest, Comparisons) {
    const Case cases[] = {
        {"LT(10,9)", "0"},
        {"LT(10,9A)", "0"},  // 9A reads as 9
        {"LT(B,AB)", "0"},   // texts
        {"LT(AB,B)", "1"},
        {"LT(A,AB)", "1"},  // a prefix is the smaller
        {"LT(-5,3)", "1"},
        {"LT(\xE9,A)", "0"},  // bytes compare unsigned
        {"LE(3,3)LE(4,3)", "10"},
        {"GT(4,3)GT(3,3)", "10"},
        {"GE(3,3)GE(2,3)", "10"},
        {"GT(B,A)GE(,)LT(,)", "110"},
        {"EQ(5,A,05,5)", "2"},
        {"EQ(A,5,A)", "2"},
        {"EQ(A,B,C)", "0"},
        {"EQ(,A,,B)", "2"},
        {"EQ(1,1,SV(E,1))V(E)", "11"},  // all arguments are evaluated, even after a match
        {"EQ(3,1,2,3)X", "3X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Eval(c.message), c.expected);
    }
}

// DO stops after 100 rounds. When its condition turns false, the body has still run once more with
// its output dropped: the loop to 10 prints 10 last but leaves X at 11.
TEST_F(LogicFunctionsTest, Decisions) {
    // One case keeps a pointer into this string, so it has to outlive the table.
    const std::string hundred(100, 'X');
    const Case cases[] = {
        {"IF(1,A,B)", "A"},
        {"IF(0,A,B)", "B"},
        {"IF(X,A,B)", "B"},
        {"IF(-1,A)", "A"},
        {"IF(0,A)", ""},
        {"IF(0,SV(A,1),SV(B,1))V(A)V(B)", "11"},  // both branches take effect
        {"ON(1,A,B,C)", "B"},
        {"ON(0,A,B,C)", "A"},
        {"ON(3,A,B,C)", ""},
        {"ON(X,A,B)", ""},
        {"ON(-1,A,B)", ""},
        {"ON(1,SV(O,1),B,SV(P,2))V(O)V(P)", "B12"},
        {"DO(0,X)", ""},
        {"DO(1,X)", hundred.c_str()},
        {"SV(X,0)DO(LT(V(X),10),SV(X,ADD(V(X),1))V(X)\" \")V(X)", "1 2 3 4 5 6 7 8 9 10 11"},
        {"SV(N,3)DO(V(N),SV(N,SUB(V(N),1))V(N))-V(N)", "210--1"},  // one more s1 than output
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Eval(c.message), c.expected);
    }
}

TEST(NumericTest, ReadingNumbers) {
    EXPECT_EQ(ReadNumber("12AB"), 12);
    EXPECT_EQ(ReadNumber(" \t-5"), -5);
    EXPECT_EQ(ReadNumber("+7"), 7);
    EXPECT_EQ(ReadNumber("4294967295"), -1);
    EXPECT_EQ(ReadNumber("2147483648"), -2147483648);
    // Without digits there is no result at all, which callers can tell apart from a number.
    EXPECT_FALSE(ReadNumber(""));
    EXPECT_FALSE(ReadNumber("AB"));
    EXPECT_FALSE(ReadNumber("-"));
    EXPECT_FALSE(ReadNumber("- 1"));
    EXPECT_EQ(ReadUnsigned64("18446744073709551615"), 18446744073709551615ull);
    EXPECT_EQ(ReadHex("a"), 10u);
    EXPECT_EQ(ReadHex(" B"), 11u);
    EXPECT_EQ(ReadHex("1F"), 31u);
    EXPECT_FALSE(ReadHex("Z"));
}

}  // namespace
}  // namespace lumicast::language::testing
