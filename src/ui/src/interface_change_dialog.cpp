/*
 * Builds one dialog for the different modes of changing an interface: OpenInterfaceChange supplies
 * the title, the texts and which rows show. OK hands the typed texts to CheckInterfaceChange, and
 * the dialog closes as accepted only when that returns a change, which is kept in change_.
 */
#include "lumicast/ui/interface_change_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_text.h"
#include "lumicast/model/string_table.h"

namespace lumicast::ui {

using namespace dialog;

namespace {

// Limits the length only: two letters fit as well as "99", so judging the content is left to
// CheckInterfaceChange.
constexpr int kNumberDigits = 2;
constexpr int kAddressCharacters = 15;  // "255.255.255.255"

}  // namespace

InterfaceChangeDialog::InterfaceChangeDialog(app::InterfaceChangeMode mode, const app::InterfaceSelection& selected,
                                             Prompt& prompt, QWidget* parent)
    : QDialog(parent), mode_(mode), prompt_(prompt) {
    setObjectName(QStringLiteral("ChangeDlg"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const app::InterfaceChangeView view = app::OpenInterfaceChange(mode, selected);
    setWindowTitle(UiText(view.title));

    auto* address = new QLabel(Latin1(view.address), this);
    address->setObjectName(QStringLiteral("Address"));
    auto* addressLabel = new QLabel(UiText(str::kChangeInterfaceAddress), this);
    addressLabel->setObjectName(QStringLiteral("AddressLabel"));
    number_ = new QLineEdit(Latin1(view.number), this);
    number_->setObjectName(QStringLiteral("NewNumber"));
    number_->setMaxLength(kNumberDigits);
    auto* numberLabel = new QLabel(UiText(str::kChangeInterfaceNumber), this);
    numberLabel->setObjectName(QStringLiteral("NewNumberLabel"));
    numberLabel->setBuddy(number_);
    newAddress_ = new QLineEdit(Latin1(view.newAddress), this);
    newAddress_->setObjectName(QStringLiteral("NewAddress"));
    newAddress_->setMaxLength(kAddressCharacters);
    auto* newAddressLabel = new QLabel(UiText(str::kChangeInterfaceNewAddress), this);
    newAddressLabel->setObjectName(QStringLiteral("NewAddressLabel"));
    newAddressLabel->setBuddy(newAddress_);

    auto* form = new QFormLayout;
    form->addRow(addressLabel, address);
    form->addRow(numberLabel, number_);
    form->addRow(newAddressLabel, newAddress_);
    // Hiding a row hides its label with it. The hidden edits still exist, so accept() can read
    // both texts in every mode.
    form->setRowVisible(address, view.showAddress);
    form->setRowVisible(number_, view.showNewFields);
    form->setRowVisible(newAddress_, view.showNewFields);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
    // Enter in a field presses OK, and so goes through the check in accept().
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // QDialog::accept is virtual, so the signal reaches the override below, not the base version.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The layout sets the window's size, so it fits the rows left visible and the operator cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (view.showNewFields) {
        number_->setFocus();
        // Selected, so that typing replaces the proposed number.
        number_->selectAll();
    }
}

void InterfaceChangeDialog::accept() {
    const std::optional<app::InterfaceChange> change =
        app::CheckInterfaceChange(mode_, Bytes(number_->text()), Bytes(newAddress_->text()), prompt_);
    // Without a result the dialog stays open with the texts as typed, for another try or Cancel.
    if (!change) return;
    // Stored before the base accept, which ends exec() and emits the signals; whoever reacts to
    // those finds the change in place.
    change_ = *change;
    QDialog::accept();
}

}  // namespace lumicast::ui
