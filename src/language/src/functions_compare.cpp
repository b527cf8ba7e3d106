// LT LE GT GE: numbers when both arguments are numeric, else texts byte by
// byte (unsigned), a prefix being the smaller. EQ: index of the first match.

#include "function_args.h"
#include "functions_general.h"

namespace lumicast::language {
namespace {

// <0, 0 or >0 as n1 compares with n2.
int Compare(Call& call) {
    EvalOutput a;
    EvalOutput b;
    call.Arg(a);
    call.Arg(b);
    const auto na = ReadNumber(a.view());
    const auto nb = ReadNumber(b.view());
    if (na && nb) return (*na < *nb) ? -1 : (*na > *nb ? 1 : 0);
    return a.view().compare(b.view());  // char_traits<char> compares as unsigned char
}

}  // namespace

void FnLT(Call& call) {
    call.EmitSigned(Compare(call) < 0 ? 1 : 0);
}
void FnLE(Call& call) {
    call.EmitSigned(Compare(call) <= 0 ? 1 : 0);
}
void FnGT(Call& call) {
    call.EmitSigned(Compare(call) > 0 ? 1 : 0);
}
void FnGE(Call& call) {
    call.EmitSigned(Compare(call) >= 0 ? 1 : 0);
}

void FnEQ(Call& call) {
    EvalOutput wanted;
    call.Arg(wanted);
    const auto number = ReadNumber(wanted.view());
    EvalOutput candidate;
    std::uint32_t index = 0;
    std::uint32_t found = 0;
    // Every argument is evaluated, also after a match, for its side effects.
    while (call.NextListArg(candidate)) {
        ++index;
        if (found != 0) continue;
        const bool match = number ? ReadNumber(candidate.view()) == number : candidate.view() == wanted.view();
        if (match) found = index;
    }
    call.ConsumeClose();
    call.EmitUnsigned(found);
}

}  // namespace lumicast::language
