#pragma once
// Configure Resource Item: the short and long names of the item the current section names.

#include <QWidget>

#include "lumicast/app/command_host.h"
#include "lumicast/app/unit_window_commands.h"

namespace lumicast::ui {

// Runs the dialog modally over parent; help opens its pages.
void RunResourceItemDialog(app::EditorContext& editor, app::CommandHost& help, QWidget* parent);

}  // namespace lumicast::ui
