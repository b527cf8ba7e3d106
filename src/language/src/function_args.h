#pragma once
// Small helpers the handlers share for reading arguments.

#include <cstdint>
#include <optional>

#include "lumicast/language/call.h"
#include "lumicast/language/numeric.h"

namespace lumicast::language {

// The next argument read as a number; fallback when it is not numeric.
inline std::int32_t NumberArg(Call& call, std::int32_t fallback = 0) {
    EvalOutput arg;
    call.Arg(arg);
    return NumberOr(arg.view(), fallback);
}

inline std::optional<std::int32_t> OptionalNumberArg(Call& call) {
    EvalOutput arg;
    call.Arg(arg);
    return ReadNumber(arg.view());
}

// Characters [from, from + count) of arg, each with its own source position.
inline void EmitSlice(Call& call, const EvalOutput& arg, std::int32_t from, std::int32_t count) {
    for (std::int32_t i = from; i < from + count && i < arg.length; ++i)
        call.output().Append(arg.text[i], arg.positions[i]);
}

}  // namespace lumicast::language
