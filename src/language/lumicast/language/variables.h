#pragma once
// Message variables: named messages reached by the language. A name without
// prefix lives in the global list, "*X" in the list of the section being
// evaluated, "!X" in the temporaries of the running evaluation. The prefix is
// not part of the stored name.

#include <optional>
#include <span>
#include <string_view>

#include "lumicast/language/evaluate.h"

namespace lumicast::language {

// The value of the variable (name as written), or nothing when the list, the
// entry or the name after the prefix does not exist. Notes the read for the
// context's watch.
std::optional<std::string_view> GetVariable(EvalContext& context, std::string_view name);

// Sets (or, for an empty value, removes) the variable and raises its flags
// when the value changed. Returns false when nothing could be done: empty name
// or one longer than 26 characters, no list for '*', or no memory.
bool SetVariable(EvalContext& context, std::string_view name, std::string_view value);

// True when the variable (name as written) is as an earlier evaluation
// found or left it: present with exactly that value, or absent. Counts no
// work and notes no watch.
bool VariableHolds(EvalContext& context, std::string_view name, bool present, std::string_view value);

}  // namespace lumicast::language
