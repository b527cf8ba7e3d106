/*
 * Shows the console's port and address and the list of interface units, which can be added,
 * changed or removed. Each such change is confirmed in a second dialog, applied at once to the
 * configuration in ctx_, and followed by a fresh fill of the list. The port choice is different:
 * it is applied once, in done(), however the dialog is closed. LinkWaitPump and HostTitle give the
 * app layer a way to wait with events running and to refresh the window title.
 */
#include "lumicast/ui/system_interface_dialog.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog_text.h"
#include "lumicast/app/commands.h"
#include "lumicast/model/string_table.h"
#include "lumicast/ui/interface_change_dialog.h"

namespace lumicast::ui {

using namespace dialog;

namespace {

// Enough for the address of an interface unit beside its number.
constexpr int kListWidthCharacters = 24;
// Text lines that the list's minimum height has room for.
constexpr int kListRows = 8;

}  // namespace

SystemInterfaceDialog::SystemInterfaceDialog(app::SystemInterfaceContext& context, app::HelpPages& help,
                                             QWidget* parent)
    : QDialog(parent), ctx_(context), help_(help) {
    setObjectName(QStringLiteral("SystemInterfaceDlg"));
    setWindowTitle(UiText(str::kSystemInterfaceTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    port_ = new QComboBox(this);
    port_->setObjectName(QStringLiteral("Port"));
    // The items keep the order of ConsolePortChoices(), because the index itself is the choice
    // that done() passes on.
    for (const std::string& choice : app::ConsolePortChoices()) port_->addItem(Latin1(choice));
    port_->setCurrentIndex(app::ConsolePortChoice(ctx_.config.runtime));
    auto* address = new QLineEdit(Latin1(app::DottedAddress(ctx_.config.interfaces.consoleAddress)), this);
    address->setObjectName(QStringLiteral("ConsoleAddress"));
    // The address is for information only and cannot be edited here.
    address->setEnabled(false);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Interfaces"));
    // Sizes are taken from the list's own font, so the minimum grows with larger text.
    const QFontMetrics metrics(list_->font());
    list_->setMinimumSize(metrics.averageCharWidth() * kListWidthCharacters, metrics.height() * kListRows);

    auto* form = new QFormLayout;
    auto* portLabel = new QLabel(UiText(str::kSystemInterfacePort), this);
    portLabel->setBuddy(port_);
    form->addRow(portLabel, port_);
    form->addRow(UiText(str::kSystemInterfaceConsoleAddress), address);
    auto* listLabel = new QLabel(UiText(str::kSystemInterfaceList), this);
    listLabel->setBuddy(list_);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(listLabel);
    left->addWidget(list_, 1);

    QPushButton* close = Button(this, str::kSystemInterfaceClose, "Close");
    close->setDefault(true);
    QPushButton* add = Button(this, str::kSystemInterfaceAdd, "Add");
    change_ = Button(this, str::kSystemInterfaceChange, "Change");
    remove_ = Button(this, str::kSystemInterfaceRemove, "Remove");
    QPushButton* helpButton = Button(this, str::kSystemInterfaceHelp, "Help");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {close, add, change_, remove_, helpButton}) buttons->addWidget(b);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // Close accepts while Escape rejects, but Qt sends both through done(), so either way applies
    // the port choice.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(add, &QPushButton::clicked, this, [this] { runChange(app::InterfaceChangeMode::Add); });
    connect(change_, &QPushButton::clicked, this, [this] { runChange(app::InterfaceChangeMode::Change); });
    connect(remove_, &QPushButton::clicked, this, [this] { runChange(app::InterfaceChangeMode::Remove); });
    connect(helpButton, &QPushButton::clicked, this, [this] { help_.showHelp(app::kSystemInterfaceHelpTopic); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { runChange(app::InterfaceChangeMode::Change); });

    fillList(0);
}

// Rebuilds the list from the configuration and selects the row nearest to the wanted one. After
// the last of three units is removed, select is 2 and two rows remain, so row 1 is chosen. An
// empty list must skip the clamp, whose upper bound would be -1, below its lower one.
void SystemInterfaceDialog::fillList(int select) {
    list_->clear();
    for (const std::string& line : app::InterfaceListLines(ctx_.config.interfaces)) list_->addItem(Latin1(line));
    const bool any = list_->count() > 0;
    change_->setEnabled(any);
    remove_->setEnabled(any);
    if (any) list_->setCurrentRow(std::clamp(select, 0, list_->count() - 1));
}

// The unit is identified by the text of its list line, not by its row, and an empty text stands
// for no selection. BeginInterfaceChange can end the operation by returning nothing, as can
// cancelling the second dialog; the configuration is then not passed on for a change.
void SystemInterfaceDialog::runChange(app::InterfaceChangeMode mode) {
    const QListWidgetItem* item = list_->currentItem();
    const std::string line = item != nullptr && item->isSelected() ? Bytes(item->text()) : std::string();
    const std::optional<app::InterfaceSelection> selected = app::BeginInterfaceChange(mode, line, ctx_.prompt);
    if (!selected) return;
    InterfaceChangeDialog dialog(mode, *selected, ctx_.prompt, this);
    if (dialog.exec() != QDialog::Accepted) return;
    (void)app::ApplyInterfaceChange(ctx_, mode, *selected, dialog.change());
    // The list is refilled whatever the result of the change was. The old row number is read
    // before fillList() clears the list.
    fillList(list_->currentRow());
}

// closed_ lets only the first call through, so the port choice is applied once. The index is read
// first, then QDialog::done hides the window, and the choice is applied while the dialog object
// and its context still exist.
void SystemInterfaceDialog::done(int result) {
    if (closed_) return;
    closed_ = true;
    const int choice = port_->currentIndex();
    QDialog::done(result);
    app::ApplyConsolePortChoice(ctx_, choice);
}

// Runs a nested event loop until the timer fires, not until a first event has been handled. A
// negative wait counts as 0. User input is held back meanwhile, so a click cannot start another
// action in the middle of a wait.
void LinkWaitPump::pumpOne(int maxWaitMs) {
    QEventLoop loop;
    QTimer::singleShot(std::max(maxWaitMs, 0), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

namespace {

// Builds the title from the configuration as it stands at each call, so a change made in the
// dialog shows up in the next refresh.
class HostTitle final : public app::TitleRefresh {
public:
    HostTitle(app::CommandHost& host, const SystemConfig& config) : host_(host), config_(config) {}
    void refreshTitle() override { host_.setTitle(app::TitleText(config_)); }

private:
    app::CommandHost& host_;
    const SystemConfig& config_;
};

}  // namespace

// The pump, title and context come before the dialog so that they outlive it. The host serves
// twice: it owns the title and provides the dialog's help pages.
void RunSystemInterfaceDialog(app::Console& console, app::CommandHost& host, QWidget* parent) {
    LinkWaitPump pump;
    HostTitle title(host, console.config);
    app::SystemInterfaceContext context{
        console.config, console.services.link, console.services.prompt, console.services.clock, pump, title};
    SystemInterfaceDialog dialog(context, host, parent);
    dialog.exec();
}

}  // namespace lumicast::ui
