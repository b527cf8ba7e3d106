#include "lumicast/app/commands.h"

#include <algorithm>
#include <array>

#include "lumicast/app/command_ids.h"
#include "lumicast/app/command_table.h"
#include "lumicast/app/startup.h"
#include "lumicast/language/compile.h"
#include "lumicast/language/timer_slots.h"
#include "lumicast/link/send_step.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::app {
namespace {

constexpr int kMaxBrightnessLevel = 36;
constexpr int kTallyPulseLength = 5;

const char* CText(int id) {
    return str::Text(id).data();
}

bool HasPort(const SystemConfig& config) {
    return config.runtime.ConsolePort != kNoConsolePort;
}

UnitWindow* CurrentWindowRecord(SystemConfig& config) {
    const int w = CurrentWindow(config);
    return w < 0 ? nullptr : &config.windows[static_cast<std::size_t>(w)];
}

DisplayUnit* CurrentUnitRecord(SystemConfig& config) {
    const int u = CurrentUnit(config);
    return u < 0 ? nullptr : &config.units[static_cast<std::size_t>(u)];
}

bool Editing(const UiState& ui) {
    return EditorOpen(ui) && ui.demoStep == -1 && ui.editState == EditState::Plain;
}

bool PlainNoDemo(const UiState& ui) {
    return ui.demoStep == -1 && ui.editState == EditState::Plain;
}

bool Enabled(CommandContext& ctx, EnableRule rule, int id) {
    SystemConfig& config = ctx.console.config;
    const UiState& ui = ctx.editor.ui;
    const bool port = HasPort(config);
    const UnitWindow* window = CurrentWindowRecord(config);
    const DisplayUnit* unit = CurrentUnitRecord(config);
    const bool normal = ui.unitMode == UnitMode::Normal;
    switch (rule) {
        case EnableRule::Always: return true;
        case EnableRule::Demo: return normal && !port;
        case EnableRule::Database: return ctx.host.databaseAvailable();
        case EnableRule::FewerThanMaxWindows: return config.windows.size() < limits::kUnitWindows;
        case EnableRule::FewerThanMaxUnits: return window != nullptr && window->unitCount < limits::kUnitsPerWindow;
        case EnableRule::TwoUnits: return window != nullptr && window->unitCount >= 2;
        case EnableRule::TwoWindows: return config.windows.size() >= 2;
        case EnableRule::MinimisedOrMaximised: return ctx.host.mainMinimised() || ctx.host.mainMaximised();
        case EnableRule::NotMaximised: return !ctx.host.mainMaximised();
        case EnableRule::EditingSelection: return Editing(ui) && ctx.host.editorHasSelection();
        case EnableRule::EditingClipboard: return Editing(ui) && ctx.host.clipboardHasText();
        case EnableRule::EditingGraphics: return Editing(ui) && DefinedGraphicCount(config) > 0;
        case EnableRule::Editing: return Editing(ui);
        case EnableRule::EditingNoPort: return Editing(ui) && !port;
        case EnableRule::GraphicCode: {
            const int k = id - cmd::kGraphicCodeFirst;
            return Editing(ui) && GraphicDefined(config.graphics, k);
        }
        case EnableRule::NoPort: return !port;
        case EnableRule::NotArranging: return ui.unitMode != UnitMode::ArrangeSections;
        case EnableRule::NormalNoEditor: return normal && !EditorOpen(ui);
        case EnableRule::Expand: return normal && unit != nullptr && unit->Size < limits::kUnitDots;
        case EnableRule::Contract: return normal && unit != nullptr && unit->Size != 0;
        case EnableRule::Normal: return normal;
        case EnableRule::PlainNoDemo: return PlainNoDemo(ui);
        case EnableRule::PlainNoDemoNoEditor: return PlainNoDemo(ui) && !EditorOpen(ui);
        case EnableRule::Messages: return PlainNoDemo(ui) && SectionOffersMessages(ctx.editor);
        case EnableRule::DateTime: return !port || (ctx.console.services.link.linkUp() && config.runtime.WorkOffline == 0);
    }
    return true;
}

bool Checked(CommandContext& ctx, CheckRule rule, int id) {
    SystemConfig& config = ctx.console.config;
    const UiState& ui = ctx.editor.ui;
    const UnitWindow* window = CurrentWindowRecord(config);
    const DisplayUnit* unit = CurrentUnitRecord(config);
    const std::uint8_t tallyBit = static_cast<std::uint8_t>(1u << ((id - cmd::kTallyFirst) & 1));
    switch (rule) {
        case CheckRule::None: return false;
        case CheckRule::DemoRunning: return ui.demoStep != -1;
        case CheckRule::WorkOffline: return config.runtime.WorkOffline != 0;
        case CheckRule::ViewLarge: return window != nullptr && window->view == 0;
        case CheckRule::ViewMedium: return window != nullptr && window->view == 1;
        case CheckRule::ViewSmall: return window != nullptr && window->view == 2;
        case CheckRule::RemoteMenu: return ui.unitMode == UnitMode::RemoteMenu;
        case CheckRule::ShowSerials: return ui.showSerials;
        case CheckRule::TestUnit: return ui.testUnit != -1;
        case CheckRule::TallyLow: return unit != nullptr && (unit->tallyBits & tallyBit) != 0;
        case CheckRule::TallyHigh: return unit != nullptr && (unit->tallyBits & tallyBit) == 0;
        case CheckRule::Size160: return unit != nullptr && unit->Size == 160;
        case CheckRule::Size120: return unit != nullptr && unit->Size == 120;
        case CheckRule::Size80: return unit != nullptr && unit->Size == 80;
        case CheckRule::FunctionAssist: return config.runtime.FunctionAssist != 0;
    }
    return false;
}

void Beep(CommandContext& ctx) {
    ctx.console.services.prompt.beep();
}

void Mark(CommandContext& ctx, int unit, std::uint32_t bits) {
    MarkPending(ctx.console.config, unit, bits);
    ctx.host.requestSend();
}

void ShowTip(CommandContext& ctx, const std::string& text) {
    ctx.editor.host.showTip(0, text);
}

// File > Open and the merges, New: open editing, a mode or a prefix is
// committed first.
void CommitEditing(CommandContext& ctx) {
    const UiState& ui = ctx.editor.ui;
    if (EditorOpen(ui) || ui.editState != EditState::Plain || ui.unitMode != UnitMode::Normal)
        UnitWindowKey(ctx.editor, cmd::kCommit);
}

void RecompileUnit(CommandContext& ctx, int unit) {
    for (int s = 0; s < 3; ++s) language::CompileSection(ctx.editor.compiler, unit, s);
    ctx.editor.host.unitChanged(unit);
}

int SaveWith(CommandContext& ctx, int mode) {
    return ctx.console.services.files.saveConfigFile(ctx.console.config, mode);
}

// After an open or merge: title, groups, the windows shown, the current
// window again.
void AfterOpen(CommandContext& ctx, int previousWindow) {
    SystemConfig& config = ctx.console.config;
    SetTitle(ctx);
    Regroup(config);
    ctx.editor.ui.currentSection = 0;
    const int window =
        previousWindow >= 0 && previousWindow < static_cast<int>(config.windows.size()) ? previousWindow : 0;
    config.runtime.currentUnitWindow = -1;
    if (!config.windows.empty()) SelectUnitWindow(ctx.editor, window);
    ShowMainWindows(ctx.console);
    ctx.host.activateConsole();
}

int OpenCommand(CommandContext& ctx, OpenMode mode) {
    SystemConfig& config = ctx.console.config;
    RuntimeState& rt = config.runtime;
    CommitEditing(ctx);
    const int previous = rt.currentUnitWindow;
    const int ran = mode == OpenMode::Open ? OpenWholeSystem(ctx.console, std::nullopt)
                                           : ctx.console.services.files.openConfigFile(config, mode, std::nullopt);
    if (!ran) return 0;
    if (NoSystem(config)) {
        rt.configurationWarning = ConfigurationWarning::NotSpecified;
        if (!RunOpeningDialog(ctx.console, false)) {
            ctx.host.requestClose();
            return ran;
        }
    } else if (mode != OpenMode::Open && rt.configurationWarning != ConfigurationWarning::None) {
        rt.configurationWarning = ConfigurationWarning::NothingUsed;
    }
    AfterOpen(ctx, previous);
    return ran;
}

int NewCommand(CommandContext& ctx) {
    SystemConfig& config = ctx.console.config;
    Prompt& prompt = ctx.console.services.prompt;
    if (prompt.ask(Caption::Confirm, str::Text(str::kNewSystemQuestion), Buttons::OkCancel) != Answer::Ok) return 0;
    CommitEditing(ctx);
    if (config.runtime.changes.any() && SaveConfirmation(ctx) == 0) return 0;
    CloseEditor(ctx.editor);
    ctx.editor.ui.testUnit = -1;
    ctx.editor.compiler.testUnit = -1;
    if (NewSystem(ctx.console) < 0) return 0;
    config.runtime.currentUnitWindow = -1;
    ctx.editor.ui.currentSection = 0;
    SelectUnitWindow(ctx.editor, 0);
    ShowMainWindows(ctx.console);
    if (HasPort(config) && config.runtime.WorkOffline == 0 &&
        prompt.ask(Caption::Confirm, str::Text(str::kNewSystemOnline), Buttons::YesNo) != Answer::Yes) {
        config.runtime.WorkOffline = 1;
        SetTitle(ctx);
        prompt.tell(Caption::Notice, str::Text(str::kNowOffline));
    }
    SetTitle(ctx);
    ctx.host.activateConsole();
    return 1;
}

void LockKeyboard(CommandContext& ctx) {
    RuntimeState& rt = ctx.console.config.runtime;
    Prompt& prompt = ctx.console.services.prompt;
    if (rt.keyboardLock) {
        prompt.tell(Caption::Product, str::Text(str::kKeyboardAlreadyLocked));
        return;
    }
    if (prompt.ask(Caption::Product, str::Text(str::kLockKeyboardQuestion), Buttons::OkCancel) == Answer::Ok)
        rt.keyboardLock = 1;
}

void Brightness(CommandContext& ctx, int id) {
    SystemConfig& config = ctx.console.config;
    const int current = CurrentUnit(config);
    if (current < 0) return;
    const DisplayUnit& unit = config.units[static_cast<std::size_t>(current)];
    const bool brighter = id == cmd::kBrighter || id == cmd::kAllBrighter;
    const bool everyUnit = id == cmd::kAllBrighter || id == cmd::kAllDimmer;
    int level = unit.Intensity;
    level = brighter ? std::max(0, level - 1) : std::min(kMaxBrightnessLevel, level + 1);
    const std::int32_t layout = unit.Layout;
    Mark(ctx, -1, pending::kBrightness);
    for (std::size_t u = 0; u < config.units.size(); ++u) {
        DisplayUnit& other = config.units[u];
        if (!everyUnit && other.Layout != layout) continue;
        other.Intensity = static_cast<std::uint8_t>(level);
        Mark(ctx, static_cast<int>(u), pending::kBrightness);
    }
    config.runtime.changes.set(Change::UnitBrightness);
    ShowTip(ctx, BrightnessTip(level));
}

void Tally(CommandContext& ctx, int id) {
    SystemConfig& config = ctx.console.config;
    const int u = CurrentUnit(config);
    if (u < 0) return;
    const int op = (id - cmd::kTallyFirst) / 2;  // 0 Low, 1 High, 2 Toggle, 3 Pulse
    const auto bit = static_cast<std::uint8_t>(1u << ((id - cmd::kTallyFirst) & 1));
    std::uint8_t bits = config.units[static_cast<std::size_t>(u)].tallyBits;
    switch (op) {
        case 0: bits = static_cast<std::uint8_t>(bits | bit); break;
        case 1: bits = static_cast<std::uint8_t>(bits & ~bit); break;
        default: bits = static_cast<std::uint8_t>(bits ^ bit); break;
    }
    language::TallyChange(config, u, bits, op == 3 ? kTallyPulseLength : 0);
    ctx.host.requestSend();
    ctx.editor.host.unitChanged(u);
}

void LineSynchronize(CommandContext& ctx) {
    SystemConfig& config = ctx.console.config;
    Mark(ctx, -1, pending::kLineSync);
    for (std::size_t u = 0; u < config.units.size(); ++u) {
        bool changed = false;
        for (DisplaySection& s : config.units[u].sections) {
            const std::int32_t first = s.lines[0].duration;
            if (s.lineIndex != 0 || s.lineTicks != first) changed = true;
            s.lineIndex = 0;
            s.lineTicks = first;
        }
        if (changed) ctx.editor.host.unitChanged(static_cast<int>(u));
    }
}

void RemoteMenu(CommandContext& ctx) {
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
        Mark(ctx, u, pending::kRemoteMenu | pending::kAllContents);
    }
}

