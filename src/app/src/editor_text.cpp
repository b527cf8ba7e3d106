// The section editor's text: open, keep, discard, live compilation and the
// mapping between the editor's caret and the display cells.

#include <algorithm>
#include <string>
#include <utility>

#include "lumicast/language/compile_warnings.h"
#include "lumicast/language/reference_registration.h"
#include "unit_window_internal.h"

namespace lumicast::app {

using namespace detail;

namespace {

// Latin-1 bytes 1..255 without CR and LF, at most the editor's limit.
std::string Sanitised(std::string_view text) {
    std::string out;
    out.reserve(std::min<std::size_t>(text.size(), kEditorTextLimit));
    for (char c : text) {
        // Dropped bytes are skipped before the limit is tested, so they never use up room: a text
        // of exactly the limit plus a trailing line feed keeps all its characters.
        if (c == '\0' || c == '\r' || c == '\n') continue;
        if (out.size() >= static_cast<std::size_t>(kEditorTextLimit)) break;
        out.push_back(c);
    }
    return out;
}

// Positions lie between characters, so the text size itself is valid and means "after the last
// one". The start may stay greater than the end; code that needs an ordered range takes the
// minimum and maximum itself.
void ClampSelection(EditorState& e) {
    const int n = static_cast<int>(e.text.size());
    e.caret = std::clamp(e.caret, 0, n);
    e.selectionStart = std::clamp(e.selectionStart, 0, n);
    e.selectionEnd = std::clamp(e.selectionEnd, 0, n);
}

// The warning of the edited section's last compilation as the tip; a tip of
// anything else is left alone.
void ShowWarningTip(EditorContext& ctx, std::string warning) {
    EditorState& e = ctx.ui.editor;
    // The host is called only when the warning differs from the stored one. An empty warning
    // therefore clears the tip only if a warning was put up before.
    if (warning == e.warningTip) return;
    e.warningTip = std::move(warning);
    ctx.host.showTip(0, e.warningTip);
}

// Clears the stored warning without telling the host. Closing code must call ShowWarningTip with
// an empty text first; after the reset that call would find nothing to change and leave the old
// tip standing.
void ResetEditor(EditorState& e) {
    e.open = false;
    e.window = e.unit = e.section = -1;
    e.text.clear();
    e.caret = e.selectionStart = e.selectionEnd = 0;
    e.caretCell = kCaretAtEnd;
    e.insertionInProgress = false;
    e.warningTip.clear();
}

}  // namespace

// Closes the editor and stores its text in the section. markPending decides only whether the
// unit's contents are also marked pending; the text is saved either way.
void detail::KeepAndClose(EditorContext& ctx, bool markPending) {
    if (!ctx.ui.editor.open) return;
    // Graphic editing and pending prefixes live only inside an open editor.
    if (ctx.ui.editState == EditState::GraphicEdit) EndGraphicEditing(ctx, true, false);
    if (ctx.ui.editState != EditState::Plain) ctx.ui.editState = EditState::Plain;
    // Copied now because ResetEditor sets both to -1, and the unit is still to be recompiled
    // afterwards.
    const int unit = ctx.ui.editor.unit;
    const int section = ctx.ui.editor.section;
    // Has to run before the reset: it does nothing once the editor is closed, and it reads the
    // unit, section and text from the editor state.
    SaveEditorText(ctx);
    ShowWarningTip(ctx, {});
    ResetEditor(ctx.ui.editor);
    // Runs after the reset, so it works from the closed state before the unit is recompiled.
    SyncCompilerEdit(ctx);
    if (DisplayUnit* u = UnitAt(ctx.config, unit)) {
        if (markPending) u->PendingMask |= pending::kAllContents;
        Recompile(ctx, unit, section, false);
    }
    ctx.host.editorClosed();
}

void SaveEditorText(EditorContext& ctx) {
    EditorState& e = ctx.ui.editor;
    DisplayUnit* u = UnitAt(ctx.config, e.unit);
    if (!e.open || u == nullptr || e.section < 0 || e.section > 2) return;
    // Compile once more so the references belong to this very text.
    SyncCompilerEdit(ctx);
    // This compile leaves its references in eval.refs1 and eval.refs2, which are either registered
    // or emptied below.
    language::CompileSection(ctx.compiler, e.unit, e.section, language::compile_direction::kFollowEditor, true);
    SetSectionControl(u->sections[static_cast<std::size_t>(e.section)], e.text);
    ctx.config.runtime.changes.set(Change::UnitContents);
    // With a console port set, nothing is registered here; both lists are emptied so that this
    // text's references don't linger.
    if (ctx.config.runtime.ConsolePort == kNoConsolePort) {
        language::RegisterReferences(ctx.config, ctx.compiler.eval.refs2, ctx.compiler.eval.refs1);
    } else {
        ctx.compiler.eval.refs1.Clear();
        ctx.compiler.eval.refs2.Clear();
    }
}

// Works on the current unit and section. An editor already there is only announced to the host
// again; an editor elsewhere is kept before the new one opens. With repositionOnly, a closed
// editor stays closed, but an open one still moves to the new section.
Outcome OpenEditor(EditorContext& ctx, bool repositionOnly) {
    const int w = CurrentWindow(ctx.config);
    const int unit = CurrentUnit(ctx.config);
    DisplayUnit* u = UnitAt(ctx.config, unit);
    const int s = ctx.ui.currentSection;
    if (u == nullptr || s < 0 || s > 2) return Outcome::Refused;
    const DisplaySection& section = u->sections[static_cast<std::size_t>(s)];
    EditorState& e = ctx.ui.editor;
    if (e.open && e.window == w && e.unit == unit && e.section == s) {
        ctx.host.editorOpened(e);  // moved over its section again
        return Outcome::Done;
    }
    if (repositionOnly && !e.open) return Outcome::Done;
    // A locked or zero-width section can't be edited. The request is refused, yet an editor open
    // on another section is still kept and closed.
    if (section.Lock == 1 || section.Width == 0) {
        if (e.open) KeepAndClose(ctx, false);
        return Outcome::Refused;
    }
    if (e.open) KeepAndClose(ctx, false);
    e.open = true;
    e.window = w;
    e.unit = unit;
    e.section = s;
    e.text = Sanitised(section.Control.view());
    e.caret = e.selectionStart = e.selectionEnd = static_cast<int>(e.text.size());
    e.caretCell = kCaretAtEnd;
    e.insertionInProgress = false;
    e.warningTip.clear();
    // Calls the host directly, since ShowWarningTip would see the warning just cleared and return
    // early. It must precede the compile, which may put up a new warning.
    ctx.host.showTip(0, {});
    // Compiling first gives caretCell its value before the host receives the editor state.
    CompileEditedSection(ctx);
    ctx.host.editorOpened(e);
    PlaceFocus(ctx);
    return Outcome::Done;
}

// Closes without SaveEditorText, so the section keeps its stored control text and the recompile
// shows that again. It also ends graphic editing or a pending prefix.
void CloseEditor(EditorContext& ctx) {
    EditorState& e = ctx.ui.editor;
    if (!e.open) return;
    if (ctx.ui.editState == EditState::GraphicEdit) EndGraphicEditing(ctx, false, false);
    if (ctx.ui.editState != EditState::Plain) ctx.ui.editState = EditState::Plain;
    const int unit = e.unit;
    const int section = e.section;
    ShowWarningTip(ctx, {});
    ResetEditor(e);
    SyncCompilerEdit(ctx);
    Recompile(ctx, unit, section, true);
    ctx.host.editorClosed();
}

// Refuses while a prefix or graphic editing is pending, whereas DiscardEditor goes ahead and lets
// CloseEditor end that state.
Outcome KeepEditor(EditorContext& ctx) {
    if (!ctx.ui.editor.open || ctx.ui.editState != EditState::Plain) return Refuse(ctx);
    KeepAndClose(ctx, true);
    PlaceFocus(ctx);
    return Outcome::Done;
}

Outcome DiscardEditor(EditorContext& ctx) {
    if (!ctx.ui.editor.open) return Outcome::Refused;
    CloseEditor(ctx);
    PlaceFocus(ctx);
    return Outcome::Done;
}

// Typing, text changes and selection changes all end here, as does opening. The order matters:
// positions are clamped, the compiler's edit state is synchronised, the section is compiled, and
// only then are the caret cell and the warning read.
void CompileEditedSection(EditorContext& ctx) {
    EditorState& e = ctx.ui.editor;
    if (!e.open) return;
    ClampSelection(e);
    SyncCompilerEdit(ctx);
    language::CompileSection(ctx.compiler, e.unit, e.section, language::compile_direction::kFollowEditor, true);
    const language::InPlaceEdit& edit = ctx.compiler.edit;
    const int lo = std::min(e.selectionStart, e.selectionEnd);
    const int hi = std::max(e.selectionStart, e.selectionEnd);
    // Picks the selection end nearer the caret. With start 7, end 3 and caret 3, lo is 3 and hi is
    // 7, so the distances 0 and 4 choose index 0. With no selection the distances tie and index 0
    // is taken.
    const int caretEnd = std::abs(e.caret - lo) <= std::abs(e.caret - hi) ? 0 : 1;
    e.caretCell = edit.cellIndex[static_cast<std::size_t>(caretEnd)];
    ShowWarningTip(ctx, language::SectionWarning(ctx.compiler, e.unit, e.section));
    ctx.host.unitChanged(e.unit);
}

void EditorTextChanged(EditorContext& ctx, std::string_view text, int caret, int selectionStart, int selectionEnd) {
    EditorState& e = ctx.ui.editor;
    if (!e.open) return;
    const std::string clean = Sanitised(text);
    // Sanitised only removes bytes, so comparing sizes is enough to detect a change.
    const bool altered = clean.size() != text.size();
    e.text = clean;
    e.caret = caret;
    e.selectionStart = selectionStart;
    e.selectionEnd = selectionEnd;
    ClampSelection(e);
    // The host gets the text back only when it differs from what it sent.
    if (altered) ctx.host.editorTextChanged(e);
    // During an insertion the new state is stored but not compiled; TypeIntoEditor compiles once
    // at its end.
    if (!e.insertionInProgress) CompileEditedSection(ctx);
}

void EditorSelectionChanged(EditorContext& ctx, int caret, int selectionStart, int selectionEnd) {
    EditorState& e = ctx.ui.editor;
    if (!e.open) return;
    // A repeat of the stored positions costs no compile.
    if (e.caret == caret && e.selectionStart == selectionStart && e.selectionEnd == selectionEnd) return;
    e.caret = caret;
    e.selectionStart = selectionStart;
    e.selectionEnd = selectionEnd;
    ClampSelection(e);
    if (!e.insertionInProgress) CompileEditedSection(ctx);
}

int TypeIntoEditor(EditorContext& ctx, std::string_view text) {
    EditorState& e = ctx.ui.editor;
    if (!e.open) return 0;
    ClampSelection(e);
    e.insertionInProgress = true;
    int typed = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0' || c == '\r' || c == '\n') continue;
        // Read again for each character, because the previous one has collapsed the selection.
        const int lo = std::min(e.selectionStart, e.selectionEnd);
        const int hi = std::max(e.selectionStart, e.selectionEnd);
        // A typed character replaces the selection; the limit refuses it
        // when there is no room even then.
        if (static_cast<int>(e.text.size()) - (hi - lo) >= kEditorTextLimit) {
            if (hi > lo) continue;
            break;
        }
        // With "abcd" and 1..3 selected, typing "xy" first gives "axd" with the caret at 2, then
        // "axyd" with the caret at 3, and 2 is returned.
        e.text.replace(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo), 1, c);
        e.caret = e.selectionStart = e.selectionEnd = lo + 1;
        ++typed;
    }
    // The last character ends the insertion, even when the limit cut it
    // short, so exactly one recompilation follows.
    e.insertionInProgress = false;
    ctx.host.editorTextChanged(e);
    CompileEditedSection(ctx);
    return typed;
}

