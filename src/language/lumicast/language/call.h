#pragma once
// What a function handler receives: the call being evaluated. The evaluator
// has consumed the function name and its "("; the handler reads its arguments
// left to right with Arg (each a sub-evaluation one level deeper, starting
// where the previous one ended) and emits its result. The evaluator consumes
// the ")" afterwards and discards any arguments the handler did not read,
// unless the handler consumed the ")" itself with ConsumeClose.

#include <cstdint>
#include <string_view>

#include "lumicast/language/evaluate.h"
#include "lumicast/language/message_form.h"

namespace lumicast::language {

// Where a level reads: text (its end is the terminator), the read position
// and the offset of text[0] in the whole message.
struct Cursor {
    std::string_view text;
    std::size_t pos = 0;
    std::int32_t base = 0;
    bool bracketMapOn = true;  // off while FN evaluates a variable's value
    // The text that FN evaluates takes this position for every character; -1 = off.
    std::int32_t fixedPosition = -1;
    const MessageForm* form = nullptr;  // the form of text, when it has been read once
    // Else the form to read text into should a loop read it again.
    MessageForm* unread = nullptr;

    // Reads through f when it is read for text, else keeps it for a loop.
    void useForm(MessageForm* f, bool read) {
        if (read) {
            form = f;
        } else {
            unread = f;
        }
    }

    [[nodiscard]] char peek() const { return pos < text.size() ? text[pos] : '\0'; }
    [[nodiscard]] bool atEnd() const { return pos >= text.size(); }
    [[nodiscard]] std::int32_t position() const {
        return fixedPosition >= 0 ? fixedPosition : base + static_cast<std::int32_t>(pos);
    }
};

class Call {
public:
    Call(EvalContext& context, Cursor& cursor, EvalOutput& out, int depth, std::int32_t namePosition,
         std::int32_t openPosition, bool& callOpen)
        : context_(context),
          cursor_(cursor),
          out_(out),
          depth_(depth),
          namePosition_(namePosition),
          openPosition_(openPosition),
          callOpen_(callOpen) {}
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    [[nodiscard]] EvalContext& context() { return context_; }
    [[nodiscard]] SystemConfig& config() { return context_.config; }
    [[nodiscard]] int depth() const { return depth_; }  // depth of the level holding the call
    [[nodiscard]] std::int32_t namePosition() const { return namePosition_; }

    // Arguments -------------------------------------------------------------
    // Evaluates the next argument into arg (cleared first). An argument the
    // call does not supply comes out empty and consumes nothing.
    void Arg(EvalOutput& arg);
    // Evaluates the next argument for its side effects only.
    void SkipArg();
    // For handlers that read every argument up to the ")" (EQ, ON, SID, ALX):
    // evaluates the next one into arg and returns true, or returns false at
    // the ")" or the end of the text. A sub-evaluation that cannot run (depth
    // limit) moves the reading on to the call's ")" and returns false.
    bool NextListArg(EvalOutput& arg);
    // The reading position, and a return to it (DO reads its arguments again).
    [[nodiscard]] std::size_t Mark() const { return cursor_.pos; }
    void Rewind(std::size_t mark);
    // Skips spaces and tells whether the next character is ")" (not consumed).
    bool CloseFollows();
    // Consumes the call's ")" (if present) and closes the call.
    void ConsumeClose();

    // Results ---------------------------------------------------------------
    // Computed results take the position of the call's name.
    void Emit(std::string_view text) { out_.Append(text, namePosition_); }
    void EmitSigned(std::int32_t value);
    void EmitUnsigned(std::uint64_t value);
    // Passes an argument's text through with its own source positions.
    void EmitArg(const EvalOutput& arg) { out_.Append(arg); }
    [[nodiscard]] EvalOutput& output() { return out_; }

    // Evaluates other text (a variable's value) as one argument one level
    // deeper; every output character takes the call's position and the
    // bracket map is left alone.
    void EvaluateOther(std::string_view text, EvalOutput& arg);

    // kind 1 (source) or 2 (destination); too long or repeated: not recorded.
    void AddReference(int kind, std::string_view reference);

private:
    EvalContext& context_;
    Cursor& cursor_;
    EvalOutput& out_;
    int depth_;
    std::int32_t namePosition_;
    std::int32_t openPosition_;
    bool& callOpen_;
};

}  // namespace lumicast::language
