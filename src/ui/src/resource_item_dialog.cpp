/*
 * Lets the user change the short and long name of the item that the current section refers to.
 * RunResourceItemDialog gets the starting texts from app::StartItemText and runs the dialog, and
 * accept passes the edited names to app::ApplyItemText, whose result decides whether the dialog
 * closes.
 */
#include "lumicast/ui/resource_item_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "dialog_text.h"
#include "lumicast/model/string_table.h"

namespace lumicast::ui {

using namespace dialog;

// The resource and item are shown in labels, so they cannot be edited; accept reads them back from
// there to tell which item is meant.
ResourceItemDialog::ResourceItemDialog(SystemConfig& config, Prompt& prompt, const app::ItemTextStart& start,
                                       QWidget* parent)
    : QDialog(parent), config_(config), prompt_(prompt) {
    setObjectName(QStringLiteral("ResourceItemDlg"));
    setWindowTitle(UiText(str::kItemDlgTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* form = new QFormLayout;
    resource_ = new QLabel(Latin1(start.resource), this);
    resource_->setObjectName(QStringLiteral("Resource"));
    form->addRow(UiText(str::kItemDlgResource), resource_);
    item_ = new QLabel(Latin1(start.item), this);
    item_->setObjectName(QStringLiteral("Item"));
    form->addRow(UiText(str::kItemDlgItem), item_);
    shortName_ = new QLineEdit(Latin1(start.shortName), this);
    shortName_->setObjectName(QStringLiteral("ShortName"));
    shortName_->setMaxLength(8);
    form->addRow(UiText(str::kItemDlgShort), shortName_);
    longName_ = new QLineEdit(Latin1(start.longName), this);
    longName_->setObjectName(QStringLiteral("LongName"));
    longName_->setMaxLength(19);
    form->addRow(UiText(str::kItemDlgLong), longName_);

    FormOverOkCancel(this, form);

    // A name found by its short form is most likely to be corrected there.
    QLineEdit* first = start.focus == app::ItemTextFocus::ShortName ? shortName_ : longName_;
    // With the proxy, focus given to the dialog itself also lands in the chosen field.
    setFocusProxy(first);
    first->setFocus();
    first->selectAll();
}

// A refusal beeps and closes the dialog as cancelled. A result that does not close leaves the
// dialog open for correction. Otherwise the dialog counts as accepted only if something changed.
// The calls name QDialog explicitly because a plain accept() would call this method again.
void ResourceItemDialog::accept() {
    const std::string resource = resource_->text().toLatin1().toStdString();
    const std::string item = item_->text().toLatin1().toStdString();
    const std::string shortName = shortName_->text().toLatin1().toStdString();
    const std::string longName = longName_->text().toLatin1().toStdString();
    const app::ItemTextResult result = app::ApplyItemText(config_, {resource, item, shortName, longName});
    if (result.outcome == app::Outcome::Refused) {
        prompt_.beep();
        QDialog::reject();
        return;
    }
    if (!result.closes) return;
    if (result.changed)
        QDialog::accept();
    else
        QDialog::reject();
}

void RunResourceItemDialog(app::EditorContext& editor, app::HelpPages&, QWidget* parent) {
    const int unit = app::CurrentUnit(editor.config);
    const int section = editor.ui.currentSection;
    // Both values are used as indices below, so a missing unit or a section outside 0 to 2 ends
    // with a beep.
    if (unit < 0 || section < 0 || section > 2) {
        editor.prompt.beep();
        return;
    }
    const app::ItemTextStart start = app::StartItemText(
        editor.config, editor.config.units[static_cast<std::size_t>(unit)].sections[static_cast<std::size_t>(section)]);
    if (start.outcome == app::Outcome::Refused) {
        editor.prompt.beep();
        return;
    }
    ResourceItemDialog dialog(editor.config, editor.prompt, start, parent);
    dialog.exec();
}

}  // namespace lumicast::ui
