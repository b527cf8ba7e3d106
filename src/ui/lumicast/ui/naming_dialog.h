#pragma once
// The small naming dialog the resource, interconnection, GPI and
// timer/counter dialogs share: one Name edit, OK and Cancel. What it proposes
// and what OK refuses come from the core; the caller stores the name and,
// for an add, remembers it once the record exists.

#include <QDialog>
#include <optional>
#include <string>

#include "lumicast/app/resource_naming.h"
#include "lumicast/model/prompt.h"
#include "lumicast/model/system_config.h"

class QLineEdit;

namespace lumicast::ui {

class NamingDialog final : public QDialog {
public:
    NamingDialog(const SystemConfig& config, const app::AddedNames& names, const app::NamingRequest& request,
                 Prompt& prompt, QWidget* parent = nullptr);

    // The name as typed, in the records' 8-bit characters.
    [[nodiscard]] std::string name() const;

    void accept() override;

private:
    const SystemConfig& config_;
    app::NamingRequest request_;  // without its texts: only kind and device are needed after opening
    Prompt& prompt_;
    QLineEdit* edit_ = nullptr;
};

// Whether Shift is held now; the add kinds then propose the text unnumbered.
bool ShiftHeld();

// Runs the dialog modally: the accepted name, or none when cancelled.
std::optional<std::string> AskName(const SystemConfig& config, const app::AddedNames& names,
                                   const app::NamingRequest& request, Prompt& prompt, QWidget* parent);

}  // namespace lumicast::ui