int ShowSerials(CommandContext& ctx) {
    SystemConfig& config = ctx.console.config;
    UiState& ui = ctx.editor.ui;
    if (ui.unitMode != UnitMode::Normal) {
        Beep(ctx);
        return 0;
    }
    ui.showSerials = !ui.showSerials;
    if (!HasPort(config)) {
        if (ui.showSerials) {
            Mark(ctx, -1, pending::kSerialDisplay);
        } else {
            for (std::size_t u = 0; u < config.units.size(); ++u) Mark(ctx, static_cast<int>(u), pending::kAllContents);
        }
    } else {
        Mark(ctx, CurrentUnit(config), ui.showSerials ? pending::kSerialDisplay : pending::kSerialDisplay | pending::kAllContents);
    }
    ctx.editor.host.allUnitsChanged();
    return 1;
}

int Test(CommandContext& ctx) {
    UiState& ui = ctx.editor.ui;
    const int u = CurrentUnit(ctx.console.config);
    if (ui.unitMode != UnitMode::Normal || u < 0) {
        Beep(ctx);
        return 0;
    }
    const int before = ui.testUnit;
    ui.testUnit = before == u ? -1 : u;
    ctx.editor.compiler.testUnit = ui.testUnit;
    if (before >= 0 && before != u && before < static_cast<int>(ctx.console.config.units.size()))
        RecompileUnit(ctx, before);
    RecompileUnit(ctx, u);
    return 1;
}

