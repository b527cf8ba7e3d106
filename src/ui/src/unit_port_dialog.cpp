/*
 * Lets the operator choose a unit's interface and, depending on its type, either a port from a
 * list or an IP address. The constructor builds just one of the two port widgets and leaves the
 * other pointer null, which accept() uses to tell them apart. accept() gathers the entry for
 * app::ApplyUnitPort and closes only on Done; otherwise it moves the focus to the refused field.
 */
#include "lumicast/ui/unit_port_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "dialog_text.h"
#include "lumicast/app/unit_config.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::ui {

using namespace dialog;

UnitPortDialog::UnitPortDialog(app::EditorContext& editor, int unit, QWidget* parent)
    : QDialog(parent), editor_(editor), unit_(unit) {
    setObjectName(QStringLiteral("UnitPortDlg"));
    setWindowTitle(UiText(str::kUpDlgTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The index is used unchecked, so unit must name an existing entry of config.units.
    const DisplayUnit& u = editor.config.units[static_cast<std::size_t>(unit)];

    auto* form = new QFormLayout;
    auto* name = new QLabel(Latin1(u.Name.view()), this);
    name->setObjectName(QStringLiteral("Unit"));
    form->addRow(UiText(str::kUpDlgUnit), name);
    interface_ = new QComboBox(this);
    interface_->setObjectName(QStringLiteral("Interface"));
    interface_->addItem(UiText(str::kUpDlgNone));
    // Item 0 is the none entry, so the list index equals the interface number and needs no
    // conversion.
    for (int n = 1; n <= limits::kGPIInterfaces; ++n) interface_->addItem(QString::number(n));
    interface_->setCurrentIndex(std::min<int>(u.Interface, limits::kGPIInterfaces));
    form->addRow(UiText(str::kUpDlgInterface), interface_);
    if (IsTcpDisplayType(u.Type)) {
        address_ = new QLineEdit(Latin1(app::UnitAddressText(u.Port)), this);
        address_->setObjectName(QStringLiteral("IpAddress"));
        // Fifteen characters hold the longest dotted address: four groups of three digits and
        // three dots.
        address_->setMaxLength(15);
        form->addRow(UiText(str::kUpDlgAddress), address_);
    } else {
        port_ = new QComboBox(this);
        port_->setObjectName(QStringLiteral("Port"));
        for (int n = 1; n <= limits::kGPIPorts; ++n)
            port_->addItem(Latin1(Printf(str::Text(str::kUpDlgCom).data(), static_cast<unsigned>(n))));
        // Ports are stored from 0 but shown from 1: a stored 0 selects the item numbered 1. A
        // value beyond the list selects the last item.
        port_->setCurrentIndex(static_cast<int>(std::min<std::uint32_t>(u.Port, limits::kGPIPorts - 1)));
        form->addRow(UiText(str::kUpDlgPort), port_);
    }

    FormOverOkCancel(this, form);
}

void UnitPortDialog::accept() {
    app::UnitPortEntry entry;
    entry.interfaceNumber = interface_->currentIndex();
    if (port_ != nullptr) entry.portIndex = port_->currentIndex();
    if (address_ != nullptr) entry.address = Bytes(address_->text());
    const app::UnitPortResult result = app::ApplyUnitPort(editor_, unit_, entry);
    if (result.outcome == app::Outcome::Done) {
        QDialog::accept();
        return;
    }
    switch (result.focus) {
        case app::UnitPortRefusal::Address:
            if (address_ != nullptr) {
                address_->setFocus();
                address_->selectAll();
            }
            break;
        case app::UnitPortRefusal::Port:
            if (port_ != nullptr) port_->setFocus();
            break;
        case app::UnitPortRefusal::None:
        case app::UnitPortRefusal::Dialog: break;
    }
}

}  // namespace lumicast::ui
