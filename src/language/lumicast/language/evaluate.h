#pragma once
// The message language evaluator: a recursive text-to-text routine that reads
// a message left to right, copies literal characters and replaces every
// function call by its result. There is no parse tree.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumicast/language/message_form.h"
#include "lumicast/model/message_list.h"
#include "lumicast/model/system_config.h"

namespace lumicast::language {

inline constexpr int kMaxOutput = 300;   // characters one level yields
inline constexpr int kMaxDepth = 30;     // deepest level that still runs
inline constexpr int kMaxMessage = 476;  // a section's control message
inline constexpr std::size_t kReferenceLength = 52;
// Work one top-level evaluation may do, counted in levels: every level run
// counts one, and one more for every kCharactersPerLevel characters it reads
// and yields (looking a name up in a long variable or reference list counts
// too). Loops and self-calling variables multiply (DO inside DO, a
// variable calling FN on itself twice), so no message may keep the console
// busy: past this count every DO ends with the iteration it is in and FN no
// longer evaluates a variable. What was made so far stays and the rest of
// the message still evaluates, which without loops takes a few levels per
// character at most. The count is of work done, never of time, so a message
// gives the same result on every machine.
inline constexpr std::int64_t kMaxLevelsPerEvaluation = 100000;
inline constexpr std::size_t kCharactersPerLevel = 32;
// Levels the rest of the message may still run after the work limit; beyond
// them levels yield nothing, as when no work buffers can be had.
inline constexpr std::int64_t kLevelsAfterWorkLimit = 20000;

// Text produced by one evaluation level, with the source offset of every
// character (one extra entry after the last for the terminator).
struct EvalOutput {
    std::int32_t length = 0;
    char text[kMaxOutput + 1];
    std::int32_t positions[kMaxOutput + 1];

    EvalOutput() {
        text[0] = 0;
        positions[0] = 0;
    }
    EvalOutput(const EvalOutput&) = delete;
    EvalOutput& operator=(const EvalOutput&) = delete;

    [[nodiscard]] std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
    [[nodiscard]] bool empty() const { return length == 0; }
    [[nodiscard]] bool full() const { return length >= kMaxOutput; }
    void Clear() {
        length = 0;
        text[0] = 0;
    }
    // Each Append stops at kMaxOutput characters; the rest is dropped.
    void Append(char c, std::int32_t position);
    void Append(std::string_view s, std::int32_t position);      // every character at one position
    void Append(const EvalOutput& other);                        // keeps the other's positions
    void AppendInOrder(std::string_view s, std::int32_t first);  // at first, first + 1, ...: source text
    // Writes the terminator and the closing position entry.
    void Terminate(std::int32_t position);
};

// Resource references collected by the resource functions; an entry is at
// most kReferenceLength characters and is kept once.
struct ReferenceList {
    std::vector<std::string> entries;
    // False when the reference is already held or too long to be recorded.
    bool Add(std::string_view reference);
    void Clear() { entries.clear(); }
};

// Who reads a given variable: the user sets name (as written, with its prefix)
// and clears read around an evaluation; every variable read sets read when its
// name as written equals name. An empty name watches nothing.
struct ReadWatch {
    std::string name;
    bool read = false;
};

// What an evaluation read beyond its message, kept while `on`: every stored
// variable it read or wrote (name as written, and the value: read, or left
// behind), and whether it called a function that reads more of the system
// (tallies, timers, the clock, the unit). The compiler keeps the record of a
// section to tell whether compiling it again could change anything.
struct InputLog {
    struct Access {
        std::uint32_t name = 0;  // offsets into text
        std::uint32_t nameLength = 0;
        std::uint32_t value = 0;
        std::uint32_t valueLength = 0;
        bool write = false;
        bool present = false;  // the variable existed (read) or was left set (write)
        // Decided by the evaluation itself: a read after its own write of the
        // name, or a write that a later one replaces (see Settle).
        bool settled = false;
    };
    // Beyond this many accesses a message is treated as reading everything.
    static constexpr std::size_t kMaxAccesses = 32;

    bool on = false;
    bool live = false;
    std::vector<Access> accesses;
    std::string text;

    void Clear() {
        live = false;
        accesses.clear();
        text.clear();
    }
    void Add(std::string_view name, bool write, std::optional<std::string_view> value);
    // Marks the accesses that say nothing about the state before or after,
    // and sets live when running the message again could change the lists
    // even with every value as it was.
    void Settle();
    [[nodiscard]] std::string_view name(const Access& a) const {
        return std::string_view(text).substr(a.name, a.nameLength);
    }
    [[nodiscard]] std::string_view value(const Access& a) const {
        return std::string_view(text).substr(a.value, a.valueLength);
    }
};

// Everything one evaluation sees. Built by the caller around a SystemConfig;
// it may be kept and reused across evaluations (the reference lists are emptied
// and the temporary variables dropped by each top-level Evaluate).
struct EvalContext {
    explicit EvalContext(SystemConfig& system) : config(system) {}

    SystemConfig& config;
    // The display section the message belongs to: unit index (-1 = none) and
    // section 0..2. NAME, ID, US and '*' variables need a valid pair.
    int unit = -1;
    int section = 0;
    // The console's millisecond counter relative to its time base (the first
    // reading after start-up); TICK reads it. The refresh tick keeps it up
    // to date; left at 0 without one. TIME and DATE read config.clock.
    std::int64_t elapsedMs = 0;
    // The list '*' variables use; nullptr = the list of (unit, section).
    // Lets the evaluation of GPI and resource output messages supply their own.
    MessageList* sectionList = nullptr;
    // When set, Evaluate resizes it to the message length + 1, fills it with -1 and
    // records the matching bracket of every group and call.
    std::vector<std::int32_t>* bracketMap = nullptr;
    // References recorded by the resource functions (kind 1 sources, kind 2
    // destinations), emptied at the start of each top-level evaluation.
    ReferenceList refs1;
    ReferenceList refs2;
    // The '!' variables of the running top-level evaluation.
    MessageList temporaries;
    MessageForms namedForms;  // the named messages FN has read
    ReadWatch watch;
    // Work done by the current top-level evaluation, in levels as
    // kMaxLevelsPerEvaluation counts them (Evaluate resets it), and how much
    // it may do before loops are stopped.
    std::int64_t levelsRun = 0;
    std::int64_t levelLimit = kMaxLevelsPerEvaluation;
    // Set when the current top-level evaluation reached levelLimit: its result
    // is short of what the message asks for.
    bool workLimitReached = false;
    // Filled by each top-level evaluation while inputs.on.
    InputLog inputs;
};

// True when (unit, section) names an existing unit and a section 0..2.
bool HasValidSection(const EvalContext& context);
// The unit / section of the context, nullptr when not valid.
const DisplayUnit* ContextUnit(const EvalContext& context);
const DisplaySection* ContextSection(const EvalContext& context);

// Evaluates a whole message (it ends at its size or at its first NUL byte).
// result receives at most kMaxOutput characters and their source offsets.
void Evaluate(EvalContext& context, std::string_view message, EvalOutput& result);
// The same, reading the message through its form once the form is read for
// it (MessageForm::prepare: from the second evaluation of the same text on).
void Evaluate(EvalContext& context, std::string_view message, EvalOutput& result, MessageForm* form);
// The same, giving only the text.
std::string EvaluateText(EvalContext& context, std::string_view message);

}  // namespace lumicast::language
