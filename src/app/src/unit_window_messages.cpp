// Message stepping through selector variables, and the pick lists of units
// and messages.

#include <algorithm>

#include "lumicast/language/numeric.h"
#include "lumicast/language/variables.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "unit_window_internal.h"

namespace lumicast::app {

using namespace detail;

namespace {

// Selectors share one numbering: up to 10 they are global, above 10 they belong to a section.
// Selector 13 becomes number 3 with the prefix "*", so its variable is "*$3", while selector 3
// uses "$3".
bool SectionSelector(int selector) {
    return selector > 10;
}
unsigned SelectorNumber(int selector) {
    return static_cast<unsigned>(SectionSelector(selector) ? selector - 10 : selector);
}
const char* Prefix(int selector) {
    return SectionSelector(selector) ? "*" : "";
}

// Reads a variable as the section (unit, section) sees it.
std::optional<std::string> Read(EditorContext& ctx, int unit, int section, const std::string& name) {
    // The compiler's evaluation context is shared, so its unit, section and section list are
    // swapped for this one lookup and put back afterwards. An early return between the two halves
    // would leave later evaluations looking at the wrong section.
    language::EvalContext& eval = ctx.compiler.eval;
    const int oldUnit = eval.unit;
    const int oldSection = eval.section;
    MessageList* oldList = eval.sectionList;
    eval.unit = unit;
    eval.section = section;
    eval.sectionList = nullptr;
    std::optional<std::string> value;
    // The value is copied into a string of its own before the context is put back, so the result
    // doesn't depend on the context any more.
    if (auto v = language::GetVariable(eval, name)) value = std::string(*v);
    eval.unit = oldUnit;
    eval.section = oldSection;
    eval.sectionList = oldList;
    return value;
}

// A missing variable, a text that isn't a number and a negative number all count as 0.
int ReadCount(EditorContext& ctx, int unit, int section, const std::string& name) {
    const auto text = Read(ctx, unit, section, name);
    if (!text) return 0;
    return std::max(language::NumberOr(*text, 0), 0);
}

int RowsBelowWindow(EditorContext& ctx) {
    const UnitWindow* w = WindowAt(ctx.config, CurrentWindow(ctx.config));
    // A text height of 0 from the host would otherwise lead to a division by zero below.
    const int rowHeight = std::max(ctx.host.textHeight(), 1);
    const int bottom = w != nullptr ? w->PosV + WindowHeight(*w) : 0;
    // One row is held back, and at least one is given. With a screen 1000 high, a window ending at
    // 700 and rows of 20, this is 300 / 20 - 1 = 14.
    return std::max((ctx.host.screenSize().height - bottom) / rowHeight - 1, 1);
}

// When the list is cut, the last row shown stands for "more" and not for an entry. 30 entries with
// room for 10 give shown = 10, of which rows 0 to 8 are entries; exactly 10 entries aren't cut.
void Cut(int total, int maxRows, int& shown, bool& cut) {
    maxRows = std::max(maxRows, 1);
    cut = total > maxRows;
    shown = cut ? maxRows : total;
}

void FillUnitRows(EditorContext& ctx) {
    UnitPickList& list = ctx.ui.editor.unitList;
    // units takes in the whole layout, beyond the rows shown. Row numbers index it directly, and
    // only shownRows limits what can be highlighted.
    list.units.clear();
    for (int u = 0; u < static_cast<int>(ctx.config.units.size()); ++u)
        if (ctx.config.units[static_cast<std::size_t>(u)].Layout == list.layout) list.units.push_back(u);
    Cut(static_cast<int>(list.units.size()), list.maxRows, list.shownRows, list.cut);
    list.highlighted = -1;
}

void FillMessageRows(EditorContext& ctx) {
    MessagePickList& list = ctx.ui.editor.messageList;
    // selectors must not be empty and selectorInUse must be a valid index. OpenMessagePickList
    // refuses an empty set, and StepPickListGroup checks the range before it moves.
    const int selector = list.selectors[static_cast<std::size_t>(list.selectorInUse)];
    const int count = SelectorCount(ctx, list.unit, list.section, selector);
    Cut(count, list.maxRows, list.shownRows, list.cut);
    const int index = SelectorIndex(ctx, list.unit, list.section, selector);
    // A selected message beyond the rows shown leaves the list without a highlight, just as having
    // no valid selection does.
    list.highlighted = index < list.shownRows ? index : -1;
}

// A highlight of -1 can't match, because Cut sets cut only together with at least one row shown.
bool IsMoreRow(bool cut, int shown, int row) {
    return cut && row == shown - 1;
}

// Shows a unit in the current position of the current window at once.
void ShowUnit(EditorContext& ctx, int unit) {
    const int w = CurrentWindow(ctx.config);
    UnitWindow* window = WindowAt(ctx.config, w);
    if (window == nullptr || UnitAt(ctx.config, unit) == nullptr) return;
    // slot refers to the window's own entry, so the assignment below changes the window itself.
    // unitCount must be at least 1, as the subtraction is unsigned.
    std::uint32_t& slot = window->units[std::min(window->position, window->unitCount - 1)];
    if (static_cast<int>(slot) == unit) return;
    const int direction = unit > static_cast<int>(slot) ? 0 : 1;
    slot = static_cast<std::uint32_t>(unit);
    ctx.host.windowUnitChanged(w, direction);
    // Only the choice of unit in the window has changed, not the unit's contents, so it isn't
    // marked for download. The change flag isn't set here either; ClosePickList does that once the
    // choice is final.
    RecompileUnit(ctx, unit, false);
}

}  // namespace

// Returns the selectors in ascending order, so global ones come before those of the section.
// StepMessage relies on this when it takes the first one. A bad unit or section gives an empty
// list.
std::vector<int> FindSelectors(EditorContext& ctx, int unit, int section) {
    std::vector<int> found;
    if (UnitAt(ctx.config, unit) == nullptr || section < 0 || section > 2) return found;
    for (int selector = 1; selector <= kMaxSelectors; ++selector) {
        const std::string name = Printf("%s$%u", Prefix(selector), SelectorNumber(selector));
        if (language::Probe(ctx.compiler, unit, section, name)) found.push_back(selector);
    }
    return found;
}

int SelectorCount(EditorContext& ctx, int unit, int section, int selector) {
    // Entry 0 of a selector's names holds the count: selector 12 reads "*#2#0".
    return ReadCount(ctx, unit, section, Printf("%s#%u#0", Prefix(selector), SelectorNumber(selector)));
}

// Gives -1 for a missing variable, a text that isn't a number, or a value outside 0 to count - 1.
// Callers can therefore use any other result as an entry number without checking it again.
int SelectorIndex(EditorContext& ctx, int unit, int section, int selector) {
    const int count = SelectorCount(ctx, unit, section, selector);
    const auto text = Read(ctx, unit, section, Printf("%s$%u", Prefix(selector), SelectorNumber(selector)));
    if (!text) return -1;
    const auto n = language::ReadNumber(*text);
    if (!n || *n < 0 || *n >= count) return -1;
    return *n;
}

std::string SelectorEntryName(EditorContext& ctx, int unit, int section, int selector, int entry) {
    // Entries count from 0 but their names from 1, since number 0 is the count. Entry 0 of
    // selector 2 reads "#2#1" and, if that is missing or empty, is shown as "1".
    const auto k = static_cast<unsigned>(entry + 1);
    const auto text = Read(ctx, unit, section, Printf("%s#%u#%u", Prefix(selector), SelectorNumber(selector), k));
    if (!text || text->empty()) return Printf("%u", k);
    return *text;
}

std::string SelectorLabel(EditorContext& ctx, int unit, int section, int selector) {
    const auto text = Read(ctx, unit, section, Printf("%s#%u#", Prefix(selector), SelectorNumber(selector)));
    if (!text || text->empty())
        return Printf(str::Text(str::kSelectorLabel).data(), str::Text(str::kUntitled).data(),
                      SelectorNumber(selector));
    return *text;
}

// Stores the index in the selector's variable under the given unit and section, then recompiles
// what depends on it. For a section selector that is the one section; for a global one it is
// whatever reads the variable.
void WriteSelection(EditorContext& ctx, int unit, int section, int selector, int index) {
    if (index < 0) return;
    const std::string name = Printf("%s$%u", Prefix(selector), SelectorNumber(selector));
    language::EvalContext& eval = ctx.compiler.eval;
    const int oldUnit = eval.unit;
    const int oldSection = eval.section;
    eval.unit = unit;
    eval.section = section;
    language::SetVariable(eval, name, Printf("%u", static_cast<unsigned>(index)));
    eval.unit = oldUnit;
    eval.section = oldSection;
    if (SectionSelector(selector)) {
        Recompile(ctx, unit, section, true);
        ctx.config.runtime.changes.set(Change::UnitMessages);
    } else {
        // Recompile brings the compiler's in-place edit up to date by itself. RecompileReaders is
        // called directly, so that step has to be made here first.
        SyncCompilerEdit(ctx);
        language::RecompileReaders(ctx.compiler, name, true);
        ctx.config.runtime.changes.set(Change::GlobalMessages);
        ctx.host.allUnitsChanged();
    }
}

int SteppedIndex(int count, int index, StepKind kind) {
    if (count < 1) return -1;
    // Without a valid selection each kind of step leads to entry 0, Last included.
    if (index < 0 || index >= count) return 0;
    switch (kind) {
        // Steps stop at the ends and don't wrap: with count 5, Next from 4 stays at 4.
        case StepKind::Previous: return std::max(index - 1, 0);
        case StepKind::Next: return std::min(index + 1, count - 1);
        case StepKind::First: return 0;
        case StepKind::Last: return count - 1;
    }
    return index;
}

Outcome StepMessage(EditorContext& ctx, StepKind kind) {
    const int unit = CurrentUnit(ctx.config);
    const int section = ctx.ui.currentSection;
    int selector = 0;
    const MessagePickList& list = ctx.ui.editor.messageList;
    // While the message list is open, the step applies to the selector the list shows. Otherwise
    // the first selector of the current section is used.
    if (list.open && !list.selectors.empty()) {
        selector = list.selectors[static_cast<std::size_t>(list.selectorInUse)];
    } else {
        const std::vector<int> selectors = FindSelectors(ctx, unit, section);
        if (selectors.empty()) return Refuse(ctx);
        selector = selectors.front();
    }
    const int count = SelectorCount(ctx, unit, section, selector);
    const int index = SelectorIndex(ctx, unit, section, selector);
    const int next = SteppedIndex(count, index, kind);
    if (next < 0) return Outcome::Refused;
    // A step that stays put, as at either end, writes nothing and so causes no recompile.
    if (next != index) WriteSelection(ctx, unit, section, selector, next);
    return Outcome::Done;
}

bool PickListOpen(const UiState& ui) {
    return ui.editor.unitList.open || ui.editor.messageList.open;
}

Outcome OpenUnitPickList(EditorContext& ctx, int maxRows) {
    if (CurrentUnit(ctx.config) < 0 || ctx.ui.unitMode != UnitMode::Normal) return Refuse(ctx);
    // This comes before anything is closed, so a Cancel from graphic editing leaves the editor and
    // the lists as they were.
    if (!EndGraphicEditing(ctx, true, true)) return Outcome::Refused;
    ClosePickList(ctx);
    if (ctx.ui.editor.open) KeepAndClose(ctx, true);
    UnitPickList& list = ctx.ui.editor.unitList;
    list = UnitPickList{};
    list.open = true;
    // Brings a stale layout number into range. With no layouts at all the upper bound is 0 too,
    // and the list opens on layout 0.
    list.layout = std::clamp(ctx.config.runtime.currentLayout, 0,
                             std::max<int>(static_cast<int>(ctx.config.layouts.size()) - 1, 0));
    list.maxRows = maxRows > 0 ? maxRows : RowsBelowWindow(ctx);
    // Kept for two uses: HighlightPickRow goes back to this unit when the highlight is cleared,
    // and ClosePickList compares with it to see whether the choice changed.
    list.unitBefore = CurrentUnit(ctx.config);
    FillUnitRows(ctx);
    ctx.host.pickListChanged();
    return Outcome::Done;
}

Outcome OpenMessagePickList(EditorContext& ctx, int maxRows) {
    const int unit = CurrentUnit(ctx.config);
    if (unit < 0 || ctx.ui.editState != EditState::Plain || ctx.ui.unitMode != UnitMode::Normal) return Refuse(ctx);
    // The selectors are looked up before anything is closed, so a section without messages is
    // refused with the editor still open.
    std::vector<int> selectors = FindSelectors(ctx, unit, ctx.ui.currentSection);
    if (selectors.empty()) return Refuse(ctx);
    ClosePickList(ctx);
    if (ctx.ui.editor.open) KeepAndClose(ctx, true);
    MessagePickList& list = ctx.ui.editor.messageList;
    list = MessagePickList{};
    list.open = true;
    list.selectors = std::move(selectors);
    list.unit = unit;
    list.section = ctx.ui.currentSection;
    list.maxRows = maxRows > 0 ? maxRows : RowsBelowWindow(ctx);
    FillMessageRows(ctx);
    ctx.host.pickListChanged();
    return Outcome::Done;
}

// Moving the highlight takes effect at once: the unit is shown in the window, or the message is
// written to its selector. The "more" row can be highlighted but changes nothing until the list
// closes.
void HighlightPickRow(EditorContext& ctx, int row) {
    EditorState& e = ctx.ui.editor;
    if (e.unitList.open) {
        UnitPickList& list = e.unitList;
        list.highlighted = std::clamp(row, -1, list.shownRows - 1);
        if (list.highlighted < 0)
            ShowUnit(ctx, list.unitBefore);
        else if (!IsMoreRow(list.cut, list.shownRows, list.highlighted))
            ShowUnit(ctx, list.units[static_cast<std::size_t>(list.highlighted)]);
    } else if (e.messageList.open) {
        MessagePickList& list = e.messageList;
        list.highlighted = std::clamp(row, -1, list.shownRows - 1);
        if (list.highlighted >= 0 && !IsMoreRow(list.cut, list.shownRows, list.highlighted)) {
            const int selector = list.selectors[static_cast<std::size_t>(list.selectorInUse)];
            // Writing recompiles, so it is skipped when the highlighted message is already the
            // selected one.
            if (SelectorIndex(ctx, list.unit, list.section, selector) != list.highlighted)
                WriteSelection(ctx, list.unit, list.section, selector, list.highlighted);
        }
    } else {
        return;
    }
    ctx.host.pickListChanged();
}

// A group is a layout in the unit list and a selector in the message list. Refilling recomputes
// the rows and the cut, while the maxRows from opening stays.
Outcome StepPickListGroup(EditorContext& ctx, int delta) {
    EditorState& e = ctx.ui.editor;
    if (e.unitList.open) {
        const int next = e.unitList.layout + delta;
        if (next < 0 || next >= static_cast<int>(ctx.config.layouts.size())) return Refuse(ctx);
        e.unitList.layout = next;
        FillUnitRows(ctx);
    } else if (e.messageList.open) {
        const int next = e.messageList.selectorInUse + delta;
        if (next < 0 || next >= static_cast<int>(e.messageList.selectors.size())) return Refuse(ctx);
        e.messageList.selectorInUse = next;
        FillMessageRows(ctx);
    } else {
        return Outcome::Refused;
    }
    ctx.host.pickListChanged();
    return Outcome::Done;
}

void ClosePickList(EditorContext& ctx) {
    EditorState& e = ctx.ui.editor;
    int more = 0;
    if (e.unitList.open) {
        // The command is only noted here. It runs at the very end, when the list is already marked
        // closed and the host has been told, so it doesn't start with the list still open.
        if (IsMoreRow(e.unitList.cut, e.unitList.shownRows, e.unitList.highlighted)) more = cmd::kSelectUnit;
        if (CurrentUnit(ctx.config) != e.unitList.unitBefore) ctx.config.runtime.changes.set(Change::UnitWindows);
        e.unitList.open = false;
    } else if (e.messageList.open) {
        if (IsMoreRow(e.messageList.cut, e.messageList.shownRows, e.messageList.highlighted))
            more = cmd::kSelectMessage;
        e.messageList.open = false;
    } else {
        return;
    }
    ctx.host.pickListChanged();
    if (more != 0) ctx.host.runCommand(more);
}

// The first string is the heading, a layout name or selector label, so list row r is at index r +
// 1. With no list open the result is empty.
std::vector<std::string> PickListRows(EditorContext& ctx) {
    std::vector<std::string> rows;
    const EditorState& e = ctx.ui.editor;
    if (e.unitList.open) {
        const UnitPickList& list = e.unitList;
        rows.push_back(list.layout < static_cast<int>(ctx.config.layouts.size())
                           ? ctx.config.layouts[static_cast<std::size_t>(list.layout)].Name.str()
                           : std::string());
        for (int r = 0; r < list.shownRows; ++r) {
            if (IsMoreRow(list.cut, list.shownRows, r))
                rows.emplace_back(str::Text(str::kPickListMore));
            else
                rows.push_back(
                    ctx.config.units[static_cast<std::size_t>(list.units[static_cast<std::size_t>(r)])].Name.str());
        }
    } else if (e.messageList.open) {
        const MessagePickList& list = e.messageList;
        const int selector = list.selectors[static_cast<std::size_t>(list.selectorInUse)];
        rows.push_back(SelectorLabel(ctx, list.unit, list.section, selector));
        for (int r = 0; r < list.shownRows; ++r) {
            if (IsMoreRow(list.cut, list.shownRows, r))
                rows.emplace_back(str::Text(str::kPickListMore));
            else
                rows.push_back(SelectorEntryName(ctx, list.unit, list.section, selector, r));
        }
    }
    return rows;
}

}  // namespace lumicast::app
