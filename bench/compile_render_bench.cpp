// Compiling and rendering every section of a full system: 1024 display units
// of three sections each, with the kinds of message a studio uses (tally
// colours, names, timers, rotating lines, justified text). The whole system
// should take well under a fifth of one 50 ms tick.

#include <benchmark/benchmark.h>

#include <string>

#include "lumicast/display/render.h"
#include "lumicast/language/compile.h"
#include "lumicast/model/create.h"
#include "lumicast/model/text_format.h"

namespace lumicast {
namespace {

// FullSystem passes three unsigned arguments to every format here, so an entry may hold at most
// three conversions and all of them must be %u. The first entry uses all three, AJ(1)AF(1)NAME()
// none.
const char* const kMessages[] = {
    "IF(PGM(R1::CAM%03u),AC(85),IF(PST(R1::CAM%03u),AC(170),AC(0)))AJ(1)CAM %u",
    "AT(Clock)AJ(2)SP(1)SP(2):SP(3)SP(4):SP(5)SP(6)",
    "LIN(1)DUR(200)AC(85)ON-AIRLIN(2)DUR(100)AC(170)STUDIO %u",
    "AJ(1)AF(1)NAME()",
    "AC(246)S(R1::MON%03u,3)AJ(2)ID()",
    "AJ(3)AF(2)VT %u REC",
};

struct FullSystem {
    // The reset comes first because everything after it adds to config. The timer gets the name
    // Clock because the second message looks it up by that name through AT(Clock).
    FullSystem() {
        ResetSystemConfig(config);
        CreateLayout(config);
        const int t = CreateTimerCounter(config);
        config.timers[static_cast<std::size_t>(t)].Name = "Clock";
        for (unsigned u = 0; u < 1024; ++u) {
            const int unit = CreateDisplayUnit(config, 160, 3, 0);
            for (unsigned s = 0; s < 3; ++s) {
                // Adding s shifts the choice by one for each section, so the sections of a unit
                // differ: unit 0 takes messages 0, 1 and 2, and unit 5 takes 5, 0 and 1.
                const char* format = kMessages[(u + s) % std::size(kMessages)];
                SetSectionControl(config.units[static_cast<std::size_t>(unit)].sections[s],
                                  PrintfDynamic(format, u % 200, u % 200, u % 200));
            }
            // Steps through the four tally values 0 to 3, so the tally bits differ from unit to
            // unit.
            config.units[static_cast<std::size_t>(unit)].tallyBits = static_cast<std::uint8_t>(u & 3);
        }
    }
    // Must stay above compiler: members are initialised in the order of declaration, and compiler
    // is constructed from config.
    SystemConfig config;
    language::CompileContext compiler{config};
};

void BM_CompileAndRenderSystem(benchmark::State& state) {
    FullSystem system;
    UnitImage image;
    for (auto _ : state) {
        language::CompileAllSections(system.compiler, true);
        for (int u = 0; u < 1024; ++u) {
            // One image serves for all the units, which keeps its construction out of the timed
            // loop.
            RenderUnit(system.config, u, RenderState{}, image);
            benchmark::DoNotOptimize(image);
        }
    }
    state.SetLabel("1024 units x 3 sections");
}
BENCHMARK(BM_CompileAndRenderSystem)->Unit(benchmark::kMillisecond);

void BM_CompileSystem(benchmark::State& state) {
    FullSystem system;
    // Only the compile is repeated here. Subtract this figure from that of
    // BM_CompileAndRenderSystem to estimate the share of rendering.
    for (auto _ : state) language::CompileAllSections(system.compiler, true);
}
BENCHMARK(BM_CompileSystem)->Unit(benchmark::kMillisecond);

// The evaluation alone, for comparison: what the compiler adds is the rest.
void BM_EvaluateSystem(benchmark::State& state) {
    FullSystem system;
    // A reference to the compiler's own context, so the evaluation runs in the same setting as in
    // the compile benchmarks.
    language::EvalContext& eval = system.compiler.eval;
    language::EvalOutput out;
    for (auto _ : state) {
        for (int u = 0; u < 1024; ++u) {
            for (int s = 0; s < 3; ++s) {
                // The context tells Evaluate which section the message belongs to, so unit and
                // section must be set before the call.
                eval.unit = u;
                eval.section = s;
                language::Evaluate(eval,
                                   system.config.units[static_cast<std::size_t>(u)]
                                       .sections[static_cast<std::size_t>(s)]
                                       .Control.view(),
                                   out);
                benchmark::DoNotOptimize(out);
            }
        }
    }
}
BENCHMARK(BM_EvaluateSystem)->Unit(benchmark::kMillisecond);

void BM_RenderSystem(benchmark::State& state) {
    FullSystem system;
    // Compiled once, before the timed loop, because rendering draws from the compiled sections.
    language::CompileAllSections(system.compiler, true);
    UnitImage image;
    for (auto _ : state) {
        for (int u = 0; u < 1024; ++u) {
            RenderUnit(system.config, u, RenderState{}, image);
            benchmark::DoNotOptimize(image);
        }
    }
}
BENCHMARK(BM_RenderSystem)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumicast
