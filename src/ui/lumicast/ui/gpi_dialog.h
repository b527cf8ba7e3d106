#pragma once
// Configure GPIs: the GPI outputs and the GPI inputs.

#include <QWidget>

#include "lumicast/app/command_host.h"
#include "lumicast/app/unit_window_commands.h"

namespace lumicast::ui {

// Runs the dialog modally over parent; help opens its pages.
void RunGPIDialog(app::EditorContext& editor, app::CommandHost& help, QWidget* parent);

}  // namespace lumicast::ui
