#pragma once
// Handlers of the section attribute, display, timer/counter, resource, GPI
// and alarm functions. Each is entered after "NAME(" and reads its arguments
// through the Call (lumicast/language/call.h).

#include "lumicast/language/call.h"

namespace lumicast::language {

void FnLIN(Call& call);
void FnDUR(Call& call);
void FnAC(Call& call);
void FnAJ(Call& call);
void FnAF(Call& call);
void FnAT(Call& call);
void FnCH(Call& call);
void FnGC(Call& call);
void FnNAME(Call& call);
void FnID(Call& call);
void FnUS(Call& call);
void FnSPM(Call& call);
void FnGPV(Call& call);
void FnGPM(Call& call);
void FnSP(Call& call);
void FnS(Call& call);
void FnSRC(Call& call);
void FnSINP(Call& call);
void FnSOUT(Call& call);
void FnXPT(Call& call);
void FnXPD(Call& call);
void FnINUM(Call& call);
void FnONUM(Call& call);
void FnPGM(Call& call);
void FnPST(Call& call);
void FnPGD(Call& call);
void FnPSD(Call& call);
void FnIV(Call& call);
void FnI2N(Call& call);
void FnIVC(Call& call);
void FnIVR(Call& call);
void FnIVT(Call& call);
void FnIGS(Call& call);
void FnIGM(Call& call);
void FnSL(Call& call);
void FnSID(Call& call);
void FnTSX(Call& call);
void FnTSS(Call& call);
void FnTSD(Call& call);
void FnALX(Call& call);

}  // namespace lumicast::language
