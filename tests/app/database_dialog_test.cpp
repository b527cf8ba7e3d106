// The database dialogs driven through their real widgets, and the import and
// export commands of the console against a SQLite file through unixODBC.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <vector>

#include "lumicast/files/database_tables.h"
#include "lumicast/model/create.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/system_config.h"
#include "lumicast/platform/odbc_sources.h"
#include "lumicast/platform/settings_store.h"
#include "lumicast/ui/database_connect_dialog.h"
#include "lumicast/ui/database_select_dialog.h"
#include "lumicast/ui/qt_database_service.h"
#include "scripted_prompt.h"

namespace lumicast::ui {
namespace {

namespace db = files::db;

// The names are repeated in the click targets and expected connection strings below, so renaming
// an entry here means changing them there too.
const std::vector<odbc::DataSource> kSources{{"Plant", "SQLite3"}, {"Archive", "PostgreSQL Unicode"}};

// Clicks the one item whose text starts with name. No match or several matches is a failure, but
// ASSERT_EQ returns from this helper alone and the calling test goes on.
void ClickItem(QListWidget* list, const QString& name) {
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    // visualItemRect gives viewport coordinates, so an item scrolled out of sight would have its
    // centre outside the widget that receives the click.
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

// What the operator does in the open dialog before pressing OK.
enum class Action { PickArchive, TypeConnectionString, TypeDsnName, TypeFile, BrowseFile };

// Each case opens a fresh dialog with the file way preset and performs one action. No radio button
// is clicked, so the action by itself has to switch to the expected way.
TEST(DatabaseConnectDialog, EachWayGivesItsConnectionString) {
    struct Case {
        const char* what;
        Action action;
        std::string expected;
        ConnectWay way;
    };
    // Way and string are separate results. The bare name is typed as "  Plant " and keeps the
    // ConnectionString way, yet gives "DSN=Plant" with the blanks gone. A path with a blank is
    // used as it is, while one with ';' goes into braces, because ';' separates the attributes of
    // an ODBC connection string.
    const Case cases[] = {
        {"data source from the list", Action::PickArchive, "DSN=Archive", ConnectWay::DataSource},
        {"connection string typed", Action::TypeConnectionString, "DRIVER=SQLite3;Database=/srv/plant.db",
         ConnectWay::ConnectionString},
        {"a bare name typed is a data source", Action::TypeDsnName, "DSN=Plant", ConnectWay::ConnectionString},
        {"database file typed", Action::TypeFile, "DRIVER=SQLite3;Database=/srv/my plant.db", ConnectWay::DatabaseFile},
        {"database file browsed, quoted for its ';'", Action::BrowseFile, "DRIVER=SQLite3;Database={/srv/a;b.db}",
         ConnectWay::DatabaseFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DatabaseConnectDialog dialog(kSources, ConnectChoice{}, true);
        int browsed = 0;
        // Takes the place of the file chooser, so no second dialog opens, and counts the calls to
        // show that the button asked for a file once.
        dialog.chooseFile = [&browsed](QWidget*, const QString&) {
            ++browsed;
            return QStringLiteral("/srv/a;b.db");
        };
        // open() shows the dialog and returns at once, which lets the test body play the operator;
        // exec() would block here.
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The preset way is the file, and it is still empty.
        EXPECT_TRUE(dialog.fileWay()->isChecked());
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        switch (c.action) {
            case Action::PickArchive: ClickItem(dialog.sourceList(), QStringLiteral("Archive")); break;
            case Action::TypeConnectionString:
                QTest::keyClicks(dialog.connectionStringEdit(),
                                 QStringLiteral("DRIVER=SQLite3;Database=/srv/plant.db"));
                break;
            case Action::TypeDsnName:
                QTest::keyClicks(dialog.connectionStringEdit(), QStringLiteral("  Plant "));
                break;
            case Action::TypeFile: QTest::keyClicks(dialog.fileEdit(), QStringLiteral("/srv/my plant.db")); break;
            case Action::BrowseFile:
                QTest::mouseClick(dialog.browseButton(), Qt::LeftButton);
                EXPECT_EQ(browsed, 1);
                break;
        }
        // Checked before OK is pressed, so the way must have followed from the typing or clicking.
        EXPECT_EQ(dialog.choice().way, c.way);
        // A click on a disabled button does nothing, so the test stops here rather than fail later
        // on a dialog that never closed.
        ASSERT_TRUE(dialog.okButton()->isEnabled());
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.connectionString(), std::optional<std::string>(c.expected));
    }
}

// A complete file path is typed before each cancel, so the missing result comes from Cancel or
// Escape and not from missing input.
TEST(DatabaseConnectDialog, CancelGivesNothing) {
    DatabaseConnectDialog dialog(kSources, ConnectChoice{}, false);
    dialog.open();
    QTest::keyClicks(dialog.fileEdit(), QStringLiteral("/srv/plant.db"));
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.connectionString(), std::nullopt);

    DatabaseConnectDialog escaped(kSources, ConnectChoice{}, false);
    escaped.open();
    QTest::keyClicks(escaped.fileEdit(), QStringLiteral("/srv/plant.db"));
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_EQ(escaped.connectionString(), std::nullopt);
}

TEST(DatabaseConnectDialog, ACancelledBrowseKeepsTheFile) {
    ConnectChoice preset;
    preset.file = "/srv/old.db";
    DatabaseConnectDialog dialog(kSources, preset, false);
    // The chooser is handed the path now in the edit, so it can start from there.
    dialog.chooseFile = [](QWidget*, const QString& current) {
        EXPECT_EQ(current, QStringLiteral("/srv/old.db"));
        // A null string is what Qt's file dialogs return when the operator cancels; the dialog
        // must then leave its edit as it was.
        return QString();
    };
    dialog.open();
    QTest::mouseClick(dialog.browseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.fileEdit()->text(), QStringLiteral("/srv/old.db"));
    // ConnectionStringOf works from the choice alone, so the string can be checked while the
    // dialog is still open and OK has not been pressed.
    EXPECT_EQ(ConnectionStringOf(dialog.choice()), std::optional<std::string>("DRIVER=SQLite3;Database=/srv/old.db"));
}

// The preset asks for a data source, but the list is empty. The dialog falls back to the file way
// and drops the preset name, and since no file is preset either, OK stays disabled.
TEST(DatabaseConnectDialog, WithoutDataSourcesTheListCannotBeChosen) {
    ConnectChoice preset;
    preset.way = ConnectWay::DataSource;
    preset.dataSource = "Plant";
    DatabaseConnectDialog dialog({}, preset, false);
    EXPECT_FALSE(dialog.dataSourceWay()->isEnabled());
    EXPECT_TRUE(dialog.fileWay()->isChecked());
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_EQ(dialog.choice().dataSource, "");
}

// The modal run: OK remembers the choice for the next command, Cancel
// leaves the remembered one alone.
TEST(DatabaseConnectDialog, RunRemembersTheChoiceOnOkOnly) {
    // Shared by both runs below: the first has to change it, the second has to leave it as the
    // first left it.
    ConnectChoice remembered;
    // RunConnectDialog blocks in its own event loop, so the operator's steps must be queued before
    // it is called. The zero timer fires once that loop runs, when the dialog is already the
    // active modal widget. The function is captured by value because the timer fires after this
    // call has returned.
    auto whenShown = [](const std::function<void(DatabaseConnectDialog&)>& act) {
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<DatabaseConnectDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    };
    whenShown([](DatabaseConnectDialog& d) {
        ClickItem(d.sourceList(), QStringLiteral("Plant"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(RunConnectDialog(nullptr, kSources, remembered, false), std::optional<std::string>("DSN=Plant"));
    EXPECT_EQ(remembered.way, ConnectWay::DataSource);
    EXPECT_EQ(remembered.dataSource, "Plant");

    // The second run opens with the choice the first one stored. Typing a path gives it something
    // to lose: after Cancel the way must still be DataSource and the file still empty.
    whenShown([](DatabaseConnectDialog& d) {
        EXPECT_TRUE(d.dataSourceWay()->isChecked());
        EXPECT_EQ(d.sourceList()->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("Plant"));
        QTest::keyClicks(d.fileEdit(), QStringLiteral("/srv/other.db"));
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(RunConnectDialog(nullptr, kSources, remembered, false), std::nullopt);
    EXPECT_EQ(remembered.way, ConnectWay::DataSource);
    EXPECT_EQ(remembered.file, "");
}

// One bit for each table, combined with | into a set. The same bits are the keys by which
// DatabaseSelectDialog::box finds its check boxes, so they must agree with the ones the dialog
// uses.
constexpr ItemSelection kUnits = 0x100, kSections = 0x10000, kMessages = 0x10, kItems = 0x2, kOutputs = 0x1,
                        kConnections = 0x4, kGpis = 0x1000;
// The box test walks this list, so a table added above goes unchecked there until it is listed
// here as well.
constexpr ItemSelection kEachTable[] = {kUnits, kSections, kMessages, kItems, kOutputs, kConnections, kGpis};

// A box can be operated when its bit is in enabled, and starts ticked when its bit is in both
// masks. A bit that is ticked but not enabled therefore never shows as checked.
TEST(DatabaseSelectDialog, BoxesFollowEnabledAndTicked) {
    struct Case {
        const char* what;
        ItemSelection enabled;
        ItemSelection ticked;
    };
    const Case cases[] = {
        {"all enabled, all ticked", db::kAllTables, db::kAllTables},
        {"all enabled, none ticked", db::kAllTables, 0},
        {"ticked but disabled stays clear", kUnits | kSections, db::kAllTables},
        {"a mix", kMessages | kItems | kGpis, kItems | kOutputs | kGpis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DatabaseSelectDialog dialog(str::kDbExportSelectTitle, c.enabled, c.ticked);
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        for (ItemSelection bit : kEachTable) {
            SCOPED_TRACE(bit);
            QCheckBox* box = dialog.box(bit);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->isEnabled(), (c.enabled & bit) != 0);
            EXPECT_EQ(box->isChecked(), (c.enabled & c.ticked & bit) != 0);
            // The operator clicks every box once: only enabled ones change.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        }
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // One click on each box flips the enabled ones and leaves the disabled ones clear. In the
        // mixed case enabled is 0x1012 and ticked 0x1003: the boxes start as 0x1002 and end as
        // 0x10, the messages alone.
        EXPECT_EQ(dialog.selection(), c.enabled & ~c.ticked);
    }
}

// The title id settles more than the caption: the export and import dialogs also get different
// object names from it.
TEST(DatabaseSelectDialog, NamesAndCancel) {
    DatabaseSelectDialog exporting(str::kDbExportSelectTitle, db::kAllTables, db::kAllTables);
    EXPECT_EQ(exporting.objectName(), QStringLiteral("ExportSelectDlg"));
    EXPECT_EQ(exporting.windowTitle(), QStringLiteral("Select Items to Export"));
    EXPECT_EQ(exporting.box(kGpis)->text(), QStringLiteral("&GPI &Outputs"));
    // No table in the list above has this bit, so there is no box to return.
    EXPECT_EQ(exporting.box(0x8), nullptr);

    DatabaseSelectDialog importing(str::kDbImportSelectTitle, db::kAllTables, db::kAllTables);
    EXPECT_EQ(importing.objectName(), QStringLiteral("ImportSelectDlg"));
    EXPECT_EQ(importing.windowTitle(), QStringLiteral("Select Items to Import"));

    // Queued before the call below, which blocks until the dialog closes. The tables are all
    // ticked there, so an empty result can only come from Cancel.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DatabaseSelectDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(RunDatabaseSelectDialog(nullptr, str::kDbImportSelectTitle, db::kAllTables, db::kAllTables),
              std::nullopt);
}

// A small plant: two units in a named layout, a global message with a
// hostile text, a device with an item and an output, a GPI output.
void BuildPlant(SystemConfig& config) {
    // Starting from an empty system makes a second call rebuild the same plant instead of adding
    // to the first.
    ResetSystemConfig(config);
    const int layout = CreateLayout(config);
    config.layouts[static_cast<std::size_t>(layout)].Name = "Studio A";
    const int cam = CreateDisplayUnit(config, 160, 2, layout);
    // u0 refers into config.units, so its last use comes before the next CreateDisplayUnit, which
    // adds to that container and could move its elements.
    DisplayUnit& u0 = config.units[static_cast<std::size_t>(cam)];
    // The apostrophe tests the quoting: put into an SQL literal as it stands, it would end the
    // string early.
    u0.Name = "O'Brien CAM";
    u0.Serial = "A00001";
    SetSectionControl(u0.sections[0], "CAM 1");
    SetSectionControl(u0.sections[1], "ISO 2");
    const int wall = CreateDisplayUnit(config, 120, 1, layout);
    DisplayUnit& u1 = config.units[static_cast<std::size_t>(wall)];
    u1.Name = "Wall";
    u1.Serial = "B00002";
    SetSectionControl(u1.sections[0], "MV 2");
    config.globalMessages.push_back({"X", "a'); DROP TABLE DisplayUnit;--", 0x0101});
    const int r1 = CreateResourceDevice(config);
    config.devices[static_cast<std::size_t>(r1)].Name = "R1";
    const int item = CreateResourceItem(config, 1, r1);
    config.items[static_cast<std::size_t>(item)].Name = "CAM001";
    config.items[static_cast<std::size_t>(item)].StyleA = 2;
    const int out = CreateResourceOutput(config);
    // The output refers to its device by index, so the device has to be created first.
    config.outputs[static_cast<std::size_t>(out)].Resource = static_cast<std::uint32_t>(r1);
    config.outputs[static_cast<std::size_t>(out)].Name = "OUT1";
    // Nothing in this plant is an interconnection. Adding one would change the table masks the
    // tests below expect.
    const int gpi = CreateGPIOutput(config, 4);
    config.gpiOutputs[static_cast<std::size_t>(gpi)].Name = "Tally GPI";
}

// Reads back the compiled cells of the section's first line, not its control text. Each cell is
// narrowed to a char, which suits the plain ASCII texts used here.
std::string SectionText(const DisplaySection& section) {
    const DisplayLine& line = section.lines[0];
    std::string text;
    for (int i = 0; i < line.count; ++i) text += static_cast<char>(line.cells[static_cast<std::size_t>(i)]);
    return text;
}

// Runs a real QtDatabaseService against a SQLite file in a temporary folder, with both of its
// dialogs replaced by functions. These record what they were asked and answer at once, or cancel
// when the matching flag is set.
class DatabaseServiceTest : public ::testing::Test {
protected:
    struct Selection {
        int titleId;
        ItemSelection enabled;
        ItemSelection ticked;
    };

    DatabaseServiceTest() : compiler(config), service(prompt, settings, compiler) {
        // The request is recorded before the cancel flag is looked at, so connects also counts
        // commands that were cancelled here.
        service.chooseConnection = [this](QWidget*, bool forExport) -> std::optional<std::string> {
            connects.push_back(forExport);
            if (cancelConnect) return std::nullopt;
            return odbc::SqliteConnectionString(database());
        };
        service.selectTables = [this](QWidget*, int titleId, ItemSelection enabled,
                                      ItemSelection ticked) -> std::optional<ItemSelection> {
            selections.push_back({titleId, enabled, ticked});
            if (cancelSelect) return std::nullopt;
            // Returning the preset ticks unchanged is an operator who presses OK without touching
            // a box.
            return ticked;
        };
    }

    // The assertions stand here because a fatal failure in SetUp keeps the test body from running,
    // and ASSERT macros cannot be used in a constructor. The tests need a driver manager that
    // loads on the machine.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        service.loadDriverManager();
        ASSERT_TRUE(service.available()) << service.unavailableReason();
    }

    // The path is the same on each call, so an import reads the file that the export before it
    // wrote.
    [[nodiscard]] std::string database() const { return dir.filePath(QStringLiteral("plant.db")).toStdString(); }

    // Declaration order matters: compiler is built from config, and service from prompt, settings
    // and compiler, so each has to follow what it is given.
    QTemporaryDir dir;
    SystemConfig config;
    language::CompileContext compiler;
    test_support::ScriptedPrompt prompt;
    MemorySettingsStore settings;
    QtDatabaseService service;
    std::vector<bool> connects;
    std::vector<Selection> selections;
    bool cancelConnect = false;
    bool cancelSelect = false;
};

TEST_F(DatabaseServiceTest, ExportThenImportRestoresThePlantAndRecompiles) {
    BuildPlant(config);
    const files::DatabaseResult exported = service.exportDatabase(config);
    ASSERT_EQ(exported.outcome, files::DatabaseOutcome::Done);
    // The plant has no interconnections: that table is neither offered nor written.
    EXPECT_EQ(exported.tables, db::kAllTables & ~kConnections);
    EXPECT_TRUE(prompt.asked().empty());
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].titleId, str::kDbExportSelectTitle);
    EXPECT_EQ(selections[0].enabled, db::kAllTables & ~kConnections);
    // rfind with position 0 can match at the very start alone, so a result of 0 means the line
    // begins with this text.
    EXPECT_EQ(service.lastProgressLine().rfind("Exporting file -", 0), 0u) << service.lastProgressLine();

    BuildPlant(config);
    // Emptied before the import, so the values checked below must have come from the database.
    ResetSystemConfig(config);
    ASSERT_TRUE(config.units.empty());
    const files::DatabaseResult imported = service.importDatabase(config);
    ASSERT_EQ(imported.outcome, files::DatabaseOutcome::Done);
    EXPECT_TRUE(prompt.asked().empty());
    // The flag passed to the connect step tells the commands apart: true from the export, then
    // false from the import.
    EXPECT_EQ(connects, (std::vector<bool>{true, false}));
    ASSERT_EQ(selections.size(), 2u);
    EXPECT_EQ(selections[1].titleId, str::kDbImportSelectTitle);
    EXPECT_EQ(selections[1].enabled, db::kAllTables & ~kConnections);  // the tables that exist
    EXPECT_EQ(service.lastProgressLine().rfind("Importing file - record", 0), 0u) << service.lastProgressLine();
    EXPECT_GT(imported.rows, 0);

    ASSERT_EQ(config.units.size(), 2u);
    const DisplayUnit& cam = config.units[0];
    EXPECT_EQ(cam.Name.str(), "O'Brien CAM");
    EXPECT_EQ(cam.Serial.str(), "A00001");
    // Control is the source text as stored, while SectionText below reads the compiled cells. Both
    // are checked, since a restored text does not by itself prove a compile.
    EXPECT_EQ(cam.sections[1].Control.str(), "ISO 2");
    // The import recompiled the sections through the console's compiler.
    EXPECT_EQ(SectionText(cam.sections[0]), "CAM 1");
    EXPECT_EQ(SectionText(cam.sections[1]), "ISO 2");
    EXPECT_EQ(SectionText(config.units[1].sections[0]), "MV 2");
    ASSERT_EQ(config.layouts.size(), 1u);
    EXPECT_EQ(config.layouts[0].Name.str(), "Studio A");
    ASSERT_EQ(config.globalMessages.size(), 1u);
    // The quote and the SQL behind it come back as plain text, and the units read above show that
    // the DisplayUnit table survived.
    EXPECT_EQ(config.globalMessages[0].text.str(), "a'); DROP TABLE DisplayUnit;--");
    ASSERT_EQ(config.items.size(), 1u);
    EXPECT_EQ(config.items[0].Name.str(), "CAM001");
    EXPECT_EQ(config.items[0].StyleA, 2);
    ASSERT_EQ(config.outputs.size(), 1u);
    EXPECT_EQ(config.outputs[0].Name.str(), "OUT1");
    ASSERT_EQ(config.gpiOutputs.size(), 1u);
    EXPECT_EQ(config.gpiOutputs[0].Name.str(), "Tally GPI");
}

// The next modal dialog of type D, handed to act once the event loop runs it;
// any other dialog is closed so that the test cannot hang.
template <typename D>
void WhenModal(const std::function<void(D&)>& act) {
    // act is copied into the timer's function because the caller's object may be gone by the time
    // the event loop runs it.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<D*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "expected dialog not shown";
            // Closing the dialog ends its nested event loop, so the blocked command returns and
            // the test can report the failure.
            if (modal != nullptr) modal->close();
            return;
        }
        act(*dialog);
    });
}

// The console's own dialogs, as the operator works them: a file typed into
// the connect dialog, one table unticked.
TEST_F(DatabaseServiceTest, TheConsoleDialogsDriveAnExport) {
    // The fixture's service has its dialogs replaced, so a second one with its own dialogs is
    // used. SetUp loaded the driver manager for the other service, hence the separate load here.
    QtDatabaseService console(prompt, settings, compiler);
    console.loadDriverManager();
    BuildPlant(config);
    const QString file = dir.filePath(QStringLiteral("typed in.db"));
    // The second step is queued from inside the first, before OK is clicked. Queued side by side,
    // it would fire while the connect dialog was still the modal one and be reported as a failure.
    WhenModal<DatabaseConnectDialog>([file](DatabaseConnectDialog& connect) {
        QTest::keyClicks(connect.fileEdit(), file);
        WhenModal<DatabaseSelectDialog>([](DatabaseSelectDialog& select) {
            EXPECT_EQ(select.objectName(), QStringLiteral("ExportSelectDlg"));
            EXPECT_FALSE(select.box(kConnections)->isEnabled());
            // The click goes near the left edge, where the check mark is drawn. The middle of the
            // widget may lie beyond the label, where a check box does not react.
            QTest::mouseClick(select.box(kGpis), Qt::LeftButton, {}, QPoint(6, select.box(kGpis)->height() / 2));
            QTest::mouseClick(select.okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(connect.okButton(), Qt::LeftButton);
    });
    // Blocks until both dialogs have been worked by the queued steps.
    const files::DatabaseResult result = console.exportDatabase(config);
    EXPECT_EQ(result.outcome, files::DatabaseOutcome::Done);
    EXPECT_EQ(result.tables, db::kAllTables & ~kConnections & ~kGpis);
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(console.rememberedConnection().way, ConnectWay::DatabaseFile);
    // encodeName turns the path into the 8-bit form used for file names, which is the form the
    // remembered choice holds.
    EXPECT_EQ(console.rememberedConnection().file, QFile::encodeName(file).toStdString());
    // The ticks confirmed in the dialog are kept in the configuration's runtime part, where the
    // next command finds its preset.
    EXPECT_EQ(config.runtime.databaseSelection, db::kAllTables & ~kConnections & ~kGpis);
}

TEST_F(DatabaseServiceTest, UntickedTablesAreRemembered) {
    BuildPlant(config);
    // Ignores what is offered and answers with two tables, so the export writes a database holding
    // units and sections alone.
    service.selectTables = [](QWidget*, int, ItemSelection, ItemSelection) {
        return std::optional<ItemSelection>(kUnits | kSections);
    };
    ASSERT_EQ(service.exportDatabase(config).outcome, files::DatabaseOutcome::Done);
    EXPECT_EQ(config.runtime.databaseSelection, kUnits | kSections);
    ItemSelection enabled = 0;
    ItemSelection ticked = 0;
    // Notes what the import would offer and then cancels, since the arguments are all this run is
    // for. The enabled mask reflects the tables found in the database, the ticked one the
    // selection remembered from the export.
    service.selectTables = [&](QWidget*, int, ItemSelection e, ItemSelection t) {
        enabled = e;
        ticked = t;
        return std::optional<ItemSelection>();
    };
    EXPECT_EQ(service.importDatabase(config).outcome, files::DatabaseOutcome::Cancelled);
    EXPECT_EQ(enabled, kUnits | kSections);  // only those tables were written
    EXPECT_EQ(ticked, kUnits | kSections);
}

TEST_F(DatabaseServiceTest, CancelEndsTheCommandSilently) {
    BuildPlant(config);
    struct Case {
        const char* what;
        bool cancelConnect;
        bool cancelSelect;
        // How often the selection step is reached. Connecting comes first, so a cancel there
        // leaves it at 0, while a cancel in the selection itself still counts as 1.
        std::size_t selections;
    };
    const Case cases[] = {
        {"connect dialog cancelled", true, false, 0},
        {"selection dialog cancelled", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cancelConnect = c.cancelConnect;
        cancelSelect = c.cancelSelect;
        // The record is shared by the cases, so it is cleared to let each count its own calls.
        selections.clear();
        EXPECT_EQ(service.exportDatabase(config).outcome, files::DatabaseOutcome::Cancelled);
        EXPECT_EQ(selections.size(), c.selections);
        EXPECT_TRUE(prompt.asked().empty());
        EXPECT_EQ(prompt.beeps(), 0);
        EXPECT_EQ(service.lastProgressLine(), "");
        // A cancelled command must not overwrite the remembered tables, so the selection still
        // holds them all.
        EXPECT_EQ(config.runtime.databaseSelection, db::kAllTables);
    }
}

TEST_F(DatabaseServiceTest, WithoutADriverManagerTheCommandsAreDisabled) {
    // The library name takes effect when the driver manager is loaded. SetUp has already loaded
    // one, so it is released here and loaded again under the new name.
    settings.write("ODBCLibrary", "liblumicast-no-such-odbc.so.9");
    service.releaseDriverManager();
    EXPECT_FALSE(service.available());
    EXPECT_EQ(service.unavailableReason(), "");  // nothing tried yet
    service.loadDriverManager();
    EXPECT_FALSE(service.available());
    // The reason has to name the library that was tried, so that an operator can tell which
    // setting to look at.
    EXPECT_NE(service.unavailableReason().find("liblumicast-no-such-odbc.so.9"), std::string::npos)
        << service.unavailableReason();

    BuildPlant(config);
    EXPECT_EQ(service.exportDatabase(config).outcome, files::DatabaseOutcome::Unavailable);
    EXPECT_EQ(service.importDatabase(config).outcome, files::DatabaseOutcome::Unavailable);
    // One beep for each refused command, the export and the import, and no message box.
    EXPECT_EQ(prompt.beeps(), 2);
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_TRUE(connects.empty());
    // The two units from BuildPlant are still there: a refused import returns before it touches
    // the system.
    EXPECT_EQ(config.units.size(), 2u);
}

}  // namespace
}  // namespace lumicast::ui
