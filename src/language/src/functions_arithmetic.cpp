// ADD SUB MUL DIV MOD, NOT AND OR XOR, BN BA BO BX: 32-bit values that wrap
// around; every step is done on unsigned values so none overflows.

#include "function_args.h"
#include "functions_general.h"

namespace lumicast::language {
namespace {

using Binary = std::uint32_t (*)(std::uint32_t, std::uint32_t);

// Reinterprets the 32 bits as two's complement: 0xFFFFFFFE becomes -2.
std::int32_t AsSigned(std::uint32_t v) {
    return static_cast<std::int32_t>(v);
}

void Signed(Call& call, Binary op) {
    // The arguments are read in separate statements because each read takes the next one from the
    // call; inside op(...) their order would be unspecified. A non-numeric argument counts as 0.
    const auto a = static_cast<std::uint32_t>(NumberArg(call));
    const auto b = static_cast<std::uint32_t>(NumberArg(call));
    call.EmitSigned(AsSigned(op(a, b)));
}

void Unsigned(Call& call, Binary op) {
    const auto a = static_cast<std::uint32_t>(NumberArg(call));
    const auto b = static_cast<std::uint32_t>(NumberArg(call));
    call.EmitUnsigned(op(a, b));
}

}  // namespace

void FnADD(Call& call) {
    Signed(call, [](std::uint32_t a, std::uint32_t b) { return a + b; });
}
void FnSUB(Call& call) {
    Signed(call, [](std::uint32_t a, std::uint32_t b) { return a - b; });
}
void FnMUL(Call& call) {
    // The low 32 bits of a product are the same for signed and unsigned operands, so -2 times 3
    // still gives -6.
    Signed(call, [](std::uint32_t a, std::uint32_t b) { return a * b; });
}

void FnDIV(Call& call) {
    const std::int32_t a = NumberArg(call);
    const std::int32_t b = NumberArg(call);
    // A zero divisor leaves the quotient at 0. Other divisions truncate toward zero: -7 / 2 is -3.
    std::int32_t q = 0;
    if (b == -1)
        q = AsSigned(0u - static_cast<std::uint32_t>(a));  // -2147483648 / -1 wraps to itself
    else if (b != 0)
        q = a / b;
    call.EmitSigned(q);
}

void FnMOD(Call& call) {
    const std::int32_t a = NumberArg(call);
    const std::int32_t b = NumberArg(call);
    // A zero divisor returns the dividend, which keeps a = q * b + r true alongside the 0 from
    // FnDIV. Otherwise the remainder takes the dividend's sign: -7 % 2 is -1.
    std::int32_t r = a;
    if (b == -1)
        r = 0;  // -2147483648 % -1 would trap
    else if (b != 0)
        r = a % b;
    call.EmitSigned(r);
}

void FnNOT(Call& call) {
    call.EmitSigned(NumberArg(call) == 0 ? 1 : 0);
}

void FnAND(Call& call) {
    // Both arguments are read before the test, since && on the calls themselves would leave the
    // second unread when the first is 0.
    const bool a = NumberArg(call) != 0;
    const bool b = NumberArg(call) != 0;
    call.EmitSigned(a && b ? 1 : 0);
}
void FnOR(Call& call) {
    const bool a = NumberArg(call) != 0;
    const bool b = NumberArg(call) != 0;
    call.EmitSigned(a || b ? 1 : 0);
}
void FnXOR(Call& call) {
    const bool a = NumberArg(call) != 0;
    const bool b = NumberArg(call) != 0;
    // Compares truth values, not bits: 5 and 3 are both true and give 0, where FnBX gives 6.
    call.EmitSigned(a != b ? 1 : 0);
}

void FnBN(Call& call) {
    // Emitted unsigned, so the complement of 0 is 4294967295 rather than -1.
    call.EmitUnsigned(~static_cast<std::uint32_t>(NumberArg(call)));
}
void FnBA(Call& call) {
    Unsigned(call, [](std::uint32_t a, std::uint32_t b) { return a & b; });
}
void FnBO(Call& call) {
    Unsigned(call, [](std::uint32_t a, std::uint32_t b) { return a | b; });
}
void FnBX(Call& call) {
    Unsigned(call, [](std::uint32_t a, std::uint32_t b) { return a ^ b; });
}

}  // namespace lumicast::language
