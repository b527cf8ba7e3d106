/*
 * Edits the display units of the configuration, one at a time. unit_ is the index of the unit on
 * show; fill() rebuilds the name and serial lists and picks it, and showUnit() draws its values
 * from ViewOfUnit(). Choices of layout, type, width, monitors, formats and locks go straight to
 * the configuration, so there is no cancel. Text typed as a name or serial changes nothing by
 * itself: it is only a proposal for adding or renaming. OpenUnitDialog and CloseUnitDialog bracket
 * the dialog's life.
 */
#include "lumicast/ui/unit_config_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog_text.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "lumicast/ui/naming_dialog.h"
#include "lumicast/ui/section_detail_dialog.h"
#include "lumicast/ui/unit_name_dialog.h"
#include "lumicast/ui/unit_port_dialog.h"

namespace lumicast::ui {

using namespace dialog;

namespace {

// Positions in the type list are not type numbers; TypeAtListPosition() translates between them.
constexpr int kTypePositions = limits::kDisplayTypes - 1;  // type 10 is not listed
// Formats offered for a section; showUnit() leaves the box blank for a value outside this range.
constexpr int kFormats = 6;

// The id is what the group reports on a click and what CheckOnly() looks for, so callers pass the
// value that the app functions expect.
QRadioButton* Radio(QWidget* parent, QButtonGroup* group, int text, const char* name, int id) {
    auto* r = new QRadioButton(UiText(text), parent);
    r->setObjectName(QString::fromLatin1(name));
    group->addButton(r, id);
    return r;
}

// Checks the button with that id, or none at all for an id no button has.
void CheckOnly(QButtonGroup* group, int id) {
    // An exclusive group will not let its checked button be cleared, so exclusiveness is lifted
    // while the buttons are set. That is what makes an unmatched id leave the whole group
    // unchecked.
    const QSignalBlocker block(group);
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == id);
    group->setExclusive(true);
}

}  // namespace

