#pragma once
// "ExportSelectDlg" / "ImportSelectDlg": the seven tables as check boxes. A
// box can be ticked only when its table has data (export: the collection is
// not empty; import: the table exists).

#include <QDialog>
#include <array>
#include <optional>

#include "lumicast/model/change_flags.h"

class QCheckBox;
class QPushButton;

namespace lumicast::ui {

class DatabaseSelectDialog final : public QDialog {
    Q_OBJECT
public:
    // titleId: the export or the import title. Boxes outside enabled are
    // greyed and never ticked.
    DatabaseSelectDialog(int titleId, ItemSelection enabled, ItemSelection ticked, QWidget* parent = nullptr);

    // The ticked boxes' bits.
    [[nodiscard]] ItemSelection selection() const;

    // The box of one table bit; null for any other bit.
    [[nodiscard]] QCheckBox* box(ItemSelection bit) const;
    [[nodiscard]] QPushButton* okButton() const { return ok_; }
    [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

    static constexpr std::size_t kTables = 7;

private:
    std::array<QCheckBox*, kTables> boxes_{};
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Runs the dialog modally; nothing on Cancel.
std::optional<ItemSelection> RunDatabaseSelectDialog(QWidget* parent, int titleId, ItemSelection enabled,
                                                     ItemSelection ticked);

}  // namespace lumicast::ui
