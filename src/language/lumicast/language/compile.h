#pragma once
// The section content compiler: a section's message, evaluated, becomes its
// three display lines of cell codes. Every compilation rebuilds the lines and
// the section's timer selection from scratch; only the current line and its
// remaining ticks carry over.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lumicast/language/evaluate.h"
#include "lumicast/language/message_form.h"
#include "lumicast/model/system_config.h"

namespace lumicast::language {

// The section the operator edits in place, as the section editor shows it.
// The compiler reads the text and selection; it writes the cell indexes of
// the selection (direction 0) or the selection itself (direction 1).
struct InPlaceEdit {
    int unit = -1;  // -1: nothing is edited in place
    int section = 0;
    std::string text;  // the editor's current text (at most 476 characters are used)
    // The editor's selection in message positions, and its caret.
    std::int32_t selectionStart = 0;
    std::int32_t selectionEnd = 0;
    std::int32_t caret = 0;
    // Both ends of the selection as display cells: line 0..2 and byte index
    // of the cell in that line (its count when the end lies after the text).
    std::array<std::int32_t, 2> cellLine{};
    std::array<std::int32_t, 2> cellIndex{};
    // Set by a direction-1 compilation when it moved the editor's selection.
    bool selectionMoved = false;

    [[nodiscard]] bool edits(int u, int s) const { return unit >= 0 && unit == u && section == s; }
};

// What the last full compilation of a section started from, when nothing
// but its message and the stored variables could change the result: while
// the message, the variables it read and wrote and the graphic character
// count are as they were, and the section still holds the lines that
// compilation made, compiling it again would make the same lines, so it is
// not compiled again. Lists and lines nobody changed since are known by
// their change serials; the rest is compared. Kept in one small block (the
// tick reads every section's memo), so a section whose message and
// variables do not fit is simply compiled every time.
struct SectionMemo {
    static constexpr std::size_t kAccesses = 4;
    static constexpr std::size_t kBytes = 184;  // the whole memo in 256 bytes

    // The access log's entries, with offsets into bytes.
    struct Access {
        std::uint8_t name = 0;
        std::uint8_t nameLength = 0;
        std::uint8_t value = 0;
        std::uint8_t valueLength = 0;
        bool write = false;
        bool present = false;
        bool settled = false;
    };

    std::uint64_t linesSerial = 0;  // the lines that compilation made
    // The change serials of the section's and the global variables when
    // they were last found as the compilation read and left them: while the
    // lists it uses keep them, the variables need no comparing.
    std::uint64_t sectionListSerial = 0;
    std::uint64_t globalListSerial = 0;
    bool usesSectionList = false;
    bool usesGlobalList = false;
    // The variables held what the compilation read and left when it ended
    // (a message that leaves one other than it read it never does).
    bool variablesSettle = false;
    bool valid = false;
    std::uint8_t graphics = 0;
    // The refresh countdown, when the message sets *T itself (so the value
    // checked with the variables is the one the countdown is read from).
    bool setsRefresh = false;
    std::uint8_t accessCount = 0;  // their names and values follow the source
    std::int32_t refreshCountdown = -1;
    std::uint16_t sourceLength = 0;
    std::array<Access, kAccesses> accesses{};
    std::array<char, kBytes> bytes{};

    [[nodiscard]] std::string_view source() const { return {bytes.data(), sourceLength}; }
    [[nodiscard]] std::string_view name(const Access& a) const { return {bytes.data() + a.name, a.nameLength}; }
    [[nodiscard]] std::string_view value(const Access& a) const { return {bytes.data() + a.value, a.valueLength}; }
};

// What a compilation needs beyond the configuration. One is kept by the
// console and reused; tests build their own.
struct CompileContext {
    explicit CompileContext(SystemConfig& system) : eval(system) {}

    EvalContext eval;   // its watch is the watched name of Recompile and Probe
    int testUnit = -1;  // the unit showing its test pattern, -1 = none
    InPlaceEdit edit;
    // Running a probe: every compilation stops after its evaluation.
    bool probing = false;
    // Called after a section of the unit was rebuilt (not for a preview), so
    // that the unit's windows are drawn again; not when the compilation left
    // the section as it was (unchanged), unless it is the section edited in
    // place.
    std::function<void(int unit)> unitChanged;
    // Set by CompileSection: the section's lines and the unit's timer slots
    // are as they were before it (nothing needs drawing again).
    bool unchanged = false;
    // The sections' memos and the forms their messages are read through,
    // by unit * 3 + section.
    std::vector<SectionMemo> memos;
    std::vector<MessageForm> forms;

    [[nodiscard]] SystemConfig& config() { return eval.config; }
};

namespace compile_direction {
inline constexpr int kFollowEditor = 0;   // the display follows the editor's caret
inline constexpr int kFollowDisplay = 1;  // the editor's selection follows the display
}  // namespace compile_direction

// Compiles section s (0..2) of unit u. With a record, the record's own
// Control text is compiled into the record's lines (a preview): the editor
// and the test pattern are not considered, and neither the unit's timer
// slots nor its marks change. Returns 1 when the lines were rebuilt, 0 when
// a watched name stopped the compilation after its evaluation, -1 when
// there is no such section (and no record).
int CompileSection(CompileContext& context, int unit, int section, int direction = compile_direction::kFollowEditor,
                   bool markForDownload = true, DisplaySection* record = nullptr);

// Compiles every section of every unit (after a load or an import).
int CompileAllSections(CompileContext& context, bool markForDownload = true);

// Rebuilds only the sections whose message reads the variable (name as
// written, with its prefix). Returns the number of sections rebuilt.
int RecompileReaders(CompileContext& context, std::string_view name, bool markForDownload = true);

// True when the message of section s of unit u reads the variable. Only
// evaluates (for its side effects, as a compilation would); the lines stay.
bool Probe(CompileContext& context, int unit, int section, std::string_view name);

// The text the compiler starts from for a section: the editor's text, the
// test pattern or the Control message (no record).
std::string_view CompileSource(const CompileContext& context, int unit, int section);

// The fixed text the unit under test shows in every section.
std::string_view TestPattern(const DisplayUnit& unit);

}  // namespace lumicast::language
