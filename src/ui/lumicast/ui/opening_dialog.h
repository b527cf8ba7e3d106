#pragma once
// "OpeningDlg": how to begin when start-up found no system.

#include <QDialog>

#include "lumicast/app/console_windows.h"

class QRadioButton;
class QPushButton;

namespace lumicast::ui {

class OpeningDialog final : public QDialog {
    Q_OBJECT
public:
    explicit OpeningDialog(bool openPreselected, QWidget* parent = nullptr);

    // What the operator chose; Exit when the dialog was closed.
    [[nodiscard]] app::OpeningChoice choice() const;

    [[nodiscard]] QRadioButton* openChoice() const { return open_; }
    [[nodiscard]] QRadioButton* newChoice() const { return new_; }
    [[nodiscard]] QPushButton* continueButton() const { return continue_; }
    [[nodiscard]] QPushButton* exitButton() const { return exit_; }

private:
    QRadioButton* open_;
    QRadioButton* new_;
    QPushButton* continue_;
    QPushButton* exit_;
};

}  // namespace lumicast::ui
