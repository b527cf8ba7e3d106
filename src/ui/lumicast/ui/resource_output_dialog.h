#pragma once
// Resource Output Control: the outputs of one resource device and the
// control message of each, stored as it is typed.

#include <QDialog>
#include <vector>

#include "lumicast/app/command_host.h"
#include "lumicast/app/unit_window_commands.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace lumicast::ui {

class ResourceOutputDialog final : public QDialog {
public:
    ResourceOutputDialog(app::EditorContext& editor, app::HelpPages& help, int device, QWidget* parent = nullptr);

private:
    void fillOutputs(int select);
    void showOutput();
    [[nodiscard]] int device() const;
    [[nodiscard]] int output() const;  // index into the outputs, -1 none
    void addOutput();
    void removeOutput();
    void controlEdited();
    void updateButtons();

    app::EditorContext& editor_;
    app::HelpPages& help_;
    QComboBox* resource_ = nullptr;
    QComboBox* output_ = nullptr;
    QLineEdit* control_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    std::vector<int> shown_;  // output indexes behind the Output box's entries
};

}  // namespace lumicast::ui
