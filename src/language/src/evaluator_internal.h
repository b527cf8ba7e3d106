#pragma once
// The evaluator's level routine, shared by Evaluate and the Call methods.

#include <cstddef>

#include "lumicast/language/call.h"

namespace lumicast::language {

// Evaluates one level at the given depth from cursor.pos into out (cleared
// first; always terminated). Returns the number of characters consumed; a
// level deeper than kMaxDepth consumes and yields nothing.
std::size_t EvaluateLevel(EvalContext& context, int depth, Cursor& cursor, EvalOutput& out);

// Moves the cursor to the ")" that closes the group or call being read (not
// consumed), or to the end, passing over nested parentheses and quotes.
void SkipToClose(Cursor& cursor);

// Records a matching pair in the bracket map when it is switched on.
void MarkBrackets(EvalContext& context, const Cursor& cursor, std::int32_t from, std::int32_t to);

// A call closed by the ")" at the cursor: the ")" names the "(", and every
// place from the name's first letter to the "(" names the ")".
void MarkCall(EvalContext& context, const Cursor& cursor, std::int32_t name, std::int32_t paren);

}  // namespace lumicast::language
