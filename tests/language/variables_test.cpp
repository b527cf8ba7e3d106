// V SV FN and the three variable lists with their flags and the read watch.

#include "lumicast/language/variables.h"

#include "language_support.h"

namespace lumicast::language::testing {
namespace {

class VariablesTest : public LanguageTest {
protected:
    // The pointer leads into the list itself, so adding or removing entries may leave it dangling.
    // It is null when the name is not there.
    const MessageEntry* Find(const MessageList& list, std::string_view name) {
        const int i = FindMessageIn(list, name);
        return i < 0 ? nullptr : &list[static_cast<std::size_t>(i)];
    }
    MessageList& SectionList() { return config.units[0].sections[0].messages; }
};

// A leading * picks the section list and is not stored, while $ stays part of the name. Global
// variables get 0x0101 in both rows; in a section list the plain names X and TT get 0x0001, but $X
// and T get 0x0101.
TEST_F(VariablesTest, FlagsByList) {
    struct FlagCase {
        const char* written;
        bool section;
        const char* stored;
        std::uint16_t flags;
    };
    const FlagCase cases[] = {
        {"X", false, "X", 0x0101},   {"$X", false, "$X", 0x0101}, {"*X", true, "X", 0x0001},
        {"*$X", true, "$X", 0x0101}, {"*T", true, "T", 0x0101},   {"*TT", true, "TT", 0x0001},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.written);
        Eval(std::string("SV(") + c.written + ",1)");
        // Find gives a const pointer, yet both lists are modifiable members, so writing the flags
        // through the cast is allowed.
        MessageEntry* entry =
            const_cast<MessageEntry*>(Find(c.section ? SectionList() : config.globalMessages, c.stored));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->flags, c.flags);
        // Cleared by hand so that the next SV shows whether it sets the flags again. The entry may
        // be used on because setting an existing name replaces its text in place.
        entry->flags = 0;
        Eval(std::string("SV(") + c.written + ",1)");  // the same value: nothing to send
        EXPECT_EQ(entry->flags, 0);
        Eval(std::string("SV(") + c.written + ",2)");
        EXPECT_EQ(entry->flags, c.flags);
        EXPECT_EQ(entry->text, "2");
        EXPECT_EQ(Eval(std::string("V(") + c.written + ")"), "2");
    }
}

// An empty value removes the variable, and removing an unknown one adds nothing.
TEST_F(VariablesTest, SetAppendsReplacesAndRemoves) {
    EXPECT_EQ(Eval("SV(A,1)SV(B,2)SV(C,3)SV(B,)V(A)V(B)V(C)"), "13");
    ASSERT_EQ(config.globalMessages.size(), 2u);
    EXPECT_EQ(config.globalMessages[1].Name, "C");  // the entries after it move up
    EXPECT_EQ(Eval("SV(Q,)V(Q)"), "");
    EXPECT_EQ(config.globalMessages.size(), 2u);
}

