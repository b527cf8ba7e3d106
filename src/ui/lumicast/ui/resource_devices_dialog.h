#pragma once
// Configure Resource Devices, with its items group, Resource Output Control and Port Setup.

#include <QDialog>
#include <QWidget>
#include <vector>

#include "lumicast/app/command_host.h"
#include "lumicast/app/resource_dialog_state.h"
#include "lumicast/app/unit_window_commands.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumicast::ui {

// Opening takes the copies of the devices, items and outputs; closing, by
// any way, marks the copies whose records are gone.
class ResourceDevicesDialog final : public QDialog {
public:
    ResourceDevicesDialog(app::EditorContext& editor, app::HelpPages& help, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void fillDevices(int select);
    void showDevice();
    void fillItems(int select);
    void showItem();
    void updateButtons();
    [[nodiscard]] int device() const;  // -1 none
    [[nodiscard]] int item() const;    // index into the items, -1 none

    void addDevice();
    void renameDevice();
    void removeDevice();
    void typeChosen();
    void addItem();
    void renameItem();
    void removeItem();
    void openOutputControl();
    void openPortSetup();

    // The items group's edits: stored at once in the selected item.
    ResourceItem* editedItem();
    void itemChanged();

    app::EditorContext& editor_;
    app::HelpPages& help_;
    app::ResourceDialogState state_;
    bool closed_ = false;

    QComboBox* name_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* itemName_ = nullptr;
    QLineEdit* short_ = nullptr;
    QLineEdit* long_ = nullptr;
    QComboBox* styleA_ = nullptr;
    QComboBox* styleB_ = nullptr;
    QCheckBox* source_ = nullptr;
    QCheckBox* destination_ = nullptr;
    QLineEdit* priority_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* addItem_ = nullptr;
    QPushButton* renameItem_ = nullptr;
    QPushButton* removeItem_ = nullptr;
    std::vector<int> items_;  // item indexes behind the item Name box's entries
};

// Runs the dialog modally over parent; help opens its pages.
void RunResourceDevicesDialog(app::EditorContext& editor, app::HelpPages& help, QWidget* parent);

}  // namespace lumicast::ui
