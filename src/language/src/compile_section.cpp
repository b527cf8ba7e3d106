#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

#include "lumicast/language/compile.h"
#include "lumicast/language/compile_forms.h"
#include "lumicast/language/compile_lines.h"
#include "lumicast/language/numeric.h"
#include "lumicast/language/timer_slots.h"
#include "lumicast/language/variables.h"
#include "lumicast/model/change_serial.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/string_table.h"

namespace lumicast::language {
namespace {

constexpr std::size_t kRefreshTextLength = 13;  // characters of *T that are read
constexpr std::int32_t kLongestDuration = 255;  // DUR's range: 12.75 s

DisplayUnit* UnitAt(SystemConfig& config, int unit) {
    if (unit < 0 || unit >= static_cast<int>(config.units.size())) return nullptr;
    return &config.units[static_cast<std::size_t>(unit)];
}

std::int32_t ReadRefreshCountdown(const MessageList& list) {
    const int entry = FindMessageIn(list, "T");
    if (entry < 0) return -1;
    const std::string_view text = list[static_cast<std::size_t>(entry)].text.view();
    return ReadNumber(text.substr(0, kRefreshTextLength)).value_or(-1);
}

int FirstSelectedLine(std::uint32_t mask) {
    for (int i = 0; i < 3; ++i)
        if ((mask >> i) & 1u) return i;
    return -1;
}

// Where the editor's selection falls in the lines, and which message position
// produced each cell, for the exchange between editor and display.
struct EditTrace {
    std::array<std::int32_t, 2> ends{};  // selection ends, message positions, in order
    std::array<bool, 2> noted{};
    std::array<std::int32_t, 2> line{};
    std::array<std::int32_t, 2> index{};
    std::array<std::array<std::int32_t, limits::kLineCells>, 3> cellSource;  // filled as cells are added
    std::array<std::int32_t, 3> lineEnd{};  // message position after a line's last cell

    void note(const SectionLines& lines, std::uint32_t mask, std::int32_t position, bool atEnd) {
        for (int e = 0; e < 2; ++e) {
            if (noted[e] || (!atEnd && position < ends[e])) continue;
            int l = FirstSelectedLine(mask);
            if (l < 0) {
                if (!atEnd) continue;  // nothing selected here: wait for a line that is
                l = 0;
            }
            noted[e] = true;
            line[e] = l;
            index[e] = lines[static_cast<std::size_t>(l)].count;
        }
    }

    void record(const SectionLines& lines, const std::array<std::int32_t, 3>& before, std::int32_t from,
                std::int32_t after) {
        for (std::size_t l = 0; l < 3; ++l) {
            const std::int32_t count = std::clamp(lines[l].count, 0, limits::kLineCells);
            if (count == before[l]) continue;
            for (std::int32_t c = std::max(before[l], 0); c < count; ++c)
                cellSource[l][static_cast<std::size_t>(c)] = from;
            lineEnd[l] = after;
        }
    }

