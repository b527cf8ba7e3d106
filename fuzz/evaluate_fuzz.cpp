// Feeds arbitrary bytes to the message evaluator, on behalf of a real
// section, with the bracket map on, and checks what it hands back.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lumicast/language/evaluate.h"
#include "lumicast/model/create.h"
#include "lumicast/model/retire.h"

namespace {

using namespace lumicast;

// One three-section unit, a few variables that call functions, and a
// local-time timer/counter, so that V, FN, TIME and DATE have something to do.
SystemConfig MakePrototype() {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SystemConfig prototype = MakePrototype();
    SystemConfig config = prototype;
    language::EvalContext context(config);
    context.unit = 0;
    context.section = size % 4 == 3 ? 7 : static_cast<int>(size % 3);  // now and then no valid section
    context.elapsedMs = static_cast<std::int64_t>(size) * 12345;
    context.levelLimit = 5000;  // the same cut-off, reached sooner under the sanitizers
    std::vector<std::int32_t> brackets;
    context.bracketMap = &brackets;

    const std::string_view message(reinterpret_cast<const char*>(data), size);
    language::EvalOutput out;
    language::Evaluate(context, message, out);

    const std::size_t length = message.substr(0, message.find('\0')).size();
    if (out.length < 0 || out.length > language::kMaxOutput || out.text[out.length] != 0) __builtin_trap();
    for (std::int32_t i = 0; i <= out.length; ++i)
        if (out.positions[i] < 0 || static_cast<std::size_t>(out.positions[i]) > length) __builtin_trap();
    if (brackets.size() != length + 1) __builtin_trap();
    for (std::int32_t b : brackets)
        if (b < -1 || b > static_cast<std::int32_t>(length)) __builtin_trap();
    for (const auto& list : {context.refs1, context.refs2})
        for (const auto& r : list.entries)
            if (r.empty() || r.size() > language::kReferenceLength) __builtin_trap();
    if (!context.temporaries.empty()) __builtin_trap();
    return 0;
}
