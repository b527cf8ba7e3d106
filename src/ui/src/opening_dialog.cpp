/*
 * Offers the choice between opening an existing file and starting a new system, or leaving. The
 * constructor builds the dialog with one of the two preselected; after exec() the caller reads the
 * answer from choice(), which combines the dialog result with the radio buttons.
 */
#include "lumicast/ui/opening_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "lumicast/model/string_table.h"

namespace lumicast::ui {
namespace {

// A string_view need not end in a zero byte, so the length is passed along.
QString UiText(int id) {
    const std::string_view t = str::Text(id);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

}  // namespace

OpeningDialog::OpeningDialog(bool openPreselected, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OpeningDlg"));
    setWindowTitle(UiText(str::kProductName));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    open_ = new QRadioButton(UiText(str::kOpeningExisting), this);
    new_ = new QRadioButton(UiText(str::kOpeningNew), this);
    auto* group = new QButtonGroup(this);
    group->addButton(open_);
    group->addButton(new_);
    (openPreselected ? open_ : new_)->setChecked(true);

    auto* buttons = new QDialogButtonBox(this);
    continue_ = buttons->addButton(UiText(str::kContinue), QDialogButtonBox::AcceptRole);
    exit_ = buttons->addButton(UiText(str::kExit), QDialogButtonBox::RejectRole);
    // Enter confirms the preselected choice.
    continue_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(open_);
    layout->addWidget(new_);
    layout->addSpacing(10);
    layout->addWidget(buttons);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

app::OpeningChoice OpeningDialog::choice() const {
    // The result comes first because a radio button stays checked even when the dialog is left.
    // Exit, Escape and the close button all end as rejected.
    if (result() != QDialog::Accepted) return app::OpeningChoice::Exit;
    return open_->isChecked() ? app::OpeningChoice::OpenFile : app::OpeningChoice::NewSystem;
}

}  // namespace lumicast::ui
