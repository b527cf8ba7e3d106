#pragma once
// Configure Resource Devices, with its items group, Resource Output Control and Port Setup.

#include <QWidget>

#include "lumicast/app/command_host.h"
#include "lumicast/app/unit_window_commands.h"

namespace lumicast::ui {

// Runs the dialog modally over parent; help opens its pages.
void RunResourceDevicesDialog(app::EditorContext& editor, app::CommandHost& help, QWidget* parent);

}  // namespace lumicast::ui
