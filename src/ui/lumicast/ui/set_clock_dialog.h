#pragma once
// Set Date & Time: the tally system clock's options, the source its date
// follows, the date and time (the pickers follow the clock every 250 ms
// until the operator edits them) and the frame rate of the time code.

#include <QDialog>

#include "lumicast/app/command_host.h"
#include "lumicast/app/console.h"
#include "lumicast/app/set_clock.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QTimer;

namespace lumicast::ui {

class SetClockDialog final : public QDialog {
public:
    SetClockDialog(app::SetClockContext& context, app::HelpPages& help, QWidget* parent = nullptr);

    // The refresh timer's work: the tick runs, then the pickers show the
    // clock unless edited.
    void refresh();

    // OK: a frame rate outside 1..100 beeps and keeps the dialog open.
    void accept() override;
    void reject() override;

private:
    void showPickers();
    void updateEnabling();

    app::SetClockContext& ctx_;
    app::HelpPages& help_;
    app::SetClockState state_;
    bool filling_ = false;
    QTimer* timer_ = nullptr;
    QCheckBox* synchronize_ = nullptr;
    QCheckBox* compensate_ = nullptr;
    QCheckBox* hold_ = nullptr;
    QLabel* dateFollowsLabel_ = nullptr;
    QComboBox* dateFollows_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QDateEdit* date_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QTimeEdit* time_ = nullptr;
    QLabel* framesLabel_ = nullptr;
    QLineEdit* frames_ = nullptr;
};

// Runs the dialog modally over parent for the running console; help opens
// its page.
void RunSetClockDialog(app::Console& console, app::HelpPages& help, QWidget* parent);

}  // namespace lumicast::ui
