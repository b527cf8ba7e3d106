// Evaluation speed over a mix of section messages of the kinds operators write.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lumicast/language/evaluate.h"
#include "lumicast/model/create.h"

namespace {

using namespace lumicast;

// The list is built on the first call and then shared. The benchmark makes that call before its
// loop, so building the strings is not timed.
const std::vector<std::string>& Messages() {
    static const std::vector<std::string> messages = {
        "CAM 1",
        "IF(PGM(R1::CAM001),AC(85),AC(170))CAM 1",
        "LIN(1)DUR(100)ON-AIRLIN(2)DUR(50)STUDIO 1",
        "SV(X,ADD(V(X),2))V(X)",
        "SV(Y,IF(GE(V(X),20),\"OVER 19\",\"LESS THAN 20\"))V(Y)",
        "AJ(1)AC(255)TIME()' 'DATE()",
        "ON(MOD(V(X),4),RED,GREEN,AMBER,OFF) UC(SS(V(NAME),1,8))",
        "SV(!I,0)DO(LT(V(!I),10),SV(!I,ADD(V(!I),1))V(!I)' ')",
        "EQ(V(MODE),LIVE,REHEARSAL,OFF)POS(B,ABCB,1)B2N(11,21)N2B('1,3',1)",
        "AT(T1)SP(1)SP(2):SP(3)SP(4):SP(5)SP(6) FN(LABEL)",
        "TSX(R1::MON1,A,'ON AIR ','NEXT ','') XPT(R1::MON1)",
        "IF(AND(GT(V(X),10),LT(V(X),100)),'IN RANGE',TR(TL(V(NAME))))",
    };
    return messages;
}

void EvaluateSectionMessages(benchmark::State& state) {
    SystemConfig config;
    ResetSystemConfig(config);
    CreateLayout(config);
    CreateDisplayUnit(config, 160, 1, 0);
    // Gives values to names that the messages read. The text of LABEL is itself a function call,
    // so FN(LABEL) has something to evaluate.
    for (const auto& [name, text] : {std::pair{"X", "7"}, std::pair{"NAME", "  Studio One  "},
                                     std::pair{"MODE", "LIVE"}, std::pair{"LABEL", "UC(V(MODE))"}}) {
        MessageEntry entry;
        entry.Name = name;
        entry.text = text;
        config.globalMessages.push_back(entry);
    }
    config.clock.hour = 12;
    language::EvalContext context(config);
    context.unit = 0;
    language::EvalOutput out;
    const auto& messages = Messages();
    std::size_t i = 0;
    for (auto _ : state) {
        // One message per iteration, so the reported time is an average over the mix and not the
        // cost of any single message.
        language::Evaluate(context, messages[i], out);
        benchmark::DoNotOptimize(out.length);
        // Starts again after the last message: with twelve entries, index 11 is followed by 0.
        if (++i == messages.size()) i = 0;
    }
    // An iteration counts as one item, so the rate shown is messages per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(EvaluateSectionMessages);

}  // namespace
