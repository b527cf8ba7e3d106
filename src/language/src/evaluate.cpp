#include "lumicast/language/evaluate.h"

#include "evaluator_internal.h"
#include "lumicast/language/function_table.h"
#include "lumicast/language/numeric.h"

namespace lumicast::language {
namespace {

// Functions whose result depends on nothing but their arguments and the
// stored variables (which the input log records): the section attributes,
// text, arithmetic, logic, comparisons, choices, loops, V SV FN, B2N N2B.
// Every other function reads the unit, the clock, timers, tallies or
// resources.
constexpr bool ReadsOnlyItsArguments(int index) {
    constexpr int kLastPlain = 39;  // SV
    constexpr int kFN = 46;
    constexpr int kB2N = 70;
    constexpr int kN2B = 71;
    return (index >= 0 && index <= kLastPlain) || index == kFN || index == kB2N || index == kN2B;
}

void SkipSpaces(Cursor& cursor) {
    while (cursor.peek() == ' ') ++cursor.pos;
}

// "(" contents ")": each argument one level deeper, appended; the parentheses
// and the commas between the arguments are not output.
void EvaluateGroup(EvalContext& context, int depth, Cursor& cursor, EvalOutput& out) {
    const std::int32_t open = cursor.position();
    ++cursor.pos;
    EvalOutput part;
    while (!cursor.atEnd() && cursor.peek() != ')') {
        const std::size_t before = cursor.pos;
        EvaluateLevel(context, depth + 1, cursor, part);
        // For "(AB,C)" the first pass reads "AB," and the second "C", so out gains "ABC", each
        // character keeping its own message position.
        out.Append(part);
        if (cursor.pos == before) {
            // Too deep to evaluate: trying again here would never end.
            SkipToClose(cursor);
            break;
        }
        SkipSpaces(cursor);
    }
    // A group cut off by the end of the text keeps its output but gets no marks. Otherwise both
    // ends are marked: with "(" at 4 and ")" at 9, map[4] is 9 and map[9] is 4.
    if (cursor.peek() == ')') {
        MarkBrackets(context, cursor, open, cursor.position());
        MarkBrackets(context, cursor, cursor.position(), open);
        ++cursor.pos;
    }
}

// Arguments the handler did not read: evaluated for their side effects up to
// the call's ")", output discarded.
void EvaluateExtraArguments(EvalContext& context, int depth, Cursor& cursor) {
    EvalOutput discarded;
    while (!cursor.atEnd() && cursor.peek() != ')') {
        const std::size_t before = cursor.pos;
        EvaluateLevel(context, depth + 1, cursor, discarded);
        if (cursor.pos == before) {
            SkipToClose(cursor);
            break;
        }
        SkipSpaces(cursor);
    }
}

}  // namespace

void MarkBrackets(EvalContext& context, const Cursor& cursor, std::int32_t from, std::int32_t to) {
    if (!cursor.bracketMapOn || context.bracketMap == nullptr || from < 0) return;
    auto& map = *context.bracketMap;
    if (static_cast<std::size_t>(from) < map.size()) map[static_cast<std::size_t>(from)] = to;
}

void MarkCall(EvalContext& context, const Cursor& cursor, std::int32_t name, std::int32_t paren) {
    const std::int32_t close = cursor.position();
    MarkBrackets(context, cursor, close, paren);
    // With the name starting at 2, "(" at 5 and ")" at 8, places 2 to 5 receive 8, and place 8 has
    // received 5 above.
    for (std::int32_t p = name; p >= 0 && p <= paren; ++p) MarkBrackets(context, cursor, p, close);
}

// Expects to start outside quotes. From "A(1)')')" it passes the nested pair and the quoted ")"
// and stops on the last one.
void SkipToClose(Cursor& cursor) {
    int nesting = 0;
    char quote = 0;
    while (!cursor.atEnd()) {
        const char c = cursor.peek();
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++nesting;
        } else if (c == ')') {
            if (nesting == 0) return;
            --nesting;
        }
        ++cursor.pos;
    }
}

