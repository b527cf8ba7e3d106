/*
 * Decides whether a command may run, runs it through the table, and supplies the menu state and
 * the texts for title, save question and tips. DoCommand is the gate: it clears transient input
 * states, applies the demo, lock and mode checks, and then calls the handler. CommandMenuState
 * reads the same table entry but uses separate rules, so a greyed item does not by itself stop its
 * command. Both work on the shared configuration and UI state, and the small helpers at the top
 * are shared with the handlers.
 */
#include "lumicast/app/commands.h"

#include <algorithm>
#include <array>

#include "command_internal.h"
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
namespace command_detail {

// The pointer is used as a C string, so the table's text must end in a null character and outlive
// the use.
const char* CText(int id) {
    return str::Text(id).data();
}

bool HasPort(const SystemConfig& config) {
    return config.runtime.ConsolePort != kNoConsolePort;
}

// Null when there is no current window. The pointer refers into the window list, so fetch it again
// after adding or removing windows.
UnitWindow* CurrentWindowRecord(SystemConfig& config) {
    const int w = CurrentWindow(config);
    return w < 0 ? nullptr : &config.windows[static_cast<std::size_t>(w)];
}

DisplayUnit* CurrentUnitRecord(SystemConfig& config) {
    const int u = CurrentUnit(config);
    return u < 0 ? nullptr : &config.units[static_cast<std::size_t>(u)];
}

void Beep(CommandContext& ctx) {
    ctx.console.services.prompt.beep();
}

// The bits are set before the send is requested, so the work is already recorded when the host
// reacts.
void Mark(CommandContext& ctx, int unit, std::uint32_t bits) {
    MarkPending(ctx.console.config, unit, bits);
    ctx.host.requestSend();
}

void ShowTip(CommandContext& ctx, const std::string& text) {
    ctx.editor.host.showTip(0, text);
}

int SaveWith(CommandContext& ctx, SaveMode mode) {
    return ctx.console.services.files.saveConfigFile(ctx.console.config, mode);
}

}  // namespace command_detail

namespace {

using namespace command_detail;

// A demoStep of -1 means that no demo is running. An edit state other than Plain, such as a
// pending prefix, also turns these items off.
bool Editing(const UiState& ui) {
    return EditorOpen(ui) && ui.demoStep == -1 && ui.editState == EditState::Plain;
}

bool PlainNoDemo(const UiState& ui) {
    return ui.demoStep == -1 && ui.editState == EditState::Plain;
}

// Answers for the menu only. Window and unit may be null here, so each rule that reads one tests
// it first and greys the item when it is missing.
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
        case EnableRule::DateTime:
            // Without a port the item is available; with one, the link must be up and offline work
            // switched off.
            return !port || (ctx.console.services.link.linkUp() && config.runtime.WorkOffline == 0);
    }
    // A rule without a case above leaves its item enabled, while Checked below leaves the item
    // unticked.
    return true;
}

bool Checked(CommandContext& ctx, CheckRule rule, int id) {
    SystemConfig& config = ctx.console.config;
    const UiState& ui = ctx.editor.ui;
    const UnitWindow* window = CurrentWindowRecord(config);
    const DisplayUnit* unit = CurrentUnitRecord(config);
    // Tally ids alternate between two bits: the first id gives 1, the second 2, the third 1 again.
    // The mask keeps the shift at 0 or 1 for any id, so computing this ahead of the switch does no
    // harm for other commands.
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
        // A set bit ticks the low item and a clear bit the high one, so with a unit present
        // exactly one of the two rules holds for a given bit.
        case CheckRule::TallyLow: return unit != nullptr && (unit->tallyBits & tallyBit) != 0;
        case CheckRule::TallyHigh: return unit != nullptr && (unit->tallyBits & tallyBit) == 0;
        case CheckRule::Size160: return unit != nullptr && unit->Size == 160;
        case CheckRule::Size120: return unit != nullptr && unit->Size == 120;
        case CheckRule::Size80: return unit != nullptr && unit->Size == 80;
        case CheckRule::FunctionAssist: return config.runtime.FunctionAssist != 0;
    }
    return false;
}

// Silent and Beep both end in Outcome::Refused; they differ only in whether the operator hears it.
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
            // The mode is tested first, so outside normal mode the command is dropped quietly even
            // if the unit is missing or of the wrong type.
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

