#pragma once
// Unit windows and the section editor without any window system: the window
// records and their groups, navigation, the editor's text and its live
// compilation, code insertions, two-key commands, graphic character editing,
// section arrangement, message stepping and the pick lists. What has to be
// seen or heard (beeps, tips, the editor widget, slides, focus) is asked of
// a UnitWindowHost, so the same logic drives the Qt console and the tests.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lumicast/app/console_windows.h"
#include "lumicast/app/outcome.h"
#include "lumicast/app/resource_naming.h"
#include "lumicast/display/render.h"
#include "lumicast/language/compile.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

namespace lumicast::app {

// State of the section editor: graphic editing or a two-key command waiting
// for its second key.
enum class EditState : std::uint8_t {
    Plain = 0,
    GraphicEdit = 1,
    VariablePrefix = 2,
    GraphicPrefix = 3,
    JustifyPrefix = 4,
    ByTally = 5,
    Tally1Prefix = 6,
    Tally2Prefix = 7,
};

[[nodiscard]] constexpr bool IsPrefixState(EditState s) {
    return static_cast<int>(s) >= 2;
}

inline constexpr int kEditorTextLimit = 476;  // characters the section editor takes
inline constexpr int kCaretAtEnd = 139;       // caret cell meaning "end of the line"
inline constexpr int kMaxSelectors = 20;

// The unit pick list: rows are the units of one layout.
struct UnitPickList {
    bool open = false;
    int layout = 0;          // index into config.layouts
    std::vector<int> units;  // the rows (unit indexes) in list order
    int shownRows = 0;       // rows that fit; when cut the last one is "More..."
    bool cut = false;
    int highlighted = -1;  // row index, -1 none
    int unitBefore = -1;   // the unit the position showed before the list opened
    int maxRows = 0;       // rows the screen leaves room for
};

// The message pick list: rows are the messages of one selector variable.
struct MessagePickList {
    bool open = false;
    std::vector<int> selectors;  // 1..10 global "$n", 11..20 section "*$n"
    int selectorInUse = 0;       // index into selectors
    int shownRows = 0;
    bool cut = false;
    int highlighted = -1;
    int maxRows = 0;
    int unit = -1;  // the section the list was opened for
    int section = 0;
};

// The editing state: one editor at a time.
struct EditorState {
    bool open = false;  // the SectionEditor exists
    int window = -1;    // edited unit window, unit and section; -1 when none
    int unit = -1;
    int section = -1;
    std::string text;  // Latin-1 bytes 1..255 without CR, LF or NUL
    // Selection and caret in message positions (bytes of text).
    int selectionStart = 0;
    int selectionEnd = 0;
    int caret = 0;
    int caretCell = kCaretAtEnd;  // cell of the first display line under the caret
    bool insertionInProgress = false;
    std::string warningTip;  // the compile warning the tip shows, empty when none

    // Graphic character editing.
    int graphic = -1;                    // 0-based graphic character under edit, -1 none
    std::array<int, 2> graphicCursor{};  // column, row
    std::array<int, 2> graphicAnchor{};  // column, row
    std::uint8_t paintValue = 1;
    bool graphicChanges = false;
    std::array<int, 2> paintLast{};  // last point a drag painted (column, row)

    // Arrangement copies while UnitMode is ArrangeSections.
    SectionArrangement arrangement;  // start, width, the section moving (0..2)
    int arrangeUnit = -1;
    int grabbedDot = -1;  // dot of the section grabbed with the mouse, -1 none
    int grabbedSection = -1;
    int grabStartColumn = 0;  // the unit column first pressed

    // The colour being built by the ByTally keys.
    std::uint8_t byTallyCode = 0;
    int byTallyCount = 0;

