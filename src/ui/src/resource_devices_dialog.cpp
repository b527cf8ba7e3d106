/*
 * Lets the operator add, rename, remove and edit resource devices and the items that belong to
 * them, working directly on the editor's configuration. Rows of the device box are indices into
 * config.devices, while item rows are mapped to indices into config.items through items_. A
 * refresh runs down one chain, fillDevices, showDevice, fillItems, showItem, updateButtons, so
 * code that changes either list has to re-enter it at the right level. Records written here are
 * marked for sending and a change bit is set for their list. The state taken at opening is handed
 * back when the dialog is done.
 */
#include "lumicast/ui/resource_devices_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog_text.h"
#include "lumicast/model/create.h"
#include "lumicast/model/limits.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/removal.h"
#include "lumicast/model/resource_type_names.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"
#include "lumicast/model/unique_name.h"
#include "lumicast/ui/device_port_setup_dialog.h"
#include "lumicast/ui/naming_dialog.h"
#include "lumicast/ui/resource_output_dialog.h"

namespace lumicast::ui {

using namespace dialog;

namespace {

constexpr int kHelpTopic = 5300;
// Must equal the number of entries StyleBox adds, because showItem uses it to tell a stored style
// that has a row from one that has none.
constexpr int kStyleChoices = 5;
// Both defaults are row numbers in the style boxes, used by addItem when a box shows no choice.
constexpr std::uint8_t kDefaultStyleA = 3;  // Long
constexpr std::uint8_t kDefaultStyleB = 4;  // as style A
constexpr std::uint16_t kItemChanged = record_mark::kSend | record_mark::kSendItem;

// The row number is the value stored in the item, so the order of the entries must not change. The
// two boxes differ only in row 4, where each one refers to the other style.
QComboBox* StyleBox(QWidget* parent, const char* name, int last) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (int id : {static_cast<int>(str::kDbStylePrimary), static_cast<int>(str::kDbStyleSecondary),
                   static_cast<int>(str::kDbStyleShort), static_cast<int>(str::kDbStyleLong), last})
        box->addItem(UiText(id));
    return box;
}

// Empty text converts to 0. The cap comes before the cast, so 300 becomes 255; a bare cast to
// eight bits would have wrapped it to 44.
std::uint8_t Priority(const QString& text) {
    return static_cast<std::uint8_t>(std::min(text.toInt(), 255));
}

}  // namespace