// OpenUnitDialog runs before anything is read from the configuration, and fill() runs last, once
// every widget and connection it relies on exists. c refers to the live configuration, not to a
// copy.
UnitConfigDialog::UnitConfigDialog(app::EditorContext& editor, app::HelpPages& help, app::UnitNameMemory& memory,
                                   QWidget* parent)
    : QDialog(parent), editor_(editor), help_(help), memory_(memory) {
    setObjectName(QStringLiteral("UnitConfigureDlg"));
    setWindowTitle(UiText(str::kUcDlgTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    app::OpenUnitDialog(editor.config);
    const SystemConfig& c = editor.config;

    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("Name"));
    name_->setEditable(true);
    // Pressing Enter must not add the typed text as an item, because an item's index is used as
    // the unit's index.
    name_->setInsertPolicy(QComboBox::NoInsert);
    // The limit comes from the record's own field, so no more can be typed than the field holds.
    name_->lineEdit()->setMaxLength(static_cast<int>(decltype(DisplayUnit::Name)::kCapacity));
    layout_ = new QComboBox(this);
    layout_->setObjectName(QStringLiteral("Layout"));
    // Layout order, where the records keep one for every layout.
    for (int i = 0; i < static_cast<int>(c.layouts.size()); ++i)
        layouts_.push_back(c.LayoutOrder.size() == c.layouts.size() ? c.LayoutOrder[static_cast<std::size_t>(i)] : i);
    // layouts_ translates a list row into a layout index. With an order of 2, 0, 1, row 0 shows
    // layout 2, and choosing it passes on 2. Without a complete order, rows and indexes are the
    // same.
    for (int l : layouts_) layout_->addItem(Latin1(c.layouts[static_cast<std::size_t>(l)].Name.view()));
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("Type"));
    for (int p = 0; p < kTypePositions; ++p)
        type_->addItem(Latin1(str::DisplayTypeLongName(app::TypeAtListPosition(p))));
    serial_ = new QComboBox(this);
    serial_->setObjectName(QStringLiteral("Serial"));
    serial_->setEditable(true);
    serial_->setInsertPolicy(QComboBox::NoInsert);
    serial_->lineEdit()->setMaxLength(static_cast<int>(decltype(DisplayUnit::Serial)::kCapacity));
    auto* unitForm = new QFormLayout;
    unitForm->addRow(UiText(str::kUcDlgName), name_);
    unitForm->addRow(UiText(str::kUcDlgLayout), layout_);
    unitForm->addRow(UiText(str::kUcDlgType), type_);
    unitForm->addRow(UiText(str::kUcDlgSerial), serial_);

    width_ = new QLineEdit(this);
    width_->setObjectName(QStringLiteral("Width"));
    width_->setMaxLength(3);
    // The validator accepts any number up to 999, since a width is incomplete while it is being
    // typed. Whether it is acceptable is checked when the focus leaves the field.
    width_->setValidator(new QIntValidator(0, 999, width_));
    width_->installEventFilter(this);
    sizes_ = new QButtonGroup(this);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(width_);
    // The ids are UnitSizeChoice values, which the click handler casts back to find the width.
    sizeRow->addWidget(Radio(this, sizes_, str::kUcDlgSize17, "Size17", static_cast<int>(app::UnitSizeChoice::Inch17)));
    sizeRow->addWidget(Radio(this, sizes_, str::kUcDlgSize13, "Size13", static_cast<int>(app::UnitSizeChoice::Inch13)));
    sizeRow->addWidget(Radio(this, sizes_, str::kUcDlgSize8, "Size8", static_cast<int>(app::UnitSizeChoice::Inch8)));
    // A row of several widgets has no buddy of its own: the edit takes the mnemonic.
    auto* widthLabel = new QLabel(UiText(str::kUcDlgWidth), this);
    widthLabel->setBuddy(width_);
    unitForm->addRow(widthLabel, sizeRow);

    auto* monitorBox = new QGroupBox(UiText(str::kUcDlgMonitor), this);
    // The monitor count and the side need separate groups; in a single one, choosing a side would
    // clear the count.
    monitors_ = new QButtonGroup(this);
    sides_ = new QButtonGroup(this);
    auto* monitorRow = new QHBoxLayout(monitorBox);
    monitorRow->addWidget(Radio(monitorBox, monitors_, str::kUcDlgMonitorNone, "MonitorNone", 0));
    monitorRow->addWidget(Radio(monitorBox, monitors_, str::kUcDlgMonitorSingle, "MonitorSingle", 1));
    monitorRow->addWidget(Radio(monitorBox, monitors_, str::kUcDlgMonitorDual, "MonitorDual", 2));
    monitorRow->addWidget(Radio(monitorBox, monitors_, str::kUcDlgMonitorTriple, "MonitorTriple", 3));
    monitorRow->addSpacing(16);
    monitorRow->addWidget(Radio(monitorBox, sides_, str::kUcDlgBelow, "Below", 0));
    monitorRow->addWidget(Radio(monitorBox, sides_, str::kUcDlgAbove, "Above", 1));

    auto* sections = new QGridLayout;
    for (int k = 0; k < 3; ++k) {
        // Sections count from 0 in the code but from 1 on the screen and in object names, so k = 0
        // gives Format1, Locked1 and Details1.
        const std::string n = std::to_string(k + 1);
        sections->addWidget(new QLabel(Latin1(Printf(str::Text(str::kUcDlgSection).data(), k + 1u)), this), k, 0);
        sections->addWidget(new QLabel(UiText(str::kUcDlgFormat), this), k, 1);
        auto* format = new QComboBox(this);
        format->setObjectName(QString::fromStdString("Format" + n));
        for (int f = 0; f < kFormats; ++f) format->addItem(Latin1(str::SectionFormatName(f)));
        auto* lock = new QCheckBox(UiText(str::kUcDlgLocked), this);
        lock->setObjectName(QString::fromStdString("Locked" + n));
        auto* details = Button(this, str::kUcDlgDetails, ("Details" + n).c_str());
        sections->addWidget(format, k, 2);
        sections->addWidget(lock, k, 3);
        sections->addWidget(details, k, 4);
        formats_[static_cast<std::size_t>(k)] = format;
        locks_[static_cast<std::size_t>(k)] = lock;
        details_[static_cast<std::size_t>(k)] = details;
        // activated and clicked report only the operator's actions, so showUnit() can set these
        // widgets without writing the values back. The handlers read unit_ when they run and
        // therefore act on the unit then on show.
        connect(format, &QComboBox::activated, this,
                [this, k](int f) { app::ChooseFormat(editor_.config, unit_, k, f); });
        connect(lock, &QCheckBox::clicked, this, [this, k](bool on) { app::ChooseLock(editor_.config, unit_, k, on); });
        connect(details, &QPushButton::clicked, this, [this, k] { openDetails(k); });
    }

    auto* close = Button(this, str::kUcDlgClose, "Close");
    add_ = Button(this, str::kUcDlgAdd, "Add");
    rename_ = Button(this, str::kUcDlgRename, "Rename");
    remove_ = Button(this, str::kUcDlgRemove, "Remove");
    port_ = Button(this, str::kUcDlgPort, "Port");
    auto* lockAllButton = Button(this, str::kUcDlgLockAll, "LockAll");
    auto* unlockAllButton = Button(this, str::kUcDlgUnlockAll, "UnlockAll");
    auto* helpButton = Button(this, str::kUcDlgHelp, "Help");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {close, add_, rename_, remove_, port_, lockAllButton, unlockAllButton, helpButton})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(unitForm);
    left->addWidget(monitorBox);
    left->addLayout(sections);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(add_, &QPushButton::clicked, this, [this] { addUnit(); });
    connect(rename_, &QPushButton::clicked, this, [this] { renameUnit(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeUnit(); });
    connect(port_, &QPushButton::clicked, this, [this] { openPort(); });
    connect(lockAllButton, &QPushButton::clicked, this, [this] { lockAll(true); });
    connect(unlockAllButton, &QPushButton::clicked, this, [this] { lockAll(false); });
    connect(helpButton, &QPushButton::clicked, this, [this] { help_.showHelp(app::kUnitDialogHelpTopic); });
    // Both lists hold the units in configuration order, so an index from either one is a unit
    // index.
    connect(name_, &QComboBox::activated, this, [this](int u) { fill(u); });
    connect(serial_, &QComboBox::activated, this, [this](int u) { fill(u); });
    // textEdited is sent for typing only, not when code replaces the text, so filling the boxes
    // does not count as typing.
    connect(name_->lineEdit(), &QLineEdit::textEdited, this, [this] { namesTyped(); });
    connect(serial_->lineEdit(), &QLineEdit::textEdited, this, [this] { namesTyped(); });
    // textChanged also reports changes made by code. The size buttons depend on this: they only
    // set the text, and widthEdited() then stores the width.
    connect(width_, &QLineEdit::textChanged, this, [this] { widthEdited(); });
    connect(sizes_, &QButtonGroup::idClicked, this, [this](int id) {
        width_->setText(QString::number(app::WidthOfSizeChoice(static_cast<app::UnitSizeChoice>(id))));
    });
    connect(monitors_, &QButtonGroup::idClicked, this,
            [this](int id) { app::ChooseMonitor(editor_.config, unit_, id); });
    connect(sides_, &QButtonGroup::idClicked, this, [this](int id) { app::ChooseSide(editor_.config, unit_, id); });
    connect(layout_, &QComboBox::activated, this, [this] { layoutChosen(); });
    // The type can decide whether the unit has a port to configure, so the button is brought up to
    // date right after the choice.
    connect(type_, &QComboBox::activated, this, [this](int position) {
        app::ChooseType(editor_, unit_, position);
        port_->setEnabled(app::ViewOfUnit(editor_.config, unit_).portEnabled);
    });

    // A negative current unit means there is none to start from, and the first is shown instead.
    fill(std::max(app::CurrentUnit(c), 0));
}

