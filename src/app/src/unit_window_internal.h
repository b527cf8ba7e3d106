#pragma once
// Helpers shared by the unit window and editor sources.

#include "lumicast/app/command_ids.h"
#include "lumicast/app/unit_window_commands.h"

namespace lumicast::app::detail {

DisplayUnit* UnitAt(SystemConfig& config, int unit);
UnitWindow* WindowAt(SystemConfig& config, int window);
Outcome Refuse(EditorContext& ctx);
// Compiles one section (display follows the editor) and asks for its redraw.
void Recompile(EditorContext& ctx, int unit, int section, bool markForDownload = true);
void RecompileUnit(EditorContext& ctx, int unit, bool markForDownload = true);
// The compiler's in-place edit follows the editor state.
void SyncCompilerEdit(EditorContext& ctx);
int WindowHeight(const UnitWindow& window);
int WindowWidth(const UnitWindow& window);
int DotPitch(const UnitWindow& window);
void MarkAllUnits(SystemConfig& config, std::uint32_t mask);
// Ends graphic editing; without allowCancel a Cancel counts as No.
bool EndGraphicEditing(EditorContext& ctx, bool ask, bool allowCancel);
// Ends the test pattern (recompiling the unit that showed it).
void EndTestPattern(EditorContext& ctx);
// Keeps the editor's text and closes it (before another window or position).
void KeepAndClose(EditorContext& ctx, bool markPending);

}  // namespace lumicast::app::detail
