// V SV FN: the message variables.

#include "function_args.h"
#include "functions_general.h"
#include "lumicast/language/variables.h"

namespace lumicast::language {

// V(s1): the stored value, not evaluated again.
void FnV(Call& call) {
    EvalOutput name;
    call.Arg(name);
    if (const auto value = GetVariable(call.context(), name.view()))
        call.Emit(value->substr(0, static_cast<std::size_t>(kMaxOutput)));
}

// SV(s1,s2): set only when the call's ")" follows the value.
void FnSV(Call& call) {
    EvalOutput name;
    EvalOutput value;
    call.Arg(name);
    call.Arg(value);
    if (call.CloseFollows()) SetVariable(call.context(), name.view(), value.view());
}

// FN(s1): the value evaluated as one argument, one level deeper.
void FnFN(Call& call) {
    EvalOutput name;
    call.Arg(name);
    // Past the work limit a variable calling itself would go on doubling.
    if (call.context().workLimitReached) return;
    const auto value = GetVariable(call.context(), name.view());
    if (!value) return;
    // Copied: evaluating it may change or remove the variable.
    const std::string text(value->substr(0, static_cast<std::size_t>(kMaxOutput)));
    EvalOutput result;
    call.EvaluateOther(text, result);
    call.EmitArg(result);
}

}  // namespace lumicast::language