std::size_t EvaluateLevel(EvalContext& context, int depth, Cursor& cursor, EvalOutput& out) {
    out.Clear();
    const std::size_t start = cursor.pos;
    if (context.levelsRun >= context.levelLimit) context.workLimitReached = true;
    if (depth > kMaxDepth || context.levelsRun >= context.levelLimit + kLevelsAfterWorkLimit) {
        out.Terminate(cursor.position());
        return 0;
    }
    ++context.levelsRun;
    bool callOpen = false;
    bool singleQuote = false;
    bool doubleQuote = false;
    bool stop = false;
    std::int32_t callName = -1;   // first letter of the open call's name
    std::int32_t callParen = -1;  // its "("
    while (!cursor.atEnd()) {
        const char c = cursor.peek();
        if ((singleQuote && c == '\'') || (doubleQuote && c == '"')) {
            // closing quote -> consumed, not output
            singleQuote = doubleQuote = false;
            ++cursor.pos;
        } else if (singleQuote || doubleQuote) {
            // quoted character -> literal
            out.Append(c, cursor.position());
            ++cursor.pos;
        } else if (c == '"' || c == '\'') {
            // opening quote -> consumed, not output
            (c == '"' ? doubleQuote : singleQuote) = true;
            ++cursor.pos;
        } else if (c == '(') {
            EvaluateGroup(context, depth, cursor, out);
        } else if (c == ')') {
            // ")" -> closes this level's call, else belongs to an enclosing level
            if (callOpen) {
                MarkCall(context, cursor, callName, callParen);
                ++cursor.pos;
                callOpen = false;
            } else {
                stop = true;
            }
        } else if (c == ',') {
            // "," -> ends the argument being evaluated
            ++cursor.pos;
            stop = true;
        } else if (callOpen) {
            EvaluateExtraArguments(context, depth, cursor);
        } else {
            // NAME "(" -> the handler reads the arguments; else a literal character
            int index = -1;
            std::size_t consumed = 0;
            std::size_t plain = 0;
            if (cursor.form != nullptr) {
                const MessageForm::At at = cursor.form->at(cursor.pos);
                index = at.function;
                consumed = at.consumed;
                plain = at.plain;
            } else {
                index = LookupFunction(cursor.text.substr(cursor.pos), consumed);
            }
            if (index >= 0) {
                if (context.inputs.on && !ReadsOnlyItsArguments(index)) context.inputs.live = true;
                callName = cursor.position();
                cursor.pos += consumed - 1;
                callParen = cursor.position();
                ++cursor.pos;
                callOpen = true;
                Call call(context, cursor, out, depth, callName, callParen, callOpen);
                FunctionTable()[static_cast<std::size_t>(index)].handler(call);
            } else if (plain > 1) {
                // Plain text is copied as it is: no character of it starts a
                // call, and none but the last can be followed by a space.
                const std::string_view run = cursor.text.substr(cursor.pos, plain);
                if (cursor.fixedPosition >= 0) {
                    out.Append(run, cursor.fixedPosition);
                } else {
                    out.AppendInOrder(run, cursor.position());
                }
                cursor.pos += run.size();
                callOpen = false;
            } else {
                out.Append(c, cursor.position());
                ++cursor.pos;
                callOpen = false;
            }
        }
        if (stop) break;
        // Inside an argument an unquoted space after a finished value ends it.
        if (depth > 0 && !callOpen && !singleQuote && !doubleQuote && cursor.peek() == ' ') break;
    }
    out.Terminate(cursor.position());
    // A level costs more the more text it reads and makes: both count
    // towards the work limit, so that long literals rescanned by loops stop
    // as soon as many short levels do.
    const std::size_t consumed = cursor.pos - start;
    context.levelsRun +=
        static_cast<std::int64_t>((consumed + static_cast<std::size_t>(out.length)) / kCharactersPerLevel);
    return consumed;
}

// Call ----------------------------------------------------------------------

void Call::Arg(EvalOutput& arg) {
    EvaluateLevel(context_, depth_ + 1, cursor_, arg);
}

void Call::SkipArg() {
    EvalOutput discarded;
    EvaluateLevel(context_, depth_ + 1, cursor_, discarded);
}

