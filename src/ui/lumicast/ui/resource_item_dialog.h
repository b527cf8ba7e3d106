#pragma once
// Configure Resource Item: the short and long names of the item the current section names.

#include <QDialog>

#include "lumicast/app/command_host.h"
#include "lumicast/app/resource_item_text.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

class QLabel;
class QLineEdit;

namespace lumicast::ui {

class ResourceItemDialog final : public QDialog {
public:
    // start is what StartItemText found; the dialog only opens on one that was not refused.
    ResourceItemDialog(SystemConfig& config, Prompt& prompt, const app::ItemTextStart& start,
                       QWidget* parent = nullptr);

    void accept() override;

private:
    SystemConfig& config_;
    Prompt& prompt_;
    QLabel* resource_ = nullptr;
    QLabel* item_ = nullptr;
    QLineEdit* shortName_ = nullptr;
    QLineEdit* longName_ = nullptr;
};

// Runs the dialog modally over parent for the current section; beeps and
// opens nothing when the section names no item.
void RunResourceItemDialog(app::EditorContext& editor, app::HelpPages& help, QWidget* parent);

}  // namespace lumicast::ui
