// The slowest section messages the evaluator's fuzz corpus holds, each
// compiled on its own: loops inside loops that rescan their text, variables
// that evaluate themselves twice. Each runs to the work limit; goal: no
// message compiles in more than 5 ms.

#include <benchmark/benchmark.h>

#include <string_view>

#include "evaluation_system.h"
#include "lumicast/language/compile.h"

namespace lumicast {
namespace {

using namespace std::string_view_literals;

// Bytes as the fuzzer found them (a zero byte ends the message).
constexpr std::string_view kWorst[] = {
    "DO(1,DO(1,DO(1,DO(1,DO(1,AAAAAAAAAAAAAAAAAAAA)))))"sv,
    "DO(1T(V),DO(1T(V),F)FN((DO(1N~(DO(1T\015\015\015\015\015\015\015\015\015\015\015\015\015\015SOID("sv,
    "DON((DO(1N((DO(1T(V$(I2,AB(B,BCGFP01,BN((DO(3-N()\377X\377XX\001V;"sv,
    "DO(1T(V),F)FN((DO(1N((DO(1T(V$(!I2,AB(B,BCGFP01,BN((DO(1-N()\377X\377XX\377V;"sv,
    "L(O(\353V((8),DO(4\367N(F)\353F~(6TV(8),DO(4FN(F)FN(.\000\000\000\000\000\000\000\000)+10\377\377"sv,
    "L(O(\\V((8),DO(9\367NF~(6TV(8),=DO(4FN(F)FN(.(),DO(!I\377\377\377\377\377\377\377\377\377\377"sv,
    // An ordinary-looking loop of loops: 10000 turns of the inner body.
    "SV(!I,0)DO(LT(V(!I),100),SV(!I,ADD(V(!I),1))SV(!J,0)DO(LT(V(!J),100),SV(!J,ADD(V(!J),1))SV(N,ADD(V(N),1))))V(N)"sv,
};

void BM_WorstSection(benchmark::State& state) {
    const std::string_view message = kWorst[static_cast<std::size_t>(state.range(0))];
    const SystemConfig prototype = testing::EvaluationSystem();
    std::int64_t levels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SystemConfig config = prototype;
        language::CompileContext compiler(config);
        SetSectionControl(config.units[0].sections[0], message);
        state.ResumeTiming();
        language::CompileSection(compiler, 0, 0);
        levels = compiler.eval.levelsRun;
    }
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_WorstSection)->DenseRange(0, std::size(kWorst) - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumicast
