#pragma once
// "Display Unit Port": the interface a unit is reached through, and its
// serial port or, for the network types, its IP address. OK runs the
// core's checks and stores the port.

#include <QDialog>

#include "lumicast/app/unit_window_commands.h"

class QComboBox;
class QLineEdit;

namespace lumicast::ui {

class UnitPortDialog final : public QDialog {
public:
    UnitPortDialog(app::EditorContext& editor, int unit, QWidget* parent = nullptr);

    void accept() override;

private:
    app::EditorContext& editor_;
    int unit_ = 0;
    QComboBox* interface_ = nullptr;
    QComboBox* port_ = nullptr;     // types with a serial port
    QLineEdit* address_ = nullptr;  // network types
};

}  // namespace lumicast::ui
