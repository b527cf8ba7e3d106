// Feeds arbitrary bytes to the message evaluator, on behalf of a real
// section, with the bracket map on, and checks what it hands back, and that
// reading the message through forms hands back exactly the same.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "evaluation_system.h"
#include "lumicast/language/evaluate.h"
#include "lumicast/language/message_form.h"

namespace {

using namespace lumicast;

// How an evaluation reads the message and the named messages FN evaluates.
enum class Reading { Text, Form, FormOnceReadAgain };

// One evaluation on a fresh copy of the system: from the text alone,
// through forms read before, or through forms read as the evaluation
// reads a text again.
struct Evaluation {
    Evaluation(const SystemConfig& prototype, std::string_view message, std::size_t size, Reading reading)
        : config(prototype), context(config) {
        context.unit = 0;
        context.section = size % 4 == 3 ? 7 : static_cast<int>(size % 3);  // now and then no valid section
        context.elapsedMs = static_cast<std::int64_t>(size) * 12345;
        context.levelLimit = 5000;  // the same cut-off, reached sooner under the sanitizers
        context.bracketMap = &brackets;
        if (reading == Reading::Text) context.namedForms = language::MessageForms(0);
        if (reading == Reading::Form) {
            form.read(message.substr(0, message.find('\0')));
            for (const MessageEntry& entry : config.globalMessages)
                for (int seen = 0; seen < 2; ++seen) static_cast<void>(context.namedForms.formOf(entry.text.view()));
        }
        language::Evaluate(context, message, out, reading == Reading::Text ? nullptr : &form);
    }
    SystemConfig config;
    language::EvalContext context;
    std::vector<std::int32_t> brackets;
    language::MessageForm form;
    language::EvalOutput out;
};

bool SameLists(const MessageList& a, const MessageList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].text != b[i].text || a[i].flags != b[i].flags) return false;
    return true;
}

// Reading through the form must change nothing of what comes out.
bool SameEvaluations(const Evaluation& a, const Evaluation& b) {
    if (a.out.view() != b.out.view() || a.brackets != b.brackets) return false;
    for (std::int32_t i = 0; i <= a.out.length; ++i)
        if (a.out.positions[i] != b.out.positions[i]) return false;
    return a.context.refs1.entries == b.context.refs1.entries && a.context.refs2.entries == b.context.refs2.entries &&
           a.context.levelsRun == b.context.levelsRun && a.context.workLimitReached == b.context.workLimitReached &&
           SameLists(a.config.globalMessages, b.config.globalMessages) &&
           SameLists(a.config.units[0].sections[0].messages, b.config.units[0].sections[0].messages);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SystemConfig prototype = testing::EvaluationSystem();
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    const Evaluation evaluation(prototype, message, size, Reading::Text);
    if (!SameEvaluations(evaluation, Evaluation(prototype, message, size, Reading::Form))) __builtin_trap();
    if (!SameEvaluations(evaluation, Evaluation(prototype, message, size, Reading::FormOnceReadAgain)))
        __builtin_trap();
    const language::EvalOutput& out = evaluation.out;
    const language::EvalContext& context = evaluation.context;
    const std::vector<std::int32_t>& brackets = evaluation.brackets;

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
