#pragma once
// "Add Display Unit" / "Rename Display Unit": a Name and a Serial # edit, OK
// and Cancel. What it proposes and what OK refuses come from the core; the
// caller creates or renames the unit.

#include <QDialog>
#include <optional>

#include "lumicast/app/unit_config.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

class QLineEdit;

namespace lumicast::ui {

class UnitNameDialog final : public QDialog {
public:
    // self: the unit being renamed, whose own name and serial count as free;
    // -1 for Add.
    UnitNameDialog(const SystemConfig& config, Prompt& prompt, const app::UnitNames& proposal, int self,
                   QWidget* parent = nullptr);

    // The texts as typed, in the records' 8-bit characters.
    [[nodiscard]] app::UnitNames names() const;

    void accept() override;

private:
    const SystemConfig& config_;
    Prompt& prompt_;
    int self_ = -1;
    QLineEdit* name_ = nullptr;
    QLineEdit* serial_ = nullptr;
};

// Runs the dialog modally: the accepted texts, or none when cancelled.
std::optional<app::UnitNames> AskUnitNames(const SystemConfig& config, Prompt& prompt, const app::UnitNames& proposal,
                                           int self, QWidget* parent);

}  // namespace lumicast::ui
