/*
 * Edits the type, interface and port settings of one resource device. The constructor loads the
 * device record into the boxes, and showFieldsOfType() shows just the rows that the chosen type
 * uses, again at each change of type. Nothing is written while the user edits: on OK, accept()
 * gathers the boxes through entry() and passes them to ApplyPortSetup(), and the dialog closes
 * only if that reports Done.
 */
#include "lumicast/ui/device_port_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "dialog_text.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/serial_settings.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::ui {

using namespace dialog;

namespace {

QString Com(int number) {
    // The caption is a printf format for the port number, counted from 1. It is passed by data()
    // without its length, so the text has to end in a null character.
    return Latin1(Printf(str::Text(str::kPortSetupCom).data(), static_cast<unsigned>(number)));
}

// The first number is the top byte: 0xC0A80105 gives 192.168.1.5.
QString Dotted(std::uint32_t a) {
    return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 0xFFu).arg((a >> 8) & 0xFFu).arg(a & 0xFFu);
}

// The order is shared by labels_, rows_ and the arrays that fill and show them; a new row has to
// go into the same place in each.
enum Row { kPortRow, kFormatRow, kAddressRow, kSecondaryRow, kIp1Row, kIp2Row };

}  // namespace

DevicePortSetupDialog::DevicePortSetupDialog(SystemConfig& config, int device, Prompt& prompt, app::HelpPages& help,
                                             QWidget* parent)
    : QDialog(parent), config_(config), device_(device), prompt_(prompt), help_(help) {
    setObjectName(QStringLiteral("PortSetupDlg"));
    setWindowTitle(UiText(str::kPortSetupTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const ResourceDevice& d = config.devices[static_cast<std::size_t>(device)];

    auto* form = new QFormLayout;
    form->addRow(UiText(str::kPortSetupName), new QLabel(Latin1(d.Name.str()), this));
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("Type"));
    for (const std::string& name : config.typeNames.slots) type_->addItem(Latin1(name));
    // A stored type beyond the name slots selects entry 0, so that the row, which also decides the
    // visible fields, is a valid type.
    type_->setCurrentIndex(d.Type < limits::kDeviceTypeSlots ? d.Type : 0);
    form->addRow(UiText(str::kPortSetupType), type_);
    interface_ = new QComboBox(this);
    interface_->setObjectName(QStringLiteral("Interface"));
    for (int n = 1; n <= limits::kGPIInterfaces; ++n) interface_->addItem(QString::number(n));
    // The record's value serves as the row, so 0 shows as interface 1, and a value past the end
    // shows the last interface.
    interface_->setCurrentIndex(std::min<int>(d.Interface, limits::kGPIInterfaces - 1));
    form->addRow(UiText(str::kPortSetupInterface), interface_);

    port_ = new QComboBox(this);
    port_->setObjectName(QStringLiteral("Port"));
    for (int n = 1; n <= limits::kGPIPorts; ++n) port_->addItem(Com(n));
    port_->setCurrentIndex(std::min<int>(d.Port, limits::kGPIPorts - 1));
    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("Format"));
    for (int i = 0; i < kSerialSettingsCount; ++i) format_->addItem(Latin1(SerialSettingsText(i)));
    format_->setCurrentIndex(std::min<int>(d.Format, kSerialSettingsCount - 1));
    deviceAddress_ = new QLineEdit(this);
    deviceAddress_->setObjectName(QStringLiteral("DeviceAddress"));
    deviceAddress_->setMaxLength(8);
    // The pattern also accepts an empty text, so entry() can hand on an empty address.
    deviceAddress_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,8}")), deviceAddress_));
    secondaryPort_ = new QComboBox(this);
    secondaryPort_->setObjectName(QStringLiteral("SecondaryPort"));
    secondaryPort_->addItem(UiText(str::kPortSetupNone));
    for (int n = 1; n <= limits::kGPIPorts; ++n) secondaryPort_->addItem(Com(n));
    // The switcher with a second port keeps it in the address field.
    const bool secondary = d.Type == 22;
    // Row 0 is the None entry, so address 3 picks the third port, while 0 or an address above 12
    // shows None.
    secondaryPort_->setCurrentIndex(secondary && d.Address <= 12 ? static_cast<int>(d.Address) : 0);
    // Shown as eight upper-case hex digits, so 0x1F reads 0000001F. It stays blank when the
    // address field holds a second port.
    deviceAddress_->setText(secondary ? QString() : QStringLiteral("%1").arg(d.Address, 8, 16, QChar('0')).toUpper());
    ip1_ = new QLineEdit(Dotted(d.IPAddress[0]), this);
    ip1_->setObjectName(QStringLiteral("IpAddress1"));
    ip2_ = new QLineEdit(Dotted(d.IPAddress[1]), this);
    ip2_->setObjectName(QStringLiteral("IpAddress2"));

    QWidget* boxes[6] = {port_, format_, deviceAddress_, secondaryPort_, ip1_, ip2_};
    const int labelIds[6] = {str::kPortSetupPort,          str::kPortSetupFormat,     str::kPortSetupDeviceAddress,
                             str::kPortSetupSecondaryPort, str::kPortSetupIpAddress1, str::kPortSetupIpAddress2};
    for (int r = 0; r < 6; ++r) {
        labels_[r] = new QLabel(UiText(labelIds[r]), this);
        rows_[r] = boxes[r];
        form->addRow(labels_[r], boxes[r]);
    }

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The topic is looked up at the click, so it follows the type now selected, not the stored
    // one; a type without a topic opens the contents.
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { help_.showHelp(helpTopic().value_or(app::help_topic::kContents)); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(type_, &QComboBox::currentIndexChanged, this, [this] { showFieldsOfType(); });
    // The type was set before the signal was connected, so the first showing of the rows has to be
    // asked for here.
    showFieldsOfType();
}

