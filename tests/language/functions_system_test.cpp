// Section attributes, display description and timer/counter parameters.

#include "language_support.h"

namespace lumicast::language::testing {
namespace {

class SystemFunctionsTest : public LanguageTest {
protected:
    // The returned reference points into config.timers and may dangle once another timer is added.
    // Reference 0 makes it an internal timer, whose fraction counts twentieths of a second
    // whatever TotalFractions says.
    TimerCounter& AddTimer(std::string_view name) {
        TimerCounter timer;
        timer.Name = name;
        timer.Reference = 0;
        timer.TotalFractions = 25;
        config.timers.push_back(timer);
        return config.timers.back();
    }
};

TEST_F(SystemFunctionsTest, AttributesInTheirNormalisedForm) {
    // A value out of range drops the whole attribute, except that DUR is capped at 255. CH and GC
    // count from 1 in the message and from 0 in the result. DUR is divided by 5 and rounded up: 5
    // gives 1, 6 gives 2, 1275 gives 255. In the last case PGM answers "?", which IF does not take
    // as true, so AC(170) is chosen.
    const Case cases[] = {
        {"AC(85)", "AC(85)"},
        {"AC(0)AC(255)", "AC(0)AC(255)"},
        {"AC(256)", ""},
        {"AC(X)", ""},
        {"AC()", ""},
        {"AC(-1)", ""},
        {"AC( 85)", "AC(85)"},
        {"AC(85X)", "AC(85)"},
        {"AC(85)RED", "AC(85)RED"},
        {"AJ(3)", "AJ(3)"},
        {"AJ(4)", ""},
        {"AJ(-2)", ""},
        {"AF(16)", "AF(16)"},
        {"AF(256)", ""},
        {"AF(-8)", ""},
        {"LIN(0)LIN(7)", "LIN(0)LIN(7)"},
        {"LIN(8)", ""},
        {"LIN(-1)", ""},
        {"CH(1)", "CH(0)"},
        {"CH(69)", "CH(68)"},
        {"CH(70)", ""},
        {"CH(0)", ""},
        {"GC(1)", "GC(0)"},
        {"GC(31)", "GC(30)"},
        {"GC(0)", ""},
        {"GC(-3)", ""},
        {"SP(1)SP(19)", "SP(1)SP(19)"},
        {"SP(20)", ""},
        {"SP(0)", ""},
        {"DUR(1)", "DUR(1)"},
        {"DUR(4)", "DUR(1)"},
        {"DUR(5)", "DUR(1)"},
        {"DUR(6)", "DUR(2)"},
        {"DUR(7)", "DUR(2)"},
        {"DUR(100)", "DUR(20)"},
        {"DUR(1275)", "DUR(255)"},
        {"DUR(5000)", "DUR(255)"},
        {"DUR(0)", "DUR(0)"},
        {"DUR(-1)", ""},
        {"DUR(X)", ""},
        {"AT(T1)", "AT(T1)"},
        {"AT()", "AT()"},
        {"AT(ADD(1,2))", "AT(3)"},
        {"LIN(1)DUR(100)ON-AIRLIN(2)DUR(50)STUDIO 1", "LIN(1)DUR(20)ON-AIRLIN(2)DUR(10)STUDIO 1"},
        {"LIN(7)DUR(200)STATUS: LIN(1)OPENLIN(2)FROM 9 AMLIN(4)TO 5 PM",
         "LIN(7)DUR(40)STATUS: LIN(1)OPENLIN(2)FROM 9 AMLIN(4)TO 5 PM"},
        {"IF(PGM(R1::CAM001),AC(85),AC(170))CAM 1", "AC(170)CAM 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.message), c.expected) << c.message;
}

TEST_F(SystemFunctionsTest, AtKeepsThePositionsOfItsName) {
    EvalOutput out;
    // Evaluate is called directly because Eval returns only the text, without the source position
    // of each character.
    Evaluate(context, "XAT(T1)", out);
    ASSERT_EQ(out.view(), "XAT(T1)");
    EXPECT_EQ(out.positions[0], 0);
    EXPECT_EQ(out.positions[1], 1);  // "AT(" at the call
    EXPECT_EQ(out.positions[4], 4);  // the name where it was written
    EXPECT_EQ(out.positions[5], 5);
}

TEST_F(SystemFunctionsTest, DisplayDescription) {
    EXPECT_EQ(Eval("NAME()"), "Studio A");
    // The serial number 000123 followed by the section counted from 1, so section 0 gives a final
    // 1 and section 1 a final 2.
    EXPECT_EQ(Eval("ID()"), "0001231");
    context.section = 1;
    EXPECT_EQ(Eval("ID()"), "0001232");
    // The unit is created with 120 and three sections; 120 / 3 = 40.
    EXPECT_EQ(Eval("US()"), "40");
    EXPECT_EQ(Eval("NAME(X)Y"), "Studio AY");  // an extra argument is discarded

    // A message of no valid unit and section describes nothing.
    for (const auto& [unit, section] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, 3}, std::pair{0, -1}}) {
        SCOPED_TRACE(::testing::Message() << unit << "/" << section);
        context.unit = unit;
        context.section = section;
        // The fixture has only unit 0 with sections 0 to 2. The brackets show that the surrounding
        // text survives while all three calls give nothing.
        EXPECT_EQ(Eval("[NAME()ID()US()]"), "[]");
    }
}

TEST_F(SystemFunctionsTest, GetParameterValue) {
    AddTimer("T1");
    AddLocalTimer("LOCAL", 0, 2, 15, 0, 0);
    // Taken only after both timers are in place, since adding the second may move the first.
    TimerCounter& internal = config.timers[0];
    internal.hours = 1;
    internal.minutes = 2;
    internal.seconds = 3;
    internal.fraction = 4;
    SetClock(2026, 12, 18, 5, 22, 0, 0, 0);

    // 1:02:03 and fraction 4, where 4 twentieths x 5 = 20 hundredths.
    EXPECT_EQ(Eval("GPV(T1)"), "01020320");
    // A local-time timer reports its adjustment of 2:15, not its running time.
    EXPECT_EQ(Eval("GPV(LOCAL)"), "02150000");
    EXPECT_EQ(Eval("GPV(NONE)"), "");
    EXPECT_EQ(Eval("GPV()"), "");
    // Reading a local-time timer/counter brings it up to date.
    const TimerCounter& local = config.timers[1];
    // The clock's 22:00 plus 2:15 is 24:15, which wraps to 0:15 in the record.
    EXPECT_EQ(local.hours, 0);
    EXPECT_EQ(local.minutes, 15);

    internal.hours = 250;  // out of range from a file
    EXPECT_EQ(Eval("GPV(T1)").size(), 8u);
}

// The fourth pair is hundredths of a second: twentieths x 5, frames
// x 100 / frame rate.
TEST_F(SystemFunctionsTest, GetParameterValueFourthPairInHundredths) {
    struct FractionCase {
        std::uint8_t reference;
        std::uint8_t frameRate;
        std::uint8_t fraction;  // the value's fraction, or the adjustment's frames
        const char* expected;
    };
    // For example, frame 25 at 30 frames per second is 2500 / 30 = 83, rounded down, and frame 24
    // at 25 is 2400 / 25 = 96.
    const FractionCase cases[] = {
        {0, 30, 19, "00000095"},                           // twentieths whatever the frame rate
        {0, 25, 0, "00000000"},  {1, 30, 25, "00000083"},  // adjustment frames
        {1, 25, 24, "00000096"}, {1, 25, 12, "00000048"}, {2, 30, 25, "00000083"},  // clock control counts frames
        {2, 25, 1, "00000004"},  {2, 0, 0, "00000000"},  // a rate of 0 from a file divides by 1
    };
    SetClock(2026, 12, 18, 5, 22, 0, 0, 0);
    TimerCounter& timer = AddTimer("T");
    for (const FractionCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "reference " << int{c.reference} << ", " << int{c.frameRate} << " fps, " << int{c.fraction});
        timer.Reference = c.reference;
        timer.TotalFractions = c.frameRate;
        timer.hours = timer.minutes = timer.seconds = 0;
        // Reference 1 reports the adjustment, so the tested number goes into adjustFrames there
        // and into fraction otherwise. Everything else is zero, which leaves only the fourth pair
        // to vary.
        timer.fraction = c.reference == 1 ? 0 : c.fraction;
        timer.adjustSign = 0;
        timer.adjustHours = timer.adjustMinutes = timer.adjustSeconds = 0;
        timer.adjustFrames = c.reference == 1 ? c.fraction : 0;
        EXPECT_EQ(Eval("GPV(T)"), c.expected);
    }
}

TEST_F(SystemFunctionsTest, GetParameterMode) {
    TimerCounter& timer = AddTimer("T1");
    timer.Mode = 1;
    timer.direction = 1;
    timer.Reference = 0;
    timer.adjustSign = 0;
    timer.Overflow = 1;
    // One digit each for mode + 1, direction, reference, adjustment sign and overflow, then two
    // for TotalFractions - 1: 2, 1, 0, 0, 1, 24.
    EXPECT_EQ(Eval("GPM(T1)"), "2100124");
    timer.TotalFractions = 30;
    timer.Mode = 2;
    timer.Reference = 2;
    timer.adjustSign = 1;
    timer.Overflow = 0;
    EXPECT_EQ(Eval("GPM(T1)"), "3121029");
    EXPECT_EQ(Eval("GPM(NONE)"), "0000000");
    EXPECT_EQ(Eval("GPM()"), "0000000");

    // Out-of-range fields keep the text at seven characters.
    timer.TotalFractions = 0;
    timer.Mode = 255;
    // The mode digit is capped at 9, and a TotalFractions of 0 gives 00 rather than going below
    // zero.
    EXPECT_EQ(Eval("GPM(T1)"), "9121000");
}

TEST_F(SystemFunctionsTest, SetParameterModeOnlyShowsUnknown) {
    TimerCounter& timer = AddTimer("T1");
    timer.hours = 7;
    // The text would put 02 in the hours; the timer must keep its 7.
    EXPECT_EQ(Eval("SPM(T1,0215000010100--)"), "?");
    EXPECT_EQ(timer.hours, 7);
    EXPECT_EQ(Eval("SPM(T1,X,SV(A,1))V(A)"), "?1");  // three arguments are evaluated
    EXPECT_EQ(Eval("SPM()"), "?");
}

}  // namespace
}  // namespace lumicast::language::testing
