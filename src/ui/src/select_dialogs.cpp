/*
 * Two list dialogs that act as soon as the highlighted row moves, not when a button is pressed.
 * Each has a combo box that chooses what its list holds, and fill() rebuilds the list from the
 * configuration with the list's signals blocked. The unit dialog treats the row as a preview and
 * settles it in done(); the message dialog has just a Close button, so each selection stands when
 * it is made.
 */
#include "lumicast/ui/select_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "lumicast/app/command_select.h"

namespace lumicast::ui {
namespace {

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SelectUnitDialog::SelectUnitDialog(app::EditorContext& ctx, bool& showAll, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      showAll_(showAll),
      unitBefore_(app::ShownUnit(ctx.config)),
      layouts_(new QComboBox(this)),
      list_(new QListWidget(this)),
      showAllBox_(new QCheckBox(QStringLiteral("Show &All"), this)) {
    setWindowTitle(QStringLiteral("Select Display Unit"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(layouts_);
    layout->addWidget(list_);
    layout->addWidget(showAllBox_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (const Layout& l : ctx.config.layouts) layouts_->addItem(Latin1(l.Name.view()));
    int startLayout = ctx.config.runtime.currentLayout;
    // The list should open on the shown unit's own layout, which can differ from the current one;
    // currentLayout serves when no unit is shown.
    if (unitBefore_ >= 0) startLayout = ctx.config.units[static_cast<std::size_t>(unitBefore_)].Layout;
    if (startLayout >= 0 && startLayout < layouts_->count()) layouts_->setCurrentIndex(startLayout);
    showAllBox_->setChecked(showAll_);
    layouts_->setEnabled(!showAll_);
    fill();
    // Connected after the first fill(), so setting the starting index and check box above does not
    // trigger further fills.
    connect(layouts_, &QComboBox::currentIndexChanged, this, [this] { fill(); });
    connect(showAllBox_, &QCheckBox::toggled, this, [this](bool on) {
        // showAll_ is a reference to the caller's flag, so the choice outlives the dialog.
        showAll_ = on;
        layouts_->setEnabled(!on);
        fill();
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when nothing is current, hence the lower bound check.
        if (row >= 0 && row < static_cast<int>(shown_.size()))
            app::ShowUnitInPosition(ctx_, shown_[static_cast<std::size_t>(row)]);
    });
}

void SelectUnitDialog::fill() {
    // Clearing and setting the current row would otherwise emit currentRowChanged and run
    // ShowUnitInPosition during the rebuild.
    const QSignalBlocker block(list_);
    list_->clear();
    // shown_ runs parallel to the list rows and maps a row to a unit index; -1 stands for units of
    // all layouts.
    shown_ = app::UnitsForSelection(ctx_.config, showAll_ ? -1 : layouts_->currentIndex());
    const int shownUnit = app::ShownUnit(ctx_.config);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        list_->addItem(Latin1(ctx_.config.units[static_cast<std::size_t>(shown_[i])].Name.view()));
        if (shown_[i] == shownUnit) list_->setCurrentRow(static_cast<int>(i));
    }
}

// Accept and reject both end here. OK marks the unit windows as changed if the shown unit differs
// from the one at opening; Cancel shows that earlier unit again.
void SelectUnitDialog::done(int result) {
    if (result == QDialog::Accepted) {
        if (app::ShownUnit(ctx_.config) != unitBefore_) ctx_.config.runtime.changes.set(Change::UnitWindows);
    } else if (unitBefore_ >= 0) {
        app::ShowUnitInPosition(ctx_, unitBefore_);
    }
    QDialog::done(result);
}

SelectMessageDialog::SelectMessageDialog(app::EditorContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), groups_(new QComboBox(this)), list_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Select Message"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(groups_);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (const app::SelectorGroup& g : app::SelectorGroups(ctx)) {
        // selectors_ and the combo entries are filled in the same order, so the combo index finds
        // the selector.
        selectors_.push_back(g.selector);
        groups_->addItem(Latin1(g.label));
    }
    fill();
    connect(groups_, &QComboBox::currentIndexChanged, this, [this] { fill(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        const int g = groups_->currentIndex();
        if (g >= 0 && row >= 0) app::SelectMessage(ctx_, selectors_[static_cast<std::size_t>(g)], row);
    });
}

void SelectMessageDialog::fill() {
    // Keeps setCurrentRow below from being taken for a user's choice and calling SelectMessage.
    const QSignalBlocker block(list_);
    list_->clear();
    const int g = groups_->currentIndex();
    if (g < 0) return;
    const int selector = selectors_[static_cast<std::size_t>(g)];
    for (const std::string& name : app::SelectorMessages(ctx_, selector)) list_->addItem(Latin1(name));
    list_->setCurrentRow(app::SelectedMessage(ctx_, selector));
}

}  // namespace lumicast::ui
