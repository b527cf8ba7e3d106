/*
 * Edits the GPI outputs and the base addresses of the GPI inputs, writing edits straight into the
 * configuration instead of waiting for an OK. The name list holds the outputs in record order, so
 * its row is the record index that current() uses to find the output being edited. Field edits go
 * through outputChanged(), which marks the record and the output list as changed. While
 * fillNames() and showOutput() load the boxes they raise filling_, so that the combo box signals
 * are not taken for edits. Closing by any route runs tryClose(), which keeps the dialog open while
 * a check fails.
 */
#include "lumicast/ui/gpi_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "dialog_text.h"
#include "lumicast/app/gpi_checks.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "lumicast/ui/naming_dialog.h"

namespace lumicast::ui {

using namespace dialog;

namespace {

constexpr int kHelpTopic = 5600;

// Row 0 is interface 1, so code that moves between row and record has to add or subtract one.
QComboBox* InterfaceBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (int n = 1; n <= limits::kGPIInterfaces; ++n) box->addItem(QString::number(n));
    return box;
}

// Rows are the port index counted from 0, while the captions count from 1: row 0 shows port 1.
QComboBox* PortBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (int n = 1; n <= limits::kGPIPorts; ++n)
        box->addItem(Latin1(Printf(str::Text(str::kPortSetupCom).data(), static_cast<unsigned>(n))));
    return box;
}

// The digit count limits both the length and the pattern, so 4 digits allow 0 to 9999. An empty
// text passes too, which is why Number() can come back without a value.
QLineEdit* NumberEdit(QWidget* parent, const char* name, int digits) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(digits);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), edit));
    return edit;
}

