/*
 * Lets the operator set the console's date, time, frame rate and clock options. The dialog works
 * on state_, a copy opened from the configuration: widget signals write into it, and the app
 * functions decide what each choice means and which controls it leaves usable. A timer calls
 * refresh(), which redraws the pickers from state_ when the app layer asks for it, with filling_
 * keeping such redraws apart from the operator's own edits. Only accept() hands state_ over;
 * reject() just closes. RunSetClockDialog builds the context and runs the dialog modally.
 */
#include "lumicast/ui/set_clock_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "dialog_text.h"
#include "lumicast/model/string_table.h"

namespace lumicast::ui {

using namespace dialog;

namespace {

// The pickers' formats; "AP" is Qt's spelling of the AM/PM marker.
const QString kDateFormat = QStringLiteral("ddd','MMM d','yyyy");
// Quoted parts are literal text, and the AP marker turns h into a 12-hour value without a leading
// zero: 15:04:09 reads as 3:04:09 PM.
const QString kTimeFormat = QStringLiteral("h':'mm':'ss AP");
constexpr int kFramesDigits = 3;

// Day and month names in the console's own language, whatever the desktop's.
QLocale PickerLocale() {
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// The buddy receives the focus when the label's mnemonic is pressed, so the caller has to create
// that widget before its label.
QLabel* Label(QWidget* parent, int text, const char* name, QWidget* buddy) {
    auto* label = new QLabel(UiText(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// state_ is opened from the configuration before the body runs, so the widgets can start from it.
// The check boxes, combo and frames edit get their values before their signals are connected,
// which keeps the opening values from coming back as choices.
SetClockDialog::SetClockDialog(app::SetClockContext& context, app::HelpPages& help, QWidget* parent)
    : QDialog(parent), ctx_(context), help_(help), state_(app::OpenSetClock(context.config)) {
    setObjectName(QStringLiteral("SetClockDlg"));
    setWindowTitle(UiText(str::kSetClockTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto box = [this](int text, const char* name, bool on) {
        auto* b = new QCheckBox(UiText(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(on);
        return b;
    };
    synchronize_ = box(str::kSetClockSynchronize, "Synchronize", state_.synchronize);
    compensate_ = box(str::kSetClockCompensate, "Compensate", state_.compensate);
    hold_ = box(str::kSetClockHold, "Hold", state_.holdOnFault);

    dateFollows_ = new QComboBox(this);
    dateFollows_->setObjectName(QStringLiteral("DateFollows"));
    // The position in this list is itself the date source: state_.dateSource is used as the index
    // below, and the chosen index goes unchanged to ChooseDateSource. Reordering the ids would
    // change the meaning of both.
    for (int id : {str::kDateSourceLocal, str::kDateSourceLeitch, str::kDateSourceSmpte})
        dateFollows_->addItem(UiText(id));
    dateFollows_->setCurrentIndex(state_.dateSource);
    dateFollowsLabel_ = Label(this, str::kSetClockDateFollows, "DateFollowsLabel", dateFollows_);

    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("Date"));
    date_->setLocale(PickerLocale());
    date_->setDisplayFormat(kDateFormat);
    date_->setCalendarPopup(true);
    dateLabel_ = Label(this, str::kSetClockDate, "DateLabel", date_);
    time_ = new QTimeEdit(this);
    time_->setObjectName(QStringLiteral("Time"));
    time_->setLocale(PickerLocale());
    time_->setDisplayFormat(kTimeFormat);
    timeLabel_ = Label(this, str::kSetClockTime, "TimeLabel", time_);
    frames_ = new QLineEdit(Latin1(state_.framesPerSecond), this);
    frames_->setObjectName(QStringLiteral("FramesPerSecond"));
    // Only the length is limited here, so letters can still be typed. When the app layer refuses
    // the entry, accept() brings the operator back to this field.
    frames_->setMaxLength(kFramesDigits);
    framesLabel_ = Label(this, str::kSetClockFrames, "FramesLabel", frames_);

    auto* grid = new QGridLayout;
    grid->addWidget(synchronize_, 0, 0, 1, 2);
    grid->addWidget(compensate_, 1, 0, 1, 2);
    grid->addWidget(hold_, 2, 0, 1, 2);
    grid->addWidget(dateFollowsLabel_, 3, 0);
    grid->addWidget(dateFollows_, 3, 1);
    grid->addWidget(dateLabel_, 4, 0);
    grid->addWidget(date_, 4, 1);
    grid->addWidget(timeLabel_, 5, 0);
    grid->addWidget(time_, 5, 1);
    grid->addWidget(framesLabel_, 6, 0);
    grid->addWidget(frames_, 6, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
    QPushButton* helpButton = buttons->addButton(UiText(str::kSetClockHelp), QDialogButtonBox::HelpRole);
    helpButton->setObjectName(QStringLiteral("Help"));
    // Keeps Help from becoming the default button when it takes the focus; that role stays with
    // OK.
    helpButton->setAutoDefault(false);
    // accept and reject are virtual, so these connections reach the overrides below even though
    // they name QDialog's functions.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { help_.showHelp(app::kSetClockHelpTopic); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each option goes into state_ first and the enabling is worked out afterwards, because one
    // choice can decide whether other controls are usable.
    const auto option = [this](QCheckBox* b, app::ClockOption o) {
        connect(b, &QCheckBox::toggled, this, [this, o](bool on) {
            app::ChooseClockOption(state_, o, on);
            updateEnabling();
        });
    };
    option(synchronize_, app::ClockOption::Synchronize);
    option(compensate_, app::ClockOption::Compensate);
    option(hold_, app::ClockOption::HoldOnFault);
    connect(dateFollows_, &QComboBox::currentIndexChanged, this, [this](int index) {
        app::ChooseDateSource(state_, index);
        updateEnabling();
    });
    // Setting a picker from code emits the same signal as an edit. Without the filling_ test,
    // every redraw by showPickers() would be recorded as a date or time entered by the operator.
    connect(date_, &QDateEdit::dateChanged, this, [this](QDate d) {
        if (!filling_) app::EditClockDate(state_, {d.year(), d.month(), d.day()});
    });
    connect(time_, &QTimeEdit::timeChanged, this, [this](QTime t) {
        if (!filling_) app::EditClockTime(state_, {t.hour(), t.minute(), t.second()});
    });
    connect(frames_, &QLineEdit::textChanged, this,
            [this](const QString& text) { state_.framesPerSecond = Bytes(text); });

    // The pickers are already connected at this point, so their first values must come through
    // showPickers() and its guard. The timer starts last, when every widget that refresh() can
    // touch exists.
    showPickers();
    updateEnabling();
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Refresh"));
    timer_->setInterval(app::kClockRefreshMs);
    connect(timer_, &QTimer::timeout, this, &SetClockDialog::refresh);
    timer_->start();
}

// Runs on each timer tick. state_ is passed for updating, and the pickers are redrawn only when
// the call returns true, so a picker is otherwise left alone while the operator works in it.
void SetClockDialog::refresh() {
    if (app::RefreshSetClock(ctx_, state_)) showPickers();
}

// Copies the date and time of state_ into the pickers. Qt emits the change signals inside setDate
// and setTime, so filling_ has to stay raised across both calls. Qt ignores an invalid date or
// time, in which case the picker keeps its previous value.
void SetClockDialog::showPickers() {
    filling_ = true;
    date_->setDate(QDate(state_.date.year, state_.date.month, state_.date.day));
    time_->setTime(QTime(state_.time.hour, state_.time.minute, state_.time.second));
    filling_ = false;
}

// Works out all the flags afresh from the configuration and state_, so it can be called after any
// change. Labels are switched together with their fields, and the frames field follows the same
// flag as the time.
void SetClockDialog::updateEnabling() {
    const app::SetClockEnabling e = app::SetClockEnablingFor(ctx_.config, state_);
    synchronize_->setEnabled(e.synchronize);
    compensate_->setEnabled(e.compensate);
    hold_->setEnabled(e.holdOnFault);
    dateFollowsLabel_->setEnabled(e.dateFollows);
    dateFollows_->setEnabled(e.dateFollows);
    dateLabel_->setEnabled(e.date);
    date_->setEnabled(e.date);
    for (QWidget* w : std::initializer_list<QWidget*>{timeLabel_, time_, framesLabel_, frames_}) w->setEnabled(e.time);
}

// A refusal leaves the dialog open with the timer still running, and selects the frames text so
// that typing replaces it. Any other outcome stops the timer before closing, so no further refresh
// reaches state_.
void SetClockDialog::accept() {
    if (app::AcceptSetClock(ctx_, state_) == app::Outcome::Refused) {
        frames_->setFocus();
        frames_->selectAll();
        return;
    }
    timer_->stop();
    QDialog::accept();
}

// Escape and the window's close button arrive here as well as Cancel. There is nothing to undo for
// the edits held in state_, which goes away with the dialog.
void SetClockDialog::reject() {
    timer_->stop();
    QDialog::reject();
}

namespace {

// The console's own tick; a console without one (a test) has nothing to run.
class ConsoleTick final : public app::PeriodicTick {
public:
    // Keeps a reference, so the console has to outlive this object.
    explicit ConsoleTick(app::Console& console) : console_(console) {}
    void runTick() override {
        if (console_.services.tick) console_.services.tick(console_.config);
    }

private:
    app::Console& console_;
};

}  // namespace

// The tick and the context are declared before the dialog that uses them, so they are destroyed
// after it. The result of exec() is not needed, because accept() has already handed the settings
// over.
void RunSetClockDialog(app::Console& console, app::HelpPages& help, QWidget* parent) {
    ConsoleTick tick(console);
    app::SetClockContext context{console.config, console.services.prompt, tick};
    SetClockDialog dialog(context, help, parent);
    dialog.exec();
}

}  // namespace lumicast::ui