    UnitPickList unitList;
    MessagePickList messageList;
};

// The user-interface state the commands, the refresh and the painting read.
struct UiState {
    int currentSection = 0;  // 0..2
    UnitMode unitMode = UnitMode::Normal;
    EditState editState = EditState::Plain;
    int demoStep = -1;
    bool showSerials = false;
    int testUnit = -1;  // kept equal to the compiler's testUnit
    EditorState editor;
    bool selectShowAll = false;  // "Show All" of Select Display Unit, for the whole run
    AddedNames addedNames;       // the last name added of each kind, for the naming dialog's proposals
};

enum class FocusTarget { MainWindow, UnitWindow, Editor };

// What the unit window logic asks of the window system. Every call must be
// given, so a host cannot silently drop one.
class UnitWindowHost {
public:
    virtual ~UnitWindowHost() = default;

    virtual void beep() = 0;
    // The status tip at x pixels from the current window's left edge; empty
    // text hides it.
    virtual void showTip(int x, std::string_view text) = 0;
    virtual void placeFocus(FocusTarget target) = 0;
    [[nodiscard]] virtual bool focusPlacementHeld() const = 0;  // dialog, layout focus, capture

    // The editor widget: show or move it over the section and fill it with
    // the state's text and selection; close it; follow the state's text and
    // selection after the logic changed them.
    virtual void editorOpened(const EditorState& editor) = 0;
    virtual void editorClosed() = 0;
    virtual void editorTextChanged(const EditorState& editor) = 0;

