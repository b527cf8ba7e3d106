#pragma once
// The change dialog of Configure System Interface: adds, changes or removes
// one interface unit. OK runs the core's checks; the caller sends the change
// once the dialog has ended.

#include <QDialog>

#include "lumicast/app/system_interface.h"
#include "lumicast/model/prompt.h"

class QLabel;
class QLineEdit;

namespace lumicast::ui {

class InterfaceChangeDialog final : public QDialog {
public:
    InterfaceChangeDialog(app::InterfaceChangeMode mode, const app::InterfaceSelection& selected, Prompt& prompt,
                          QWidget* parent = nullptr);

    // What OK accepted (valid once the dialog ended with Accepted).
    [[nodiscard]] const app::InterfaceChange& change() const { return change_; }

    // Refused: the console beeps (or the operator declined) and the dialog
    // stays open.
    void accept() override;

private:
    app::InterfaceChangeMode mode_;
    Prompt& prompt_;
    app::InterfaceChange change_;
    QLineEdit* number_ = nullptr;
    QLineEdit* newAddress_ = nullptr;
};

}  // namespace lumicast::ui