int SaveToUnit(CommandContext& ctx) {
    SystemConfig& config = ctx.console.config;
    // With a console port the interface unit keeps the messages: nothing is
    // sent, so no success is reported either.
    if (ctx.editor.ui.unitMode != UnitMode::Normal || HasPort(config)) {
        Beep(ctx);
        return 0;
    }
    Mark(ctx, CurrentUnit(config), pending::kSaveToUnit);
    ctx.console.services.prompt.tell(Caption::Product, str::Text(str::kSavedToUnit));
    return 1;
}

// The unit takes a new width; its sections share it from dot 0 on.
int UnitSizeStep(CommandContext& ctx, int u, int width) {
    SystemConfig& config = ctx.console.config;
    DisplayUnit& unit = config.units[static_cast<std::size_t>(u)];
    int n = 0;
    for (const DisplaySection& s : unit.sections) n += s.Width != 0;
    // A width below one dot per section would leave a section without
    // width, i.e. silently remove it.
    if (n > 0 && width < n) {
        Beep(ctx);
        return 0;
    }
    if (width != unit.Size) {
        unit.widthDots = width;
        unit.Size = width;
        unit.Base = (limits::kUnitDots - width) / 2;
        if (n > 0) {
            const int share = std::max(1, width / n);
            int start = 0;
            int k = 0;
            for (DisplaySection& s : unit.sections) {
                if (s.Width == 0) continue;
                ++k;
                s.Start = std::min(start, width);
                s.Width = k < n ? std::min(share, width - s.Start) : width - s.Start;
                start = s.Start + s.Width;
            }
            for (int s = 0; s < 3; ++s) language::CompileSection(ctx.editor.compiler, u, s);
            Mark(ctx, u, pending::kUnitSize);
            ctx.editor.host.unitChanged(u);
            config.runtime.changes.set(Change::Units);
        }
    }
    ShowTip(ctx, UnitSizeTip(width));
    return 1;
}