// Hiding a row leaves its value in place, so switching to another type and back loses nothing that
// was typed.
void DevicePortSetupDialog::showFieldsOfType() {
    const app::PortSetupFields f = app::FieldsForDeviceType(type_->currentIndex());
    const bool shown[6] = {f.port, f.format, f.deviceAddress, f.secondaryPort, f.ipAddress1, f.ipAddress2};
    for (int r = kPortRow; r <= kIp2Row; ++r) {
        labels_[r]->setVisible(shown[r]);
        rows_[r]->setVisible(shown[r]);
    }
}

// Reads the hidden boxes as well and leaves it to the receiver to use what fits the type. Counting
// differs by field: the first row of each list gives interfaceNumber 1 but portIndex 0 and format
// 0, and secondaryPort 0 stands for None.
app::PortSetupEntry DevicePortSetupDialog::entry() const {
    app::PortSetupEntry e;
    e.type = type_->currentIndex();
    e.interfaceNumber = interface_->currentIndex() + 1;
    e.portIndex = port_->currentIndex();
    e.format = format_->currentIndex();
    e.deviceAddress = deviceAddress_->text().toStdString();
    e.secondaryPort = secondaryPort_->currentIndex();
    e.ipAddress1 = ip1_->text().toStdString();
    e.ipAddress2 = ip2_->text().toStdString();
    return e;
}

std::optional<int> DevicePortSetupDialog::helpTopic() const {
    return app::DeviceTypeHelpTopic(type_->currentIndex());
}

// The OK button is connected to QDialog::accept, which is virtual, so the click arrives here and
// the entry is applied before the dialog may close.
void DevicePortSetupDialog::accept() {
    const app::PortSetupResult result = app::ApplyPortSetup(config_, device_, entry(), prompt_);
    if (result.outcome == app::Outcome::Done) {
        QDialog::accept();
        return;
    }
    // The refused box keeps the focus; the dialog stays open.
    if (result.focus == app::PortSetupRefusal::SecondaryPort)
        secondaryPort_->setFocus();
    else
        port_->setFocus();
}

}  // namespace lumicast::ui