// CloseUnitDialog has to run once even if done() is called again, so the flag is raised before the
// call. widthLeft() reads the same flag.
void UnitConfigDialog::done(int result) {
    if (!closed_) {
        closed_ = true;
        app::CloseUnitDialog(editor_);
    }
    QDialog::done(result);
}

// Starts the width check when the edit loses the focus. The event is only observed and goes on to
// the normal handling, so the edit still reacts to it.
bool UnitConfigDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == width_ && event->type() == QEvent::FocusOut) {
        // Not when the dialog itself goes to the back (the error box included);
        // checked once the edit has let the focus go, so that putting it back
        // with the text selected sticks.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(
                this, [this] { widthLeft(); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

// Rebuilds both lists from the configuration, then shows the wanted unit or the nearest one. After
// the last of three units is removed, 2 is clamped to 1. With no units at all unit_ becomes 0, an
// index with no unit behind it, so code that needs a real unit has to check the size.
void UnitConfigDialog::fill(int select) {
    const SystemConfig& c = editor_.config;
    {
        const QSignalBlocker blockName(name_);
        const QSignalBlocker blockSerial(serial_);
        name_->clear();
        serial_->clear();
        for (const DisplayUnit& u : c.units) {
            name_->addItem(Latin1(u.Name.view()));
            serial_->addItem(Latin1(u.Serial.view()));
        }
    }
    unit_ = std::clamp(select, 0, std::max(static_cast<int>(c.units.size()) - 1, 0));
    showUnit();
}

// Draws the unit without changing it. Blocking width_ matters most: its textChanged would
// otherwise send the displayed number back as a newly chosen width. Layout, type, format and lock
// need no blocker, as their handlers listen only to the operator's actions.
void UnitConfigDialog::showUnit() {
    const app::UnitView view = app::ViewOfUnit(editor_.config, unit_);
    {
        const QSignalBlocker blockName(name_);
        const QSignalBlocker blockSerial(serial_);
        const QSignalBlocker blockWidth(width_);
        name_->setCurrentIndex(unit_);
        serial_->setCurrentIndex(unit_);
        width_->setText(QString::number(view.width));
        // Turns the layout index back into a list row: with layouts_ holding 2, 0, 1, layout 0 is
        // row 1. A layout that is not listed gives -1, which leaves the box blank.
        const auto layout = std::find(layouts_.begin(), layouts_.end(), view.layout);
        layout_->setCurrentIndex(layout == layouts_.end() ? -1 : static_cast<int>(layout - layouts_.begin()));
        // A type without a place in the list shows as blank rather than as some other type.
        type_->setCurrentIndex(view.typePosition < type_->count() ? view.typePosition : -1);
        for (std::size_t k = 0; k < 3; ++k) {
            const app::UnitSectionView& s = view.sections[k];
            formats_[k]->setCurrentIndex(s.format < kFormats ? s.format : -1);
            locks_[k]->setChecked(s.locked);
            formats_[k]->setEnabled(s.enabled);
            locks_[k]->setEnabled(s.enabled);
            details_[k]->setEnabled(s.enabled);
        }
    }
    // With the width signal blocked, widthEdited() did not run, so the size buttons are set here.
    CheckOnly(sizes_, static_cast<int>(view.size));
    CheckOnly(monitors_, view.monitorChoice);
    CheckOnly(sides_, view.side);
    port_->setEnabled(view.portEnabled);
    add_->setEnabled(view.addEnabled);
    // Renaming needs an existing unit; the other buttons follow the view's own flags.
    rename_->setEnabled(!editor_.config.units.empty());
    remove_->setEnabled(view.removeEnabled);
}

// Returns the texts as they stand in the boxes, which after typing may belong to no unit.
app::UnitNames UnitConfigDialog::boxTexts() const {
    return {Bytes(name_->currentText()), Bytes(serial_->currentText())};
}

// Once something is typed, the boxes may no longer name the unit on show, so Remove stays off
// until showUnit() runs again. unit_ does not move, and the other controls still act on the same
// unit.
void UnitConfigDialog::namesTyped() {
    add_->setEnabled(app::UnitAddAllowed(editor_.config));
    remove_->setEnabled(false);
}

// Runs at every change of the text, so typing 128 passes on 1, then 12, then 128. An empty field
// counts as 0. The size buttons follow the number typed.
void UnitConfigDialog::widthEdited() {
    const int width = width_->text().toInt();
    app::ChooseWidth(editor_.config, unit_, width);
    CheckOnly(sizes_, static_cast<int>(app::SizeChoiceForWidth(width)));
}

// This call was queued, so the dialog may have closed in the meantime; no message must appear
// then.
void UnitConfigDialog::widthLeft() {
    if (closed_) return;
    if (app::CheckWidthLeft(editor_.prompt, width_->text().toInt()) == app::Outcome::Done) return;
    // The unit keeps its chosen width; the operator corrects it in place.
    width_->setText(QString::number(app::ViewOfUnit(editor_.config, unit_).width));
    width_->setFocus();
    // Selecting the text lets the operator type the corrected width straight over it.
    width_->selectAll();
}

// Translates the row to a layout index through layouts_. A blank box has row -1 and changes
// nothing.
void UnitConfigDialog::layoutChosen() {
    const int row = layout_->currentIndex();
    if (row >= 0 && row < static_cast<int>(layouts_.size()))
        app::ChooseLayout(editor_, unit_, layouts_[static_cast<std::size_t>(row)]);
}

// Makes a new unit from the settings on the screen. The names proposed depend on the typed texts,
// the remembered names and whether Shift is held, and the operator confirms them in a second
// dialog. The -1 says that no existing unit is being renamed. Cancelling leaves the configuration
// without a new unit.
void UnitConfigDialog::addUnit() {
    SystemConfig& c = editor_.config;
    const app::UnitNames boxes = boxTexts();
    const app::UnitNames proposal = app::ProposeNewUnit(c, memory_, boxes, ShiftHeld());
    const std::optional<app::UnitNames> names = AskUnitNames(c, editor_.prompt, proposal, -1, this);
    if (!names) return;
    app::NewUnitSettings settings;
    settings.names = *names;
    // A width still to be corrected does not count: the unit's own does.
    const int typed = width_->text().toInt();
    // Both ends, 1 and kUnitDots, are accepted. An empty field reads as 0 and so falls back to the
    // width of the unit on show.
    settings.width = typed >= 1 && typed <= limits::kUnitDots ? typed : app::ViewOfUnit(c, unit_).width;
    settings.sections = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        // showUnit() enables the format box of each section in use, so counting the enabled boxes
        // gives the number of sections. Formats and locks are copied for all three, with a blank
        // format taken as 0.
        settings.sections += formats_[k]->isEnabled() ? 1 : 0;
        settings.formats[k] = std::max(formats_[k]->currentIndex(), 0);
        settings.locks[k] = locks_[k]->isChecked();
    }
    const int row = layout_->currentIndex();
    // A blank layout or type box has no row to translate, so the first entry, 0, is used.
    settings.layout = row >= 0 && row < static_cast<int>(layouts_.size()) ? layouts_[static_cast<std::size_t>(row)] : 0;
    settings.typePosition = std::max(type_->currentIndex(), 0);
    // Looks up the serial that was in the box before the naming dialog opened, not the one just
    // given to the new unit.
    settings.portFrom = FindDisplayUnit(c, boxes.serial, true);
    const int u = app::AddDisplayUnit(editor_, memory_, settings);
    // A negative result means no unit to show, and the dialog stays on the present one.
    if (u >= 0) fill(u);
}

// Passes unit_ to the naming dialog, where addUnit() passes -1. The lists are rebuilt whatever the
// outcome, which replaces any typed text with the stored names.
void UnitConfigDialog::renameUnit() {
    const SystemConfig& c = editor_.config;
    const app::UnitNames proposal = app::ProposeRename(c, unit_, boxTexts());
    const std::optional<app::UnitNames> names = AskUnitNames(c, editor_.prompt, proposal, unit_, this);
    if (!names) return;
    (void)app::RenameDisplayUnit(editor_, unit_, *names);
    fill(unit_);
}

// Any outcome other than Done leaves the lists and the unit on show as they were.
void UnitConfigDialog::removeUnit() {
    // The unit at the same list position is shown next, or the last one.
    if (app::RemoveUnitFromDialog(editor_, unit_) == app::Outcome::Done) fill(unit_);
}

void UnitConfigDialog::openPort() {
    // With no units unit_ is still 0, so the index must be checked before a port dialog is opened
    // on it.
    if (unit_ < 0 || unit_ >= static_cast<int>(editor_.config.units.size())) return;
    UnitPortDialog dialog(editor_, unit_, this);
    dialog.exec();
}

// Goes beyond the unit on show: LockAllSections gets the whole configuration and no unit index.
// The three boxes are then set to match, and since setChecked does not emit clicked, ChooseLock is
// not called again for them.
void UnitConfigDialog::lockAll(bool locked) {
    app::LockAllSections(editor_.config, locked);
    for (QCheckBox* box : locks_) box->setChecked(locked);
}

// The view is redrawn whatever the detail dialog returned, so anything it changed in the unit
// appears here.
void UnitConfigDialog::openDetails(int section) {
    (void)RunSectionDetailDialog(editor_, help_, unit_, section, this);
    showUnit();
}

// Runs the dialog until it is closed. Its result is not passed on, because the choices have
// already been written to the configuration along the way.
void RunUnitConfigDialog(app::EditorContext& editor, app::HelpPages& help, app::UnitNameMemory& memory,
                         QWidget* parent) {
    UnitConfigDialog dialog(editor, help, memory, parent);
    dialog.exec();
}

}  // namespace lumicast::ui