    // The unit (or the window's unit, or everything) is to be drawn again.
    virtual void unitChanged(int unit) = 0;
    virtual void allUnitsChanged() = 0;
    // The window shows another unit: slide it in (direction 0 from the right
    // i.e. moving forward, 1 backward) and refresh the name label and title.
    virtual void windowUnitChanged(int window, int direction) = 0;
    // Window records changed: create, destroy, move or resize their widgets.
    virtual void windowCreated(int window) = 0;
    virtual void windowsRemoved() = 0;  // records were removed: rebuild the widgets
    virtual void windowGeometryChanged(int window) = 0;
    virtual void activateWindow(int window) = 0;
    // The name label above the current window.
    virtual void showNameLabel(int window) = 0;
    // A command of the command table that this logic hands on (2551 Resource
    // Item, 2441 Select Display Unit, 2511 Select Message, 2442 Configure,
    // 2131 Add Unit from a double click).
    virtual void runCommand(int command) = 0;
    virtual void pickListChanged() = 0;  // open, close or highlight moved
    virtual void layoutWindowChanged() = 0;
    [[nodiscard]] virtual ScreenSize screenSize() const = 0;
    [[nodiscard]] virtual bool introShowing() const = 0;
    // Width of text in the editor's font, for sizing the editor.
    [[nodiscard]] virtual int textWidth(std::string_view text) const = 0;
    [[nodiscard]] virtual int textHeight() const = 0;
};

// Everything one operation needs, passed by reference.
struct EditorContext {
    SystemConfig& config;
    language::CompileContext& compiler;
    UiState& ui;
    Prompt& prompt;
    UnitWindowHost& host;
};

// Operations return Outcome: done, or refused (the host was asked to beep).

// Queries ------------------------------------------------------------------

int CurrentWindow(const SystemConfig& config);  // -1 when none
int CurrentUnit(const SystemConfig& config);    // unit of the current window's position, -1 none
[[nodiscard]] bool EditorOpen(const UiState& ui);
// The render additions for the tick: mode, arrangement copies and the
// editor's marking (blink phase left as given).
void FillRenderState(const EditorContext& ctx, RenderState& render);

// The current section reads a selector variable ($1..$10, *$1..*$10).
bool SectionOffersMessages(EditorContext& ctx);
// Graphic characters that exist (removed slots not counted).
int DefinedGraphicCount(const SystemConfig& config);

// Window selection and focus ------------------------------------------------

// Makes the window current (closes pick lists, ends the test pattern, keeps
// and closes the editor, picks the section, shows the name label, marks the
// unit's sections for recompilation, places the focus).
Outcome SelectUnitWindow(EditorContext& ctx, int window);
FocusTarget FocusFor(const UiState& ui);
void PlaceFocus(EditorContext& ctx);

// Window records and groups --------------------------------------------------

int NewUnitWindow(EditorContext& ctx, bool duplicate);           // 2121 / 2122; the new index or -1
Outcome CloseUnitWindow(EditorContext& ctx, int window);         // 2123
Outcome CloseGroup(EditorContext& ctx, int window);              // 2124
Outcome AddUnitPosition(EditorContext& ctx);                     // 2131
Outcome RemoveUnitPosition(EditorContext& ctx);                  // 2132
Outcome SetGroupView(EditorContext& ctx, int window, int view);  // 2141..2143 with view 0..2
// Rebuilds the groups from the window positions and snaps every window to
// its group place.
void Regroup(SystemConfig& config);
// The window was dragged to (x, y): its whole group follows, or with Shift
// it leaves its group.
void MoveWindow(EditorContext& ctx, int window, int x, int y, bool leaveGroup);
// Windows ordered column by column (by left edge, then top edge).
std::vector<int> ScreenOrder(const SystemConfig& config);
// Shows another position of the current window (slide, label, flag).
Outcome ShowPosition(EditorContext& ctx, int position);
// A display unit was removed from the system: the editor and graphic editing
// close on it, the test pattern ends on it, and stored unit indexes above it
// go down by one. Call before RemoveDisplayUnit.
void BeforeUnitRemoved(EditorContext& ctx, int unit);

// Navigation and editing keys: 1011..1094, 1211, 1212 and Esc/Enter (1000 /
// 1001), by command id; in GraphicEdit and ArrangeSections they act there.
Outcome UnitWindowKey(EditorContext& ctx, int command);

// The editor -----------------------------------------------------------------

Outcome OpenEditor(EditorContext& ctx, bool repositionOnly = false);
void CloseEditor(EditorContext& ctx);       // without keeping
Outcome KeepEditor(EditorContext& ctx);     // 1001 with an editor open and EditState Plain
Outcome DiscardEditor(EditorContext& ctx);  // 1000
// Copies the editor text into the section's Control, sets the change flag and
// commits the resource references (no close).
void SaveEditorText(EditorContext& ctx);
// The editor widget's text or selection changed (the operator typed, cut,
// pasted). text is Latin-1; CR, LF and NUL are dropped and it is cut to the
// limit. Recompiles unless an insertion is in progress.
void EditorTextChanged(EditorContext& ctx, std::string_view text, int caret, int selectionStart, int selectionEnd);
void EditorSelectionChanged(EditorContext& ctx, int caret, int selectionStart, int selectionEnd);
// Types text at the editor's selection as the operator would, replacing the
// selection; returns the number of characters that went in (the limit cuts).
int TypeIntoEditor(EditorContext& ctx, std::string_view text);
// Recompiles the edited section from the editor text (display follows caret).
void CompileEditedSection(EditorContext& ctx);
// The caret goes to the character whose cell shows the section column.
void MoveCaretToColumn(EditorContext& ctx, int sectionColumn);

// Insertions -------------------------------------------------------------------

enum class InsertKind { Colour, CharacterSet, Justify, GraphicCode, VariableCode, Printable, RawByte };
// The text one code is typed as ("AC(85)", "GC(3)", ...).
std::string InsertionText(InsertKind kind, int value);
Outcome InsertText(EditorContext& ctx, InsertKind kind, int value);
// The insert commands 1111..1113, 1121..1126 (shift: sets 16..21),
// 2311..2314, 2600..2612 and 2700 + k. Beeps without an editor.
Outcome InsertCommand(EditorContext& ctx, int command, bool shift = false);
// Inserts literal text (the function signatures 4000..4076) as one insertion.
Outcome InsertLiteral(EditorContext& ctx, std::string_view text);

// Two-key commands ---------------------------------------------------------------

// First keys: 1130 JustifyPrefix, 1140 VariablePrefix, 1145 GraphicPrefix,
// 1150 ByTally, 1161 / 1162 Tally1Prefix / Tally2Prefix.
Outcome StartPrefix(EditorContext& ctx, int command);
// A command other than the awaited key arrived: the prefix is dropped.
void CancelPrefix(EditorContext& ctx);
// A typed character reached the unit window (second keys, graphic editing).
// For a tally prefix the tally command to run (2321..2328) is returned
// through tallyCommand and must be run by the caller; 0 otherwise.
Outcome UnitWindowCharacter(EditorContext& ctx, std::uint8_t ch, int* tallyCommand = nullptr);

// Graphic characters -------------------------------------------------------------

Outcome NewGraphic(EditorContext& ctx);     // 1181
Outcome EditGraphic(EditorContext& ctx);    // 1184
Outcome RemoveGraphic(EditorContext& ctx);  // 1183
// Esc, another section, the unit pick list: asks to keep changes. False when
// the operator chose Cancel (or the set does not fit): graphic editing goes on.
bool LeaveGraphicEditing(EditorContext& ctx, bool ask = true);
Outcome GraphicKey(EditorContext& ctx, int command);
Outcome GraphicCharacter(EditorContext& ctx, std::uint8_t ch);
// Mouse painting: press toggles the dot and sets the paint value; drag sets
// every dot on the line from the last point to the paint value.
Outcome GraphicPress(EditorContext& ctx, int column, int row);
Outcome GraphicDrag(EditorContext& ctx, int column, int row);
// The cell index in the current line of the graphic under edit, -1 none.
int GraphicCellOf(const EditorContext& ctx);
// The column of the graphic under edit at a section column (may lie outside
// the character: painting ignores such points); INT_MIN when none is shown.
int GraphicColumnAt(const EditorContext& ctx, int sectionColumn);
// True when the set survives a write to GG1 and a reload unchanged.
[[nodiscard]] bool GraphicsFitMessage(const GraphicCharacterSet& set);

// Arranging sections ---------------------------------------------------------------

Outcome EnterArrangeMode(EditorContext& ctx);         // 2431
Outcome ArrangeKey(EditorContext& ctx, int command);  // 1211/1212, 1011/1012, 1013/1014
Outcome ArrangeGrab(EditorContext& ctx, int unitColumn);
Outcome ArrangeDrag(EditorContext& ctx, int unitColumn);
Outcome KeepArrangement(EditorContext& ctx);     // Enter
Outcome DiscardArrangement(EditorContext& ctx);  // Esc
// The neighbours give way after the moving section changed.
void SettleArrangement(SectionArrangement& arrangement, int unitWidth);

// Message stepping -------------------------------------------------------------------

enum class StepKind { Previous, Next, First, Last };
// The selector variables the section reads: 1..10 for "$n", 11..20 for "*$n".
std::vector<int> FindSelectors(EditorContext& ctx, int unit, int section);
int SelectorCount(EditorContext& ctx, int unit, int section, int selector);
int SelectorIndex(EditorContext& ctx, int unit, int section, int selector);  // -1 none
std::string SelectorEntryName(EditorContext& ctx, int unit, int section, int selector, int entry);
std::string SelectorLabel(EditorContext& ctx, int unit, int section, int selector);
// Writes the index ("%u") and recompiles the readers; sets the change flag.
void WriteSelection(EditorContext& ctx, int unit, int section, int selector, int index);
// 1071..1074 on the current section, first selector (or the pick list's).
Outcome StepMessage(EditorContext& ctx, StepKind kind);
// The new index stepping gives (pure).
int SteppedIndex(int count, int index, StepKind kind);

// Pick lists ---------------------------------------------------------------------------

Outcome OpenUnitPickList(EditorContext& ctx, int maxRows);
Outcome OpenMessagePickList(EditorContext& ctx, int maxRows);
// Highlights a row (-1 none) and applies it at once.
void HighlightPickRow(EditorContext& ctx, int row);
// Ctrl+Left / Ctrl+Right: another layout or selector in the open list.
Outcome StepPickListGroup(EditorContext& ctx, int delta);
// Closes the list; with "More..." highlighted the selection dialog command
// (2441 or 2511) is run through the host.
void ClosePickList(EditorContext& ctx);
[[nodiscard]] bool PickListOpen(const UiState& ui);
// Rows' texts: the title first, then the shown rows.
std::vector<std::string> PickListRows(EditorContext& ctx);

}  // namespace lumicast::app