int UnitSize(CommandContext& ctx, int id) {
    SystemConfig& config = ctx.console.config;
    const int u = CurrentUnit(config);
    if (u < 0) return 0;
    const int size = config.units[static_cast<std::size_t>(u)].Size;
    switch (id) {
        case cmd::kExpand: return size < limits::kUnitDots ? UnitSizeStep(ctx, u, size + 1) : 0;
        case cmd::kContract: return size > 1 ? UnitSizeStep(ctx, u, size - 1) : 0;
        case cmd::kUnit17: return UnitSizeStep(ctx, u, 160);
        case cmd::kUnit13: return UnitSizeStep(ctx, u, 120);
        default: return UnitSizeStep(ctx, u, 80);
    }
}

int ChangeView(CommandContext& ctx, int window, int delta) {
    const UnitWindow* record = CurrentWindowRecord(ctx.console.config);
    if (record == nullptr) return 0;
    const int view = static_cast<int>(record->view) + delta;
    if (view < 0 || view > 2) return 0;
    return SetGroupView(ctx.editor, window, view) == kDone;
}

int Done(int result) {
    return result == kDone ? 1 : 0;
}

enum class Refusal { None, Silent, Beep };

// What refuses a command before it acts: its own rules, not its menu
// item's. Commands whose action checks its own limits (window and unit
// counts, the editor, the graphic at the caret, the mode) are not listed.
Refusal RefusalOf(CommandContext& ctx, int id) {
    const UiState& ui = ctx.editor.ui;
    // The menu tallies and the reset are direct-mode commands: with a console
    // port nothing would reach the unit.
    if ((id >= cmd::kTallyFirst && id <= cmd::kTallyLast) || id == cmd::kTally1Prefix || id == cmd::kTally2Prefix ||
        id == cmd::kResetUnit)
        return HasPort(ctx.console.config) ? Refusal::Beep : Refusal::None;
    // Stepping would change the message under a graphic being edited.
    if (id >= cmd::kMessagePrevious && id <= cmd::kMessageLast)
        return ui.editState == EditState::Plain ? Refusal::None : Refusal::Beep;
    switch (id) {
        case cmd::kCut:
        case cmd::kCopy:
        case cmd::kPaste: return EditorOpen(ui) ? Refusal::None : Refusal::Silent;
        case cmd::kRemoteMenu: return ui.unitMode == UnitMode::ArrangeSections ? Refusal::Beep : Refusal::None;
        case cmd::kSelectMessage: return SectionOffersMessages(ctx.editor) ? Refusal::None : Refusal::Beep;
        case cmd::kDemo: {
            const DisplayUnit* unit = CurrentUnitRecord(ctx.console.config);
            if (ui.unitMode != UnitMode::Normal) return Refusal::Silent;
            return unit != nullptr && unit->Type == 1 ? Refusal::None : Refusal::Beep;
        }
        case cmd::kViewLayout: return ui.unitMode == UnitMode::Normal ? Refusal::None : Refusal::Silent;
        case cmd::kConfigureUnits:
        case cmd::kResourceItem: return EditorOpen(ui) ? Refusal::Beep : Refusal::None;
        case cmd::kInsertTimer: return EditorOpen(ui) ? Refusal::None : Refusal::Beep;
        default: return Refusal::None;
    }
}

