/*
 * Shows and changes the settings of one display section, according to the format it has. The
 * constructor reads them through app::ReadSectionFormat and creates just the controls that this
 * format uses, so several control pointers are tested for null before use. For the two formats
 * with a message list, messages_ is a working copy whose indices match the rows of messageName_,
 * and the text fields edit the selected entry. The stored section is not touched until accept
 * collects the controls through settings and passes them to app::ApplySectionFormat.
 */
#include "lumicast/ui/section_detail_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog_text.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::ui {

using namespace dialog;
namespace format = app::section_format;

namespace {

// One radio button: the string table number of its caption, and its object name.
struct Radio {
    int text;
    const char* name;
};

// A group of four radios whose ids are their values 0..3.
QButtonGroup* RadioGroup(QWidget* parent, QVBoxLayout* column, int title, const char* name,
                         std::initializer_list<Radio> radios, int checked) {
    auto* box = new QGroupBox(UiText(title), parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    int id = 0;
    for (const Radio& r : radios) {
        auto* radio = new QRadioButton(UiText(r.text), box);
        radio->setObjectName(QString::fromLatin1(r.name));
        // The id is the position in the list, so the order in which a caller lists the radios
        // decides the value that is stored.
        group->addButton(radio, id++);
        layout->addWidget(radio);
    }
    // A value without a button leaves the whole group unchecked, and its checkedId() is then -1.
    if (QAbstractButton* b = group->button(checked)) b->setChecked(true);
    column->addWidget(box);
    return group;
}

// A combo box that accepts typed names. NoInsert keeps Enter from adding a row by itself, which in
// the message box would break the match between rows and messages_.
QComboBox* NameBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(limits::kNameLength);
    return box;
}

// The section's Format; one out of range is treated as Custom, as read-back does.
int FormatOf(const DisplayUnit& unit, int section) {
    const std::uint32_t f = unit.sections[static_cast<std::size_t>(section)].Format;
    return f < static_cast<std::uint32_t>(format::kCount) ? static_cast<int>(f) : format::kCustom;
}

void Fill(QComboBox* box, const std::vector<std::string>& names, const std::string& current) {
    for (const std::string& n : names) box->addItem(Latin1(n));
    // Set last, because adding the first item to an empty box selects it and would replace the
    // text. The current name need not be among the items.
    box->setEditText(Latin1(current));
}

}  // namespace

