/*
 * Asks the operator for a name, starting from a proposed one, and stays open until the name is
 * accepted or the dialog is cancelled. AskName runs the dialog and reads the field afterwards,
 * while accept lets it close only when app::AcceptName reports Done.
 */
#include "lumicast/ui/naming_dialog.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>

#include "dialog_text.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/string_table.h"

namespace lumicast::ui {

using namespace dialog;

namespace {}  // namespace

NamingDialog::NamingDialog(const SystemConfig& config, const app::AddedNames& names, const app::NamingRequest& request,
                           Prompt& prompt, QWidget* parent)
    : QDialog(parent), config_(config), request_(request), prompt_(prompt) {
    setObjectName(QStringLiteral("RenameDlg"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const app::NamingProposal proposal = app::ProposeName(config, names, request);
    setWindowTitle(Latin1(str::Text(proposal.title)));
    // The caller's texts need not outlive this constructor.
    request_.typed = {};
    request_.current = {};

    edit_ = new QLineEdit(Latin1(proposal.text), this);
    edit_->setObjectName(QStringLiteral("Name"));
    // The limit also cuts a longer proposal already in the field, and such a cut drops the
    // selection, so selectAll comes after it.
    edit_->setMaxLength(app::NameLengthOf(request.kind));
    edit_->selectAll();
    auto* form = new QFormLayout;
    form->addRow(Latin1(str::Text(str::kNamingDlgName)), edit_);
    FormOverOkCancel(this, form);
}

std::string NamingDialog::name() const {
    // Characters outside Latin-1 do not survive this conversion. accept checks the converted text,
    // so the name checked is the name AskName returns.
    return edit_->text().toLatin1().toStdString();
}

void NamingDialog::accept() {
    if (app::AcceptName(config_, request_, name(), prompt_) == app::Outcome::Done) {
        QDialog::accept();
        return;
    }
    // Refused: the operator corrects the name in place.
    edit_->setFocus();
    edit_->selectAll();
}

bool ShiftHeld() {
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
}

std::optional<std::string> AskName(const SystemConfig& config, const app::AddedNames& names,
                                   const app::NamingRequest& request, Prompt& prompt, QWidget* parent) {
    NamingDialog dialog(config, names, request, prompt, parent);
    // No value means cancelled, which the caller can tell from a name.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.name();
}

}  // namespace lumicast::ui