int Run(CommandContext& ctx, int window, int id, int extra) {
    SystemConfig& config = ctx.console.config;
    UiState& ui = ctx.editor.ui;
    if (id >= cmd::kFunctionFirst && id <= cmd::kFunctionLast)
        return Done(InsertLiteral(ctx.editor, str::Text(id - cmd::kFunctionTextOffset)));
    if (id >= cmd::kGraphicCodeFirst && id <= cmd::kGraphicCodeLast) return Done(InsertCommand(ctx.editor, id));
    if (id >= cmd::kVariableFirst && id <= cmd::kVariableLast) return Done(InsertCommand(ctx.editor, id));
    if (id >= cmd::kTallyFirst && id <= cmd::kTallyLast) {
        Tally(ctx, id);
        return 1;
    }
    switch (id) {
        case cmd::kFileNew: return NewCommand(ctx);
        case cmd::kFileOpen: return OpenCommand(ctx, OpenMode::Open);
        case cmd::kMergeAll: return OpenCommand(ctx, OpenMode::MergeAll);
        case cmd::kMergeMessages: return OpenCommand(ctx, OpenMode::MergeMessages);
        case cmd::kMergeSelected: return OpenCommand(ctx, OpenMode::MergeSelected);
        case cmd::kSave: return SaveConfirmation(ctx);
        case cmd::kSaveAll: return SaveWith(ctx, 1);
        case cmd::kSaveMessages: {
            const Answer a = ctx.console.services.prompt.ask(Caption::Confirm, str::Text(str::kSaveMessagesQuestion),
                                                             Buttons::YesNoCancel);
            if (a == Answer::Cancel) return 0;
            if (a == Answer::No) return 1;
            return SaveWith(ctx, 2);
        }
        case cmd::kSaveSelected: return SaveWith(ctx, 3);
        case cmd::kImport:
        case cmd::kExport: ctx.host.runDatabase(id == cmd::kExport); return 1;
        case cmd::kWorkOffline:
            config.runtime.WorkOffline = config.runtime.WorkOffline ? 0 : 1;
            if (config.runtime.WorkOffline == 0 && HasPort(config)) ctx.console.services.link.requestFullDownload();
            SetTitle(ctx);
            ctx.host.requestSend();
            return 1;
        case cmd::kLockKeyboard: LockKeyboard(ctx); return 1;
        case cmd::kExit: ctx.host.requestClose(); return 1;

        case cmd::kWindowNew:
        case cmd::kWindowDuplicate: return NewUnitWindow(ctx.editor, id == cmd::kWindowDuplicate) >= 0;
        case cmd::kWindowClose: return Done(CloseUnitWindow(ctx.editor, window));
        case cmd::kWindowCloseGroup: return Done(CloseGroup(ctx.editor, window));
        case cmd::kMove:
            config.runtime.changes.set(Change::UnitWindows);
            ctx.host.startKeyboardMove();
            return 1;
        case cmd::kMinimize: ctx.host.minimise(); return 1;
        case cmd::kShowDesktop: ctx.host.showDesktop(); return 1;
        case cmd::kHideDesktop: ctx.host.hideDesktop(); return 1;
        case cmd::kAddUnit: return Done(AddUnitPosition(ctx.editor));
        case cmd::kRemoveUnit: return Done(RemoveUnitPosition(ctx.editor));
        case cmd::kViewLarge:
        case cmd::kViewMedium:
        case cmd::kViewSmall: return Done(SetGroupView(ctx.editor, window, id - cmd::kViewLarge));
        case cmd::kViewLarger: return ChangeView(ctx, window, -1);
        case cmd::kViewSmaller: return ChangeView(ctx, window, +1);

        case cmd::kCut:
        case cmd::kCopy:
        case cmd::kPaste: ctx.host.editorClipboard(id); return 1;
        case cmd::kEditGraphic: return Done(EditGraphic(ctx.editor));
        case cmd::kRemoveGraphic: return Done(RemoveGraphic(ctx.editor));
        case cmd::kNewGraphic: return Done(NewGraphic(ctx.editor));
        case cmd::kJustifyPrefix:
        case cmd::kVariablePrefix:
        case cmd::kGraphicPrefix:
        case cmd::kByTally:
        case cmd::kTally1Prefix:
        case cmd::kTally2Prefix: return Done(StartPrefix(ctx.editor, id));
        case cmd::kWidths: return Done(EnterArrangeMode(ctx.editor));

        case cmd::kBrighter:
        case cmd::kDimmer:
        case cmd::kAllBrighter:
        case cmd::kAllDimmer: Brightness(ctx, id); return 1;
        case cmd::kLineSync: LineSynchronize(ctx); return 1;
        case cmd::kRemoteMenu: RemoteMenu(ctx); return 1;
        case cmd::kShowSerials: return ShowSerials(ctx);
        case cmd::kTest: return Test(ctx);
        case cmd::kInitializeUnit: {
            DisplayUnit* unit = CurrentUnitRecord(config);
            if (unit == nullptr) return 0;
            for (DisplaySection& s : unit->sections) s.lastSentStart = s.lastSentWidth = -1;
            Mark(ctx, CurrentUnit(config), pending::kInitialize);
            return 1;
        }
        case cmd::kResetUnit: Mark(ctx, CurrentUnit(config), pending::kReset); return 1;
        case cmd::kSaveToUnit: return SaveToUnit(ctx);
        case cmd::kExpand:
        case cmd::kContract:
        case cmd::kUnit17:
        case cmd::kUnit13:
        case cmd::kUnit8: return UnitSize(ctx, id);

        case cmd::kSelectUnit: ctx.host.runSelectUnit(); return 1;
        case cmd::kSelectMessage: ctx.host.runSelectMessage(); return 1;
        case cmd::kFullDownload: ctx.console.services.link.requestFullDownload(); return 1;
        case cmd::kHelpContents:
            ctx.host.showHelp(ctx.host.layoutWindowFocused() ? help_topic::kLayoutWindow : help_topic::kContents);
            return 1;
        case cmd::kHelpIndex: ctx.host.showHelp(help_topic::kIndex); return 1;
        case cmd::kHelpCommands: ctx.host.showHelp(help_topic::kCommands); return 1;
        case cmd::kAbout: ctx.host.showAbout(); return 1;
        case cmd::kFunctionAssist:
            config.runtime.FunctionAssist = config.runtime.FunctionAssist ? 0 : 1;
            ctx.host.closeAssistant();
            return 1;
        case cmd::kPopupMenu:
            if (PickListOpen(ui)) ClosePickList(ctx.editor);
            ctx.host.openPopupMenu();
            return 1;
        case cmd::kSpareCtrlShiftL:
        case cmd::kSpareCtrlL:
        case cmd::kSpareCtrlF12:
        case cmd::kSpareShiftF12: return 1;
        default: break;
    }
    if ((id >= cmd::kColourRed && id <= cmd::kColourAmber) || (id >= cmd::kCharSetFixed && id <= cmd::kCharSetBlock) ||
        (id >= cmd::kJustifyLeft && id <= cmd::kJustifyFull))
        return Done(InsertCommand(ctx.editor, id, extra != 0));
    if (id == cmd::kCancel || id == cmd::kCommit || (id >= cmd::kLeft && id <= cmd::kCtrlEnd) ||
        id == cmd::kNextSection || id == cmd::kPreviousSection)
        return Done(UnitWindowKey(ctx.editor, id));
    return 0;
}