// A trailing space before the closing bracket is accepted, but further text after the space or a
// missing bracket makes SV set nothing. A bare * or ! has no name left after its prefix and is
// refused too.
TEST_F(VariablesTest, SetNeedsItsCloseAndAFittingName) {
    const std::string name26(26, 'n');
    const std::string name27(27, 'n');
    const Case cases[] = {
        {"SV(X,1 2)V(X)", ""}, {"SV(X,1", ""},      {"SV(X,1 )V(X)", "1"},
        {"SV(,1)V()", ""},     {"SV(*,1)V(*)", ""}, {"SV(!,1)V(!)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Eval(c.message), c.expected);
        // Without this a value set by one row could answer the V() of a later one.
        config.globalMessages.clear();
    }
    EXPECT_EQ(Eval("SV(" + name26 + ",1)V(" + name26 + ")"), "1");
    EXPECT_EQ(Eval("SV(" + name27 + ",1)V(" + name27 + ")"), "");
    EXPECT_EQ(config.globalMessages.size(), 1u);  // the long name set nothing, not a cut one
}

TEST_F(VariablesTest, ValueIsNotEvaluatedAgainButFnEvaluatesIt) {
    // Each nested FN(F) adds one X before calling itself again, so thirty of them show the depth
    // at which evaluation gives up.
    const std::string thirty(30, 'X');
    const Case cases[] = {
        {"SV(A,'ADD(1,2)')V(A)", "ADD(1,2)"},
        {"SV(A,'ADD(1,2)')FN(A)", "3"},
        {"SV(A,'A B')FN(A)", "A"},  // evaluated as one argument: ends at a space
        {"SV(A,'A,B')FN(A)X", "AX"},
        {"SV(A,'A)B')FN(A)X", "AX"},
        {"SV(A,'SV(A,)Z')FN(A)V(A)", "Z"},  // the variable may remove itself
        {"FN(NONE)X", "X"},
        {"SV(F,'XFN(F)')FN(F)", thirty.c_str()},  // stops at the depth limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Eval(c.message), c.expected);
    }
}

TEST_F(VariablesTest, SectionVariablesNeedAValidSection) {
    EXPECT_EQ(Eval("SV(*S,1)V(*S)"), "1");
    EXPECT_EQ(SectionList().size(), 1u);
    context.section = 1;
    EXPECT_EQ(Eval("V(*S)"), "");
    // Units and sections below and above their ranges. SV stores nothing and V reads nothing, and
    // the check after the loop shows that the first section's value was not touched.
    for (const auto& [unit, section] : {std::pair{-1, 0}, std::pair{5, 0}, std::pair{0, 3}, std::pair{0, -1}}) {
        context.unit = unit;
        context.section = section;
        EXPECT_EQ(Eval("SV(*S,2)V(*S)"), "");
    }
    EXPECT_EQ(SectionList()[0].text, "1");

    MessageList own;
    // An explicit list takes precedence over unit and section; the context still holds the invalid
    // section -1 from the loop. It is a pointer to a local, so the list must outlive the
    // evaluations that use it.
    context.sectionList = &own;  // a GPI or resource output's messages
    EXPECT_EQ(Eval("SV(*S,3)V(*S)"), "3");
    EXPECT_EQ(own.size(), 1u);
}

// The ! variables live apart from the global ones: V(I) stays empty and nothing enters the global
// list.
TEST_F(VariablesTest, TemporariesLastOneEvaluation) {
    EXPECT_EQ(Eval("SV(!I,4)V(!I)V(I)"), "4");
    EXPECT_TRUE(config.globalMessages.empty());
    EXPECT_EQ(Eval("V(!I)"), "");
}

// The watch compares the name with its prefix, so V(W) does not match *W, and setting is not
// reading. The argument of IF counts as read even though the condition is 0.
TEST_F(VariablesTest, ReadWatchSeesTheNameAsWritten) {
    const struct {
        const char* message;
        bool read;
    } cases[] = {
        {"V(*W)", true}, {"FN(*W)", true}, {"V(W)", false}, {"SV(*W,1)", false}, {"IF(0,V(*W))", true},
    };
    context.watch.name = "*W";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        context.watch.read = false;
        Eval(c.message);
        EXPECT_EQ(context.watch.read, c.read);
    }
    // An empty watch name matches nothing, not even the empty name in V().
    context.watch.name.clear();
    context.watch.read = false;
    Eval("V()");
    EXPECT_FALSE(context.watch.read);
}

// Two limits apply: 482 characters are kept in the list, but only 300 of them reach LEN inside a
// message.
TEST_F(VariablesTest, ValuesAreCappedWhenSetDirectly) {
    EXPECT_TRUE(SetVariable(context, "L", std::string(600, 'x')));
    EXPECT_EQ(config.globalMessages[0].text.size(), 482u);
    EXPECT_EQ(Eval("LEN(V(L))"), "300");
    EXPECT_EQ(GetVariable(context, "L")->size(), 482u);
}

}  // namespace
}  // namespace lumicast::language::testing
