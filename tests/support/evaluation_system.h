#pragma once
// The small system messages are evaluated against by the evaluator's fuzz
// target, the benchmark of the slowest messages it found and the test that
// compares reading through forms with reading text: one three-section unit,
// variables that call functions (F doubles itself, G loops on itself), also
// as the first section's variables, a local-time timer/counter and a clock
// just before midnight on new year's eve.

#include "lumicast/model/create.h"
#include "lumicast/model/system_config.h"

namespace lumicast::testing {

inline SystemConfig EvaluationSystem() {
    SystemConfig config;
    ResetSystemConfig(config);
    CreateLayout(config);
    CreateDisplayUnit(config, 120, 3, 0);
    const struct {
        const char* name;
        const char* text;
    } variables[] = {{"X", "5"}, {"F", "ADD(V(X),1)FN(F)"}, {"G", "DO(1,FN(G))"}, {"$S", "ON(1,A,B)"}};
    for (const auto& v : variables) {
        MessageEntry entry;
        entry.Name = v.name;
        entry.text = v.text;
        config.globalMessages.push_back(entry);
    }
    config.units[0].sections[0].messages = config.globalMessages;
    TimerCounter timer;
    timer.Name = "T1";
    timer.Reference = 1;
    timer.adjustSign = 1;
    timer.adjustHours = 30;
    config.timers.push_back(timer);
    config.clock.year = 2026;
    config.clock.month = 12;
    config.clock.day = 31;
    config.clock.hour = 23;
    config.clock.minute = 59;
    return config;
}

}  // namespace lumicast::testing
