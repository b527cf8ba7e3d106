#pragma once
// The handler column of the command table: one function per behaviour; a
// handler shared by a range of ids reads the id from the call.

#include "lumicast/app/command_table.h"

namespace lumicast::app::handlers {

// Keys and insertions of the unit window and its editor.
Outcome UnitWindowKeys(CommandContext& ctx, const CommandCall& call);
Outcome Insert(CommandContext& ctx, const CommandCall& call);
Outcome InsertFunction(CommandContext& ctx, const CommandCall& call);
// DoCommand cancels a pending two-key command before it calls a handler, so a prefix pressed while
// another is waiting starts afresh.
Outcome StartPrefix(CommandContext& ctx, const CommandCall& call);
Outcome NewGraphic(CommandContext& ctx, const CommandCall& call);
Outcome RemoveGraphic(CommandContext& ctx, const CommandCall& call);
Outcome EditGraphic(CommandContext& ctx, const CommandCall& call);
Outcome ArrangeSections(CommandContext& ctx, const CommandCall& call);
Outcome Clipboard(CommandContext& ctx, const CommandCall& call);

// File.
Outcome NewSystem(CommandContext& ctx, const CommandCall& call);
Outcome OpenOrMerge(CommandContext& ctx, const CommandCall& call);
Outcome Save(CommandContext& ctx, const CommandCall& call);
Outcome SaveAll(CommandContext& ctx, const CommandCall& call);
Outcome SaveMessages(CommandContext& ctx, const CommandCall& call);
Outcome SaveSelected(CommandContext& ctx, const CommandCall& call);
Outcome Database(CommandContext& ctx, const CommandCall& call);
Outcome WorkOffline(CommandContext& ctx, const CommandCall& call);
Outcome LockKeyboard(CommandContext& ctx, const CommandCall& call);
Outcome Exit(CommandContext& ctx, const CommandCall& call);

// Windows.
Outcome ShowDesktop(CommandContext& ctx, const CommandCall& call);
Outcome MoveWindows(CommandContext& ctx, const CommandCall& call);
Outcome Minimise(CommandContext& ctx, const CommandCall& call);
Outcome HideDesktop(CommandContext& ctx, const CommandCall& call);
Outcome NewWindow(CommandContext& ctx, const CommandCall& call);
// A handler can be reached with no window open: DoCommand only compares call.window with the
// current window, and both are negative when there is none. Check the index before using it.
Outcome CloseWindow(CommandContext& ctx, const CommandCall& call);
Outcome CloseGroup(CommandContext& ctx, const CommandCall& call);
// The menu rules that count windows and units only grey the items. DoCommand does not consult
// them, so the limit has to be checked in the action.
Outcome AddUnit(CommandContext& ctx, const CommandCall& call);
Outcome RemoveUnit(CommandContext& ctx, const CommandCall& call);
Outcome View(CommandContext& ctx, const CommandCall& call);
Outcome ViewStep(CommandContext& ctx, const CommandCall& call);

// Display units.
Outcome Tally(CommandContext& ctx, const CommandCall& call);
Outcome Brightness(CommandContext& ctx, const CommandCall& call);
Outcome LineSync(CommandContext& ctx, const CommandCall& call);
Outcome RemoteMenu(CommandContext& ctx, const CommandCall& call);
Outcome InitializeUnit(CommandContext& ctx, const CommandCall& call);
Outcome ResetUnit(CommandContext& ctx, const CommandCall& call);
Outcome ShowSerials(CommandContext& ctx, const CommandCall& call);
Outcome TestUnit(CommandContext& ctx, const CommandCall& call);
Outcome SaveToUnit(CommandContext& ctx, const CommandCall& call);
Outcome UnitSize(CommandContext& ctx, const CommandCall& call);
Outcome SelectUnit(CommandContext& ctx, const CommandCall& call);
Outcome SelectMessage(CommandContext& ctx, const CommandCall& call);
Outcome FullDownload(CommandContext& ctx, const CommandCall& call);
Outcome ResourceDialog(CommandContext& ctx, const CommandCall& call);
Outcome ConfigureUnits(CommandContext& ctx, const CommandCall& call);
// Set Date & Time (2556) and System Interface (2557).
Outcome LinkDialog(CommandContext& ctx, const CommandCall& call);

// The layout window: View Layout, and the LAYOUTMENU commands 3111..3311.
Outcome ViewLayout(CommandContext& ctx, const CommandCall& call);
Outcome LayoutCommand(CommandContext& ctx, const CommandCall& call);

// Help and the rest.
Outcome Help(CommandContext& ctx, const CommandCall& call);
Outcome About(CommandContext& ctx, const CommandCall& call);
Outcome FunctionAssist(CommandContext& ctx, const CommandCall& call);
Outcome PopupMenu(CommandContext& ctx, const CommandCall& call);
// Spare keys: taken, and nothing happens.
Outcome NoAction(CommandContext& ctx, const CommandCall& call);
// Commands whose window or dialog is not there yet.
Outcome NotYetAvailable(CommandContext& ctx, const CommandCall& call);

}  // namespace lumicast::app::handlers
