#pragma once
// The 78 functions of the message language, in their fixed order: the
// position of a name is its function index, shown by the function assistant.

#include <cstddef>
#include <span>
#include <string_view>

namespace lumicast::language {

class Call;

using FunctionHandler = void (*)(Call& call);

struct FunctionEntry {
    const char* name;  // one to four upper-case letters
    int signatureId;   // string id of "NAME(n1,...)", 0 = none
    int helpId;        // string id of the one-line description, 0 = none
    FunctionHandler handler;
};

inline constexpr std::size_t kFunctionCount = 78;

std::span<const FunctionEntry> FunctionTable();

// Function name lookup at text[0]: up to nine name characters (ended by the
// end, a space, a quote or a parenthesis), ASCII letters folded to upper
// case, spaces, then "(". The first four characters decide. Returns the
// function index, or -1; consumed receives the characters up to and
// including the "(" (0 when there is no function).
int LookupFunction(std::string_view text, std::size_t& consumed);

}  // namespace lumicast::language
