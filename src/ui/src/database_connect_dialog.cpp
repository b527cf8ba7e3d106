/*
 * Asks how to reach a database, by ODBC data source, typed connection string or database file, and
 * turns the answer into a connection string. ConnectionStringOf holds the rule for what counts as
 * complete: updateOk applies it to choice() to enable OK, and connectionString applies it again to
 * deliver the result. RunConnectDialog wraps one modal run and carries the choice from one run to
 * the next through remembered.
 */
#include "lumicast/ui/database_connect_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast::ui {
namespace {

QString UiText(int id) {
    const std::string_view t = str::Text(id);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

// Trimmed: a stray blank around a typed name never reaches the driver.
std::string Trimmed(const QString& text) {
    // Only the ends are trimmed; blanks inside a name stay.
    return text.trimmed().toStdString();
}

std::string Trimmed(const std::string& text) {
    return Trimmed(QString::fromStdString(text));
}

constexpr int kSourceNameRole = Qt::UserRole;

}  // namespace

// Looks only at the field of the chosen way and ignores the other two. The data source " Plant "
// gives "DSN=Plant"; one of blanks alone gives nullopt, which keeps OK greyed.
std::optional<std::string> ConnectionStringOf(const ConnectChoice& choice) {
    switch (choice.way) {
        case ConnectWay::DataSource: {
            const std::string name = Trimmed(choice.dataSource);
            if (name.empty()) return std::nullopt;
            return "DSN=" + name;
        }
        case ConnectWay::ConnectionString: {
            const std::string text = Trimmed(choice.connectionString);
            if (text.empty()) return std::nullopt;
            return odbc::ConnectionStringFor(text);
        }
        case ConnectWay::DatabaseFile:
            // A path keeps its blanks: they may be part of the name.
            if (choice.file.empty()) return std::nullopt;
            return odbc::SqliteConnectionString(choice.file);
    }
    return std::nullopt;
}

DatabaseConnectDialog::DatabaseConnectDialog(const std::vector<odbc::DataSource>& sources, const ConnectChoice& preset,
                                             bool forExport, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ConnectDlg"));
    setWindowTitle(UiText(str::kDbConnectTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    sourceWay_ = new QRadioButton(UiText(str::kDbConnectDataSource), this);
    stringWay_ = new QRadioButton(UiText(str::kDbConnectString), this);
    fileWay_ = new QRadioButton(UiText(str::kDbConnectFile), this);
    // The group makes the three ways exclusive and gives one signal for a change of any of them.
    auto* ways = new QButtonGroup(this);
    ways->addButton(sourceWay_);
    ways->addButton(stringWay_);
    ways->addButton(fileWay_);

    sources_ = new QListWidget(this);
    sources_->setObjectName(QStringLiteral("DataSources"));
    for (const odbc::DataSource& source : sources) {
        const QString name = QString::fromStdString(source.name);
        const QString label =
            source.description.empty()
                ? name
                : QString::fromStdString(PrintfDynamic(str::Text(str::kDbConnectSourceFormat).data(),
                                                       source.name.c_str(), source.description.c_str()));
        auto* item = new QListWidgetItem(label, sources_);
        // The label may include the description, so the bare name is kept beside it for choice()
        // to read back.
        item->setData(kSourceNameRole, name);
        // Done before the list's signals are connected, so preselecting a source does not switch
        // the way to data source against the preset.
        if (source.name == preset.dataSource) sources_->setCurrentItem(item);
    }
    if (sources.empty()) {
        auto* none = new QListWidgetItem(UiText(str::kDbConnectNoSources), sources_);
        // The notice is a row like the others, so its flags are cleared to keep it from being
        // selected.
        none->setFlags(Qt::NoItemFlags);
        sourceWay_->setEnabled(false);
        sources_->setEnabled(false);
    }
    // A handful of rows: a plant seldom has more data sources, and the list
    // scrolls when it does.
    const int rows = sources_->fontMetrics().lineSpacing();
    // Between three and six rows plus the frame: with a line spacing of 16 and a frame of 1 pixel,
    // 50 to 98 pixels.
    sources_->setMinimumHeight(rows * 3 + 2 * sources_->frameWidth());
    sources_->setMaximumHeight(rows * 6 + 2 * sources_->frameWidth());

    string_ = new QLineEdit(QString::fromStdString(preset.connectionString), this);
    string_->setPlaceholderText(UiText(str::kDbConnectStringHint));
    // Paths are stored in the system's file name encoding; choice() turns the text back with
    // encodeName, and the two must stay a pair.
    file_ = new QLineEdit(QFile::decodeName(preset.file.c_str()), this);
    file_->setPlaceholderText(UiText(str::kDbConnectFileHint));
    browse_ = new QPushButton(UiText(str::kDbConnectBrowse), this);
    // An auto-default button would take over as default from OK while it has the focus, and Enter
    // would then open the file dialog.
    browse_->setAutoDefault(false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    ConnectWay way = preset.way;
    // Without sources the data source button is disabled, so a preset that asks for it falls to
    // the file way rather than checking a button the user cannot choose.
    if (way == ConnectWay::DataSource && sources.empty()) way = ConnectWay::DatabaseFile;
    (way == ConnectWay::DataSource         ? sourceWay_
     : way == ConnectWay::ConnectionString ? stringWay_
                                           : fileWay_)
        ->setChecked(true);

    // Held as a replaceable function that browse() calls. It outlives the constructor, so
    // forExport is captured by value.
    chooseFile = [forExport](QWidget* owner, const QString& current) {
        const QString title = UiText(str::kDbFileDialogTitle);
        const QString filter = UiText(str::kDbFileFilter);
        // Export may name a new file: the SQLite driver creates it.
        return forExport ? QFileDialog::getSaveFileName(owner, title, current, filter, nullptr,
                                                        QFileDialog::DontConfirmOverwrite)
                         : QFileDialog::getOpenFileName(owner, title, current, filter);
    };

    // Working with a way's widgets chooses that way.
    connect(sources_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The item is null when the list loses its current row, which is no reason to change the
        // way.
        if (item != nullptr && sourceWay_->isEnabled()) sourceWay_->setChecked(true);
        updateOk();
    });
    connect(sources_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        // A double click must not get past a greyed OK.
        if (ok_->isEnabled()) accept();
    });
    // textEdited reports only the user's typing, not setText, so filling a field from code does
    // not choose its way.
    connect(string_, &QLineEdit::textEdited, this, [this] {
        stringWay_->setChecked(true);
        updateOk();
    });
    connect(file_, &QLineEdit::textEdited, this, [this] {
        fileWay_->setChecked(true);
        updateOk();
    });
    connect(browse_, &QPushButton::clicked, this, &DatabaseConnectDialog::browse);
    // Changing the way toggles two buttons, one off and one on, so this runs twice; the last run
    // sees the settled state.
    connect(ways, &QButtonGroup::buttonToggled, this, [this] { updateOk(); });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addWidget(sourceWay_, 0, 0, 1, 2);
    grid->addWidget(sources_, 1, 0, 1, 2);
    grid->addItem(new QSpacerItem(0, 6), 2, 0);
    grid->addWidget(stringWay_, 3, 0, 1, 2);
    grid->addWidget(string_, 4, 0, 1, 2);
    grid->addItem(new QSpacerItem(0, 6), 5, 0);
    grid->addWidget(fileWay_, 6, 0, 1, 2);
    grid->addWidget(file_, 7, 0);
    grid->addWidget(browse_, 7, 1);
    grid->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(12);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    setMinimumWidth(440);
    // The preset was filled in before the signals were connected, so OK has not been matched to it
    // yet.
    updateOk();
}

// Fills all three fields, not just that of the chosen way, so a text typed for another way is
// still there when the dialog is opened again with this choice.
ConnectChoice DatabaseConnectDialog::choice() const {
    ConnectChoice c;
    c.way = sourceWay_->isChecked()   ? ConnectWay::DataSource
            : stringWay_->isChecked() ? ConnectWay::ConnectionString
                                      : ConnectWay::DatabaseFile;
    // When there are no sources the button is disabled and dataSource stays empty, whatever row
    // the list holds.
    if (const QListWidgetItem* item = sources_->currentItem(); item != nullptr && sourceWay_->isEnabled())
        c.dataSource = item->data(kSourceNameRole).toString().toStdString();
    c.connectionString = string_->text().toStdString();
    c.file = QFile::encodeName(file_->text()).toStdString();
    return c;
}

std::optional<std::string> DatabaseConnectDialog::connectionString() const {
    // Before the dialog has been accepted, and after a cancel, there is no connection string even
    // if the fields are complete.
    if (result() != QDialog::Accepted) return std::nullopt;
    return ConnectionStringOf(choice());
}

void DatabaseConnectDialog::browse() {
    const QString chosen = chooseFile ? chooseFile(this, file_->text()) : QString();
    // An empty name means the file dialog was cancelled; the path and the way stay as they were.
    if (chosen.isEmpty()) return;
    file_->setText(chosen);
    // Needed here because setText does not emit textEdited, which would otherwise choose the file
    // way.
    fileWay_->setChecked(true);
    updateOk();
}

void DatabaseConnectDialog::updateOk() {
    ok_->setEnabled(ConnectionStringOf(choice()).has_value());
}

// On cancel it returns nullopt and leaves remembered untouched, so the next run starts from the
// last accepted choice.
std::optional<std::string> RunConnectDialog(QWidget* parent, const std::vector<odbc::DataSource>& sources,
                                            ConnectChoice& remembered, bool forExport) {
    DatabaseConnectDialog dialog(sources, remembered, forExport, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    remembered = dialog.choice();
    return dialog.connectionString();
}

}  // namespace lumicast::ui
