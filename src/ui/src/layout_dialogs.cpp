/*
 * Runs the dialogs that name a new layout, rename the current one or pick one from a list.
 * RunLayoutDialog chooses the class by kind and returns when the dialog has closed. The name
 * dialog makes its edit while still open and closes as accepted only if the edit is done. The list
 * dialog shows each layout as its row becomes current, so cancelling has to go back to the layout
 * it started from.
 */
#include "lumicast/ui/layout_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog_text.h"
#include "lumicast/model/limits.h"

namespace lumicast::ui {

using namespace dialog;

namespace {

// Both slots are virtual, so a dialog that overrides accept() gets its own version called.
QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Gives -1 without layouts, otherwise an index that is valid even if the stored one is not: with 3
// layouts a stored 5 becomes 2.
int CurrentLayout(const SystemConfig& config) {
    return config.layouts.empty()
               ? -1
               : std::clamp(config.runtime.currentLayout, 0, static_cast<int>(config.layouts.size()) - 1);
}

}  // namespace

LayoutNameDialog::LayoutNameDialog(app::EditorContext& ctx, app::LayoutView& view, app::LayoutDialogKind kind,
                                   QWidget* parent)
    : QDialog(parent), ctx_(ctx), view_(view), kind_(kind), edit_(new QLineEdit(this)) {
    const bool rename = kind == app::LayoutDialogKind::Rename;
    setObjectName(rename ? QStringLiteral("RenameLayoutDlg") : QStringLiteral("NewLayoutDlg"));
    setWindowTitle(UiText(rename ? str::kRenameLayoutTitle : str::kNewLayoutTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const int layout = CurrentLayout(ctx.config);
    // A rename starts from the present name. A new layout, or a rename with no layout to take a
    // name from, starts from a proposed one.
    const std::string proposal = rename && layout >= 0 ? ctx.config.layouts[static_cast<std::size_t>(layout)].Name.str()
                                                       : app::ProposeLayoutName(ctx.config);
    edit_->setObjectName(QStringLiteral("Name"));
    edit_->setMaxLength(limits::kNameLength);
    // Room for a whole name.
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * limits::kNameLength * 2 / 3);
    edit_->setText(Latin1(proposal));
    edit_->selectAll();
    auto* form = new QFormLayout;
    form->addRow(UiText(str::kLayoutDlgName), edit_);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(form);
    layoutBox->addWidget(OkCancel(this));
}

void LayoutNameDialog::accept() {
    const std::string name = Bytes(edit_->text());
    // Any kind but Rename creates a layout here.
    const app::Outcome result = kind_ == app::LayoutDialogKind::Rename ? app::RenameLayout(ctx_, view_, name)
                                                                       : app::NewLayout(ctx_, view_, name);
    if (result == app::Outcome::Done) {
        QDialog::accept();
        return;
    }
    // Refused and told: the operator corrects the name in place.
    edit_->setFocus();
    edit_->selectAll();
}

SelectLayoutDialog::SelectLayoutDialog(app::EditorContext& ctx, app::LayoutView& view, bool layoutWindowFocused,
                                       QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      view_(view),
      layoutWindowFocused_(layoutWindowFocused),
      layoutBefore_(CurrentLayout(ctx.config)),
      list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("SelectLayoutDlg"));
    setWindowTitle(UiText(str::kSelectLayoutTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    list_->setObjectName(QStringLiteral("Layouts"));
    // Added in the order of the configuration and not sorted, so a row number is also the layout's
    // index.
    for (const Layout& l : ctx.config.layouts) list_->addItem(Latin1(l.Name.view()));
    // Set before currentRowChanged is connected, so opening the dialog does not itself show a
    // layout. With no layouts the row is -1 and nothing is selected.
    list_->setCurrentRow(layoutBefore_);
    auto* label = new QLabel(UiText(str::kLayoutDlgList), this);
    label->setBuddy(list_);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(label);
    layoutBox->addWidget(list_);
    layoutBox->addWidget(OkCancel(this));
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { showLayout(row); });
    // Activating a row, for instance with Enter, accepts the dialog as OK does.
    connect(list_, &QListWidget::itemActivated, this, [this] { accept(); });
}

void SelectLayoutDialog::showLayout(int layout) {
    // Row -1, which the list reports when no row is current, is passed over here, as is a starting
    // layout of -1.
    if (layout < 0 || layout >= static_cast<int>(ctx_.config.layouts.size())) return;
    app::ShowLayout(ctx_, view_, layout, false, layoutWindowFocused_);
}

void SelectLayoutDialog::done(int result) {
    // Cancel, Escape and the close box all end in done(), so restoring here covers each of them.
    // After acceptance the layout last shown simply stays.
    if (result != QDialog::Accepted) showLayout(layoutBefore_);
    QDialog::done(result);
}

void RunLayoutDialog(app::LayoutDialogKind kind, app::EditorContext& ctx, app::LayoutView& view,
                     bool layoutWindowFocused, QWidget* parent) {
    if (kind == app::LayoutDialogKind::Select) {
        SelectLayoutDialog dialog(ctx, view, layoutWindowFocused, parent);
        // The result is not needed: the dialogs have already made or undone their changes
        // themselves.
        dialog.exec();
        return;
    }
    LayoutNameDialog dialog(ctx, view, kind, parent);
    dialog.exec();
}

}  // namespace lumicast::ui