// unit and section index the configuration directly, so they must be valid; RunSectionDetailDialog
// checks them. The format is read once and stays the same for as long as the dialog lives.
SectionDetailDialog::SectionDetailDialog(app::EditorContext& editor, app::HelpPages& help, int unit, int section,
                                         QWidget* parent)
    : QDialog(parent),
      editor_(editor),
      help_(help),
      unit_(unit),
      section_(section),
      format_(FormatOf(editor.config.units[static_cast<std::size_t>(unit)], section)) {
    const DisplayUnit& u = editor.config.units[static_cast<std::size_t>(unit)];
    const app::SectionFormatSettings read = app::ReadSectionFormat(u, section);
    // A copy, so Cancel drops edited, added and removed messages alike.
    messages_ = read.messages;
    setObjectName(QStringLiteral("SectionDetailDlg"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(Latin1(str::SectionFormatName(format_)));

    auto* unitName = new QLabel(Latin1(u.Name.view()), this);
    unitName->setObjectName(QStringLiteral("UnitName"));
    // Sections count from 0 in the code and from 1 on screen.
    auto* sectionNumber =
        new QLabel(Latin1(PrintfDynamic(str::Text(str::kSectionNumberTip).data(), section + 1)), this);
    sectionNumber->setObjectName(QStringLiteral("SectionNumber"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(UiText(str::kSfDlgUnit), this));
    heading->addWidget(unitName);
    heading->addStretch();
    heading->addWidget(sectionNumber);

    auto* choices = new QHBoxLayout;
    auto* column = new QVBoxLayout;
    characterSet_ = RadioGroup(this, column, str::kSfDlgCharacterSet, "CharacterSet",
                               {{str::kSfDlgLargeFixed, "LargeFixed"},
                                {str::kSfDlgLargeProportional, "LargeProportional"},
                                {str::kSfDlgMediumProportional, "MediumProportional"},
                                {str::kSfDlgSmallProportional, "SmallProportional"}},
                               read.characterSet);
    choices->addLayout(column);
    column = new QVBoxLayout;
    justify_ = RadioGroup(this, column, str::kSfDlgJustify, "Justify",
                          {{str::kSfDlgLeft, "Left"},
                           {str::kSfDlgCentre, "Centre"},
                           {str::kSfDlgRight, "Right"},
                           {str::kSfDlgFull, "Full"}},
                          read.justify);
    choices->addLayout(column);
    column = new QVBoxLayout;
    colour_ = RadioGroup(this, column, str::kSfDlgColour, "Colour",
                         {{str::kSfDlgDefault, "Default"},
                          {str::kSfDlgGreen, "Green"},
                          {str::kSfDlgRed, "Red"},
                          {str::kSfDlgAmber, "Amber"}},
                         static_cast<int>(read.colour));
    choices->addLayout(column);

    // Only the controls of this format exist.
    auto* form = new QFormLayout;
    const bool listed = format_ == format::kUserSelected || format_ == format::kTallySelected;
    if (listed) {
        messageName_ = NameBox(this, "MessageName");
        // Added in the order of messages_, since message() uses the row number as the index.
        for (const app::SectionMessage& m : messages_) messageName_->addItem(Latin1(m.name));
        auto* add = Button(this, str::kSfDlgAdd, "Add");
        remove_ = Button(this, str::kSfDlgRemove, "Remove");
        auto* row = new QHBoxLayout;
        row->addWidget(messageName_, 1);
        row->addWidget(add);
        row->addWidget(remove_);
        form->addRow(UiText(str::kSfDlgMessageName), row);
        connect(add, &QPushButton::clicked, this, [this] { addMessage(); });
        connect(remove_, &QPushButton::clicked, this, [this] { removeMessage(); });
    }
    // This comparison relies on the order of the format constants. The custom, fixed message and
    // two list formats all use text_ further down, so none of them may come after kTallySelected.
    if (format_ <= format::kTallySelected) {
        text_ = new QLineEdit(this);
        text_->setObjectName(QStringLiteral("Message"));
        text_->setMaxLength(limits::kControlLength);
        form->addRow(UiText(str::kSfDlgMessage), text_);
    }
    if (format_ == format::kTallySelected) {
        tallyAddress_ = new QLineEdit(this);
        tallyAddress_->setObjectName(QStringLiteral("TallyAddress"));
        tallyAddress_->setMaxLength(limits::kNameLength);
        form->addRow(UiText(str::kSfDlgTallyAddress), tallyAddress_);
        // textEdited reports typing but not setText, so showMessage can fill the field without
        // writing back into messages_.
        connect(tallyAddress_, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (message() >= 0) messages_[static_cast<std::size_t>(message())].tallyAddress = Bytes(t);
        });
    }
    if (format_ == format::kPrimarySource || format_ == format::kCombinedSources) {
        destination_ = NameBox(this, "Destination");
        std::vector<std::string> destinations;
        for (const ResourceItem& item : editor.config.items) {
            const std::string name = item.Name.str();
            // Type is a set of bits, so an item may be a destination among other things. Names
            // that several items share are offered once, in the order they are first met.
            if ((item.Type & item_type::kDestination) != 0 &&
                std::find(destinations.begin(), destinations.end(), name) == destinations.end())
                destinations.push_back(name);
        }
        // A destination the section names that the system does not hold (or NAME()).
        if (!read.destination.empty() &&
            std::find(destinations.begin(), destinations.end(), read.destination) == destinations.end())
            destinations.push_back(read.destination);
        Fill(destination_, destinations, read.destination);
        device_ = NameBox(this, "Device");
        std::vector<std::string> devices;
        for (const ResourceDevice& d : editor.config.devices) devices.push_back(d.Name.str());
        Fill(device_, devices, read.device);
        form->addRow(UiText(str::kSfDlgDestination), destination_);
        form->addRow(UiText(str::kSfDlgDevice), device_);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* helpButton = Button(this, str::kSfDlgHelp, "Help");
    buttons->addButton(helpButton, QDialogButtonBox::HelpRole);
    // accept is virtual, so OK reaches this class's own version.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { help_.showHelp(app::SectionDetailHelpTopic(format_)); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(choices);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // A radio's parent is its group box, so disabling that box disables the whole group.
    if (format_ == format::kCustom) {
        // The text is the whole Control: nothing is generated.
        for (QButtonGroup* g : {characterSet_, justify_, colour_})
            g->buttons().front()->parentWidget()->setEnabled(false);
        helpButton->setEnabled(false);
        text_->setText(Latin1(read.text));
    } else if (format_ == format::kFixedMessage) {
        // The permitted length depends on the radios, so it is set before the text goes in and
        // again whenever a choice changes. idToggled comes both for the button going off and for
        // the one going on, so one click works the limit out twice.
        limitFixedMessage();
        text_->setText(Latin1(read.text));
        for (QButtonGroup* g : {characterSet_, justify_, colour_})
            connect(g, &QButtonGroup::idToggled, this, [this] { limitFixedMessage(); });
    } else if (listed) {
        connect(text_, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (message() >= 0) messages_[static_cast<std::size_t>(message())].text = Bytes(t);
        });
        connect(messageName_, &QComboBox::currentIndexChanged, this, [this] { showMessage(); });
        const int count = static_cast<int>(messages_.size());
        const int selected = format_ == format::kUserSelected ? read.selectedMessage : 0;
        {
            // Setting the row sends no signal if it is unchanged, as with row 0 after the first
            // item was added. Blocking the signal and calling showMessage directly fills the
            // fields exactly once either way.
            const QSignalBlocker block(messageName_);
            // No messages give no row, and a stored choice out of range falls back to the first:
            // with 3 messages, 2 stays 2 and 5 becomes 0.
            messageName_->setCurrentIndex(count == 0 ? -1 : (selected >= 0 && selected < count ? selected : 0));
        }
        showMessage();
    }
}

// Index of the selected message, or -1 when the format has no list, no row is selected or the row
// has no entry in messages_. Callers test for -1 before indexing.
int SectionDetailDialog::message() const {
    if (messageName_ == nullptr) return -1;
    const int row = messageName_->currentIndex();
    return row >= 0 && row < static_cast<int>(messages_.size()) ? row : -1;
}

// Copies the selected message into the fields. With none selected, an empty message clears them,
// and they are disabled together with Remove. It uses text_ and remove_ without a test, so it must
// be called just for the formats with a list.
void SectionDetailDialog::showMessage() {
    const int m = message();
    const app::SectionMessage none;
    const app::SectionMessage& shown = m >= 0 ? messages_[static_cast<std::size_t>(m)] : none;
    text_->setText(Latin1(shown.text));
    text_->setEnabled(m >= 0);
    if (tallyAddress_ != nullptr) {
        tallyAddress_->setText(Latin1(shown.tallyAddress));
        tallyAddress_->setEnabled(m >= 0);
    }
    remove_->setEnabled(m >= 0);
}

// Adds a message under the name typed into the box. An empty name, one already in the list, or one
// that app::IsWritable turns down gets a beep and changes nothing.
void SectionDetailDialog::addMessage() {
    const std::string name = Bytes(messageName_->currentText());
    const bool taken = std::any_of(messages_.begin(), messages_.end(),
                                   [&name](const app::SectionMessage& m) { return m.name == name; });
    if (name.empty() || taken || !app::IsWritable(name)) {
        editor_.prompt.beep();
        return;
    }
    const std::string fresh(app::kNewEntryText);
    messages_.push_back({name, fresh, fresh});
    {
        // The list and the box change one after the other. With the signal held back, showMessage
        // runs once, when both agree again.
        const QSignalBlocker block(messageName_);
        messageName_->addItem(Latin1(name));
        messageName_->setCurrentIndex(messageName_->count() - 1);
    }
    showMessage();
    text_->setFocus();
    // The placeholder is selected, so the first key typed replaces it.
    text_->selectAll();
}

// Removes the selected message and selects the one before it: taking out row 2 selects row 1.
// Taking out row 0 selects the new row 0, or nothing if the list is now empty.
void SectionDetailDialog::removeMessage() {
    const int m = message();
    if (m < 0) return;
    messages_.erase(messages_.begin() + m);
    {
        // removeItem can change the current row, which would otherwise call showMessage halfway
        // through.
        const QSignalBlocker block(messageName_);
        messageName_->removeItem(m);
        messageName_->setCurrentIndex(messages_.empty() ? -1 : std::max(m - 1, 0));
    }
    showMessage();
}

// The limit is worked out from the choices now on screen, not from the stored ones. If it falls
// below the length of the present text, setMaxLength cuts the text to fit.
void SectionDetailDialog::limitFixedMessage() {
    text_->setMaxLength(app::FixedMessageLimit(settings(), editor_.config.units[static_cast<std::size_t>(unit_)]));
}

// Reads the controls into a settings record without changing anything, which lets
// limitFixedMessage use it as well as accept. Fields whose controls this format lacks keep their
// defaults.
app::SectionFormatSettings SectionDetailDialog::settings() const {
    app::SectionFormatSettings s;
    s.format = format_;
    s.characterSet = characterSet_->checkedId();
    s.justify = justify_->checkedId();
    const int colour = colour_->checkedId();
    // With no colour checked the id is -1, which must not be cast to a colour.
    s.colour = colour < 0 ? app::SectionColour::Default : static_cast<app::SectionColour>(colour);
    // In the list formats text_ shows one message of many, and its content is already in
    // messages_.
    if (format_ <= format::kFixedMessage) s.text = Bytes(text_->text());
    s.messages = messages_;
    if (device_ != nullptr) s.device = Bytes(device_->currentText());
    if (destination_ != nullptr) s.destination = Bytes(destination_->currentText());
    return s;
}

// A refusal beeps and leaves the dialog open with the entries as they are. stored_ is set just on
// success, and RunSectionDetailDialog returns it to its caller.
void SectionDetailDialog::accept() {
    if (app::ApplySectionFormat(editor_.compiler, unit_, section_, settings()) == app::Outcome::Refused) {
        editor_.prompt.beep();
        return;
    }
    stored_ = true;
    QDialog::accept();
}

// Runs the dialog modally and tells whether new settings were stored. Cancel gives false, and so
// does a unit or section out of range, for which no dialog appears.
bool RunSectionDetailDialog(app::EditorContext& editor, app::HelpPages& help, int unit, int section, QWidget* parent) {
    if (unit < 0 || unit >= static_cast<int>(editor.config.units.size()) || section < 0 || section > 2) return false;
    // The dialog reads and writes the stored Control: an in-place edit of
    // the same section is kept first.
    const app::EditorState& e = editor.ui.editor;
    if (e.open && e.unit == unit && e.section == section) {
        // Saving comes before closing, and both before the dialog is built, because its
        // constructor reads the section at once.
        app::SaveEditorText(editor);
        app::CloseEditor(editor);
    }
    SectionDetailDialog dialog(editor, help, unit, section, parent);
    dialog.exec();
    return dialog.stored();
}

}  // namespace lumicast::ui
