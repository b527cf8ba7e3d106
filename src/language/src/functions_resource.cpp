// The resource functions: routing and tally state that only the tally system
// knows. The console evaluates their arguments, shows "?" for a well-formed
// call and collects the resource each one names, so that the message editor
// can register the devices and items a message uses.

#include <string_view>

#include "function_args.h"
#include "functions_system.h"

namespace lumicast::language {
namespace {

constexpr int kAsSource = 1;
constexpr int kAsDestination = 2;

// "?" and the reference, for a call that passed its checks.
void Unknown(Call& call, const EvalOutput& resource, int kind) {
    call.Emit("?");
    call.AddReference(kind, resource.view());
}

// F(s1): the resource alone.
void ResourceOnly(Call& call, int kind) {
    EvalOutput resource;
    call.Arg(resource);
    if (call.CloseFollows()) Unknown(call, resource, kind);
}

// F(s1,n1): the resource and a numeric index.
void ResourceAndNumber(Call& call, int kind) {
    EvalOutput resource;
    EvalOutput number;
    call.Arg(resource);
    call.Arg(number);
    if (ReadNumber(number.view()) && call.CloseFollows()) Unknown(call, resource, kind);
}

// F(s1,s2,...): the resource, a naming style read as a hexadecimal number,
// and `more` further texts.
void ResourceStyleAndMore(Call& call, int more, int kind) {
    EvalOutput resource;
    EvalOutput style;
    call.Arg(resource);
    call.Arg(style);
    for (int i = 0; i < more; ++i) call.SkipArg();
    if (ReadHex(style.view()) && call.CloseFollows()) Unknown(call, resource, kind);
}

// F(s1,s2,s3,...): every argument up to the ")", which the handler takes.
void WholeList(Call& call) {
    EvalOutput arg;
    while (call.NextListArg(arg)) {
    }
    call.ConsumeClose();
    call.Emit("?");
}

}  // namespace

// S(s1,s2): styled name of a source or destination.
void FnS(Call& call) {
    ResourceStyleAndMore(call, 0, kAsSource);
}
// SRC(s1,n1): n1-th originating source reaching destination s1.
void FnSRC(Call& call) {
    ResourceAndNumber(call, kAsDestination);
}
// PGD(s1,n1) / PSD(s1,n1): n1-th on-air / next-to-air destination of source s1.
void FnPGD(Call& call) {
    ResourceAndNumber(call, kAsSource);
}
void FnPSD(Call& call) {
    ResourceAndNumber(call, kAsSource);
}

void FnSINP(Call& call) {
    ResourceOnly(call, kAsSource);
}
void FnSOUT(Call& call) {
    ResourceOnly(call, kAsDestination);
}
// XPT(s1): source reaching destination s1. XPD(s1): nearest destination fed by source s1.
void FnXPT(Call& call) {
    ResourceOnly(call, kAsDestination);
}
void FnXPD(Call& call) {
    ResourceOnly(call, kAsSource);
}
void FnINUM(Call& call) {
    ResourceOnly(call, kAsSource);
}
void FnONUM(Call& call) {
    ResourceOnly(call, kAsDestination);
}
// PGM(s1) / PST(s1): 1 when source s1 is on-air / next-to-air.
void FnPGM(Call& call) {
    ResourceOnly(call, kAsSource);
}
void FnPST(Call& call) {
    ResourceOnly(call, kAsSource);
}

// SL(s1,s2,n1,s3,s4,s5): styled names of the sources reaching destination s1.
void FnSL(Call& call) {
    ResourceStyleAndMore(call, 4, kAsDestination);
}
// TSX, TSS, TSD(s1,s2,s3,s4,s5): tally and style of a source or destination.
void FnTSX(Call& call) {
    ResourceStyleAndMore(call, 3, kAsDestination);
}
void FnTSS(Call& call) {
    ResourceStyleAndMore(call, 3, kAsDestination);
}
void FnTSD(Call& call) {
    ResourceStyleAndMore(call, 3, kAsDestination);
}

// SID(s1,s2,s3,...): which destination source s1 reaches. Not recorded.
void FnSID(Call& call) {
    WholeList(call);
}
// ALX(s1,...,n3): alarm information. Not recorded.
void FnALX(Call& call) {
    WholeList(call);
}

}  // namespace lumicast::language