// Two commands may share a byte, as kLeft and kBackspace do, but a command should appear once
// because the first match wins. Keep the array size equal to the number of rows: unfilled rows
// would become pairs of zeros and match id 0.
constexpr std::array<std::pair<int, int>, 20> kRemoteBytes{{
    {cmd::kCancel, 0x1B},       {cmd::kCommit, 0x0D},        {cmd::kLeft, 0x08},           {cmd::kRight, 0x0C},
    {cmd::kHome, 0x19},         {cmd::kBackspace, 0x08},     {cmd::kDelete, 0x18},         {cmd::kRemoveGraphic, 0x18},
    {cmd::kColourRed, 0x12},    {cmd::kColourGreen, 0x07},   {cmd::kColourAmber, 0x01},    {cmd::kCharSetFixed, 0x06},
    {cmd::kCharSetLarge, 0x10}, {cmd::kCharSetMedium, 0x11}, {cmd::kCharSetSmall, 0x13},   {cmd::kCharSetWide, 0x17},
    {cmd::kCharSetBlock, 0x0B}, {cmd::kJustifyPrefix, 0x0A}, {cmd::kVariablePrefix, 0x16}, {cmd::kByTally, 0x14},
}};

}  // namespace

// True means that DoCommand leaves the open list alone. The paging keys belong to the message list
// and the kCtrlUp to kCtrlEnd keys to the unit list, so a key meant for one closes the other.
bool PickListTakes(const UiState& ui, int id) {
    switch (id) {
        case cmd::kCancel:
        case cmd::kCommit:
        case cmd::kCtrlLeft:
        case cmd::kCtrlRight: return true;
        default: break;
    }
    // The range tests rely on the ids being consecutive; a new id placed between these bounds
    // would be taken by the list too.
    if (id >= cmd::kCtrlPageUp && id <= cmd::kCtrlShiftPageDown) return ui.editor.messageList.open;
    if (id >= cmd::kCtrlUp && id <= cmd::kCtrlEnd) return ui.editor.unitList.open;
    return false;
}

// Asks the operator and changes state: a Yes clears the lock, so later commands pass without a
// question. Any other answer leaves it set, and the next checked command asks again.
bool KeyboardLockPasses(CommandContext& ctx) {
    RuntimeState& rt = ctx.console.config.runtime;
    if (!rt.keyboardLock) return true;
    if (ctx.console.services.prompt.ask(Caption::Product, str::Text(str::kKeyboardLocked), Buttons::YesNo) !=
        Answer::Yes)
        return false;
    rt.keyboardLock = 0;
    return true;
}

// The result -1 means that the unit's menu has no key for this command, and DoCommand then carries
// on with its normal checks.
int RemoteMenuByte(int id) {
    if (id == cmd::kEditGraphic) return 0x05;
    for (const auto& [command, byte] : kRemoteBytes)
        if (command == id) return byte;
    return -1;
}

MenuItemState CommandMenuState(CommandContext& ctx, int id) {
    const CommandEntry* e = FindCommand(id);
    // An id missing from the table shows as disabled and unticked.
    if (e == nullptr) return {false, false};
    return {Enabled(ctx, e->enable, id), Checked(ctx, e->check, id)};
}

// Uses the window that is current now, so the check for a stale window cannot refuse the call.
Outcome DoCommand(CommandContext& ctx, int id) {
    return DoCommand(ctx, CurrentWindow(ctx.console.config), id);
}

// The order of the steps matters. Prefix and pick list are dropped before the refusals, so even a
// command refused later has cancelled them, while a stale window or an unknown id returns earlier
// and leaves them as they are.
Outcome DoCommand(CommandContext& ctx, int window, int id, int extra) {
    SystemConfig& config = ctx.console.config;
    UiState& ui = ctx.editor.ui;
    IntroService& intro = ctx.console.services.intro;
    // Any command ends the introduction, and only that.
    if (intro.introExists()) {
        intro.destroyIntro();
        ShowMainWindows(ctx.console);
        ctx.host.activateConsole();
        return Outcome::Refused;
    }
    // A command aimed at a window that is no longer current is dropped, so it cannot act on
    // another window's unit.
    if (window != CurrentWindow(config)) return Outcome::Refused;
    const CommandEntry* entry = FindCommand(id);
    if (entry == nullptr) return Outcome::Refused;
    // A pending two-key command waits for a typed key; a command cancels it.
    if (IsPrefixState(ui.editState)) CancelPrefix(ctx.editor);
    // So does an open pick list, except for the keys it takes itself.
    if (PickListOpen(ui) && !PickListTakes(ui, id)) ClosePickList(ctx.editor);
    if (ui.demoStep != -1 && (entry->flags & command_flag::kDuringDemo) == 0) return Outcome::Refused;
    // This comes after the demo test so that a command the demo refuses anyway does not bring up
    // the unlock question. It comes before the remote menu so that a locked keyboard sends no keys
    // to the unit.
    if ((entry->flags & command_flag::kNoLockCheck) == 0 && !KeyboardLockPasses(ctx)) return Outcome::Refused;
    // The unit's own menu takes the keys while it is open.
    if (ui.unitMode == UnitMode::RemoteMenu) {
        const int byte = RemoteMenuByte(id);
        if (byte >= 0) {
            // The key is queued before the unit is marked, so it is there when the send is
            // requested. This path returns without calling the handler or stateChanged.
            ctx.console.services.link.remoteKeys().type(static_cast<char>(byte));
            Mark(ctx, CurrentUnit(config), pending::kRemoteMenu);
            return Outcome::Done;
        }
    }
    if ((entry->flags & command_flag::kNormalModeOnly) != 0 && ui.unitMode != UnitMode::Normal) return Outcome::Refused;
    // The menu's rules only grey items: a command is refused by its own rules.
    switch (RefusalOf(ctx, id)) {
        case Refusal::None: break;
        case Refusal::Silent: return Outcome::Refused;
        case Refusal::Beep: Beep(ctx); return Outcome::Refused;
    }
    const Outcome result = entry->handler(ctx, CommandCall{window, id, extra});
    // Called whatever the handler returned, because a refusing handler may still have changed
    // something first.
    ctx.host.stateChanged();
    return result;
}

