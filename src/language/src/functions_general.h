/*
 * Declares handlers that share one signature, so that the function table can store them as plain
 * pointers; each takes its arguments from the Call and, returning void, delivers its result
 * through it too.
 */
#pragma once
// Handlers of the text, decision, logic, arithmetic, date/time and variable
// functions.

#include "lumicast/language/call.h"

namespace lumicast::language {

void FnCHR(Call& call);
void FnVAL(Call& call);
void FnADD(Call& call);
void FnSUB(Call& call);
void FnMUL(Call& call);
void FnDIV(Call& call);
void FnMOD(Call& call);
void FnNOT(Call& call);
void FnAND(Call& call);
void FnOR(Call& call);
void FnXOR(Call& call);
void FnBN(Call& call);
void FnBA(Call& call);
void FnBO(Call& call);
void FnBX(Call& call);
// Counts candidates from 1 and emits 0 when none matches.
void FnEQ(Call& call);
void FnLT(Call& call);
void FnLE(Call& call);
void FnGT(Call& call);
void FnGE(Call& call);
void FnLEN(Call& call);
void FnPOS(Call& call);
void FnSS(Call& call);
void FnTR(Call& call);
void FnTL(Call& call);
void FnUC(Call& call);
void FnLC(Call& call);
void FnIF(Call& call);
void FnON(Call& call);
// Rereads its arguments on every pass, so side effects inside them repeat.
void FnDO(Call& call);
void FnV(Call& call);
void FnSV(Call& call);
void FnTICK(Call& call);
void FnTIME(Call& call);
void FnDATE(Call& call);
void FnFN(Call& call);
void FnB2N(Call& call);
void FnN2B(Call& call);

}  // namespace lumicast::language
