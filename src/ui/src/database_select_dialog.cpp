/*
 * Asks which database tables an import or an export should cover, with one tick box per table. A
 * static list pairs the caption of a box with its table, and the constructor, selection() and
 * box() walk that list by the same index, so a box and its table's bit are matched by position
 * alone. RunDatabaseSelectDialog() shows the dialog modally and turns the ticks into a bit mask.
 */
#include "lumicast/ui/database_select_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "lumicast/files/database_tables.h"
#include "lumicast/model/string_table.h"

namespace lumicast::ui {
namespace {

QString UiText(int id) {
    const std::string_view t = str::Text(id);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

struct TableBox {
    int textId;
    const files::db::Table* table;
};

// In the order the commands work through the tables.
const std::array<TableBox, DatabaseSelectDialog::kTables>& Boxes() {
    // Built on the first call and shared by later ones. The list must fill all kTables places: an
    // entry left out would hold a null table pointer, which the loops below dereference.
    static const std::array<TableBox, DatabaseSelectDialog::kTables> boxes{{
        {str::kDbSelectDisplayUnits, &files::db::kDisplayUnitTable},
        {str::kDbSelectDisplaySections, &files::db::kDisplaySectionTable},
        {str::kDbSelectGlobalMessages, &files::db::kGlobalMessageTable},
        {str::kDbSelectResourceItems, &files::db::kResourceItemTable},
        {str::kDbSelectResourceOutputs, &files::db::kResourceOutputTable},
        {str::kDbSelectInterconnections, &files::db::kInterconnectionTable},
        {str::kDbSelectGPIOutputs, &files::db::kGPIOutputTable},
    }};
    return boxes;
}

}  // namespace

DatabaseSelectDialog::DatabaseSelectDialog(int titleId, ItemSelection enabled, ItemSelection ticked, QWidget* parent)
    : QDialog(parent) {
    setObjectName(titleId == str::kDbImportSelectTitle ? QStringLiteral("ImportSelectDlg")
                                                       : QStringLiteral("ExportSelectDlg"));
    setWindowTitle(UiText(titleId));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(8);
    for (std::size_t i = 0; i < kTables; ++i) {
        const ItemSelection bit = Boxes()[i].table->bit;
        boxes_[i] = new QCheckBox(UiText(Boxes()[i].textId), this);
        boxes_[i]->setEnabled((enabled & bit) != 0);
        // A table that is not enabled shows no tick even when the caller asks for one: enabled
        // 0b011 with ticked 0b110 ticks only 0b010.
        boxes_[i]->setChecked((enabled & ticked & bit) != 0);
        layout->addWidget(boxes_[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

ItemSelection DatabaseSelectDialog::selection() const {
    ItemSelection chosen = 0;
    for (std::size_t i = 0; i < kTables; ++i)
        if (boxes_[i]->isEnabled() && boxes_[i]->isChecked()) chosen |= Boxes()[i].table->bit;
    return chosen;
}

// The whole value is compared, not an overlap of bits, so pass the bit of one table; a value no
// table has gives null.
QCheckBox* DatabaseSelectDialog::box(ItemSelection bit) const {
    for (std::size_t i = 0; i < kTables; ++i)
        if (Boxes()[i].table->bit == bit) return boxes_[i];
    return nullptr;
}

std::optional<ItemSelection> RunDatabaseSelectDialog(QWidget* parent, int titleId, ItemSelection enabled,
                                                     ItemSelection ticked) {
    DatabaseSelectDialog dialog(titleId, enabled, ticked, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // A result of 0 means OK with nothing ticked, which callers can tell apart from the empty
    // result of a cancel.
    return dialog.selection();
}

}  // namespace lumicast::ui