std::string TitleText(const SystemConfig& config) {
    const std::string& file = config.runtime.currentFile;
    // Both separators count, so "shows/a.lmf" and "shows\a.lmf" both give "a.lmf". Without a
    // separator the whole name is used.
    const std::size_t slash = file.find_last_of("/\\");
    const std::string title = slash == std::string::npos ? file : file.substr(slash + 1);
    const int u = CurrentUnit(config);
    const std::string unit =
        u >= 0 ? std::string(config.units[static_cast<std::size_t>(u)].Name.view()) : std::string();
    // The format takes its arguments by position, so the empty strings must stay in place even
    // though they add no text.
    return PrintfDynamic(CText(str::kTitleFormat), CText(str::kProductName),
                         config.runtime.WorkOffline ? CText(str::kOfflineTitle) : "", title.c_str(), "", unit.c_str());
}

void SetTitle(CommandContext& ctx) {
    ctx.host.setTitle(TitleText(ctx.console.config));
}

// The list of changes is left out for a newly created system and when nothing listed has changed;
// the question itself is always there.
std::string SaveQuestion(const ChangeFlags& flags) {
    bool listed = false;
    if (!flags.test(Change::SystemCreated))
        for (int c = 0; c < kChangeCount - 1; ++c) listed = listed || flags.test(static_cast<Change>(c));
    std::string text = listed ? ChangedItemsText(flags) + "\n" : std::string();
    text += str::Text(str::kSaveAllQuestion);
    return text;
}

// Done tells the caller to go on, which covers both a successful save and the answer No. Refused
// means stop: the operator cancelled, or the save was cancelled or failed, so unsaved work is not
// left behind.
Outcome SaveConfirmation(CommandContext& ctx) {
    SystemConfig& config = ctx.console.config;
    const Answer a =
        ctx.console.services.prompt.ask(Caption::Confirm, SaveQuestion(config.runtime.changes), Buttons::YesNoCancel);
    if (a == Answer::Cancel) return Outcome::Refused;
    if (a == Answer::No) return Outcome::Done;
    return SaveWith(ctx, SaveMode::Save) != 0 ? Outcome::Done : Outcome::Refused;
}

std::string BrightnessTip(int level) {
    // Levels run backwards: 0 gives 100 percent, 9 gives 75 and 36 gives 0. Multiplying before
    // dividing matters, since in whole numbers 27 / 36 would already be 0. The level must lie
    // within 0 to 36, because a negative percentage would turn into a huge unsigned number.
    const int percent = (kMaxBrightnessLevel - level) * 100 / kMaxBrightnessLevel;
    return PrintfDynamic(CText(str::kBrightnessTip), static_cast<unsigned>(percent));
}

std::string UnitSizeTip(int width) {
    // Only 160, 120 and 80 have a suffix text; another width is shown as the number with an empty
    // suffix.
    const char* suffix = width == 160   ? CText(str::kUnitSize17)
                         : width == 120 ? CText(str::kUnitSize13)
                         : width == 80  ? CText(str::kUnitSize8)
                                        : "";
    return PrintfDynamic(CText(str::kUnitSizeTip), static_cast<unsigned>(width), suffix);
}

}  // namespace lumicast::app
