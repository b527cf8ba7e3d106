#pragma once
// The console's one command table: DoCommand runs a menu item, accelerator
// or window command for the current unit window after the steps every
// command goes through (introduction, two-key prefix, open pick list,
// demonstration, keyboard lock); RefreshMenu's rules decide only what
// the menu shows enabled and checked: a command itself is refused by its own
// rules, whichever way it arrives.

#include <string>

#include "lumicast/app/command_host.h"
#include "lumicast/app/console.h"
#include "lumicast/app/unit_window_commands.h"

namespace lumicast::app {

struct CommandContext {
    Console& console;
    EditorContext& editor;  // the same configuration, the UiState and the unit window host
    CommandHost& host;
};

// Runs one command for a unit window: Done when it ran (for the save
// commands: went on), Refused when it was ignored, refused or cancelled.
Outcome DoCommand(CommandContext& ctx, int window, int id, int extra = 0);
// For the current unit window.
Outcome DoCommand(CommandContext& ctx, int id);

// The keyboard lock before a key acts: with the lock set the operator is
// asked to unlock; false when the lock stays and the key is dropped.
bool KeyboardLockPasses(CommandContext& ctx);
// The commands an open pick list takes itself (Esc, Enter, its layout or
// selector steps and row keys); any other command closes it first.
[[nodiscard]] bool PickListTakes(const UiState& ui, int id);

// What a command's menu item shows.
struct MenuItemState {
    bool enabled = true;
    bool checked = false;
};
MenuItemState CommandMenuState(CommandContext& ctx, int id);

// "%s%s - %s%s <%s>": product, " (offline)", file title, "", current unit.
std::string TitleText(const SystemConfig& config);
void SetTitle(CommandContext& ctx);

// The save confirmation (Save, New and the exit path): Refused when the
// operator cancelled or the save failed, Done when it went on (No, or saved).
Outcome SaveConfirmation(CommandContext& ctx);
std::string SaveQuestion(const ChangeFlags& flags);

// Status tip texts.
std::string BrightnessTip(int level);
std::string UnitSizeTip(int width);

// The byte a key sends to a unit's own menu while RemoteMenu is active, or
// -1 for a command that is not forwarded.
int RemoteMenuByte(int id);

}  // namespace lumicast::app
