/*
 * Edits the interconnections, each a named origin with the ends that belong to it. Heads and ends
 * are records of one list, tied together only by an equal name; Connect holds the origin in a head
 * and the end's own text in an end. The dialog keeps no record indexes between actions: head() and
 * end() search for the record again from the selected rows. Changes go straight into the
 * configuration and are reported through changed(), after which the lists are refilled where their
 * texts changed.
 */
#include "lumicast/ui/interconnections_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "dialog_text.h"
#include "lumicast/model/create.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/removal.h"
#include "lumicast/model/string_table.h"
#include "lumicast/ui/naming_dialog.h"

namespace lumicast::ui {

using namespace dialog;

namespace {

constexpr int kHelpTopic = 5500;
// Origins and ends are "device::item" texts and take what Connect holds.
// An origin or an end is a whole DEVICE::ITEM text.
const int kConnectLength = app::NameLengthOf(app::NamingKind::EndReplace);

bool IsHead(const Interconnection& r) {
    return (r.Type & interconnection_type::kHead) != 0;
}

// The end text check shared by Add End and Replace End; shows the refusal.
bool AcceptEnd(const SystemConfig& config, std::string_view text, Prompt& prompt) {
    const app::NamingRequest request{app::NamingKind::EndReplace, -1, {}, {}, false};
    return app::AcceptName(config, request, text, prompt) == app::Outcome::Done;
}

// Fills the request and passes it on. The ui:: is needed, as a plain AskName would find only this
// function, whose parameters differ.
std::optional<std::string> AskName(const SystemConfig& config, Prompt& prompt, const app::AddedNames& names,
                                   app::NamingKind kind, std::string_view current, QWidget* parent) {
    app::NamingRequest request;
    request.kind = kind;
    request.current = current;
    request.shift = ShiftHeld();
    return ui::AskName(config, names, request, prompt, parent);
}

}  // namespace

InterconnectionsDialog::InterconnectionsDialog(SystemConfig& config, Prompt& prompt, app::AddedNames& names,
                                               app::HelpPages& help, QWidget* parent)
    : QDialog(parent),
      config_(config),
      prompt_(prompt),
      names_(names),
      help_(help),
      state_(app::OpenResourceDialog(config, app::ResourceDialog::Interconnections)) {
    setObjectName(QStringLiteral("InterconnectionsDlg"));
    setWindowTitle(UiText(str::kIcTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("Name"));
    name_->setEditable(true);
    // Typed text must not become a row of its own, because rows stand for existing heads and their
    // text is used to find the record.
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->lineEdit()->setMaxLength(limits::kNameLength);
    origin_ = new QLineEdit(this);
    origin_->setObjectName(QStringLiteral("Origin"));
    origin_->setMaxLength(kConnectLength);
    ends_ = new QComboBox(this);
    ends_->setObjectName(QStringLiteral("Ends"));
    ends_->setEditable(true);
    ends_->setInsertPolicy(QComboBox::NoInsert);
    ends_->lineEdit()->setMaxLength(kConnectLength);

    auto* usageBox = new QGroupBox(UiText(str::kIcUsage), this);
    auto* usageLayout = new QHBoxLayout(usageBox);
    usage_ = new QButtonGroup(this);
    const int usageTexts[3] = {str::kIcNormal, str::kIcOnAir, str::kIcNextToAir};
    const char* usageNames[3] = {"Normal", "OnAir", "NextToAir"};
    for (int u = 0; u < 3; ++u) {
        auto* radio = new QRadioButton(UiText(usageTexts[u]), usageBox);
        radio->setObjectName(QString::fromLatin1(usageNames[u]));
        // The button id is the usage value that storeUsage() puts into the record: 0 normal, 1 on
        // air, 2 next to air. The order of the two arrays above is therefore fixed.
        usage_->addButton(radio, u);
        usageLayout->addWidget(radio);
    }

    auto* form = new QFormLayout;
    form->addRow(UiText(str::kIcName), name_);
    form->addRow(UiText(str::kIcOrigin), origin_);
    form->addRow(usageBox);
    form->addRow(UiText(str::kIcEnds), ends_);

    auto* close = Button(this, str::kIcClose, "Close");
    // Enter closes the dialog. The other buttons are made without auto-default, so having the
    // focus does not make one of them the default instead.
    close->setDefault(true);
    add_ = Button(this, str::kIcAdd, "Add");
    auto* renameButton = Button(this, str::kIcRename, "Rename");
    auto* removeButton = Button(this, str::kIcRemove, "Remove");
    addEnd_ = Button(this, str::kIcAddEnd, "AddEnd");
    auto* replaceEndButton = Button(this, str::kIcReplaceEnd, "ReplaceEnd");
    auto* removeEndButton = Button(this, str::kIcRemoveEnd, "RemoveEnd");
    auto* helpButton = Button(this, str::kIcHelp, "Help");
    auto* column = new QVBoxLayout;
    for (QPushButton* b :
         {close, add_, renameButton, removeButton, addEnd_, replaceEndButton, removeEndButton, helpButton})
        column->addWidget(b);
    column->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(column);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(add_, &QPushButton::clicked, this, [this] { add(); });
    connect(renameButton, &QPushButton::clicked, this, [this] { rename(); });
    connect(removeButton, &QPushButton::clicked, this, [this] { remove(); });
    connect(addEnd_, &QPushButton::clicked, this, [this] { addEnd(); });
    connect(replaceEndButton, &QPushButton::clicked, this, [this] { replaceEnd(); });
    connect(removeEndButton, &QPushButton::clicked, this, [this] { removeEnd(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { help_.showHelp(kHelpTopic); });
    connect(name_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) showHead();
    });
    connect(origin_, &QLineEdit::textEdited, this, [this] { storeOrigin(); });
    // idClicked comes from a click and not from setChecked(), so showHead() can set the button
    // without storing anything.
    connect(usage_, &QButtonGroup::idClicked, this, [this](int id) { storeUsage(id); });

    fillHeads({}, 0);
}

// Accepting and rejecting both pass through here, so the Close button, Escape and the window's
// close button all release the state taken at opening. closed_ limits that to one time if done()
// is called again.
void InterconnectionsDialog::done(int result) {
    if (!closed_) {
        closed_ = true;
        app::CloseResourceDialog(config_, state_);
    }
    QDialog::done(result);
}

// Takes the text of the selected row, not of the edit field, so a half-typed name does not lose
// the head that is being edited.
std::string InterconnectionsDialog::headName() const {
    return name_->currentIndex() < 0 ? std::string() : Bytes(name_->itemText(name_->currentIndex()));
}

// Gives the index in the record list, which differs from the row: the list also holds the ends.
int InterconnectionsDialog::head() const {
    if (name_->currentIndex() < 0) return -1;
    return FindInterconnection(config_, headName(), std::nullopt, interconnection_type::kHead);
}

// Searches by the head's name and the end's text together, with type 0, the type that addEnd()
// gives an end.
int InterconnectionsDialog::end() const {
    if (head() < 0 || ends_->currentIndex() < 0) return -1;
    return FindInterconnection(config_, headName(), Bytes(ends_->itemText(ends_->currentIndex())), 0);
}

// Selects the head with the given name. If there is none, the fallback row is used, held within
// the list: after the last of three heads is removed, row 2 becomes row 1. An empty list ends at
// -1.
void InterconnectionsDialog::fillHeads(const std::string& select, int fallbackRow) {
    filling_ = true;
    name_->clear();
    int row = -1;
    for (const Interconnection& r : config_.interconnections) {
        if (!IsHead(r)) continue;
        // The count before the item is added is the row it will get.
        if (r.Name == select) row = name_->count();
        name_->addItem(Latin1(r.Name.view()));
    }
    if (row < 0 && name_->count() > 0) row = std::clamp(fallbackRow, 0, name_->count() - 1);
    name_->setCurrentIndex(row);
    filling_ = false;
    showHead();
}

void InterconnectionsDialog::showHead() {
    const int h = head();
    const Interconnection* r = h >= 0 ? &config_.interconnections[static_cast<std::size_t>(h)] : nullptr;
    origin_->setText(r ? Latin1(r->Connect.view()) : QString());
    origin_->setEnabled(r != nullptr);
    const int usage = r ? (r->Type & interconnection_type::kUsageMask) : 0;
    for (QAbstractButton* b : usage_->buttons()) b->setEnabled(r != nullptr);
    // A usage value without a button gives null here, hence the test.
    if (QAbstractButton* b = usage_->button(usage)) b->setChecked(true);
    fillEnds({});
}

// Collects the records that share the head's name and are not heads themselves. If the wanted text
// is not among them the first end is selected, or none when there are no ends. No guard is raised,
// as nothing is connected to the row changes of this box.
void InterconnectionsDialog::fillEnds(const std::string& select) {
    ends_->clear();
    const std::string name = headName();
    int row = -1;
    if (head() >= 0) {
        for (const Interconnection& r : config_.interconnections) {
            if (IsHead(r) || !(r.Name == name)) continue;
            if (r.Connect == select) row = ends_->count();
            ends_->addItem(Latin1(r.Connect.view()));
        }
    }
    ends_->setCurrentIndex(row >= 0 ? row : (ends_->count() > 0 ? 0 : -1));
    updateButtons();
}

void InterconnectionsDialog::updateButtons() {
    // Heads and ends draw on the same limit, so adding ends also uses up the room for new heads.
    const bool room = static_cast<int>(config_.interconnections.size()) < limits::kInterconnections;
    add_->setEnabled(room);
    addEnd_->setEnabled(room && head() >= 0);
}

// The tally system takes a head with all its ends, so any change resends the head.
void InterconnectionsDialog::changed(int record) {
    // A negative index marks no record and sets only the flag for the whole list, which is what
    // remains to do after a removal.
    if (record >= 0) config_.interconnections[static_cast<std::size_t>(record)].flags |= record_mark::kSend;
    config_.runtime.changes.set(Change::Interconnections);
}

// Works from the typed text directly, without the naming dialog. An empty or taken name is refused
// with a message; both refusals continue at the end of the method, while a successful add returns
// before that.
void InterconnectionsDialog::add() {
    const std::string name = Bytes(name_->currentText());
    const app::NamingRequest request{app::NamingKind::InterconnectionRename, -1, {}, {}, false};
    if (name.empty()) {
        prompt_.tell(Caption::Error, str::Text(str::kInterconnectionNameEmpty));
    } else if (app::NameTaken(config_, request.kind, -1, name)) {
        prompt_.tell(Caption::Error, str::Text(str::kInterconnectionNameNotUnique));
    } else {
        const int at = CreateInterconnection(config_);
        if (at < 0) {
            prompt_.beep();
            return;
        }
        // The reference is taken after the record was created, since growing the list may move the
        // records.
        Interconnection& r = config_.interconnections[static_cast<std::size_t>(at)];
        r.Name = name;
        r.Type = interconnection_type::kHead;
        changed(at);
        // Selected by name, because the record index says nothing about the row among the heads.
        fillHeads(name, 0);
        origin_->setFocus();
        return;
    }
    // Reached after a refusal: the name is selected so that the next key replaces it.
    name_->setFocus();
    name_->lineEdit()->selectAll();
}

void InterconnectionsDialog::rename() {
    if (head() < 0) {
        prompt_.beep();
        return;
    }
    const std::string old = headName();
    const std::optional<std::string> renamed =
        AskName(config_, prompt_, names_, app::NamingKind::InterconnectionRename, old, this);
    if (!renamed || *renamed == old) return;
    // The name is what ties the ends to their head, so all records with the old name change
    // together. An end left out would no longer be listed under any head of the new name.
    for (std::size_t i = 0; i < config_.interconnections.size(); ++i) {
        Interconnection& r = config_.interconnections[i];
        if (!(r.Name == old)) continue;
        r.Name = *renamed;
        changed(static_cast<int>(i));
    }
    fillHeads(*renamed, 0);
}

void InterconnectionsDialog::remove() {
    const int h = head();
    if (h < 0) {
        prompt_.beep();
        return;
    }
    // Read before the removal, so that fillHeads() can select the head that moves into this place.
    const int row = name_->currentIndex();
    RemoveInterconnection(config_, h);
    changed(-1);
    fillHeads({}, row);
}

void InterconnectionsDialog::addEnd() {
    const int h = head();
    if (h < 0) {
        prompt_.beep();
        return;
    }
    const std::string text = Bytes(ends_->currentText());
    if (!AcceptEnd(config_, text, prompt_)) {
        ends_->setFocus();
        ends_->lineEdit()->selectAll();
        return;
    }
    const std::string name = headName();
    const int at = CreateInterconnection(config_);
    if (at < 0) {
        prompt_.beep();
        return;
    }
    Interconnection& r = config_.interconnections[static_cast<std::size_t>(at)];
    r.Name = name;
    // Without the head bit the record counts as an end, and its shared name places it under the
    // selected head.
    r.Type = 0;
    r.Connect = text;
    changed(at);
    fillEnds(text);
}

void InterconnectionsDialog::replaceEnd() {
    const int e = end();
    if (e < 0) {
        prompt_.beep();
        return;
    }
    // Copied as a string, because the record may change or move while the naming dialog is open.
    const std::string old = config_.interconnections[static_cast<std::size_t>(e)].Connect.str();
    const std::optional<std::string> text = AskName(config_, prompt_, names_, app::NamingKind::EndReplace, old, this);
    if (!text) return;
    const int again = end();  // the modal dialog ran the tick; find the record again
    // If the end has disappeared in the meantime, the new text is dropped.
    if (again < 0) return;
    config_.interconnections[static_cast<std::size_t>(again)].Connect = *text;
    changed(again);
    fillEnds(*text);
}

void InterconnectionsDialog::removeEnd() {
    const int e = end();
    if (e < 0) {
        prompt_.beep();
        return;
    }
    RemoveInterconnection(config_, e);
    // The removed record can carry no mark, so the head is marked in its place. It is searched for
    // after the removal, as its index may have shifted.
    changed(head());
    fillEnds({});
}

// Runs on each edit of the origin box, so the record follows the typing and there is nothing left
// to store on closing.
void InterconnectionsDialog::storeOrigin() {
    const int h = head();
    if (h < 0) return;
    config_.interconnections[static_cast<std::size_t>(h)].Connect = Bytes(origin_->text());
    changed(h);
}

void InterconnectionsDialog::storeUsage(int usage) {
    const int h = head();
    if (h < 0) return;
    Interconnection& r = config_.interconnections[static_cast<std::size_t>(h)];
    // Only the usage bits are exchanged. The head bit lies in the same byte, and overwriting it
    // would keep head() from finding the record.
    r.Type = static_cast<std::uint8_t>((r.Type & ~interconnection_type::kUsageMask) |
                                       (usage & interconnection_type::kUsageMask));
    changed(h);
}

void RunInterconnectionsDialog(app::EditorContext& editor, app::HelpPages& help, QWidget* parent) {
    // The edits have already reached the configuration when exec() returns, so its result is not
    // needed.
    InterconnectionsDialog dialog(editor.config, editor.prompt, editor.ui.addedNames, help, parent);
    dialog.exec();
}

}  // namespace lumicast::ui
