// IF ON DO: choices and the loop.

#include "function_args.h"
#include "functions_general.h"

namespace lumicast::language {

// IF(n1,s1,s2): all three are evaluated, then one of the branches is output.
void FnIF(Call& call) {
    EvalOutput condition;
    EvalOutput then;
    EvalOutput otherwise;
    call.Arg(condition);
    call.Arg(then);
    call.Arg(otherwise);
    const std::int32_t value = NumberOr(condition.view(), 0);
    call.EmitArg(value != 0 ? then : otherwise);
}

// ON(n1,s1,s2,...): the n1-th (from 0) of the following arguments.
void FnON(Call& call) {
    const std::int32_t wanted = NumberArg(call, -1);
    EvalOutput choice;
    std::int32_t index = 0;
    while (call.NextListArg(choice)) {
        if (index == wanted) call.EmitArg(choice);
        ++index;
    }
    call.ConsumeClose();
}

// DO(n1,s1): n1 and s1 are read again from the same place while n1 is not 0,
// at most 100 times with output. Past the work limit the iteration under way
// is the last, so the loops around it end too.
void FnDO(Call& call) {
    constexpr int kMaxIterations = 100;
    const std::size_t start = call.Mark();
    EvalOutput condition;
    EvalOutput body;
    for (int iterations = 0; iterations < kMaxIterations;) {
        call.Rewind(start);
        call.Arg(condition);
        call.Arg(body);
        if (NumberOr(condition.view(), 0) == 0) break;
        call.EmitArg(body);
        ++iterations;
        if (call.context().workLimitReached) break;
    }
}

}  // namespace lumicast::language
