// LIN DUR AC AJ AF AT CH GC SP: the section attributes. Each is checked and
// written back in the normalised form the section content compiler parses;
// a value that is not numeric or fails its check yields nothing.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "function_args.h"
#include "functions_system.h"

namespace lumicast::language {
namespace {

// "NAME(value)" with the value printed unsigned.
// Built in place: attributes are emitted for nearly every section.
void EmitAttribute(Call& call, std::string_view name, std::uint32_t value) {
    char text[24];
    const std::size_t n = std::min(name.size(), std::size_t{8});
    std::memcpy(text, name.data(), n);
    char* end = text + n;
    *end++ = '(';
    end = std::to_chars(end, text + sizeof text - 1, value).ptr;
    *end++ = ')';
    call.Emit(std::string_view(text, static_cast<std::size_t>(end - text)));
}

// The argument as a number within [low, high], or nothing. Negative values
// fail every check: unsigned they would select huge attribute values.
std::optional<std::int32_t> CheckedArg(Call& call, std::int32_t low, std::int32_t high) {
    const std::optional<std::int32_t> value = OptionalNumberArg(call);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

void RangeAttribute(Call& call, std::string_view name, std::int32_t low, std::int32_t high, std::int32_t shift = 0) {
    if (const auto value = CheckedArg(call, low, high))
        EmitAttribute(call, name, static_cast<std::uint32_t>(*value - shift));
}

// Hundredths of a second to 50 ms ticks: up to 4 becomes one tick, longer
// values round up to a whole tick, and 12.75 s is the longest.
std::int32_t DurationTicks(std::int32_t hundredths) {
    if (hundredths >= 1 && hundredths <= 4) return 1;
    if (hundredths > 1275) return 255;
    return (hundredths + 4) / 5;
}

}  // namespace

// LIN(n1): bit map of the display lines that following text goes to.
void FnLIN(Call& call) {
    RangeAttribute(call, "LIN", 0, 7);
}

// DUR(n1): display line duration, written in hundredths of a second.
void FnDUR(Call& call) {
    if (const auto value = CheckedArg(call, 0, INT32_MAX)) EmitAttribute(call, "DUR", DurationTicks(*value));
}

// AC(n1): colour attribute byte.
void FnAC(Call& call) {
    RangeAttribute(call, "AC", 0, 255);
}

// AJ(n1): justify mode 0..3.
void FnAJ(Call& call) {
    RangeAttribute(call, "AJ", 0, 3);
}

// AF(n1): character set with its vertical and dot-reverse bits.
void FnAF(Call& call) {
    RangeAttribute(call, "AF", 0, 255);
}

// AT(s1): selects a timer/counter by name; the compiler looks it up.
void FnAT(Call& call) {
    EvalOutput name;
    call.Arg(name);
    call.Emit("AT(");
    call.EmitArg(name);
    call.Emit(")");
}

// CH(n1): variable character 1..69, written 0-based.
void FnCH(Call& call) {
    RangeAttribute(call, "CH", 1, 69, 1);
}

// GC(n1): graphic character from 1, written 0-based; whether it is defined
// is the compiler's business.
void FnGC(Call& call) {
    RangeAttribute(call, "GC", 1, INT32_MAX, 1);
}

// SP(n1): digit 1..19 of the selected timer/counter.
void FnSP(Call& call) {
    RangeAttribute(call, "SP", 1, 19);
}

}  // namespace lumicast::language