    [[nodiscard]] std::int32_t sourceOf(const SectionLines& lines, std::size_t l, std::int32_t c) const {
        const std::int32_t count = std::clamp(lines[l].count, 0, limits::kLineCells);
        if (c >= 0 && c < count) return cellSource[l][static_cast<std::size_t>(c)];
        return lineEnd[l];
    }
};

struct ScanTarget {
    SystemConfig& config;
    DisplaySection& section;
    bool namesTimers = false;  // an AT form looked a timer/counter up
};

// The AT(name) rule: a known timer/counter becomes the current slot, taking
// the next free place of the section's selection. The unit's slots follow
// the selections once the scan is done (AssignTimerSlots).
int SelectTimer(ScanTarget& target, std::string_view name) {
    const int timer = FindTimerCounter(target.config, name);
    if (timer < 0 || timer > 255) return -1;
    DisplaySection& section = target.section;
    const int count = std::min<int>(section.timerCount, kTimerSlots);
    for (int k = 0; k < count; ++k)
        if (section.timerIndexes[static_cast<std::size_t>(k)] == timer) return k;
    if (count >= kTimerSlots) return -1;
    section.timerIndexes[static_cast<std::size_t>(count)] = static_cast<std::uint8_t>(timer);
    section.timerCount = static_cast<std::uint8_t>(count + 1);
    return count;
}

void ScanText(ScanTarget& target, std::string_view text, const std::int32_t* positions, std::int32_t endPosition,
              EditTrace* trace) {
    LineBuilder lines(target.section.lines);
    lines.clear();
    target.section.timerCount = 0;
    int timerSlot = -1;
    const int graphics = std::clamp<int>(target.config.graphics.count, 0, limits::kGraphicCharacters);
    auto positionAt = [&](std::size_t i) { return positions != nullptr ? positions[i] : endPosition; };

    std::size_t pos = 0;
    while (pos < text.size()) {
        std::array<std::int32_t, 3> before{};
        if (trace != nullptr) {
            trace->note(target.section.lines, lines.mask(), positionAt(pos), false);
            for (std::size_t l = 0; l < 3; ++l)
                before[l] = std::clamp(target.section.lines[l].count, 0, limits::kLineCells);
        }
        const Form form = ScanForm(text, pos);
        const std::int32_t n = form.number;
        switch (form.kind) {
            case FormKind::Lines: lines.setMask(n); break;
            case FormKind::Duration: lines.setDuration(std::clamp(n, 0, kLongestDuration)); break;
            case FormKind::Colour: lines.add(cell::kColour, static_cast<std::uint8_t>(n & 255)); break;
            case FormKind::CharacterSet: lines.add(cell::kCharacterSet, static_cast<std::uint8_t>(n & 255)); break;
            case FormKind::Justify: lines.add(cell::kJustify, static_cast<std::uint8_t>(n & 255)); break;
            case FormKind::TimerNone: timerSlot = -1; break;
            case FormKind::TimerName:
                target.namesTimers = true;
                timerSlot = SelectTimer(target, form.name);
                break;
            case FormKind::TimerDigit:
                if (timerSlot >= 0) {
                    const int v = TimerDigitVariable(timerSlot, n);
                    if (v > 0) lines.add(static_cast<std::uint8_t>(cell::kFirstVariable - 1 + v));
                }
                break;
            case FormKind::Variable:
                // Quoted or reported text reaches here unchecked: anything
                // beyond the 69 characters would be a two-byte lead or worse.
                if (n >= 0 && n < cell::kVariableCount) lines.add(static_cast<std::uint8_t>(cell::kFirstVariable + n));
                break;
            case FormKind::Graphic:
                lines.add(n >= 0 && n < graphics ? cell::GraphicCode(n) : cell::kUndefinedGraphic);
                break;
            case FormKind::None: lines.addCharacter(static_cast<std::uint8_t>(text[pos])); break;
        }
        const std::size_t next = pos + (form.kind == FormKind::None ? 1 : form.length);
        if (trace != nullptr) trace->record(target.section.lines, before, positionAt(pos), positionAt(next));
        pos = next;
    }
    if (trace != nullptr) trace->note(target.section.lines, lines.mask(), endPosition, true);
}

// The section being edited: the scan traces the editor's selection, and the
// line shown follows the editor (direction 0) or the editor's selection
// follows the cells set on the display (direction 1).
void ScanEdited(ScanTarget& scan, std::string_view shown, const std::int32_t* positions, std::int32_t endPosition,
                InPlaceEdit& edit, int direction) {
    EditTrace trace;
    trace.ends = {std::min(edit.selectionStart, edit.selectionEnd), std::max(edit.selectionStart, edit.selectionEnd)};
    trace.lineEnd.fill(endPosition);
    ScanText(scan, shown, positions, endPosition, &trace);
    DisplaySection& target = scan.section;
    target.lineIndex = std::clamp(target.lineIndex, 0, 2);
    if (direction == compile_direction::kFollowEditor) {
        edit.cellLine = trace.line;
        edit.cellIndex = trace.index;
        // The caret is the end of the selection nearer the editor's caret.
        const int caretEnd = std::abs(edit.caret - trace.ends[0]) <= std::abs(edit.caret - trace.ends[1]) ? 0 : 1;
        target.lineIndex = std::clamp(trace.line[static_cast<std::size_t>(caretEnd)], 0, 2);
        target.lineTicks = target.lines[static_cast<std::size_t>(target.lineIndex)].duration;
        return;
    }
    const auto l = static_cast<std::size_t>(target.lineIndex);
    std::int32_t a = trace.sourceOf(target.lines, l, edit.cellIndex[0]);
    std::int32_t b = trace.sourceOf(target.lines, l, edit.cellIndex[1]);
    if (a > b) std::swap(a, b);
    edit.selectionMoved =
        a != std::min(edit.selectionStart, edit.selectionEnd) || b != std::max(edit.selectionStart, edit.selectionEnd);
    if (edit.selectionMoved) {
        edit.selectionStart = a;
        edit.selectionEnd = b;
        edit.caret = b;
    }
}

using SlotTimers = std::array<int, kTimerSlots>;

SlotTimers TimersInSlots(const DisplayUnit& unit) {
    SlotTimers timers{};
    for (int slot = 0; slot < kTimerSlots; ++slot) timers[static_cast<std::size_t>(slot)] = TimerSlotTimer(unit, slot);
    return timers;
}

// The unit's slots after section s selected its timers/counters anew. A slot
// belongs to the first section selecting a timer/counter at its position,
// so a later section cannot take it over. The slots section s selects are
// set up afresh; another section's slot only when it changed hands; a slot
// nobody selects is cleared. Marks go only with a set-up or a clearing, so a
// section that is rebuilt every tick does not keep the line busy.
void AssignTimerSlots(SystemConfig& config, int unitIndex, int s, const SlotTimers& before) {
    DisplayUnit& unit = config.units[static_cast<std::size_t>(unitIndex)];
    const DisplaySection& compiled = unit.sections[static_cast<std::size_t>(s)];
    for (int slot = 0; slot < kTimerSlots; ++slot) {
        TimerSlot& value = unit.timerSlots[static_cast<std::size_t>(slot)];
        const int timer = TimerSlotTimer(unit, slot);
        if (timer < 0) {
            if (value.mode != timer_slot_mode::kUnused) {
                value.mode = timer_slot_mode::kUnused;
                unit.PendingMask |= pending::kTimerSlot << slot;
            }
            continue;
        }
        const bool selectedHere =
            compiled.timerCount > slot && compiled.timerIndexes[static_cast<std::size_t>(slot)] == timer;
        if (selectedHere || timer != before[static_cast<std::size_t>(slot)] || value.mode == timer_slot_mode::kUnused)
            SetUpTimerSlot(config, unitIndex, slot, timer, true);
    }
}

// A section's lines as they were before a compilation, holding only the
// cells in use, to tell whether the compilation changed them.
class LinesBefore {
public:
    explicit LinesBefore(const SectionLines& lines) {
        std::size_t at = 0;
        for (std::size_t l = 0; l < 3; ++l) {
            counts_[l] = lines[l].count;
            durations_[l] = lines[l].duration;
            const std::size_t n = CellsOf(lines[l]);
            std::memcpy(cells_.data() + at, lines[l].cells.data(), n);
            at += n;
        }
    }
    [[nodiscard]] bool same(const SectionLines& lines) const {
        std::size_t at = 0;
        for (std::size_t l = 0; l < 3; ++l) {
            if (counts_[l] != lines[l].count || durations_[l] != lines[l].duration) return false;
            const std::size_t n = CellsOf(lines[l]);
            if (std::memcmp(cells_.data() + at, lines[l].cells.data(), n) != 0) return false;
            at += n;
        }
        return true;
    }

private:
    static std::size_t CellsOf(const DisplayLine& line) {
        return static_cast<std::size_t>(std::clamp(line.count, 0, limits::kLineCells));
    }
    std::array<std::int32_t, 3> counts_;
    std::array<std::int32_t, 3> durations_;
    std::array<std::uint8_t, 3 * limits::kLineCells> cells_;  // only the cells in use are set
};

bool SameSlots(const std::array<TimerSlot, kTimerSlots>& a, const std::array<TimerSlot, kTimerSlots>& b) {
    return std::memcmp(a.data(), b.data(), sizeof(TimerSlot) * kTimerSlots) == 0;
}

// The entry of a section in one of the compiler's per-section vectors,
// which grow to the system's size as sections are met.
template <typename Entry>
Entry* SectionEntry(std::vector<Entry>& entries, const CompileContext& context, int unit, int section) {
    const auto at = static_cast<std::size_t>(unit) * 3 + static_cast<std::size_t>(section);
    if (entries.size() <= at) entries.resize(std::max(at + 1, context.eval.config.units.size() * 3));
    return &entries[at];
}

// The memo's source against the text the compiler would start from; the
// Control message is compared in place, as most sections compile from it.
bool SameSource(const SectionMemo& memo, const CompileContext& context, int unit, const DisplaySection& target) {
    if (context.testUnit == unit)
        return memo.source() == TestPattern(context.eval.config.units[static_cast<std::size_t>(unit)]);
    return target.Control.holds(memo.source());  // the source was read up to the field's first zero
}

bool VariablesAsRecorded(const SectionMemo& memo, EvalContext& eval) {
    for (std::size_t i = 0; i < memo.accessCount; ++i) {
        const SectionMemo::Access& a = memo.accesses[i];
        if (!a.settled && !VariableHolds(eval, memo.name(a), a.present, memo.value(a))) return false;
    }
    return true;
}

// Lists nobody changed since the memo was made hold what they held then.
bool VariablesUnchanged(const SectionMemo& memo, const SystemConfig& config, const DisplaySection& target) {
    return memo.variablesSettle && (!memo.usesSectionList || memo.sectionListSerial == target.messages.serial()) &&
           (!memo.usesGlobalList || memo.globalListSerial == config.globalMessages.serial());
}

// Whether the section can be left as its memo says, without evaluating.
// Variables found as recorded make the lists' serials the memo's, so the
// next check needs no comparing while nobody changes them.
bool StillAsCompiled(SectionMemo& memo, CompileContext& context, int unit, const DisplaySection& target) {
    const SystemConfig& config = context.eval.config;
    if (!memo.valid || memo.linesSerial != target.linesSerial || memo.graphics != config.graphics.count ||
        target.timerCount != 0 || !SameSource(memo, context, unit, target))
        return false;
    if (VariablesUnchanged(memo, config, target)) return true;
    if (!memo.variablesSettle || !VariablesAsRecorded(memo, context.eval)) return false;
    memo.sectionListSerial = target.messages.serial();
    memo.globalListSerial = config.globalMessages.serial();
    return true;
}

bool MemoReads(const SectionMemo& memo, std::string_view name) {
    for (std::size_t i = 0; i < memo.accessCount; ++i) {
        const SectionMemo::Access& a = memo.accesses[i];
        if (!a.write && memo.name(a) == name) return true;
    }
    return false;
}

// Remembers a compilation whose result depends on nothing but what the
// memo holds; false when it does not fit. A name holding a zero byte is
// never stored, so it is not remembered either.
bool Remember(SectionMemo& memo, std::string_view source, EvalContext& eval, const DisplaySection& target,
              const InputLog& log) {
    if (log.accesses.size() > SectionMemo::kAccesses || source.size() + log.text.size() > SectionMemo::kBytes)
        return false;
    const std::size_t at = source.size();
    std::memcpy(memo.bytes.data(), source.data(), source.size());
    std::memcpy(memo.bytes.data() + at, log.text.data(), log.text.size());
    memo.sourceLength = static_cast<std::uint16_t>(source.size());
    memo.accessCount = static_cast<std::uint8_t>(log.accesses.size());
    memo.setsRefresh = false;
    memo.usesSectionList = false;
    memo.usesGlobalList = false;
    for (std::size_t i = 0; i < log.accesses.size(); ++i) {
        const InputLog::Access& a = log.accesses[i];
        const std::string_view name = log.name(a);
        if (name.find('\0') != std::string_view::npos) return false;
        if (a.write && name == "*T") memo.setsRefresh = true;
        // Temporaries are no input; every other name is a section's or a global variable.
        (!name.empty() && name[0] == '*' ? memo.usesSectionList : memo.usesGlobalList) = true;
        SectionMemo::Access& m = memo.accesses[i];
        m.name = static_cast<std::uint8_t>(at + a.name);
        m.nameLength = static_cast<std::uint8_t>(a.nameLength);
        m.value = static_cast<std::uint8_t>(at + a.value);
        m.valueLength = static_cast<std::uint8_t>(a.valueLength);
        m.write = a.write;
        m.present = a.present;
        m.settled = a.settled;
    }
    memo.graphics = eval.config.graphics.count;
    memo.refreshCountdown = target.refreshCountdown;
    memo.linesSerial = target.linesSerial;
    // A message that leaves a variable other than it read it must be
    // evaluated again however untouched the lists stay.
    memo.variablesSettle = VariablesAsRecorded(memo, eval);
    memo.sectionListSerial = target.messages.serial();
    memo.globalListSerial = eval.config.globalMessages.serial();
    return true;
}

// Nothing to set up or clear: no section selects a timer/counter and every
// slot is unused.
bool NoTimerSlots(const DisplayUnit& unit) {
    for (const DisplaySection& s : unit.sections)
        if (s.timerCount != 0) return false;
    for (const TimerSlot& slot : unit.timerSlots)
        if (slot.mode != timer_slot_mode::kUnused) return false;
    return true;
}

// The line shown keeps its place, no longer than its new duration. A line
// that is not being timed yet (a section compiled for the first time, or
// one that did not rotate) is shown for its whole duration before the first
// rotation.
void KeepShownLine(DisplaySection& target) {
    target.lineIndex = std::clamp(target.lineIndex, 0, 2);
    const std::int32_t duration = target.lines[static_cast<std::size_t>(target.lineIndex)].duration;
    target.lineTicks = target.lineTicks <= 0 ? duration : std::min(target.lineTicks, duration);
}

}  // namespace

std::string_view TestPattern(const DisplayUnit& unit) {
    return str::Text(unit.Type == 5 ? str::kTestPatternType5 : str::kTestPattern);
}

std::string_view CompileSource(const CompileContext& context, int unit, int section) {
    const SystemConfig& config = context.eval.config;
    if (unit < 0 || unit >= static_cast<int>(config.units.size()) || section < 0 || section > 2) return {};
    const DisplayUnit& u = config.units[static_cast<std::size_t>(unit)];
    if (context.edit.edits(unit, section))
        return std::string_view(context.edit.text).substr(0, static_cast<std::size_t>(limits::kControlLength));
    if (context.testUnit == unit) return TestPattern(u);
    return u.sections[static_cast<std::size_t>(section)].Control.view();
}

int CompileSection(CompileContext& context, int unit, int section, int direction, bool markForDownload,
                   DisplaySection* record) {
    SystemConfig& config = context.config();
    DisplayUnit* u = UnitAt(config, unit);
    const bool preview = record != nullptr;
    if (!preview && (u == nullptr || section < 0 || section > 2)) return -1;
    DisplaySection& target = preview ? *record : u->sections[static_cast<std::size_t>(section)];
    const bool edited = !preview && context.edit.edits(unit, section);

    // 1-2. Source text, evaluation, refresh countdown.
    EvalContext& eval = context.eval;
    context.unchanged = false;
    MessageList* const savedList = eval.sectionList;
    eval.unit = unit;
    eval.section = section;
    // Only a section shown from its own message, evaluated in the ordinary
    // way, is remembered.
    const bool watchedTemporary = !eval.watch.name.empty() && eval.watch.name[0] == '!';
    SectionMemo* const memo = preview || edited || savedList != nullptr || eval.bracketMap != nullptr ||
                                      target.interfaceTextPresent != 0 || watchedTemporary
                                  ? nullptr
                                  : SectionEntry(context.memos, context, unit, section);
    if (memo != nullptr && StillAsCompiled(*memo, context, unit, target)) {
        // What the evaluation would have done: the same variables, nothing
        // referenced, the same lines; the countdown, the slots and the marks
        // follow as after any compilation.
        eval.refs1.Clear();
        eval.refs2.Clear();
        eval.levelsRun = 0;
        eval.workLimitReached = false;
        eval.temporaries.clear();
        eval.watch.read = !eval.watch.name.empty() && MemoReads(*memo, eval.watch.name);
        target.refreshCountdown = memo->setsRefresh ? memo->refreshCountdown : ReadRefreshCountdown(target.messages);
        if (!eval.watch.name.empty() && (!eval.watch.read || context.probing)) return 0;
        KeepShownLine(target);
        context.unchanged = true;
        if (!NoTimerSlots(*u)) {
            const auto slotsBefore = u->timerSlots;
            AssignTimerSlots(config, unit, section, TimersInSlots(*u));
            context.unchanged = SameSlots(slotsBefore, u->timerSlots);
        }
        if (context.unitChanged && !context.unchanged) context.unitChanged(unit);
        if (markForDownload) u->PendingMask |= pending::kContents << section;
        return 1;
    }
    const std::string_view source = preview ? target.Control.view() : CompileSource(context, unit, section);
    if (preview) eval.sectionList = &target.messages;
    eval.watch.read = false;
    eval.inputs.on = memo != nullptr;
    EvalOutput result;
    // No form for a preview or the section edited in place: their text is
    // new with every compilation.
    Evaluate(eval, source, result, preview || edited ? nullptr : SectionEntry(context.forms, context, unit, section));
    eval.inputs.on = false;
    eval.sectionList = savedList;
    target.refreshCountdown = ReadRefreshCountdown(target.messages);

    // 3. A watched name rebuilds only the sections that read it.
    if (!eval.watch.name.empty() && (!eval.watch.read || context.probing)) {
        // The lines were not made from this evaluation.
        if (memo != nullptr) memo->valid = false;
        return 0;
    }

    // 4-6. The text the display shows, split into the lines.
    std::string_view shown = result.view();
    const std::int32_t* positions = result.positions;
    std::int32_t endPosition = result.positions[result.length];
    if (target.interfaceTextPresent != 0) {
        shown = target.interfaceText.view();
        positions = nullptr;  // reported text has no message positions
        endPosition = static_cast<std::int32_t>(source.size());
    }
    const SlotTimers slotsBefore = preview ? SlotTimers{} : TimersInSlots(*u);
    const LinesBefore linesBefore(target.lines);
    ScanTarget scan{config, target};
    if (edited) {
        ScanEdited(scan, shown, positions, endPosition, context.edit, direction);
    } else {
        ScanText(scan, shown, positions, endPosition, nullptr);
        // 7. The line shown now.
        KeepShownLine(target);
    }
    target.linesSerial = NewChangeSerial();
    if (preview) return 1;
    if (memo != nullptr) {
        if (!eval.inputs.live) eval.inputs.Settle();
        memo->valid = !eval.inputs.live && !eval.workLimitReached && !scan.namesTimers &&
                      Remember(*memo, source, eval, target, eval.inputs);
    }

    // 8-9. The unit's slots, windows and marks.
    const auto slotValuesBefore = u->timerSlots;
    AssignTimerSlots(config, unit, section, slotsBefore);
    context.unchanged = linesBefore.same(target.lines) && SameSlots(slotValuesBefore, u->timerSlots);
    // The edited section's windows also show the editor's selection, which
    // moves with every compilation.
    if (context.unitChanged && (!context.unchanged || edited)) context.unitChanged(unit);
    if (markForDownload) u->PendingMask |= pending::kContents << section;
    return 1;
}

int CompileAllSections(CompileContext& context, bool markForDownload) {
    int rebuilt = 0;
    const int units = static_cast<int>(context.config().units.size());
    for (int u = 0; u < units; ++u)
        for (int s = 0; s < 3; ++s)
            if (CompileSection(context, u, s, compile_direction::kFollowEditor, markForDownload) > 0) ++rebuilt;
    return rebuilt;
}

int RecompileReaders(CompileContext& context, std::string_view name, bool markForDownload) {
    if (name.empty()) return 0;
    ReadWatch& watch = context.eval.watch;
    watch.name.assign(name);
    const int rebuilt = CompileAllSections(context, markForDownload);
    watch.name.clear();
    watch.read = false;
    return rebuilt;
}

bool Probe(CompileContext& context, int unit, int section, std::string_view name) {
    if (name.empty()) return false;
    ReadWatch& watch = context.eval.watch;
    watch.name.assign(name);
    context.probing = true;
    const bool read =
        CompileSection(context, unit, section, compile_direction::kFollowEditor, false) == 0 && watch.read;
    context.probing = false;
    watch.name.clear();
    watch.read = false;
    return read;
}

}  // namespace lumicast::language
