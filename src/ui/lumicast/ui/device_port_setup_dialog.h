#pragma once
// Resource Device Port Setup: the ports, format, address and network
// addresses of one resource device. The fields follow the Type box; OK
// stores them only when every port is free.

#include <QDialog>

#include "lumicast/app/command_host.h"
#include "lumicast/app/device_port_setup.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace lumicast::ui {

class DevicePortSetupDialog final : public QDialog {
public:
    // Help opens the device type's page through the command host.
    DevicePortSetupDialog(SystemConfig& config, int device, Prompt& prompt, app::HelpPages& help,
                          QWidget* parent = nullptr);

    // What the boxes hold now, as OK would take it.
    [[nodiscard]] app::PortSetupEntry entry() const;
    // The help topic of the type shown, or none.
    [[nodiscard]] std::optional<int> helpTopic() const;

    void accept() override;

private:
    void showFieldsOfType();

    SystemConfig& config_;
    int device_;
    Prompt& prompt_;
    app::HelpPages& help_;
    QComboBox* type_ = nullptr;
    QComboBox* interface_ = nullptr;
    QComboBox* port_ = nullptr;
    QComboBox* format_ = nullptr;
    QLineEdit* deviceAddress_ = nullptr;
    QComboBox* secondaryPort_ = nullptr;
    QLineEdit* ip1_ = nullptr;
    QLineEdit* ip2_ = nullptr;
    QWidget* rows_[6] = {};  // port, format, device address, secondary port, ip 1, ip 2 (label and box)
    QLabel* labels_[6] = {};
};

}  // namespace lumicast::ui
