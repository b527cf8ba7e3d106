#pragma once
// Configure Resource Interconnections: the named heads with their origin and
// usage, and the ends each head feeds.

#include <QDialog>
#include <string>

#include "lumicast/app/command_host.h"
#include "lumicast/app/resource_dialog_state.h"
#include "lumicast/app/resource_naming.h"
#include "lumicast/app/unit_window_commands.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumicast::ui {

class InterconnectionsDialog final : public QDialog {
public:
    // Edits config in place; names remembers the naming dialog's additions.
    InterconnectionsDialog(SystemConfig& config, Prompt& prompt, app::AddedNames& names, app::HelpPages& help,
                           QWidget* parent = nullptr);

    // However the dialog ends, the removal marks of what it renamed or removed are settled.
    void done(int result) override;

private:
    void fillHeads(const std::string& select, int fallbackRow);
    void showHead();
    void fillEnds(const std::string& select);
    void updateButtons();
    [[nodiscard]] int head() const;  // record of the head shown, -1 none
    [[nodiscard]] int end() const;   // record of the end shown, -1 none
    [[nodiscard]] std::string headName() const;
    void changed(int record);

    void add();
    void rename();
    void remove();
    void addEnd();
    void replaceEnd();
    void removeEnd();
    void storeOrigin();
    void storeUsage(int usage);

    SystemConfig& config_;
    Prompt& prompt_;
    app::AddedNames& names_;
    app::HelpPages& help_;
    app::ResourceDialogState state_;
    bool closed_ = false;
    bool filling_ = false;
    QComboBox* name_ = nullptr;
    QLineEdit* origin_ = nullptr;
    QButtonGroup* usage_ = nullptr;
    QComboBox* ends_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* addEnd_ = nullptr;
};

// Runs the dialog modally over parent; help opens its pages.
void RunInterconnectionsDialog(app::EditorContext& editor, app::HelpPages& help, QWidget* parent);

}  // namespace lumicast::ui
