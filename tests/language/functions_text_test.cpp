// LEN UC LC TL TR CHR VAL SS POS B2N N2B.

#include "language_support.h"

namespace lumicast::language::testing {
namespace {

class TextFunctionsTest : public LanguageTest {};

TEST_F(TextFunctionsTest, Results) {
    // SS and POS count from 1. A negative start makes POS look for the first place that does not
    // match: from 2 in AAAB, the first character other than A is at 4. B2N adds its second
    // argument to each set bit's number: 11 has bits 0, 1 and 3, so 21 gives 21, 22 and 24. N2B
    // goes the other way: 1 and 3 less a base of 1 set bits 0 and 2, which makes 5. Numbers beyond
    // bit 63 are ignored.
    const Case cases[] = {
        {"LEN(ABC)", "3"},
        {"LEN()", "0"},
        {"UC(aBz1\xE9)", "ABZ1\xE9"},  // ASCII letters only
        {"LC(AbZ\xC9)", "abz\xC9"},
        {"TL('  A  ')X", "A  X"},
        {"TR('  A  ')X", "  AX"},
        {"TR('  ')X", "X"},
        {"CHR(65)", "A"},
        {"CHR(32)CHR(126)", " ~"},
        {"CHR(31)CHR(127)CHR(X)CHR()", ""},
        {"VAL(A)", "65"},
        {"VAL(AB)", "65"},
        {"VAL()", "0"},
        {"VAL(\xE9)", "233"},
        {"VAL(\xFF)", "255"},
        {"SS(ABCDEF,3,2)", "CD"},
        {"SS(ABCDEF,5,9)", "EF"},
        {"SS(ABC,0,2)", "AB"},
        {"SS(ABC,X,2)", "AB"},
        {"SS(ABC,2)", ""},
        {"SS(ABC,4,1)", ""},
        {"SS(ABC,-5,-1)", ""},
        {"POS(B,ABCB,1)", "2"},
        {"POS(B,ABCB,3)", "4"},
        {"POS(B,ABCB,9)", "0"},
        {"POS(B,ABCB,0)", ""},
        {"POS(B,ABCB,X)", ""},
        {"POS(BX,ABCB,1)", "0"},
        {"POS(CB,ABCB,1)", "3"},
        {"POS(' ','   AB',-1)", "4"},
        {"POS(A,AAAB,-2)", "4"},
        {"POS(,ABC,2)", "2"},
        {"POS(,ABC,4)", "0"},
        {"POS(A,ABC,-2147483648)", "0"},
        {"B2N(11,21)", "21,22,24"},
        {"B2N(0)", ""},
        {"B2N(X,5)", ""},
        {"B2N(9223372036854775808,1)", "64"},
        {"B2N(1,-1)", "4294967295"},
        {"N2B(\"1,3\",1)", "5"},
        {"N2B('0 63 64 x9',0)", "9223372036854776321"},
        {"N2B('; 2',0)", "0"},
        {"N2B(X,0)", "0"},
        {"N2B(' 2a3',2)", "3"},
        {"N2B(99999999999999999999,0)", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Eval(c.message), c.expected);
    }
}

TEST_F(TextFunctionsTest, LongBitListStopsAtTheOutputLimit) {
    const std::string all = Eval("B2N(18446744073709551615,0)");
    EXPECT_EQ(all.substr(0, 8), "0,1,2,3,");
    EXPECT_EQ(all.substr(all.size() - 6), ",62,63");
    // Each number takes ten digits and a comma, so 64 of them need 703 characters and the result
    // is cut at 300.
    const std::string wide = Eval("B2N(18446744073709551615,2000000000)X");
    EXPECT_EQ(wide.size(), 300u);
    // Exactly two entries of eleven characters.
    EXPECT_EQ(wide.substr(0, 22), "2000000000,2000000001,");
}

}  // namespace
}  // namespace lumicast::language::testing