constexpr std::array<std::pair<int, int>, 20> kRemoteBytes{{
    {1000, 0x1B}, {1001, 0x0D}, {1011, 0x08}, {1012, 0x0C}, {1041, 0x19}, {1051, 0x08}, {1052, 0x18},
    {1183, 0x18}, {1111, 0x12}, {1112, 0x07}, {1113, 0x01}, {1121, 0x06}, {1122, 0x10}, {1123, 0x11},
    {1124, 0x13}, {1125, 0x17}, {1126, 0x0B}, {1130, 0x0A}, {1140, 0x16}, {1150, 0x14},
}};

}  // namespace

bool PickListTakes(const UiState& ui, int id) {
    switch (id) {
        case cmd::kCancel:
        case cmd::kCommit:
        case cmd::kCtrlLeft:
        case cmd::kCtrlRight: return true;
        default: break;
    }
    if (id >= cmd::kCtrlPageUp && id <= cmd::kCtrlShiftPageDown) return ui.editor.messageList.open;
    if (id >= cmd::kCtrlUp && id <= cmd::kCtrlEnd) return ui.editor.unitList.open;
    return false;
}

bool KeyboardLockPasses(CommandContext& ctx) {
    RuntimeState& rt = ctx.console.config.runtime;
    if (!rt.keyboardLock) return true;
    if (ctx.console.services.prompt.ask(Caption::Product, str::Text(str::kKeyboardLocked), Buttons::YesNo) !=
        Answer::Yes)
        return false;
    rt.keyboardLock = 0;
    return true;
}

