/*
 * Edits the outputs of the resource devices and the control text of each output, writing straight
 * into the configuration. Choosing a device runs fillOutputs, which lists its outputs and goes on
 * to showOutput and updateButtons. The vector shown_ links the rows of the output box to indices
 * into config.outputs, so it must be rebuilt after outputs are added or removed. Changes set the
 * ResourceOutputs bit, and records that are added or edited are marked for sending.
 */
#include "lumicast/ui/resource_output_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialog_text.h"
#include "lumicast/model/create.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/string_table.h"
#include "lumicast/ui/naming_dialog.h"

namespace lumicast::ui {

using namespace dialog;

namespace {

constexpr int kHelpTopic = 5400;

}  // namespace

ResourceOutputDialog::ResourceOutputDialog(app::EditorContext& editor, app::HelpPages& help, int device,
                                           QWidget* parent)
    : QDialog(parent), editor_(editor), help_(help) {
    setObjectName(QStringLiteral("OutputCtrlDlg"));
    setWindowTitle(UiText(str::kOutDlgTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    resource_ = new QComboBox(this);
    resource_->setObjectName(QStringLiteral("Resource"));
    // All devices are added in order, so a row is also the device's index, as device() expects.
    for (const ResourceDevice& d : editor.config.devices) resource_->addItem(Latin1(d.Name.view()));
    // Set before the signals are connected, so the first fill comes from the call at the end of
    // the constructor, when all widgets exist.
    resource_->setCurrentIndex(device);
    output_ = new QComboBox(this);
    output_->setObjectName(QStringLiteral("Output"));
    // Editable: what is typed there is the name Add... proposes.
    output_->setEditable(true);
    // Enter must not add a row of its own, as it would have no entry in shown_.
    output_->setInsertPolicy(QComboBox::NoInsert);
    output_->lineEdit()->setMaxLength(limits::kNameLength);
    control_ = new QLineEdit(this);
    control_->setObjectName(QStringLiteral("Control"));
    control_->setMaxLength(limits::kControlLength);

    auto* form = new QFormLayout;
    form->addRow(UiText(str::kOutDlgResource), resource_);
    form->addRow(UiText(str::kOutDlgOutput), output_);
    form->addRow(UiText(str::kOutDlgControl), control_);

    auto* close = Button(this, str::kDevDlgClose, "Close");
    add_ = Button(this, str::kOutDlgAdd, "Add");
    remove_ = Button(this, str::kOutDlgRemove, "Remove");
    auto* helpButton = Button(this, str::kDevDlgHelp, "Help");
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {close, add_, remove_, helpButton}) row->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(row);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(add_, &QPushButton::clicked, this, [this] { addOutput(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeOutput(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { help_.showHelp(kHelpTopic); });
    connect(resource_, &QComboBox::currentIndexChanged, this, [this] { fillOutputs(0); });
    connect(output_, &QComboBox::currentIndexChanged, this, [this] { showOutput(); });
    connect(control_, &QLineEdit::textEdited, this, [this] { controlEdited(); });
    fillOutputs(0);
}

int ResourceOutputDialog::device() const {
    const int d = resource_->currentIndex();
    return d >= 0 && d < static_cast<int>(editor_.config.devices.size()) ? d : -1;
}

// Gives an index into config.outputs, not a row, or -1 if no output is selected.
int ResourceOutputDialog::output() const {
    const int row = output_->currentIndex();
    return row >= 0 && row < static_cast<int>(shown_.size()) ? shown_[static_cast<std::size_t>(row)] : -1;
}

// Lists the outputs of the selected device and selects the given row. Only the upper end is
// limited, so select must not be negative. After the last of three rows is removed, select is 2
// and row 1 is chosen.
void ResourceOutputDialog::fillOutputs(int select) {
    {
        // Keeps showOutput from running while the box and shown_ are only partly filled; it is
        // called once at the end.
        const QSignalBlocker block(output_);
        output_->clear();
        shown_.clear();
        const int d = device();
        for (int i = 0; i < static_cast<int>(editor_.config.outputs.size()); ++i) {
            const ResourceOutput& o = editor_.config.outputs[static_cast<std::size_t>(i)];
            if (d < 0 || o.Resource != static_cast<std::uint32_t>(d)) continue;
            shown_.push_back(i);
            output_->addItem(Latin1(o.Name.view()));
        }
        output_->setCurrentIndex(shown_.empty() ? -1 : std::min(select, static_cast<int>(shown_.size()) - 1));
    }
    showOutput();
}

// Without an output the control field is emptied and disabled. Setting its text from code does not
// emit textEdited, so controlEdited is not run by a mere change of selection.
void ResourceOutputDialog::showOutput() {
    const int o = output();
    control_->setEnabled(o >= 0);
    control_->setText(o >= 0 ? Latin1(editor_.config.outputs[static_cast<std::size_t>(o)].Control.view()) : QString());
    updateButtons();
}

void ResourceOutputDialog::updateButtons() {
    // The limit counts the outputs of all devices together, not those of the selected one.
    add_->setEnabled(device() >= 0 && static_cast<int>(editor_.config.outputs.size()) < limits::kResourceOutputs);
    remove_->setEnabled(output() >= 0);
}

// Runs on each keystroke, so the configuration holds the current text without a separate step to
// apply it.
void ResourceOutputDialog::controlEdited() {
    const int o = output();
    if (o < 0) return;
    ResourceOutput& out = editor_.config.outputs[static_cast<std::size_t>(o)];
    out.Control = control_->text().toLatin1().toStdString();
    out.flags |= record_mark::kSend;
    editor_.config.runtime.changes.set(Change::ResourceOutputs);
}

// Asks for the name before creating the output, so cancelling leaves the list unchanged. The text
// in the output box is passed along as the typed name.
void ResourceOutputDialog::addOutput() {
    const int d = device();
    if (d < 0) {
        editor_.prompt.beep();
        return;
    }
    const std::string typed = output_->currentText().toLatin1().toStdString();
    app::NamingRequest request{.kind = app::NamingKind::OutputAdd, .device = d, .typed = typed, .shift = ShiftHeld()};
    const std::optional<std::string> name =
        AskName(editor_.config, editor_.ui.addedNames, request, editor_.prompt, this);
    if (!name) return;
    const int o = CreateResourceOutput(editor_.config);
    if (o < 0) {
        editor_.prompt.beep();
        return;
    }
    ResourceOutput& out = editor_.config.outputs[static_cast<std::size_t>(o)];
    // The creation call is not told the device, so the owner is set here. It must be set before
    // the refill, which picks outputs by owner.
    out.Resource = static_cast<std::uint32_t>(d);
    out.Name = *name;
    out.flags |= record_mark::kSend;
    app::RememberAddedName(editor_.ui.addedNames, app::NamingKind::OutputAdd, *name);
    editor_.config.runtime.changes.set(Change::ResourceOutputs);
    // Counts the outputs of this device ahead of the new one to find its row. With owners 2, 0, 2,
    // 2 and the new output at index 3 for device 2, indices 0 and 2 count, which gives row 2.
    int row = 0;
    for (int i = 0; i < o; ++i)
        if (editor_.config.outputs[static_cast<std::size_t>(i)].Resource == static_cast<std::uint32_t>(d)) ++row;
    fillOutputs(row);
}

void ResourceOutputDialog::removeOutput() {
    const int o = output();
    if (o < 0) {
        editor_.prompt.beep();
        return;
    }
    // Nothing refers to an output by its index, so it can simply go; the
    // copy taken when the devices dialog opened sends its removal.
    const int row = output_->currentIndex();
    editor_.config.outputs.erase(editor_.config.outputs.begin() + o);
    editor_.config.runtime.changes.set(Change::ResourceOutputs);
    // Entries of shown_ past the erased output are one too high until this rebuilds them. The
    // selection moves to the output that followed, or to the last one left.
    fillOutputs(row);
}

}  // namespace lumicast::ui
