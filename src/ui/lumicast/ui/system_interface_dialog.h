#pragma once
// Configure System Interface: the console port, the console's address and
// the interface units of the tally system, each added, changed or removed
// through the change dialog. Closing, by any way, applies the port chosen.

#include <QDialog>

#include "lumicast/app/command_host.h"
#include "lumicast/app/console.h"
#include "lumicast/app/system_interface.h"
#include "lumicast/link/firmware_transfer.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace lumicast::ui {

class SystemInterfaceDialog final : public QDialog {
public:
    SystemInterfaceDialog(app::SystemInterfaceContext& context, app::HelpPages& help, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void fillList(int select);
    void runChange(app::InterfaceChangeMode mode);

    app::SystemInterfaceContext& ctx_;
    app::HelpPages& help_;
    bool closed_ = false;
    QComboBox* port_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* remove_ = nullptr;
};

// The console's event loop for a wait inside a dialog: timers (and with
// them the tick and the link service) run, the operator's input waits.
class LinkWaitPump final : public MessagePump {
public:
    void pumpOne(int maxWaitMs) override;
};

// Runs the dialog modally over parent for the running console; host opens
// the help pages and shows the title.
void RunSystemInterfaceDialog(app::Console& console, app::CommandHost& host, QWidget* parent);

}  // namespace lumicast::ui
