/*
 * Asks for a unit's name and serial in a modal form and keeps it open until both texts pass.
 * AskUnitNames builds the dialog and runs it; pressing OK lands in accept(), which hands the texts
 * to app::AcceptUnitNames and closes only when no refusal comes back. Nothing here writes to the
 * configuration, so the caller has to store the returned names.
 */
#include "lumicast/ui/unit_name_dialog.h"

#include <QFormLayout>
#include <QLineEdit>

#include "dialog_text.h"
#include "lumicast/model/string_table.h"

namespace lumicast::ui {

using namespace dialog;

UnitNameDialog::UnitNameDialog(const SystemConfig& config, Prompt& prompt, const app::UnitNames& proposal, int self,
                               QWidget* parent)
    : QDialog(parent), config_(config), prompt_(prompt), self_(self) {
    setObjectName(QStringLiteral("UnitNameDlg"));
    // A negative self stands for a unit being added, zero or above for a rename.
    setWindowTitle(UiText(self < 0 ? str::kUnDlgAddTitle : str::kUnDlgRenameTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    name_ = new QLineEdit(Latin1(proposal.name), this);
    name_->setObjectName(QStringLiteral("Name"));
    name_->setMaxLength(static_cast<int>(decltype(DisplayUnit::Name)::kCapacity));
    // Selecting comes last because setMaxLength drops the selection if it has to cut the text.
    name_->selectAll();
    serial_ = new QLineEdit(Latin1(proposal.serial), this);
    serial_->setObjectName(QStringLiteral("Serial"));
    serial_->setMaxLength(static_cast<int>(decltype(DisplayUnit::Serial)::kCapacity));
    auto* form = new QFormLayout;
    form->addRow(UiText(str::kUnDlgName), name_);
    form->addRow(UiText(str::kUnDlgSerial), serial_);
    FormOverOkCancel(this, form);
    name_->setFocus();
}

app::UnitNames UnitNameDialog::names() const {
    return {Bytes(name_->text()), Bytes(serial_->text())};
}

void UnitNameDialog::accept() {
    const std::optional<app::UnitNameRefusal> refusal = app::AcceptUnitNames(config_, prompt_, names(), self_);
    if (!refusal) {
        QDialog::accept();
        return;
    }
    // Refused: the operator corrects the field in place.
    QLineEdit* field = refusal->field == app::UnitNameField::Name ? name_ : serial_;
    // Returning without QDialog::accept() keeps exec() running.
    field->setFocus();
    field->selectAll();
}

std::optional<app::UnitNames> AskUnitNames(const SystemConfig& config, Prompt& prompt, const app::UnitNames& proposal,
                                           int self, QWidget* parent) {
    UnitNameDialog dialog(config, prompt, proposal, self, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.names();
}

}  // namespace lumicast::ui