int RemoteMenuByte(int id) {
    if (id == cmd::kEditGraphic) return 0x05;
    for (const auto& [command, byte] : kRemoteBytes)
        if (command == id) return byte;
    return -1;
}

MenuItemState CommandMenuState(CommandContext& ctx, int id) {
    const CommandEntry* e = FindCommand(id);
    if (e == nullptr) return {false, false};
    return {Enabled(ctx, e->enable, id), Checked(ctx, e->check, id)};
}

int DoCommand(CommandContext& ctx, int id) {
    return DoCommand(ctx, CurrentWindow(ctx.console.config), id);
}

int DoCommand(CommandContext& ctx, int window, int id, int extra) {
    SystemConfig& config = ctx.console.config;
    UiState& ui = ctx.editor.ui;
    IntroService& intro = ctx.console.services.intro;
    // Any command ends the introduction, and only that.
    if (intro.introExists()) {
        intro.destroyIntro();
        ShowMainWindows(ctx.console);
        ctx.host.activateConsole();
        return 0;
    }
    if (window != CurrentWindow(config)) return 0;
    const CommandEntry* entry = FindCommand(id);
    if (entry == nullptr) return 0;
    // A pending two-key command waits for a typed key; a command cancels it.
    if (IsPrefixState(ui.editState)) CancelPrefix(ctx.editor);
    // So does an open pick list, except for the keys it takes itself.
    if (PickListOpen(ui) && !PickListTakes(ui, id)) ClosePickList(ctx.editor);
    if (ui.demoStep != -1 && (entry->flags & command_flag::kDuringDemo) == 0) return 0;
    if ((entry->flags & command_flag::kNoLockCheck) == 0 && !KeyboardLockPasses(ctx)) return 0;
    // The unit's own menu takes the keys while it is open.
    if (ui.unitMode == UnitMode::RemoteMenu) {
        const int byte = RemoteMenuByte(id);
        if (byte >= 0) {
            ctx.console.services.link.remoteKeys().type(static_cast<char>(byte));
            Mark(ctx, CurrentUnit(config), pending::kRemoteMenu);
            return 1;
        }
    }
    if ((entry->flags & command_flag::kNormalModeOnly) != 0 && ui.unitMode != UnitMode::Normal) return 0;
    // The menu's rules only grey items: a command is refused by its own rules.
    switch (RefusalOf(ctx, id)) {
        case Refusal::None: break;
        case Refusal::Silent: return 0;
        case Refusal::Beep: Beep(ctx); return 0;
    }
    if ((entry->flags & command_flag::kLater) != 0) {
        ctx.console.services.prompt.tell(Caption::Notice, str::Text(str::kNotYetAvailable));
        return 0;
    }
    const int result = Run(ctx, window, id, extra);
    ctx.host.stateChanged();
    return result;
}

