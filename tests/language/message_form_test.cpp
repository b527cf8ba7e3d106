// Reading a message (and the named messages FN evaluates) through its form
// gives exactly what reading its text gives: the same output, source
// positions, bracket map, references, work count and variables, for odd
// messages and for many random ones built from the language's own pieces.

#include "lumicast/language/message_form.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "evaluation_system.h"
#include "lumicast/language/evaluate.h"
#include "lumicast/model/create.h"

namespace lumicast::language {
namespace {

// The evaluator's fuzz system, with two more named messages for FN: plain
// text with a call, and text the evaluator treats on its own.
SystemConfig Prototype() {
    SystemConfig config = testing::EvaluationSystem();
    for (const auto& [name, text] : {std::pair{"P", "AC(85)CAM V(X)"}, std::pair{"H", "A B,C)D"}}) {
        MessageEntry entry;
        entry.Name = name;
        entry.text = text;
        config.globalMessages.push_back(entry);
    }
    return config;
}

// Everything an evaluation leaves, as text. With a form, the named
// messages FN evaluates are read through the forms kept in named.
std::string Evaluated(std::string_view message, MessageForm* form, MessageForms& named) {
    SystemConfig config = Prototype();
    EvalContext context(config);
    context.unit = 0;
    context.section = 0;
    context.levelLimit = 5000;  // the same cut-off, reached sooner
    std::vector<std::int32_t> brackets;
    context.bracketMap = &brackets;
    context.namedForms = form == nullptr ? MessageForms(0) : named;
    EvalOutput out;
    Evaluate(context, message, out, form);
    if (form != nullptr) named = context.namedForms;
    std::string text(out.view());
    text += " |";
    for (std::int32_t i = 0; i <= out.length; ++i) text += " " + std::to_string(out.positions[i]);
    text += " |";
    for (const std::int32_t b : brackets) text += " " + std::to_string(b);
    for (const ReferenceList* list : {&context.refs1, &context.refs2})
        for (const std::string& r : list->entries) text += " ref " + r;
    text += " work " + std::to_string(context.levelsRun) + (context.workLimitReached ? " limit" : "");
    for (const MessageEntry& m : config.globalMessages) text += " " + m.Name.str() + "=" + m.text.str();
    for (const MessageEntry& m : config.units[0].sections[0].messages) text += " *" + m.Name.str() + "=" + m.text.str();
    return text;
}

// A form reads a message the second time it meets it: the first evaluation
// notes it, the second goes through the form.
void ExpectSameThroughForms(std::string_view message, MessageForm& reused) {
    MessageForms none(0);
    const std::string byText = Evaluated(message, nullptr, none);
    MessageForm fresh;
    MessageForms named;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Evaluated(message, &fresh, named), byText) << "round " << round;
        EXPECT_EQ(Evaluated(message, &reused, named), byText) << "round " << round;
    }
    EXPECT_TRUE(fresh.describes(message));
}

TEST(MessageFormTest, OddMessagesComeOutAsFromTheirText) {
    const char* const messages[] = {
        "",
        "CAM 1",
        "A,B",
        "A)B",
        "'A,B'ADD(1,2)",
        "\"AB,C)(",
        "(A B)C",
        "add (1,2)X",
        "ADD     (1,2)",
        "TIMEABCDE()",
        "TIMEABCDEF()",
        "V,X(1)",
        "IF(1,CAM 1,X)",
        "IF(X,CAM 1,CAM 2)",
        "ADD(ADD(1,2) ,4)",
        "ON(1,A,B)XYZ",
        "LEN( 20)",
        "FN(P)FN(H)V(H)",
        "SV(!I,0)DO(LT(V(!I),3),SV(!I,ADD(V(!I),1))AB V(!I) )",
        "AC(85)AJ(1)CAM 12 LIN(2)DUR(40)STUDIO",
        "PGM(R1::CAM001)PST(R1::CAM002)S(R1::MON1,3)",
        "XV(X)YV(X)Z",
        // Longer than one run's code holds.
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstu"
        "vwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ V(X)",
    };
    MessageForm reused;
    for (const char* message : messages) {
        SCOPED_TRACE(message);
        ExpectSameThroughForms(message, reused);
    }
    // More calls than the form has slots for: the rest are looked up in place.
    std::string calls;
    for (int i = 0; i < 200; ++i) calls += "V(X)";
    ExpectSameThroughForms(calls, reused);
    // Output beyond what a level yields.
    ExpectSameThroughForms(std::string(400, 'A') + "V(X)", reused);
}

TEST(MessageFormTest, RandomMessagesComeOutAsFromTheirText) {
    const char* const pieces[] = {
        "AC(",   "IF(",  "V(X)", "V(*X)", "FN(F)", "FN(G)", "FN(P)", "SV(X,", "SV(!I,", "ADD(", "LT(",
        "EQ(",   "DO(",  "ON(",  "LEN(",  "UC(",   "AJ(",   "AF(",   "LIN(",  "DUR(",   "S(",   "NAME(",
        "(",     ")",    ",",    " ",     "'",     "\"",    "A",     "CAM",   "1",      "85",   "-3",
        "add (", "TIME", "ADDX", "V",     "R1::",  "))",    ",,",    "  ",    "x",      "é",
    };
    std::mt19937 random(20270103);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(1, 24);
    MessageForm reused;
    for (int n = 0; n < 2000; ++n) {
        std::string message;
        for (int k = length(random); k > 0; --k) message += pieces[piece(random)];
        SCOPED_TRACE(message);
        ExpectSameThroughForms(message, reused);
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace
}  // namespace lumicast::language
