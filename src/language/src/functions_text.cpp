// LEN UC LC TL TR CHR VAL SS POS, and the bit lists B2N N2B. Results that are
// pieces of an argument keep its source positions.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "function_args.h"
#include "functions_general.h"

namespace lumicast::language {

void FnLEN(Call& call) {
    EvalOutput s;
    call.Arg(s);
    call.EmitSigned(s.length);
}

void FnUC(Call& call) {
    EvalOutput s;
    call.Arg(s);
    for (std::int32_t i = 0; i < s.length; ++i)
        if (s.text[i] >= 'a' && s.text[i] <= 'z') s.text[i] = static_cast<char>(s.text[i] - 'a' + 'A');
    call.EmitArg(s);
}

void FnLC(Call& call) {
    EvalOutput s;
    call.Arg(s);
    for (std::int32_t i = 0; i < s.length; ++i)
        if (s.text[i] >= 'A' && s.text[i] <= 'Z') s.text[i] = static_cast<char>(s.text[i] - 'A' + 'a');
    call.EmitArg(s);
}

void FnTL(Call& call) {
    EvalOutput s;
    call.Arg(s);
    std::int32_t from = 0;
    while (from < s.length && s.text[from] == ' ') ++from;
    EmitSlice(call, s, from, s.length - from);
}

void FnTR(Call& call) {
    EvalOutput s;
    call.Arg(s);
    std::int32_t end = s.length;
    while (end > 0 && s.text[end - 1] == ' ') --end;
    EmitSlice(call, s, 0, end);
}

void FnCHR(Call& call) {
    const auto code = OptionalNumberArg(call);
    if (!code || *code < 32 || *code > 126) return;
    const char c = static_cast<char>(*code);
    call.Emit(std::string_view(&c, 1));
}

void FnVAL(Call& call) {
    EvalOutput s;
    call.Arg(s);
    // The code of the byte itself, so 128..255 stay what they are.
    call.EmitUnsigned(s.empty() ? 0u : static_cast<unsigned char>(s.text[0]));
}

// SS(s1,n1,n2): n2 characters from position n1 (first 1).
void FnSS(Call& call) {
    EvalOutput s;
    call.Arg(s);
    const std::int32_t from = NumberArg(call, 1);
    const std::int32_t count = NumberArg(call, 0);
    const std::int32_t start = (from < 1 ? 1 : from) - 1;
    if (count < 1 || start >= s.length) return;
    EmitSlice(call, s, start, std::min(count, s.length - start));
}

// POS(s1,s2,n1): where s1 is found in s2 from position n1; a negative n1
// looks for the first place where no character of s1 matches.
void FnPOS(Call& call) {
    EvalOutput needle;
    EvalOutput hay;
    call.Arg(needle);
    call.Arg(hay);
    const auto from = OptionalNumberArg(call);
    if (!from || *from == 0) return;
    const bool negated = *from < 0;
    const std::int64_t first = std::llabs(static_cast<std::int64_t>(*from));
    std::int64_t p = std::min<std::int64_t>(first - 1, hay.length);
    std::uint32_t result = 0;
    for (; p < hay.length; ++p) {
        bool ok = true;
        for (std::int64_t k = 0; k < needle.length; ++k) {
            if (p + k >= hay.length) {
                ok = false;  // ran off the end: a partial match does not count
                break;
            }
            const bool equal = hay.text[p + k] == needle.text[k];
            if (equal == negated) {
                ok = false;
                break;
            }
        }
        if (ok) {
            result = static_cast<std::uint32_t>(p + 1);
            break;
        }
    }
    call.EmitUnsigned(result);
}

// B2N(n1,n2): n2 + i for every bit i set in n1, separated by commas.
void FnB2N(Call& call) {
    EvalOutput bits;
    call.Arg(bits);
    const std::uint64_t value = ReadUnsigned64(bits.view()).value_or(0);
    const auto offset = static_cast<std::uint32_t>(NumberArg(call));
    std::string list;
    for (unsigned i = 0; i < 64; ++i) {
        if ((value >> i & 1u) == 0) continue;
        if (!list.empty()) list += ',';
        list += FormatUnsigned(static_cast<std::uint32_t>(offset + i));
        if (list.size() >= static_cast<std::size_t>(kMaxOutput)) break;  // the rest cannot be shown
    }
    call.Emit(list);
}

// N2B(s1,n2): the number whose bits v - n2 are set for every number v in s1.
void FnN2B(Call& call) {
    EvalOutput numbers;
    call.Arg(numbers);
    const std::int64_t offset = NumberArg(call);
    std::uint64_t bits = 0;
    std::string_view rest = numbers.view();
    while (const auto v = ReadUnsigned64(rest)) {
        if (*v <= 0xFFFFFFFFFFull) {  // far beyond any bit, but safe to subtract from
            const std::int64_t bit = static_cast<std::int64_t>(*v) - offset;
            if (bit >= 0 && bit <= 63) bits |= std::uint64_t{1} << bit;
        }
        // past the number, then past everything that is not a digit
        std::size_t i = 0;
        while (i < rest.size() && !(rest[i] >= '0' && rest[i] <= '9')) ++i;  // white space and sign
        while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') ++i;
        while (i < rest.size() && !(rest[i] >= '0' && rest[i] <= '9')) ++i;
        rest.remove_prefix(i);
    }
    call.EmitUnsigned(bits);
}

}  // namespace lumicast::language