std::string TitleText(const SystemConfig& config) {
    const std::string& file = config.runtime.currentFile;
    const std::size_t slash = file.find_last_of("/\\");
    const std::string title = slash == std::string::npos ? file : file.substr(slash + 1);
    const int u = CurrentUnit(config);
    const std::string unit =
        u >= 0 ? std::string(config.units[static_cast<std::size_t>(u)].Name.view()) : std::string();
    return PrintfDynamic(CText(str::kTitleFormat), CText(str::kProductName),
                         config.runtime.WorkOffline ? CText(str::kOfflineTitle) : "", title.c_str(), "", unit.c_str());
}

void SetTitle(CommandContext& ctx) {
    ctx.host.setTitle(TitleText(ctx.console.config));
}

std::string SaveQuestion(const ChangeFlags& flags) {
    bool listed = false;
    if (!flags.test(Change::SystemCreated))
        for (int c = 0; c < kChangeCount - 1; ++c) listed = listed || flags.test(static_cast<Change>(c));
    std::string text = listed ? ChangedItemsText(flags) + "\n" : std::string();
    text += str::Text(str::kSaveAllQuestion);
    return text;
}

int SaveConfirmation(CommandContext& ctx) {
    SystemConfig& config = ctx.console.config;
    const Answer a =
        ctx.console.services.prompt.ask(Caption::Confirm, SaveQuestion(config.runtime.changes), Buttons::YesNoCancel);
    if (a == Answer::Cancel) return 0;
    if (a == Answer::No) return 1;
    return SaveWith(ctx, 0);
}

std::string BrightnessTip(int level) {
    const int percent = (kMaxBrightnessLevel - level) * 100 / kMaxBrightnessLevel;
    return PrintfDynamic(CText(str::kBrightnessTip), static_cast<unsigned>(percent));
}

std::string UnitSizeTip(int width) {
    const char* suffix = width == 160   ? CText(str::kUnitSize17)
                         : width == 120 ? CText(str::kUnitSize13)
                         : width == 80  ? CText(str::kUnitSize8)
                                        : "";
    return PrintfDynamic(CText(str::kUnitSizeTip), static_cast<unsigned>(width), suffix);
}

}  // namespace lumicast::app
