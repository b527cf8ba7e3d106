#pragma once
// "ConnectDlg": the database to import from or export to. There is no
// driver-manager prompt on this platform, so the console asks itself: a data
// source the driver manager knows, a connection string typed in, or a
// database file opened through the SQLite ODBC driver.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lumicast/platform/odbc_sources.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lumicast::ui {

enum class ConnectWay { DataSource, ConnectionString, DatabaseFile };

// What the operator chose last; the dialog starts from it.
struct ConnectChoice {
    ConnectWay way = ConnectWay::DatabaseFile;
    std::string dataSource;
    std::string connectionString;
    std::string file;  // a local path in the file system's encoding
};

// The connection string a choice stands for; nothing when the chosen way
// has nothing filled in.
std::optional<std::string> ConnectionStringOf(const ConnectChoice& choice);

class DatabaseConnectDialog final : public QDialog {
    Q_OBJECT
public:
    // forExport: the file chooser accepts a file that does not exist yet
    // (the driver creates it).
    DatabaseConnectDialog(const std::vector<odbc::DataSource>& sources, const ConnectChoice& preset, bool forExport,
                          QWidget* parent = nullptr);

    // The choice as the widgets show it.
    [[nodiscard]] ConnectChoice choice() const;
    // Nothing unless accepted.
    [[nodiscard]] std::optional<std::string> connectionString() const;

    // The "Browse..." file chooser: a path, or empty when cancelled.
    // Defaults to the file dialog; tests replace it.
    std::function<QString(QWidget* parent, const QString& current)> chooseFile;

    [[nodiscard]] QRadioButton* dataSourceWay() const { return sourceWay_; }
    [[nodiscard]] QRadioButton* connectionStringWay() const { return stringWay_; }
    [[nodiscard]] QRadioButton* fileWay() const { return fileWay_; }
    [[nodiscard]] QListWidget* sourceList() const { return sources_; }
    [[nodiscard]] QLineEdit* connectionStringEdit() const { return string_; }
    [[nodiscard]] QLineEdit* fileEdit() const { return file_; }
    [[nodiscard]] QPushButton* browseButton() const { return browse_; }
    [[nodiscard]] QPushButton* okButton() const { return ok_; }
    [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

private:
    void browse();
    void updateOk();

    QRadioButton* sourceWay_;
    QRadioButton* stringWay_;
    QRadioButton* fileWay_;
    QListWidget* sources_;
    QLineEdit* string_;
    QLineEdit* file_;
    QPushButton* browse_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Runs the dialog modally. On OK the choice is remembered and its
// connection string returned; Cancel gives nothing.
std::optional<std::string> RunConnectDialog(QWidget* parent, const std::vector<odbc::DataSource>& sources,
                                            ConnectChoice& remembered, bool forExport);

}  // namespace lumicast::ui
