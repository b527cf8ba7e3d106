// The GPI input functions: input state that only the tally system knows. The
// console evaluates their arguments and shows "?".

#include "function_args.h"
#include "functions_system.h"

namespace lumicast::language {
namespace {

void SkipThenUnknown(Call& call, int arguments) {
    for (int i = 0; i < arguments; ++i) call.SkipArg();
    call.Emit("?");
}

}  // namespace

// IV(n1): 1 when GPI input n1 is active; "?" only for a closed call.
void FnIV(Call& call) {
    call.SkipArg();
    if (call.CloseFollows()) call.Emit("?");
}

void FnI2N(Call& call) {
    SkipThenUnknown(call, 3);
}
// IVC is documented with four arguments; the console reads three and the
// fourth is an extra argument.
void FnIVC(Call& call) {
    SkipThenUnknown(call, 3);
}
void FnIVR(Call& call) {
    SkipThenUnknown(call, 2);
}
void FnIVT(Call& call) {
    SkipThenUnknown(call, 3);
}
void FnIGS(Call& call) {
    SkipThenUnknown(call, 6);
}
void FnIGM(Call& call) {
    SkipThenUnknown(call, 5);
}

}  // namespace lumicast::language