// Meant as a loop condition: false at the ")" or the end of the text. An empty argument, as
// between two commas, still returns true because its comma was consumed.
bool Call::NextListArg(EvalOutput& arg) {
    arg.Clear();
    if (cursor_.atEnd() || cursor_.peek() == ')') return false;
    const std::size_t before = cursor_.pos;
    EvaluateLevel(context_, depth_ + 1, cursor_, arg);
    if (cursor_.pos == before) {
        // A refused level leaves the cursor in place; moving on to the ")" lets a later read see
        // the end of the list.
        SkipToClose(cursor_);
        return false;
    }
    return true;
}

void Call::Rewind(std::size_t mark) {
    cursor_.pos = mark;
    // A text read again is worth its form.
    if (cursor_.form == nullptr && cursor_.unread != nullptr) {
        cursor_.unread->read(cursor_.text);
        cursor_.form = cursor_.unread;
        cursor_.unread = nullptr;
    }
}

bool Call::CloseFollows() {
    // This is more than a test: spaces before the ")" are consumed even when the answer is false.
    SkipSpaces(cursor_);
    return cursor_.peek() == ')';
}

void Call::ConsumeClose() {
    if (!cursor_.atEnd() && cursor_.peek() == ')') {
        MarkCall(context_, cursor_, namePosition_, openPosition_);
        ++cursor_.pos;
    }
    // The call counts as closed even if the text ended before its ")"; then nothing is consumed or
    // marked.
    callOpen_ = false;
}

void Call::EmitSigned(std::int32_t value) {
    Emit(FormatSigned(value));
}
void Call::EmitUnsigned(std::uint64_t value) {
    Emit(FormatUnsigned(value));
}

void Call::EvaluateOther(std::string_view text, EvalOutput& arg) {
    text = text.substr(0, text.find('\0'));
    Cursor other{text, 0, 0, false, namePosition_};
    const MessageForms::Found found = context_.namedForms.formOf(text);
    other.useForm(found.form, found.read);
    EvaluateLevel(context_, depth_ + 1, other, arg);
}

void Call::AddReference(int kind, std::string_view reference) {
    // A reference is kept once, so the list is read through: a loop that
    // names a new one on every turn counts towards the work limit.
    constexpr std::size_t kEntriesPerLevel = 16;
    ReferenceList* list = kind == 1 ? &context_.refs1 : kind == 2 ? &context_.refs2 : nullptr;
    if (list == nullptr) return;
    context_.levelsRun += static_cast<std::int64_t>(list->entries.size() / kEntriesPerLevel);
    list->Add(reference);
}

// Top level -------------------------------------------------------------------

bool HasValidSection(const EvalContext& context) {
    return ContextSection(context) != nullptr;
}

const DisplayUnit* ContextUnit(const EvalContext& context) {
    if (context.unit < 0 || static_cast<std::size_t>(context.unit) >= context.config.units.size()) return nullptr;
    if (context.section < 0 || context.section > 2) return nullptr;
    return &context.config.units[static_cast<std::size_t>(context.unit)];
}

const DisplaySection* ContextSection(const EvalContext& context) {
    const DisplayUnit* unit = ContextUnit(context);
    return unit ? &unit->sections[static_cast<std::size_t>(context.section)] : nullptr;
}

void Evaluate(EvalContext& context, std::string_view message, EvalOutput& result) {
    Evaluate(context, message, result, nullptr);
}

void Evaluate(EvalContext& context, std::string_view message, EvalOutput& result, MessageForm* form) {
    message = message.substr(0, message.find('\0'));
    const bool read = form != nullptr && form->prepare(message);
    context.namedForms.forgetIfFull();
    context.refs1.Clear();
    context.refs2.Clear();
    context.levelsRun = 0;
    context.workLimitReached = false;
    if (context.inputs.on) context.inputs.Clear();
    if (context.bracketMap != nullptr) context.bracketMap->assign(message.size() + 1, -1);
    Cursor cursor{message, 0, 0, true, -1};
    cursor.useForm(form, read);
    EvaluateLevel(context, 0, cursor, result);
    context.temporaries.clear();
}

std::string EvaluateText(EvalContext& context, std::string_view message) {
    EvalOutput result;
    Evaluate(context, message, result);
    return std::string(result.view());
}

}  // namespace lumicast::language