// Turns a display column into a caret position: the column map gives the cell, a compile in the
// display's direction gives the text position, and a second compile in the editor's direction
// refreshes the caret cell and the warning.
void MoveCaretToColumn(EditorContext& ctx, int sectionColumn) {
    EditorState& e = ctx.ui.editor;
    DisplayUnit* u = UnitAt(ctx.config, e.unit);
    if (!e.open || u == nullptr) return;
    DisplaySection& section = u->sections[static_cast<std::size_t>(e.section)];
    // Keeps the map index in range, so a column of -3 counts as 0.
    const int column = std::clamp(sectionColumn, 0, limits::kUnitDots - 1);
    const int cell = section.columnMap[static_cast<std::size_t>(column)];
    language::InPlaceEdit& edit = ctx.compiler.edit;
    SyncCompilerEdit(ctx);
    edit.cellLine = {section.lineIndex, section.lineIndex};
    // Both ends get the same cell, which asks for a caret and not for a range.
    edit.cellIndex = {cell, cell};
    language::CompileSection(ctx.compiler, e.unit, e.section, language::compile_direction::kFollowDisplay, false);
    if (edit.selectionMoved) {
        e.selectionStart = edit.selectionStart;
        e.selectionEnd = edit.selectionEnd;
        e.caret = edit.caret;
        ClampSelection(e);
        ctx.host.editorTextChanged(e);
    }
    // Runs even if the selection did not move, so the compiler state is left following the editor
    // again.
    CompileEditedSection(ctx);
}

}  // namespace lumicast::app
