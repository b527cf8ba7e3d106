#pragma once
// What the command table's steps and its handlers share.

#include <cstdint>
#include <string>

#include "lumicast/app/commands.h"

namespace lumicast::app::command_detail {

inline constexpr int kMaxBrightnessLevel = 36;

const char* CText(int id);
[[nodiscard]] bool HasPort(const SystemConfig& config);
UnitWindow* CurrentWindowRecord(SystemConfig& config);
DisplayUnit* CurrentUnitRecord(SystemConfig& config);
void Beep(CommandContext& ctx);
// Marks the unit (or, for -1, the system-wide mask) and asks for a send.
void Mark(CommandContext& ctx, int unit, std::uint32_t bits);
void ShowTip(CommandContext& ctx, const std::string& text);
// The file service's save, with its 1 written / 0 cancelled or failed.
int SaveWith(CommandContext& ctx, SaveMode mode);

}  // namespace lumicast::app::command_detail