// Gives no value for an empty text or a number too large for 32 bits, so callers can tell a blank
// box from a typed 0.
std::optional<std::uint32_t> Number(const QLineEdit* edit) {
    bool ok = false;
    const uint value = edit->text().trimmed().toUInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

// state_ is taken as the dialog opens, before any edit, and goes to the closing check in
// tryClose().
GPIDialog::GPIDialog(app::EditorContext& editor, app::HelpPages& help, QWidget* parent)
    : QDialog(parent),
      editor_(editor),
      help_(help),
      state_(OpenResourceDialog(editor.config, app::ResourceDialog::GPIs)) {
    setObjectName(QStringLiteral("GPIDlg"));
    setWindowTitle(UiText(str::kGpiDlgTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("Name"));
    name_->setEditable(true);
    // Enter in the name box must not add a row: a row without a record would break the match
    // between row and record index.
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->lineEdit()->setMaxLength(limits::kNameLength);
    interface_ = InterfaceBox(this, "Interface");
    port_ = PortBox(this, "Port");
    address_ = NumberEdit(this, "Address", 4);
    size_ = NumberEdit(this, "Size", 2);
    control_ = new QLineEdit(this);
    control_->setObjectName(QStringLiteral("Control"));
    control_->setMaxLength(limits::kControlLength);

    auto* outputs = new QGroupBox(UiText(str::kGpiDlgOutputs), this);
    auto* outputForm = new QFormLayout(outputs);
    outputForm->addRow(UiText(str::kGpiDlgName), name_);
    outputForm->addRow(UiText(str::kGpiDlgInterface), interface_);
    outputForm->addRow(UiText(str::kGpiDlgPort), port_);
    outputForm->addRow(UiText(str::kGpiDlgAddress), address_);
    outputForm->addRow(UiText(str::kGpiDlgSize), size_);
    outputForm->addRow(UiText(str::kGpiDlgControl), control_);

    inputInterface_ = InterfaceBox(this, "InputInterface");
    inputPort_ = PortBox(this, "InputPort");
    inputBase_ = new QLineEdit(this);
    inputBase_->setObjectName(QStringLiteral("BaseAddress"));
    inputBase_->setMaxLength(5);
    auto* inputs = new QGroupBox(UiText(str::kGpiDlgInputs), this);
    auto* inputForm = new QFormLayout(inputs);
    inputForm->addRow(UiText(str::kGpiDlgInterface), inputInterface_);
    inputForm->addRow(UiText(str::kGpiDlgPort), inputPort_);
    inputForm->addRow(UiText(str::kGpiDlgBaseAddress), inputBase_);

    auto button = [this](int text, const char* name) {
        auto* b = new QPushButton(UiText(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // Otherwise Enter typed in one of the edit boxes would press a button.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* close = button(str::kGpiDlgClose, "Close");
    add_ = button(str::kGpiDlgAdd, "Add");
    QPushButton* renameButton = button(str::kGpiDlgRename, "Rename");
    QPushButton* removeButton = button(str::kGpiDlgRemove, "Remove");
    QPushButton* helpButton = button(str::kGpiDlgHelp, "Help");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {close, add_, renameButton, removeButton, helpButton}) buttons->addWidget(b);
    buttons->addStretch();

    auto* groups = new QVBoxLayout;
    groups->addWidget(outputs);
    groups->addWidget(inputs);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(groups, 1);
    layout->addLayout(buttons);

    // A new output starts on the port the record defaults would give it.
    const GPIOutput defaults;
    // The record counts interfaces from 1 and ports from 0, so only the interface is shifted to
    // get its row. With no outputs yet, showOutput() leaves these rows alone and add() picks them
    // up.
    interface_->setCurrentIndex(defaults.Interface - 1);
    port_->setCurrentIndex(defaults.Port);
    inputBase_->setText(Latin1(app::GPIInputBaseText(editor_.config.gpiInputs, {0, 0})));

    connect(close, &QPushButton::clicked, this, [this] { tryClose(); });
    connect(add_, &QPushButton::clicked, this, [this] { add(); });
    connect(renameButton, &QPushButton::clicked, this, [this] { rename(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { remove(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { help_.showHelp(kHelpTopic); });
    // Clearing and refilling the list changes its row several times; the guard keeps showOutput()
    // from running on a half-filled list.
    connect(name_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) showOutput();
    });

    // Row 2 stores interface 3. The negative index is a blank box, which has no interface to
    // store.
    connect(interface_, &QComboBox::currentIndexChanged, this, [this](int index) {
        GPIOutput* g = current();
        if (filling_ || g == nullptr || index < 0) return;
        g->Interface = static_cast<std::uint8_t>(index + 1);
        outputChanged(record_mark::kSend);
    });
    connect(port_, &QComboBox::currentIndexChanged, this, [this](int index) {
        GPIOutput* g = current();
        if (filling_ || g == nullptr || index < 0) return;
        g->Port = static_cast<std::uint8_t>(index);
        outputChanged(record_mark::kSend);
    });
    // Address and size are kept only while the range stays inside the
    // address space; a half-typed value out of range leaves the record alone.
    connect(address_, &QLineEdit::textEdited, this, [this] {
        // The end of the range is exclusive: base plus size may equal kGPIAddresses, and the range
        // then ends on the last address. No filling_ test is needed here, because textEdited comes
        // from typing and not from setText().
        GPIOutput* g = current();
        const std::optional<std::uint32_t> v = Number(address_);
        if (g == nullptr || !v || *v >= static_cast<std::uint32_t>(limits::kGPIAddresses) ||
            *v + g->Size > static_cast<std::uint32_t>(limits::kGPIAddresses))
            return;
        g->Base = *v;
        outputChanged(record_mark::kSend);
    });
    // An empty box or a 0 is passed over, so while the user clears and retypes the number the
    // record keeps its former size.
    connect(size_, &QLineEdit::textEdited, this, [this] {
        GPIOutput* g = current();
        const std::optional<std::uint32_t> v = Number(size_);
        if (g == nullptr || !v || *v < 1 || *v > static_cast<std::uint32_t>(limits::kGPIMaxSize) ||
            g->Base + *v > static_cast<std::uint32_t>(limits::kGPIAddresses))
            return;
        g->Size = *v;
        outputChanged(record_mark::kSend);
    });
    // The control text has a mark of its own, kSendControl, which keeps this change apart from
    // those of port, address and size.
    connect(control_, &QLineEdit::textEdited, this, [this] {
        GPIOutput* g = current();
        if (g == nullptr) return;
        SetGPIControl(*g, Bytes(control_->text()));
        outputChanged(record_mark::kSendControl);
    });

    connect(inputInterface_, &QComboBox::currentIndexChanged, this, [this] { showInput(); });
    connect(inputPort_, &QComboBox::currentIndexChanged, this, [this] { showInput(); });
    // The base belongs to the pair of interface and port shown at that moment, both counted from
    // 0, so the place is read afresh on each edit.
    connect(inputBase_, &QLineEdit::textEdited, this, [this] {
        const SerialPlace place{inputInterface_->currentIndex(), inputPort_->currentIndex()};
        (void)app::SetGPIInputBase(editor_.config, place, Bytes(inputBase_->text()));
    });

    // Comes last because it loads the boxes through showOutput(), which needs all of them to
    // exist; -1 stands for no output.
    fillNames(editor_.config.gpiOutputs.empty() ? -1 : 0);
}

// The upper bound matters while list and records differ: between the erase in remove() and the
// refill, the list has one row more than there are records.
int GPIDialog::selectedOutput() const {
    const int i = name_->currentIndex();
    return i >= 0 && i < static_cast<int>(editor_.config.gpiOutputs.size()) ? i : -1;
}

// The pointer leads into the record list itself. Get it again after an output was added or
// removed, as it may then point at another record or at none.
GPIOutput* GPIDialog::current() {
    const int i = selectedOutput();
    return i < 0 ? nullptr : &editor_.config.gpiOutputs[static_cast<std::size_t>(i)];
}

// Expects a selected output, since current() is used without a null test; callers check that
// first. The mark is added to the flags, so marks set earlier stay.
void GPIDialog::outputChanged(std::uint16_t mark) {
    current()->flags |= mark;
    editor_.config.runtime.changes.set(Change::GPIOutputs);
}

// Rebuilds the list from the records and selects the given row, or none for -1. The call to
// showOutput() has to come after the list is finished, because showOutput() lowers filling_ on its
// way out. Adding is switched off once kGPIOutputs records exist.
void GPIDialog::fillNames(int select) {
    filling_ = true;
    name_->clear();
    for (const GPIOutput& g : editor_.config.gpiOutputs) name_->addItem(Latin1(g.Name.view()));
    name_->setCurrentIndex(select);
    if (select < 0) name_->setEditText(QString());
    filling_ = false;
    add_->setEnabled(static_cast<int>(editor_.config.gpiOutputs.size()) < limits::kGPIOutputs);
    showOutput();
}

void GPIDialog::showOutput() {
    const GPIOutput* g = current();
    filling_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{interface_, port_, address_, size_, control_})
        w->setEnabled(g != nullptr);
    if (g != nullptr) {
        // Interface 0 leaves the box blank, 3 picks row 2, and a number beyond the list shows the
        // last row. This limits only the display: with filling_ raised, the record keeps its
        // value.
        interface_->setCurrentIndex(g->Interface == 0 ? -1 : std::min<int>(g->Interface, limits::kGPIInterfaces) - 1);
        port_->setCurrentIndex(std::min<int>(g->Port, limits::kGPIPorts - 1));
        address_->setText(QString::number(g->Base));
        size_->setText(QString::number(g->Size));
        control_->setText(Latin1(g->Control.view()));
    } else {
        // Address, size and the two lists keep what they last showed, and add() takes its starting
        // values from there.
        control_->clear();
    }
    filling_ = false;
}

// Loading the text by setText() sends no textEdited, so the shown base is not stored back.
void GPIDialog::showInput() {
    const SerialPlace place{inputInterface_->currentIndex(), inputPort_->currentIndex()};
    inputBase_->setText(Latin1(app::GPIInputBaseText(editor_.config.gpiInputs, place)));
}

void GPIDialog::add() {
    if (static_cast<int>(editor_.config.gpiOutputs.size()) >= limits::kGPIOutputs) {
        editor_.prompt.beep();
        return;
    }
    const std::string typed = Bytes(name_->currentText());
    app::NamingRequest request;
    request.kind = app::NamingKind::GPIOutputAdd;
    request.typed = typed;
    request.shift = ShiftHeld();
    const std::optional<std::string> name =
        AskName(editor_.config, editor_.ui.addedNames, request, editor_.prompt, this);
    if (!name) return;
    // A blank address or size goes in as 0. A list without a selected row gives -1, which becomes
    // the first entry: interface 1 and port 0.
    const int added = app::AddGPIOutput(editor_.config, *name, Number(address_).value_or(0), Number(size_).value_or(0),
                                        static_cast<std::uint8_t>(std::max(interface_->currentIndex(), 0) + 1),
                                        static_cast<std::uint8_t>(std::max(port_->currentIndex(), 0)));
    if (added < 0) return;
    RememberAddedName(editor_.ui.addedNames, app::NamingKind::GPIOutputAdd, *name);
    fillNames(added);
}

void GPIDialog::rename() {
    GPIOutput* g = current();
    if (g == nullptr) {
        editor_.prompt.beep();
        return;
    }
    const std::string old = g->Name.str();
    app::NamingRequest request;
    request.kind = app::NamingKind::GPIOutputRename;
    request.current = old;
    const std::optional<std::string> name =
        AskName(editor_.config, editor_.ui.addedNames, request, editor_.prompt, this);
    // Confirming the same name counts as a cancel, so the record is not marked for sending.
    if (!name || *name == old) return;
    const int at = selectedOutput();
    g->Name = *name;
    outputChanged(record_mark::kSend);
    fillNames(at);
}

void GPIDialog::remove() {
    const int at = selectedOutput();
    if (at < 0) {
        editor_.prompt.beep();
        return;
    }
    auto& outputs = editor_.config.gpiOutputs;
    outputs.erase(outputs.begin() + at);
    // The record that could carry a mark is gone, so only the flag for the whole list is set.
    editor_.config.runtime.changes.set(Change::GPIOutputs);
    // Selects the output that moved up into the gap, or the new last one: removing row 2 of three
    // selects row 1, removing row 0 selects row 0 again.
    fillNames(outputs.empty() ? -1 : std::min(at, static_cast<int>(outputs.size()) - 1));
}

void GPIDialog::tryClose() {
    const app::GPICloseCheck check = app::CloseGPIDialog(editor_.config, editor_.prompt, state_);
    switch (check.failure) {
        case app::GPICloseFailure::None: QDialog::accept(); return;
        case app::GPICloseFailure::Overlap:
            // The list is refilled even if this output is already selected. Setting the same row
            // again would send no signal, and the address box would go on showing a refused number
            // instead of the record's value.
            fillNames(check.output);
            address_->setFocus();
            return;
        case app::GPICloseFailure::OutputPort:
            fillNames(check.output);
            port_->setFocus();
            return;
        case app::GPICloseFailure::InputPort:
            inputInterface_->setCurrentIndex(check.place.interfaceIndex);
            inputPort_->setCurrentIndex(check.place.portIndex);
            // Called directly because the two lists send no signal when they already stand on this
            // place.
            showInput();
            inputBase_->setFocus();
            return;
    }
}

// Escape and the window's close button end up here, so they have to pass the same checks as the
// Close button.
void GPIDialog::reject() {
    tryClose();
}

void RunGPIDialog(app::EditorContext& editor, app::HelpPages& help, QWidget* parent) {
    GPIDialog dialog(editor, help, parent);
    dialog.exec();
}

}  // namespace lumicast::ui