ResourceDevicesDialog::ResourceDevicesDialog(app::EditorContext& editor, app::HelpPages& help, QWidget* parent)
    : QDialog(parent),
      editor_(editor),
      help_(help),
      state_(app::OpenResourceDialog(editor.config, app::ResourceDialog::Devices)) {
    setObjectName(QStringLiteral("ResourceDevicesDlg"));
    setWindowTitle(UiText(str::kDevDlgTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    name_ = new QComboBox(this);
    name_->setObjectName(QStringLiteral("Name"));
    name_->setEditable(true);
    // Pressing Enter must not insert a row: device() takes the row as an index into
    // config.devices, and an extra row would break that match.
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->lineEdit()->setMaxLength(limits::kNameLength);
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("Type"));
    // Slots are added in order, so the row is the type number that showDevice selects from a
    // device's Type.
    for (const std::string& t : editor.config.typeNames.slots) type_->addItem(Latin1(t));
    auto* deviceForm = new QFormLayout;
    deviceForm->addRow(UiText(str::kDevDlgName), name_);
    deviceForm->addRow(UiText(str::kDevDlgType), type_);

    auto* group = new QGroupBox(UiText(str::kDevDlgItems), this);
    itemName_ = new QComboBox(group);
    itemName_->setObjectName(QStringLiteral("ItemName"));
    itemName_->setEditable(true);
    // As with the device box, rows may come only from fillItems, which keeps them in step with
    // items_.
    itemName_->setInsertPolicy(QComboBox::NoInsert);
    itemName_->lineEdit()->setMaxLength(limits::kNameLength);
    short_ = new QLineEdit(group);
    short_->setObjectName(QStringLiteral("ShortName"));
    // The limit is taken from the field itself, so the input length follows if the capacity of the
    // record's field changes.
    short_->setMaxLength(static_cast<int>(decltype(ResourceItem::Short)::kCapacity));
    long_ = new QLineEdit(group);
    long_->setObjectName(QStringLiteral("LongName"));
    long_->setMaxLength(static_cast<int>(decltype(ResourceItem::Long)::kCapacity));
    styleA_ = StyleBox(group, "StyleA", str::kDbStyleUseB);
    styleB_ = StyleBox(group, "StyleB", str::kDbStyleUseA);
    source_ = new QCheckBox(UiText(str::kDevDlgSource), group);
    source_->setObjectName(QStringLiteral("Source"));
    destination_ = new QCheckBox(UiText(str::kDevDlgDestination), group);
    destination_->setObjectName(QStringLiteral("Destination"));
    priority_ = new QLineEdit(group);
    priority_->setObjectName(QStringLiteral("Priority"));
    // Digits only; anything above 255 is taken as 255.
    priority_->setValidator(new QIntValidator(0, 99999, priority_));
    priority_->setMaxLength(5);
    auto* itemForm = new QFormLayout(group);
    itemForm->addRow(UiText(str::kDevDlgItemName), itemName_);
    itemForm->addRow(UiText(str::kDevDlgShortName), short_);
    itemForm->addRow(UiText(str::kDevDlgLongName), long_);
    itemForm->addRow(UiText(str::kDevDlgStyleA), styleA_);
    itemForm->addRow(UiText(str::kDevDlgStyleB), styleB_);
    auto* checks = new QHBoxLayout;
    checks->addWidget(source_);
    checks->addWidget(destination_);
    itemForm->addRow(checks);
    itemForm->addRow(UiText(str::kDevDlgPriority), priority_);

    auto* close = Button(this, str::kDevDlgClose, "Close");
    add_ = Button(this, str::kDevDlgAdd, "Add");
    rename_ = Button(this, str::kDevDlgRename, "Rename");
    remove_ = Button(this, str::kDevDlgRemove, "Remove");
    addItem_ = Button(this, str::kDevDlgAddItem, "AddItem");
    renameItem_ = Button(this, str::kDevDlgRenameItem, "RenameItem");
    removeItem_ = Button(this, str::kDevDlgRemoveItem, "RemoveItem");
    auto* outputs = Button(this, str::kDevDlgOutputCtrl, "OutputCtrl");
    auto* portSetup = Button(this, str::kDevDlgPortSetup, "PortSetup");
    auto* helpButton = Button(this, str::kDevDlgHelp, "Help");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b :
         {close, add_, rename_, remove_, addItem_, renameItem_, removeItem_, outputs, portSetup, helpButton})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(deviceForm);
    left->addWidget(group);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(add_, &QPushButton::clicked, this, [this] { addDevice(); });
    connect(rename_, &QPushButton::clicked, this, [this] { renameDevice(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeDevice(); });
    connect(addItem_, &QPushButton::clicked, this, [this] { addItem(); });
    connect(renameItem_, &QPushButton::clicked, this, [this] { renameItem(); });
    connect(removeItem_, &QPushButton::clicked, this, [this] { removeItem(); });
    connect(outputs, &QPushButton::clicked, this, [this] { openOutputControl(); });
    connect(portSetup, &QPushButton::clicked, this, [this] { openPortSetup(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { help_.showHelp(kHelpTopic); });
    // This signal also fires when code changes the row, which is why the fill methods block it
    // while they rebuild a list.
    connect(name_, &QComboBox::currentIndexChanged, this, [this] { showDevice(); });
    // Fires only on a choice by the operator, so showDevice can set the type box without the type
    // being stored again.
    connect(type_, &QComboBox::activated, this, [this] { typeChosen(); });
    connect(itemName_, &QComboBox::currentIndexChanged, this, [this] { showItem(); });
    // Only the operator's own edits are stored, not the filling of the group.
    connect(short_, &QLineEdit::textEdited, this, [this] { itemChanged(); });
    connect(long_, &QLineEdit::textEdited, this, [this] { itemChanged(); });
    connect(priority_, &QLineEdit::textEdited, this, [this] { itemChanged(); });
    connect(styleA_, &QComboBox::activated, this, [this] { itemChanged(); });
    connect(styleB_, &QComboBox::activated, this, [this] { itemChanged(); });
    connect(source_, &QCheckBox::clicked, this, [this] { itemChanged(); });
    connect(destination_, &QCheckBox::clicked, this, [this] { itemChanged(); });
    // Has to come last: the chain it starts ends in updateButtons, which uses the buttons created
    // above.
    fillDevices(0);
}

// Accepting, rejecting and closing the window all come through here. The closed_ flag lets the
// closing step run once, even if done is called again.
void ResourceDevicesDialog::done(int result) {
    if (!closed_) {
        closed_ = true;
        app::CloseResourceDialog(editor_.config, state_);
    }
    QDialog::done(result);
}

// Gives the index of the selected device in config.devices, or -1 if no row is selected. Callers
// must check for -1 before they index the vector.
int ResourceDevicesDialog::device() const {
    const int d = name_->currentIndex();
    return d >= 0 && d < static_cast<int>(editor_.config.devices.size()) ? d : -1;
}

// Turns the selected row into an index into config.items, or -1 if there is none. If the device
// owns items 1 and 4, items_ holds {1, 4} and row 1 gives 4.
int ResourceDevicesDialog::item() const {
    const int row = itemName_->currentIndex();
    return row >= 0 && row < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(row)] : -1;
}

// Rebuilds the device box and selects the given row, or the nearest one that exists. After the
// last of three devices is removed, select is 2 and n is 2, so row 1 is chosen.
void ResourceDevicesDialog::fillDevices(int select) {
    {
        // Clearing and adding rows moves the current row. Without the block, showDevice would run
        // on a half-filled list; it is called once below instead.
        const QSignalBlocker block(name_);
        name_->clear();
        for (const ResourceDevice& d : editor_.config.devices) name_->addItem(Latin1(d.Name.view()));
        const int n = name_->count();
        // An empty list is handled apart, because std::clamp needs a lower bound that is not above
        // the upper one, and n - 1 would be -1.
        name_->setCurrentIndex(n == 0 ? -1 : std::clamp(select, 0, n - 1));
    }
    showDevice();
}

void ResourceDevicesDialog::showDevice() {
    const int d = device();
    if (d >= 0) type_->setCurrentIndex(editor_.config.devices[static_cast<std::size_t>(d)].Type);
    // Runs without a device too, so that rows of a device that is gone are cleared.
    fillItems(0);
}

// Rebuilds the item box for the selected device and selects the given row, held within the list.
// The box and items_ are cleared and filled together, since item() relies on both having the same
// order.
void ResourceDevicesDialog::fillItems(int select) {
    {
        const QSignalBlocker block(itemName_);
        itemName_->clear();
        items_.clear();
        const int d = device();
        // Without a device the loop ends at once and the box stays empty. This test also keeps -1
        // from being cast to an unsigned value in the comparison below.
        for (int i = 0; d >= 0 && i < static_cast<int>(editor_.config.items.size()); ++i) {
            const ResourceItem& it = editor_.config.items[static_cast<std::size_t>(i)];
            if (it.Resource != static_cast<std::uint32_t>(d)) continue;
            items_.push_back(i);
            itemName_->addItem(Latin1(it.Name.view()));
        }
        const int n = itemName_->count();
        itemName_->setCurrentIndex(n == 0 ? -1 : std::clamp(select, 0, n - 1));
    }
    showItem();
}

// Copies the selected item into the group. Setting text, checks and rows from code does not emit
// the signals tied to itemChanged, so showing an item does not mark it as changed.
void ResourceDevicesDialog::showItem() {
    const int i = item();
    if (i >= 0) {
        const ResourceItem& it = editor_.config.items[static_cast<std::size_t>(i)];
        short_->setText(Latin1(it.Short.view()));
        long_->setText(Latin1(it.Long.view()));
        // A stored style of 5 or more has no row and is shown as blank. itemChanged skips a blank
        // box, so such a value survives edits to the other fields.
        styleA_->setCurrentIndex(it.StyleA < kStyleChoices ? it.StyleA : -1);
        styleB_->setCurrentIndex(it.StyleB < kStyleChoices ? it.StyleB : -1);
        source_->setChecked((it.Type & item_type::kSource) != 0);
        destination_->setChecked((it.Type & item_type::kDestination) != 0);
        priority_->setText(QString::number(it.Priority));
    }
    // Without an item the group keeps what was typed: it is what Add Item takes.
    updateButtons();
}

// Ends each refresh started by the fill methods. The limits apply to the whole configuration, so
// Add Item can be off for a device without items when other devices have used up the total.
void ResourceDevicesDialog::updateButtons() {
    const SystemConfig& c = editor_.config;
    const bool any = !c.devices.empty();
    add_->setEnabled(static_cast<int>(c.devices.size()) < limits::kResourceDevices);
    rename_->setEnabled(any);
    remove_->setEnabled(any);
    addItem_->setEnabled(any && static_cast<int>(c.items.size()) < limits::kResourceItems);
    renameItem_->setEnabled(item() >= 0);
    removeItem_->setEnabled(item() >= 0);
}

// Creates a device under the name typed in the device box. The name is checked before anything is
// created, so a refusal leaves the configuration as it was.
void ResourceDevicesDialog::addDevice() {
    SystemConfig& c = editor_.config;
    const std::string name = Bytes(name_->currentText());
    std::optional<int> refusal;
    if (name.empty())
        refusal = str::kDeviceNameEmpty;
    else if (FindResourceDevice(c, name) >= 0)
        refusal = str::kDeviceNameNotUnique;
    if (refusal) {
        editor_.prompt.tell(Caption::Error, str::Text(*refusal));
        // Puts the operator back in the refused name with all of it selected, so the next key
        // replaces it.
        name_->setFocus();
        name_->lineEdit()->selectAll();
        return;
    }
    const int d = CreateResourceDevice(c);
    if (d < 0) {
        editor_.prompt.beep();
        return;
    }
    // Taken only after the creation, because growing the vector may move its elements and leave
    // earlier references dangling.
    ResourceDevice& dev = c.devices[static_cast<std::size_t>(d)];
    dev.Name = name;
    dev.Type = static_cast<std::uint8_t>(FindDeviceType(c.typeNames, Bytes(type_->currentText()), 0));
    dev.flags |= record_mark::kSend;
    c.runtime.changes.set(Change::ResourceDevices);
    fillDevices(d);
}

// Asks for a new name and leaves the device alone if the question is cancelled.
void ResourceDevicesDialog::renameDevice() {
    const int d = device();
    if (d < 0) {
        editor_.prompt.beep();
        return;
    }
    const std::string current = editor_.config.devices[static_cast<std::size_t>(d)].Name.str();
    const app::NamingRequest request{.kind = app::NamingKind::DeviceRename, .device = d, .current = current};
    const std::optional<std::string> name =
        AskName(editor_.config, editor_.ui.addedNames, request, editor_.prompt, this);
    if (!name) return;
    (void)app::RenameResourceDevice(editor_.config, editor_.prompt, d, *name);
    // The result of the rename is not looked at: the list is refilled either way and shows what
    // the configuration now holds. The device stays selected, but the item box goes back to its
    // first row.
    fillDevices(d);
}

void ResourceDevicesDialog::removeDevice() {
    SystemConfig& c = editor_.config;
    const int d = device();
    if (d < 0) {
        editor_.prompt.beep();
        return;
    }
    const std::string question =
        Printf(str::Text(str::kDevDlgRemoveQuestion).data(), c.devices[static_cast<std::size_t>(d)].Name.c_str());
    if (editor_.prompt.ask(Caption::Confirm, question, Buttons::YesNo) != Answer::Yes) return;
    // Removing a device can take its items and outputs with it. The sizes noted here show
    // afterwards which of those lists changed, so that only their change bits are set.
    const std::size_t items = c.items.size();
    const std::size_t outputs = c.outputs.size();
    RemoveResourceDevice(c, d);
    c.runtime.changes.set(Change::ResourceDevices);
    if (c.items.size() != items) c.runtime.changes.set(Change::ResourceItems);
    if (c.outputs.size() != outputs) c.runtime.changes.set(Change::ResourceOutputs);
    // The same row now shows the device that followed the removed one, or the new last device if
    // there was none after it.
    fillDevices(d);
}

void ResourceDevicesDialog::typeChosen() {
    const int d = device();
    if (d < 0) return;
    SystemConfig& c = editor_.config;
    ResourceDevice& dev = c.devices[static_cast<std::size_t>(d)];
    dev.Type = static_cast<std::uint8_t>(FindDeviceType(c.typeNames, Bytes(type_->currentText()), 0));
    dev.flags |= record_mark::kSend;
    c.runtime.changes.set(Change::ResourceDevices);
}

// Creates an item for the selected device from what the group shows. The name is asked for first,
// so cancelling leaves no unfinished item behind.
void ResourceDevicesDialog::addItem() {
    SystemConfig& c = editor_.config;
    const int d = device();
    if (d < 0) {
        editor_.prompt.beep();
        return;
    }
    // Read before the naming question opens, since the key may be released by then. The same value
    // steers the naming request and the numbering of the short and long names below.
    const bool shift = ShiftHeld();
    const std::string typed = Bytes(itemName_->currentText());
    const app::NamingRequest request{.kind = app::NamingKind::ItemAdd, .device = d, .typed = typed, .shift = shift};
    const std::optional<std::string> name = AskName(c, editor_.ui.addedNames, request, editor_.prompt, this);
    if (!name) return;
    std::uint8_t type = 0;
    if (source_->isChecked()) type |= item_type::kSource;
    if (destination_->isChecked()) type |= item_type::kDestination;
    // A new item gets at least one direction: with neither box checked it becomes a source.
    if (type == 0) type = item_type::kSource;
    const int i = CreateResourceItem(c, type, d);
    if (i < 0) {
        editor_.prompt.beep();
        return;
    }
    // One step of numbering per add, so that a series of items gets rising
    // short and long names along with their names.
    std::string shortName = Bytes(short_->text());
    std::string longName = Bytes(long_->text());
    // With Shift held the short and long names are taken as typed. Otherwise empty ones are
    // skipped, so a field left blank stays blank.
    if (!shift) {
        if (!shortName.empty()) MakeUniqueName(shortName, decltype(ResourceItem::Short)::kCapacity);
        if (!longName.empty()) MakeUniqueName(longName, decltype(ResourceItem::Long)::kCapacity);
    }
    ResourceItem& it = c.items[static_cast<std::size_t>(i)];
    it.Name = *name;
    it.Short = shortName;
    it.Long = longName;
    // A blank style box has row -1, which would turn into 255 in the cast, so the default is
    // stored instead.
    it.StyleA = styleA_->currentIndex() >= 0 ? static_cast<std::uint8_t>(styleA_->currentIndex()) : kDefaultStyleA;
    it.StyleB = styleB_->currentIndex() >= 0 ? static_cast<std::uint8_t>(styleB_->currentIndex()) : kDefaultStyleB;
    it.Priority = Priority(priority_->text());
    it.flags |= kItemChanged;
    app::RememberAddedName(editor_.ui.addedNames, app::NamingKind::ItemAdd, *name);
    c.runtime.changes.set(Change::ResourceItems);
    // The new item's row is the number of items of the same device before it. With owners 0, 1, 0,
    // 1 and the new item at index 3 for device 1, one item precedes it, so row 1 is selected.
    fillItems(static_cast<int>(std::count_if(c.items.begin(), c.items.begin() + i, [d](const ResourceItem& x) {
        return x.Resource == static_cast<std::uint32_t>(d);
    })));
}

void ResourceDevicesDialog::renameItem() {
    SystemConfig& c = editor_.config;
    const int i = item();
    if (i < 0) {
        editor_.prompt.beep();
        return;
    }
    const std::string current = c.items[static_cast<std::size_t>(i)].Name.str();
    const app::NamingRequest request{.kind = app::NamingKind::ItemRename, .device = device(), .current = current};
    const std::optional<std::string> name = AskName(c, editor_.ui.addedNames, request, editor_.prompt, this);
    if (!name) return;
    // Interconnection ends naming the item keep their text: they may mean an
    // item that is yet to be added under the old name.
    ResourceItem& it = c.items[static_cast<std::size_t>(i)];
    it.Name = *name;
    it.flags |= kItemChanged;
    c.runtime.changes.set(Change::ResourceItems);
    // A rename does not move the item, so its row is still right. The row is read before fillItems
    // clears the box.
    fillItems(itemName_->currentIndex());
}

void ResourceDevicesDialog::removeItem() {
    SystemConfig& c = editor_.config;
    const int i = item();
    if (i < 0) {
        editor_.prompt.beep();
        return;
    }
    // Nothing refers to an item by its index; the copy taken at opening
    // sends its removal on Close.
    const int row = itemName_->currentIndex();
    c.items.erase(c.items.begin() + i);
    c.runtime.changes.set(Change::ResourceItems);
    // The erase moves later items down by one, so the indices in items_ are stale until this
    // refill. The row then shows the next item, or the last one left.
    fillItems(row);
}

// The pointer goes straight into config.items. Use it at once: adding or erasing an item can make
// it invalid.
ResourceItem* ResourceDevicesDialog::editedItem() {
    const int i = item();
    return i >= 0 ? &editor_.config.items[static_cast<std::size_t>(i)] : nullptr;
}

// Stores the whole group whichever field was edited, and does so on each keystroke. With no item
// selected nothing is stored, and the text stays in the group for Add Item.
void ResourceDevicesDialog::itemChanged() {
    ResourceItem* it = editedItem();
    if (it == nullptr) return;
    it->Short = Bytes(short_->text());
    it->Long = Bytes(long_->text());
    if (styleA_->currentIndex() >= 0) it->StyleA = static_cast<std::uint8_t>(styleA_->currentIndex());
    if (styleB_->currentIndex() >= 0) it->StyleB = static_cast<std::uint8_t>(styleB_->currentIndex());
    it->Priority = Priority(priority_->text());
    // Only the two direction bits belong to the check boxes; other bits of Type are carried over.
    // Unlike addItem, this stores neither direction if both boxes are clear.
    const auto keep = static_cast<std::uint8_t>(it->Type & ~(item_type::kSource | item_type::kDestination));
    it->Type = static_cast<std::uint8_t>(keep | (source_->isChecked() ? item_type::kSource : 0) |
                                         (destination_->isChecked() ? item_type::kDestination : 0));
    it->flags |= kItemChanged;
    editor_.config.runtime.changes.set(Change::ResourceItems);
}

void ResourceDevicesDialog::openOutputControl() {
    const int d = device();
    if (d < 0) {
        editor_.prompt.beep();
        return;
    }
    // No refresh follows, because that dialog edits outputs, which are not shown here.
    ResourceOutputDialog dialog(editor_, help_, d, this);
    dialog.exec();
}

void ResourceDevicesDialog::openPortSetup() {
    const int d = device();
    if (d < 0) {
        editor_.prompt.beep();
        return;
    }
    DevicePortSetupDialog dialog(editor_.config, d, editor_.prompt, help_, this);
    dialog.exec();
    // The type may have changed there.
    type_->setCurrentIndex(editor_.config.devices[static_cast<std::size_t>(d)].Type);
}

void RunResourceDevicesDialog(app::EditorContext& editor, app::HelpPages& help, QWidget* parent) {
    ResourceDevicesDialog dialog(editor, help, parent);
    dialog.exec();
}

}  // namespace lumicast::ui
