// What each command does: the handlers of the command table.

#include "command_handlers.h"

#include <algorithm>

#include "command_internal.h"
#include "lumicast/app/command_ids.h"
#include "lumicast/app/layout_editing.h"
#include "lumicast/app/startup.h"
#include "lumicast/app/unit_config.h"
#include "lumicast/language/compile.h"
#include "lumicast/language/timer_slots.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/string_table.h"

namespace lumicast::app {
namespace {

using namespace command_detail;

// Handed to TallyChange for the pulse commands only; low, high and toggle pass 0.
constexpr int kTallyPulseLength = 5;

// File > Open and the merges, New: open editing, a mode or a prefix is
// committed first.
void CommitEditing(CommandContext& ctx) {
    // Any one of three states calls for a commit: an open editor, an edit state other than plain,
    // or a unit mode other than normal. The outcome is dropped, so the caller goes on either way.
    const UiState& ui = ctx.editor.ui;
    if (EditorOpen(ui) || ui.editState != EditState::Plain || ui.unitMode != UnitMode::Normal)
        (void)UnitWindowKey(ctx.editor, cmd::kCommit);
}

// Compiles all three sections before the host is told, so the unit is announced once and with its
// new contents complete.
void RecompileUnit(CommandContext& ctx, int unit) {
    for (int s = 0; s < 3; ++s) language::CompileSection(ctx.editor.compiler, unit, s);
    ctx.editor.host.unitChanged(unit);
}

// After an open or merge: title, groups, the windows shown, the current
// window again.
void AfterOpen(CommandContext& ctx, int previousWindow) {
    SystemConfig& config = ctx.console.config;
    SetTitle(ctx);
    Regroup(config);
    ctx.editor.ui.currentSection = 0;
    // The index dates from before the open and may not fit the new list. With 3 windows, a
    // previous index of 2 is kept, while 4 or -1 becomes 0.
    const int window =
        previousWindow >= 0 && previousWindow < static_cast<int>(config.windows.size()) ? previousWindow : 0;
    // Cleared first, so that no index from the old window list is left standing; it stays -1 if
    // the new system has no windows.
    config.runtime.currentUnitWindow = -1;
    if (!config.windows.empty()) (void)SelectUnitWindow(ctx.editor, window);
    ShowMainWindows(ctx.console);
    ctx.host.activateConsole();
}

// Shared by Open and the three merges. Open runs through OpenWholeSystem, the merges through the
// file service, and a result of 0 from either means refused, with title and windows left as they
// were. Otherwise AfterOpen brings the display in line with the new configuration.
Outcome OpenCommand(CommandContext& ctx, OpenMode mode) {
    SystemConfig& config = ctx.console.config;
    RuntimeState& rt = config.runtime;
    CommitEditing(ctx);
    // Read before the file is opened, because loading may replace the windows and the runtime
    // state.
    const int previous = rt.currentUnitWindow;
    const int ran = mode == OpenMode::Open ? OpenWholeSystem(ctx.console, std::nullopt)
                                           : ctx.console.services.files.openConfigFile(config, mode, std::nullopt);
    if (!ran) return Outcome::Refused;
    // The file step ran but left no system to work with. The opening dialog gets a chance to
    // supply one; if it returns false the console is asked to close, and AfterOpen is skipped
    // because there is nothing to show.
    if (NoSystem(config)) {
        rt.configurationWarning = ConfigurationWarning::NotSpecified;
        if (!RunOpeningDialog(ctx.console, false)) {
            ctx.host.requestClose();
            return Outcome::Done;
        }
    } else if (mode != OpenMode::Open && rt.configurationWarning != ConfigurationWarning::None) {
        // Only a merge rewrites the warning like this; after a plain Open the warning stays as the
        // open left it.
        rt.configurationWarning = ConfigurationWarning::NothingUsed;
    }
    AfterOpen(ctx, previous);
    return Outcome::Done;
}

// The steps run from harmless to final: question, commit, offer to save, and only then the
// replacement of the system. A refusal in the first three leaves the present system in place.
Outcome NewCommand(CommandContext& ctx) {
    SystemConfig& config = ctx.console.config;
    Prompt& prompt = ctx.console.services.prompt;
    if (prompt.ask(Caption::Confirm, str::Text(str::kNewSystemQuestion), Buttons::OkCancel) != Answer::Ok)
        return Outcome::Refused;
    // Comes after the question, so that cancelling leaves an open edit alone, and before the
    // change flags are read, so that a change made by the commit can still be offered for saving.
    CommitEditing(ctx);
    if (config.runtime.changes.any() && SaveConfirmation(ctx) == Outcome::Refused) return Outcome::Refused;
    CloseEditor(ctx.editor);
    // The test unit is an index into the old system's units. The UI and the compiler each hold a
    // copy, and both must be cleared together.
    ctx.editor.ui.testUnit = -1;
    ctx.editor.compiler.testUnit = -1;
    // A negative result means no new system was made. By now the editor is closed and the test
    // pattern is off, and neither is restored.
    if (NewSystem(ctx.console) < 0) return Outcome::Refused;
    config.runtime.currentUnitWindow = -1;
    ctx.editor.ui.currentSection = 0;
    (void)SelectUnitWindow(ctx.editor, 0);
    ShowMainWindows(ctx.console);
    // Asked only when the new system has a port and is not offline already. Any answer but Yes,
    // including a closed dialog that reports something else, switches to offline work.
    if (HasPort(config) && config.runtime.WorkOffline == 0 &&
        prompt.ask(Caption::Confirm, str::Text(str::kNewSystemOnline), Buttons::YesNo) != Answer::Yes) {
        config.runtime.WorkOffline = 1;
        SetTitle(ctx);
        prompt.tell(Caption::Notice, str::Text(str::kNowOffline));
    }
    SetTitle(ctx);
    ctx.host.activateConsole();
    return Outcome::Done;
}

// Only turns the lock on; a second request while locked just shows a notice.
void AskToLockKeyboard(CommandContext& ctx) {
    RuntimeState& rt = ctx.console.config.runtime;
    Prompt& prompt = ctx.console.services.prompt;
    if (rt.keyboardLock) {
        prompt.tell(Caption::Product, str::Text(str::kKeyboardAlreadyLocked));
        return;
    }
    if (prompt.ask(Caption::Product, str::Text(str::kLockKeyboardQuestion), Buttons::OkCancel) == Answer::Ok)
        rt.keyboardLock = 1;
}

// Level 0 is the brightest and kMaxBrightnessLevel the dimmest, so brighter counts down. The new
// level is worked out once from the current unit and then given to each unit reached, not stepped
// unit by unit: with the current unit at 3 and another at 7, Brighter sets both to 2.
void StepBrightness(CommandContext& ctx, int id) {
    SystemConfig& config = ctx.console.config;
    const int current = CurrentUnit(config);
    if (current < 0) return;
    const DisplayUnit& unit = config.units[static_cast<std::size_t>(current)];
    const bool brighter = id == cmd::kBrighter || id == cmd::kAllBrighter;
    const bool everyUnit = id == cmd::kAllBrighter || id == cmd::kAllDimmer;
    int level = unit.Intensity;
    // Stops at both ends rather than wrapping. At an end the level stays the same, but the units
    // are still marked and the tip still appears.
    level = brighter ? std::max(0, level - 1) : std::min(kMaxBrightnessLevel, level + 1);
    const std::int32_t layout = unit.Layout;
    Mark(ctx, -1, pending::kBrightness);
    for (std::size_t u = 0; u < config.units.size(); ++u) {
        DisplayUnit& other = config.units[u];
        // The plain commands reach just the units on the current unit's layout, which includes the
        // current unit itself; the All commands skip this test.
        if (!everyUnit && other.Layout != layout) continue;
        other.Intensity = static_cast<std::uint8_t>(level);
        Mark(ctx, static_cast<int>(u), pending::kBrightness);
    }
    config.runtime.changes.set(Change::UnitBrightness);
    ShowTip(ctx, BrightnessTip(level));
}

// The tally ids run in pairs from kTallyFirst: half the offset picks the operation and the lowest
// bit of the offset picks the output. Offset 5, for example, gives operation 2 (toggle) and bit
// value 2. New ids must keep this order.
void SetTally(CommandContext& ctx, int id) {
    SystemConfig& config = ctx.console.config;
    const int u = CurrentUnit(config);
    if (u < 0) return;
    const int op = (id - cmd::kTallyFirst) / 2;  // 0 Low, 1 High, 2 Toggle, 3 Pulse
    const auto bit = static_cast<std::uint8_t>(1u << ((id - cmd::kTallyFirst) & 1));
    std::uint8_t bits = config.units[static_cast<std::size_t>(u)].tallyBits;
    switch (op) {
        // Low sets the bit and High clears it, so a set bit stands for a low output. From bits 1,
        // Low on the second output gives 3, and High on the first then gives 2.
        case 0: bits = static_cast<std::uint8_t>(bits | bit); break;
        case 1: bits = static_cast<std::uint8_t>(bits & ~bit); break;
        // Toggle and Pulse both flip the bit; they differ only in the length passed to TallyChange
        // below.
        default: bits = static_cast<std::uint8_t>(bits ^ bit); break;
    }
    language::TallyChange(config, u, bits, op == 3 ? kTallyPulseLength : 0);
    ctx.host.requestSend();
    ctx.editor.host.unitChanged(u);
}

// Puts each section of each unit back at the start of its first line, so that they all count from
// the same moment. The line sync mark is set even if nothing had to move.
void LineSynchronize(CommandContext& ctx) {
    SystemConfig& config = ctx.console.config;
    Mark(ctx, -1, pending::kLineSync);
    for (std::size_t u = 0; u < config.units.size(); ++u) {
        bool changed = false;
        for (DisplaySection& s : config.units[u].sections) {
            // Read for each section, so a section must have a first line.
            const std::int32_t first = s.lines[0].duration;
            // Noted before the reset overwrites both values. A unit whose sections already stand
            // at the start of line one is not announced to the host.
            if (s.lineIndex != 0 || s.lineTicks != first) changed = true;
            s.lineIndex = 0;
            s.lineTicks = first;
        }
        if (changed) ctx.editor.host.unitChanged(static_cast<int>(u));
    }
}

// Switches between the normal and remote menu modes; in any other mode it does nothing and gives
// no beep. The mode is changed before the unit is marked.
void ToggleRemoteMenu(CommandContext& ctx) {
    UiState& ui = ctx.editor.ui;
    const int u = CurrentUnit(ctx.console.config);
    if (ui.unitMode == UnitMode::Normal) {
        ui.unitMode = UnitMode::RemoteMenu;
        ShowTip(ctx, str::Text(str::kRemoteMenuTip).data());
        ctx.console.services.link.remoteKeys().menuOpened();
        Mark(ctx, u, pending::kRemoteMenu);
    } else if (ui.unitMode == UnitMode::RemoteMenu) {
        ui.unitMode = UnitMode::Normal;
        ctx.editor.host.showTip(0, {});
        // Leaving marks all contents as well as the menu, while entering marks the menu alone.
        Mark(ctx, u, pending::kRemoteMenu | pending::kAllContents);
    }
}

// The switch is flipped first, and the marks then follow its new value. Without a port, showing
// sets one mark under -1 and hiding marks the contents of each unit. With a port, only the current
// unit is marked, with its contents added when the serials are hidden.
Outcome ToggleSerials(CommandContext& ctx) {
    SystemConfig& config = ctx.console.config;
    UiState& ui = ctx.editor.ui;
    if (ui.unitMode != UnitMode::Normal) {
        Beep(ctx);
        return Outcome::Refused;
    }
    ui.showSerials = !ui.showSerials;
    if (!HasPort(config)) {
        if (ui.showSerials) {
            Mark(ctx, -1, pending::kSerialDisplay);
        } else {
            for (std::size_t u = 0; u < config.units.size(); ++u) Mark(ctx, static_cast<int>(u), pending::kAllContents);
        }
    } else {
        Mark(ctx, CurrentUnit(config),
             ui.showSerials ? pending::kSerialDisplay : pending::kSerialDisplay | pending::kAllContents);
    }
    ctx.editor.host.allUnitsChanged();
    return Outcome::Done;
}

// At most one unit shows the test pattern. The command turns it off on the unit that has it, or
// moves it to the current unit from another.
Outcome ToggleTestPattern(CommandContext& ctx) {
    UiState& ui = ctx.editor.ui;
    const int u = CurrentUnit(ctx.console.config);
    if (ui.unitMode != UnitMode::Normal || u < 0) {
        Beep(ctx);
        return Outcome::Refused;
    }
    const int before = ui.testUnit;
    ui.testUnit = before == u ? -1 : u;
    // The compiler's copy must be set before either unit is recompiled, since compiling works from
    // the compiler's state.
    ctx.editor.compiler.testUnit = ui.testUnit;
    // The unit that loses the pattern needs its normal lines back. With the pattern on unit 2 and
    // unit 5 current, 2 is recompiled and then 5; with the pattern already on 5, it is recompiled
    // once. The size check covers an index beyond the present unit list.
    if (before >= 0 && before != u && before < static_cast<int>(ctx.console.config.units.size()))
        RecompileUnit(ctx, before);
    RecompileUnit(ctx, u);
    return Outcome::Done;
}

Outcome AskUnitToSave(CommandContext& ctx) {
    SystemConfig& config = ctx.console.config;
    // With a console port the interface unit keeps the messages: nothing is
    // sent, so no success is reported either.
    if (ctx.editor.ui.unitMode != UnitMode::Normal || HasPort(config)) {
        Beep(ctx);
        return Outcome::Refused;
    }
    Mark(ctx, CurrentUnit(config), pending::kSaveToUnit);
    ctx.console.services.prompt.tell(Caption::Product, str::Text(str::kSavedToUnit));
    return Outcome::Done;
}

// The unit takes a new width through the unit size step; the tip shows it.
Outcome UnitSizeCommand(CommandContext& ctx, int u, int width) {
    // Must be read before the size step, which may change Size. A send is requested only for a
    // real change, but the tip appears even when the width was already right.
    const bool resized = width != ctx.console.config.units[static_cast<std::size_t>(u)].Size;
    if (UnitSizeStep(ctx.editor, u, width) == Outcome::Refused) return Outcome::Refused;
    if (resized) ctx.host.requestSend();
    ShowTip(ctx, UnitSizeTip(width));
    return Outcome::Done;
}

// Expand and Contract move by one dot and are refused at kUnitDots and at 1. The other ids set a
// fixed width of 160, 120 or 80 whatever the size was; an id not named here gets 80.
Outcome StepUnitSize(CommandContext& ctx, int id) {
    SystemConfig& config = ctx.console.config;
    const int u = CurrentUnit(config);
    if (u < 0) return Outcome::Refused;
    const int size = config.units[static_cast<std::size_t>(u)].Size;
    switch (id) {
        case cmd::kExpand: return size < limits::kUnitDots ? UnitSizeCommand(ctx, u, size + 1) : Outcome::Refused;
        case cmd::kContract: return size > 1 ? UnitSizeCommand(ctx, u, size - 1) : Outcome::Refused;
        case cmd::kUnit17: return UnitSizeCommand(ctx, u, 160);
        case cmd::kUnit13: return UnitSizeCommand(ctx, u, 120);
        default: return UnitSizeCommand(ctx, u, 80);
    }
}

// Counts from the view in the current window's record. Views run from 0 to 2 and do not wrap, so a
// step beyond either end is refused.
Outcome ChangeView(CommandContext& ctx, int window, int delta) {
    const UnitWindow* record = CurrentWindowRecord(ctx.console.config);
    if (record == nullptr) return Outcome::Refused;
    const int view = static_cast<int>(record->view) + delta;
    if (view < 0 || view > 2) return Outcome::Refused;
    return SetGroupView(ctx.editor, window, view);
}

}  // namespace

namespace handlers {

// The command id itself serves as the key; CommitEditing uses the same route with kCommit.
Outcome UnitWindowKeys(CommandContext& ctx, const CommandCall& call) {
    return UnitWindowKey(ctx.editor, call.id);
}

Outcome Insert(CommandContext& ctx, const CommandCall& call) {
    return InsertCommand(ctx.editor, call.id, call.extra != 0);
}

// The text number is the id less a fixed offset, so the function ids and their strings must stay
// in the same order in both tables.
Outcome InsertFunction(CommandContext& ctx, const CommandCall& call) {
    return InsertLiteral(ctx.editor, str::Text(call.id - cmd::kFunctionTextOffset));
}

// The app:: prefix picks the editing function rather than this handler of the same name; the
// graphic and close group handlers do the same.
Outcome StartPrefix(CommandContext& ctx, const CommandCall& call) {
    return app::StartPrefix(ctx.editor, call.id);
}

Outcome NewGraphic(CommandContext& ctx, const CommandCall&) {
    return app::NewGraphic(ctx.editor);
}

Outcome RemoveGraphic(CommandContext& ctx, const CommandCall&) {
    return app::RemoveGraphic(ctx.editor);
}

Outcome EditGraphic(CommandContext& ctx, const CommandCall&) {
    return app::EditGraphic(ctx.editor);
}

Outcome ArrangeSections(CommandContext& ctx, const CommandCall&) {
    return EnterArrangeMode(ctx.editor);
}

Outcome Clipboard(CommandContext& ctx, const CommandCall& call) {
    ctx.host.editorClipboard(call.id);
    return Outcome::Done;
}

// NewCommand stands outside the handlers namespace, so the NewSystem it calls is the console
// function and not this handler.
Outcome NewSystem(CommandContext& ctx, const CommandCall&) {
    return NewCommand(ctx);
}

Outcome OpenOrMerge(CommandContext& ctx, const CommandCall& call) {
    switch (call.id) {
        case cmd::kFileOpen: return OpenCommand(ctx, OpenMode::Open);
        case cmd::kMergeAll: return OpenCommand(ctx, OpenMode::MergeAll);
        case cmd::kMergeMessages: return OpenCommand(ctx, OpenMode::MergeMessages);
        default: return OpenCommand(ctx, OpenMode::MergeSelected);
    }
}

Outcome Save(CommandContext& ctx, const CommandCall&) {
    return SaveConfirmation(ctx);
}

// SaveWith reports success with any value other than 0, and that is turned into an Outcome here
// and in the two handlers that follow.
Outcome SaveAll(CommandContext& ctx, const CommandCall&) {
    return SaveWith(ctx, SaveMode::SaveAll) != 0 ? Outcome::Done : Outcome::Refused;
}

Outcome SaveMessages(CommandContext& ctx, const CommandCall&) {
    const Answer a =
        ctx.console.services.prompt.ask(Caption::Confirm, str::Text(str::kSaveMessagesQuestion), Buttons::YesNoCancel);
    if (a == Answer::Cancel) return Outcome::Refused;
    // No counts as done although nothing is saved; only Cancel or a failed save is refused. A
    // caller cannot take Done as proof that the messages were written.
    if (a == Answer::No) return Outcome::Done;
    return SaveWith(ctx, SaveMode::SaveMessages) != 0 ? Outcome::Done : Outcome::Refused;
}

Outcome SaveSelected(CommandContext& ctx, const CommandCall&) {
    return SaveWith(ctx, SaveMode::SaveSelected) != 0 ? Outcome::Done : Outcome::Refused;
}

Outcome Database(CommandContext& ctx, const CommandCall& call) {
    const bool forExport = call.id == cmd::kExport;
    ctx.host.runDatabase(forExport);
    if (!forExport) {
        // An import can change what the windows show beyond the compiled
        // lines (names, types, colours), and what it marked is to go out.
        ctx.editor.host.allUnitsChanged();
        SetTitle(ctx);
        ctx.host.requestSend();
    }
    return Outcome::Done;
}

Outcome WorkOffline(CommandContext& ctx, const CommandCall&) {
    SystemConfig& config = ctx.console.config;
    config.runtime.WorkOffline = config.runtime.WorkOffline ? 0 : 1;
    // Runs after the switch is flipped, so 0 means the console has just come back online. The full
    // download is asked for before the send is requested.
    if (config.runtime.WorkOffline == 0 && HasPort(config)) ctx.console.services.link.requestFullDownload();
    SetTitle(ctx);
    ctx.host.requestSend();
    return Outcome::Done;
}

// Reports done whatever the operator answered, so the outcome does not tell whether the keyboard
// is locked.
Outcome LockKeyboard(CommandContext& ctx, const CommandCall&) {
    AskToLockKeyboard(ctx);
    return Outcome::Done;
}

// Only asks the host to close; the handler returns before the console has ended.
Outcome Exit(CommandContext& ctx, const CommandCall&) {
    ctx.host.requestClose();
    return Outcome::Done;
}

Outcome ShowDesktop(CommandContext& ctx, const CommandCall&) {
    ctx.host.showDesktop();
    return Outcome::Done;
}

Outcome MoveWindows(CommandContext& ctx, const CommandCall&) {
    // Set before the move begins, so the window positions count as changed even if the operator
    // then moves nothing.
    ctx.console.config.runtime.changes.set(Change::UnitWindows);
    ctx.host.startKeyboardMove();
    return Outcome::Done;
}

Outcome Minimise(CommandContext& ctx, const CommandCall&) {
    ctx.host.minimise();
    return Outcome::Done;
}

Outcome HideDesktop(CommandContext& ctx, const CommandCall&) {
    ctx.host.hideDesktop();
    return Outcome::Done;
}

Outcome NewWindow(CommandContext& ctx, const CommandCall& call) {
    // A negative result from NewUnitWindow means that no window was made.
    return NewUnitWindow(ctx.editor, call.id == cmd::kWindowDuplicate) >= 0 ? Outcome::Done : Outcome::Refused;
}

Outcome CloseWindow(CommandContext& ctx, const CommandCall& call) {
    return CloseUnitWindow(ctx.editor, call.window);
}

Outcome CloseGroup(CommandContext& ctx, const CommandCall& call) {
    return app::CloseGroup(ctx.editor, call.window);
}

Outcome AddUnit(CommandContext& ctx, const CommandCall&) {
    return AddUnitPosition(ctx.editor);
}

Outcome RemoveUnit(CommandContext& ctx, const CommandCall&) {
    return RemoveUnitPosition(ctx.editor);
}

Outcome View(CommandContext& ctx, const CommandCall& call) {
    // The view ids must follow kViewLarge in order, because the difference is the view number:
    // kViewLarge itself gives 0.
    return SetGroupView(ctx.editor, call.window, call.id - cmd::kViewLarge);
}

Outcome ViewStep(CommandContext& ctx, const CommandCall& call) {
    // Larger steps down because view 0 is the large one.
    return ChangeView(ctx, call.window, call.id == cmd::kViewLarger ? -1 : +1);
}

// Reports done even with no current unit, when SetTally returns without a change; Brightness
// behaves the same way.
Outcome Tally(CommandContext& ctx, const CommandCall& call) {
    SetTally(ctx, call.id);
    return Outcome::Done;
}

Outcome Brightness(CommandContext& ctx, const CommandCall& call) {
    StepBrightness(ctx, call.id);
    return Outcome::Done;
}

Outcome LineSync(CommandContext& ctx, const CommandCall&) {
    LineSynchronize(ctx);
    return Outcome::Done;
}

Outcome RemoteMenu(CommandContext& ctx, const CommandCall&) {
    ToggleRemoteMenu(ctx);
    return Outcome::Done;
}

Outcome InitializeUnit(CommandContext& ctx, const CommandCall&) {
    DisplayUnit* unit = CurrentUnitRecord(ctx.console.config);
    if (unit == nullptr) return Outcome::Refused;
    // No real start or width is -1, so the record of what was last sent to the unit no longer
    // matches any placement.
    for (DisplaySection& s : unit->sections) s.lastSentStart = s.lastSentWidth = -1;
    Mark(ctx, CurrentUnit(ctx.console.config), pending::kInitialize);
    return Outcome::Done;
}

// Sets the reset mark alone and, unlike InitializeUnit, leaves the last sent values as they are.
Outcome ResetUnit(CommandContext& ctx, const CommandCall&) {
    Mark(ctx, CurrentUnit(ctx.console.config), pending::kReset);
    return Outcome::Done;
}

Outcome ShowSerials(CommandContext& ctx, const CommandCall&) {
    return ToggleSerials(ctx);
}

Outcome TestUnit(CommandContext& ctx, const CommandCall&) {
    return ToggleTestPattern(ctx);
}

Outcome SaveToUnit(CommandContext& ctx, const CommandCall&) {
    return AskUnitToSave(ctx);
}

Outcome UnitSize(CommandContext& ctx, const CommandCall& call) {
    return StepUnitSize(ctx, call.id);
}

Outcome SelectUnit(CommandContext& ctx, const CommandCall&) {
    ctx.host.runSelectUnit();
    return Outcome::Done;
}

Outcome SelectMessage(CommandContext& ctx, const CommandCall&) {
    ctx.host.runSelectMessage();
    return Outcome::Done;
}

// Each id opens one kind of dialog; an id not named here opens the GPIs dialog, so a new id needs
// its own case.
Outcome ResourceDialog(CommandContext& ctx, const CommandCall& call) {
    switch (call.id) {
        case cmd::kResourceItem: ctx.host.runResourceDialog(ResourceDialogKind::Item); break;
        case cmd::kDevices: ctx.host.runResourceDialog(ResourceDialogKind::Devices); break;
        case cmd::kInterconnect: ctx.host.runResourceDialog(ResourceDialogKind::Interconnections); break;
        default: ctx.host.runResourceDialog(ResourceDialogKind::GPIs); break;
    }
    return Outcome::Done;
}

Outcome LinkDialog(CommandContext& ctx, const CommandCall& call) {
    const LinkDialogKind kind = call.id == cmd::kDateTime ? LinkDialogKind::SetClock : LinkDialogKind::SystemInterface;
    ctx.host.runLinkDialog(kind, ctx.console);
    return Outcome::Done;
}

Outcome ConfigureUnits(CommandContext& ctx, const CommandCall&) {
    ctx.host.runUnitDialog();
    SetTitle(ctx);  // the current unit may have a new name
    return Outcome::Done;
}

Outcome ViewLayout(CommandContext& ctx, const CommandCall&) {
    // A demoStep of -1 means no demo is running. A running demo is ended before the layout is
    // shown.
    if (ctx.editor.ui.demoStep != -1) ctx.console.services.intro.endDemo();
    ctx.host.viewLayout();
    return Outcome::Done;
}

// Most cases fall through to the send request and the title at the end, and pass back the result
// of their step, even a refusal. Only a full layout list and an id that fits no layout return
// early and skip both.
Outcome LayoutCommand(CommandContext& ctx, const CommandCall& call) {
    SystemConfig& config = ctx.console.config;
    LayoutView& view = ctx.host.layoutView();
    Outcome result = Outcome::Done;
    switch (call.id) {
        case cmd::kNewLayout:
            // Checked before the dialog opens, so the operator is not asked for a layout that
            // could not be added.
            if (static_cast<int>(config.layouts.size()) >= limits::kLayouts) {
                Beep(ctx);
                return Outcome::Refused;
            }
            ctx.host.runLayoutDialog(LayoutDialogKind::New);
            break;
        case cmd::kRenameLayout: ctx.host.runLayoutDialog(LayoutDialogKind::Rename); break;
        case cmd::kMoreLayouts: ctx.host.runLayoutDialog(LayoutDialogKind::Select); break;
        case cmd::kDeleteLayout: result = DeleteCurrentLayout(ctx.editor, view); break;
        case cmd::kMonitorNone:
        case cmd::kMonitorSingle:
        case cmd::kMonitorDual:
        case cmd::kMonitorTriple: {
            // The codes are the arrangements' heights in rows.
            constexpr int kCodes[] = {1, 5, 4, 3};
            // The four monitor ids must be consecutive and in this order, as the offset from
            // kMonitorNone indexes kCodes: offset 0 gives 1 and offset 3 gives 3.
            result = SetLayoutMonitorCode(ctx.editor, view, kCodes[call.id - cmd::kMonitorNone]);
            break;
        }
        case cmd::kMonitorUnder:
        case cmd::kMonitorOver: result = SetLayoutMonitorSide(ctx.editor, view, call.id - cmd::kMonitorUnder); break;
        default: {
            // Other ids are taken as entries of the layout menu; a negative result means the id
            // belongs to no layout.
            const int layout = LayoutOfMenuCommand(config, call.id);
            if (layout < 0) return Outcome::Refused;
            ShowLayout(ctx.editor, view, layout, false, ctx.host.layoutWindowFocused());
            break;
        }
    }
    // Placements, monitors and removals are marked for the interface.
    ctx.host.requestSend();
    SetTitle(ctx);
    return result;
}

Outcome FullDownload(CommandContext& ctx, const CommandCall&) {
    ctx.console.services.link.requestFullDownload();
    return Outcome::Done;
}

Outcome Help(CommandContext& ctx, const CommandCall& call) {
    switch (call.id) {
        case cmd::kHelpIndex: ctx.host.showHelp(help_topic::kIndex); break;
        case cmd::kHelpCommands: ctx.host.showHelp(help_topic::kCommands); break;
        default:
            // Plain help depends on where the operator is: the layout window has its own topic,
            // and elsewhere the contents appear.
            ctx.host.showHelp(ctx.host.layoutWindowFocused() ? help_topic::kLayoutWindow : help_topic::kContents);
            break;
    }
    return Outcome::Done;
}

Outcome About(CommandContext& ctx, const CommandCall&) {
    ctx.host.showAbout();
    return Outcome::Done;
}

Outcome FunctionAssist(CommandContext& ctx, const CommandCall&) {
    RuntimeState& rt = ctx.console.config.runtime;
    rt.FunctionAssist = rt.FunctionAssist ? 0 : 1;
    // The assistant is closed on switching on as well as off, so one left open never outlasts a
    // change of the setting.
    ctx.host.closeAssistant();
    return Outcome::Done;
}

Outcome PopupMenu(CommandContext& ctx, const CommandCall&) {
    // An open pick list is closed first, so that it does not stay up beneath the popup menu.
    if (PickListOpen(ctx.editor.ui)) ClosePickList(ctx.editor);
    ctx.host.openPopupMenu();
    return Outcome::Done;
}

Outcome NoAction(CommandContext&, const CommandCall&) {
    return Outcome::Done;
}

Outcome NotYetAvailable(CommandContext& ctx, const CommandCall&) {
    ctx.console.services.prompt.tell(Caption::Notice, str::Text(str::kNotYetAvailable));
    // Refused rather than done, so that the caller can tell this from NoAction, which accepts the
    // key silently.
    return Outcome::Refused;
}

}  // namespace handlers
}  // namespace lumicast::app
