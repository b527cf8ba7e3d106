#include "lumicast/ui/interconnections_dialog.h"

#include "lumicast/model/string_table.h"

namespace lumicast::ui {

void RunInterconnectionsDialog(app::EditorContext& editor, app::CommandHost&, QWidget*) {
    editor.prompt.tell(Caption::Notice, str::Text(str::kNotYetAvailable));
}

}  // namespace lumicast::ui
