// One refresh tick of a full system: 1024 display units of three sections
// and 128 open unit windows. Idle: nothing on any unit changes, so the tick
// only counts down and compares nothing. Busy: every unit shows a running
// clock (a timer/counter through its variable characters), so every unit
// is redrawn and every window rendered, compared and repainted. Goal: idle
// well under 0.5 ms, busy under 10 ms. One percent: every section refreshes
// on every tick and the inputs of 1% of them changed; goal 0.1 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "lumicast/display/tick.h"
#include "lumicast/language/timer_counter_advance.h"
#include "lumicast/model/create.h"
#include "lumicast/model/text_format.h"

namespace lumicast {
namespace {

enum class Load { Idle, Clocks, Recompile, OnePercent };

// Paints nothing, but lets the benchmark see what would be painted.
class CountingHost final : public HeadlessTickHost {
public:
    using HeadlessTickHost::HeadlessTickHost;
    void windowImageChanged(int, const UnitImage&, const ColumnSet& changed) override {
        columns += static_cast<long>(changed.count());
    }
    long columns = 0;
};

struct TickedSystem {
    explicit TickedSystem(Load load) {
        ResetSystemConfig(config);
        CreateLayout(config);
        const int t = CreateTimerCounter(config);
        TimerCounter& clock = config.timers[static_cast<std::size_t>(t)];
        clock.Name = "Clock";
        clock.Reference = language::timer_reference::kInternal;
        for (unsigned u = 0; u < 1024; ++u) {
            const int unit = CreateDisplayUnit(config, 160, 3, 0);
            DisplayUnit& d = config.units[static_cast<std::size_t>(unit)];
            SetSectionControl(d.sections[0], PrintfDynamic("AC(85)AJ(1)CAM %u", u));
            SetSectionControl(d.sections[1], "LIN(1)AC(170)STUDIO");  // no duration: never rotates
            switch (load) {
                case Load::Idle: SetSectionControl(d.sections[2], "AC(255)VTR"); break;
                case Load::Clocks: SetSectionControl(d.sections[2], "AT(Clock)SP(5)SP(6)SP(7)SP(8)"); break;
                case Load::Recompile: SetSectionControl(d.sections[2], "SV(*T,50)TIME()"); break;
                case Load::OnePercent:
                    SetSectionControl(d.sections[0], PrintfDynamic("SV(*T,50)AC(85)AJ(1)CAM %u V(*MODE)", u));
                    SetSectionControl(d.sections[1], "SV(*T,50)LIN(1)AC(170)STUDIO");
                    SetSectionControl(d.sections[2], "SV(*T,50)AC(255)V(*MODE)");
                    break;
            }
            for (DisplaySection& section : d.sections) {
                MessageEntry mode;
                mode.Name = "MODE";
                mode.text = "REH";
                section.messages.push_back(mode);
            }
        }
        for (unsigned w = 0; w < 128; ++w) CreateUnitWindow(config, 2, w * 8);
        config.runtime.currentUnitWindow = 0;
        language::CompileAllSections(host.compiler(), false);
        Tick(state, config, now, host);
        Tick(state, config, now += 50, host);  // the first paint of every window
        host.columns = 0;
    }
    void tick() { Tick(state, config, now += 50, host); }
    // The next 1% of the sections find their MODE changed, as when the tally
    // system reports them (every section refreshes on every tick).
    void changeOnePercent() {
        const std::size_t sections = config.units.size() * 3;
        const std::size_t count = sections / 100;
        for (std::size_t i = 0; i < count; ++i, ++changed) {
            const std::size_t k = changed % sections;
            DisplaySection& section = config.units[k / 3].sections[k % 3];
            section.messages[static_cast<std::size_t>(FindMessageIn(section.messages, "MODE"))].text =
                (changed / sections) % 2 == 0 ? "LIVE" : "REH";
        }
    }

    SystemConfig config;
    CountingHost host{config};
    TickState state;
    std::int64_t now = 1000000;
    std::size_t changed = 0;
};

void BM_TickIdle(benchmark::State& bench) {
    TickedSystem system(Load::Idle);
    for (auto _ : bench) system.tick();
    bench.counters["columns/tick"] =
        benchmark::Counter(static_cast<double>(system.host.columns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickIdle)->Unit(benchmark::kMicrosecond);

void BM_TickEveryClockChanges(benchmark::State& bench) {
    TickedSystem system(Load::Clocks);
    for (auto _ : bench) system.tick();
    bench.counters["columns/tick"] =
        benchmark::Counter(static_cast<double>(system.host.columns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickEveryClockChanges)->Unit(benchmark::kMicrosecond);

// The worst case: every unit's third section rebuilds itself on every tick.
void BM_TickEverySectionRecompiles(benchmark::State& bench) {
    TickedSystem system(Load::Recompile);
    for (auto _ : bench) system.tick();
    bench.counters["columns/tick"] =
        benchmark::Counter(static_cast<double>(system.host.columns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickEverySectionRecompiles)->Unit(benchmark::kMicrosecond);

// Every section refreshes on every tick; the inputs of 1% of them changed.
void BM_TickOnePercentOfInputsChange(benchmark::State& bench) {
    TickedSystem system(Load::OnePercent);
    for (auto _ : bench) {
        system.changeOnePercent();
        system.tick();
    }
    bench.counters["columns/tick"] =
        benchmark::Counter(static_cast<double>(system.host.columns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickOnePercentOfInputsChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumicast
