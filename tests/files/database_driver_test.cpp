// The driver manager loaded at run time: a missing library or function
// disables import and export with a reason and touches nothing else.

#include "database_fixture.h"

namespace lumicast::files::test {
namespace {

// Loading a library that does not exist still returns an object, which carries the reason. Export,
// import and the data source list each have to cope with such an object without reaching a driver
// call.
TEST(DatabaseDriver, AMissingLibraryDisablesImportAndExportWithAReason) {
    const odbc::Library library = odbc::Library::Load("libodbc-not-installed.so.7");
    EXPECT_FALSE(library.available());
    EXPECT_FALSE(DatabaseAvailable(library));
    EXPECT_NE(library.reason().find("libodbc-not-installed.so.7"), std::string::npos) << library.reason();

    SystemConfig config;
    BuildPlant(config);
    const std::size_t units = config.units.size();
    ScriptedPrompt prompt;
    DatabaseContext context(prompt, library);
    int asked = 0;
    // The hook would hand over a usable answer, so the zero count shows that both operations give
    // up before asking for a connection, not that the user cancelled.
    context.hooks.chooseConnection = [&asked] {
        ++asked;
        return std::optional<std::string>("DRIVER=SQLite3;Database=/nonexistent/x.db");
    };
    EXPECT_EQ(ExportDatabase(config, context).outcome, DatabaseOutcome::Unavailable);
    EXPECT_EQ(ImportDatabase(config, context).outcome, DatabaseOutcome::Unavailable);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(config.units.size(), units);
    EXPECT_TRUE(odbc::ListDataSources(library).empty());
    std::string reason;
    // The caller's text receives the library's own reason unchanged, so the user learns why
    // loading failed.
    EXPECT_FALSE(odbc::OpenSession(library, "DSN=x", reason));
    EXPECT_EQ(reason, library.reason());
}

// The C library loads without trouble but has none of the ODBC functions, so the order of the
// lookups decides which name the reason holds.
TEST(DatabaseDriver, ALibraryWithoutTheFunctionsIsReleasedWithTheMissingName) {
    const odbc::Library library = odbc::Library::Load("libc.so.6");
    EXPECT_FALSE(library.available());
    EXPECT_EQ(library.reason(), "The ODBC driver manager libc.so.6 has no function SQLAllocEnv.");
}

TEST(DatabaseDriver, TheLibraryNameIsASetting) {
    MemorySettingsStore settings;
    EXPECT_EQ(odbc::LibraryNameSetting(settings), "libodbc.so.2");
    settings.write("ODBCLibrary", "/opt/odbc/lib/libodbc.so.2");
    EXPECT_EQ(odbc::LibraryNameSetting(settings), "/opt/odbc/lib/libodbc.so.2");
}

TEST(DatabaseDriver, ConnectionStrings) {
    EXPECT_EQ(odbc::SqliteConnectionString("/tmp/plant.db"), "DRIVER=SQLite3;Database=/tmp/plant.db");
    // A semicolon would end the value early, so the path is put in braces, and a closing brace
    // inside it is doubled: b}.db becomes b}}.db. The plain path above needs neither.
    EXPECT_EQ(odbc::SqliteConnectionString("/tmp/a;b}.db"), "DRIVER=SQLite3;Database={/tmp/a;b}}.db}");
    // A bare name gets DSN= in front, while a text that already holds key=value pairs passes
    // unchanged.
    EXPECT_EQ(odbc::ConnectionStringFor("Plant"), "DSN=Plant");
    EXPECT_EQ(odbc::ConnectionStringFor("DSN=Plant;UID=me"), "DSN=Plant;UID=me");
}

// Needs an installed driver manager and its SQLite3 driver. At the end of the scope the objects go
// in reverse order of declaration: statements first, then the session, the directory and last the
// library whose functions the others call.
TEST(DatabaseDriver, HandlesCloseInAnyOrderOfScope) {
    const odbc::Library library = odbc::Library::Load(odbc::kDefaultLibraryName);
    ASSERT_TRUE(library.available()) << library.reason();
    TempDir dir;
    std::string reason;
    auto session = odbc::OpenSession(library, odbc::SqliteConnectionString(dir.file("h.db")), reason);
    ASSERT_TRUE(session) << reason;
    odbc::Statement statement(session->connection);
    ASSERT_TRUE(statement.valid());
    EXPECT_TRUE(statement.execDirect("CREATE TABLE t (a INTEGER)"));
    // Repeating the statement must fail because the table now exists, which gives lastError
    // something to report.
    EXPECT_FALSE(statement.execDirect("CREATE TABLE t (a INTEGER)"));
    EXPECT_FALSE(statement.lastError().empty());
    odbc::Statement moved = std::move(statement);
    EXPECT_FALSE(statement.valid());
    EXPECT_TRUE(moved.valid());
    // Assigning an empty statement gives up the handle early, while the connection it belongs to
    // is still open.
    moved = odbc::Statement();
    EXPECT_FALSE(moved.valid());
    // Listing data sources works beside an open session.
    (void)odbc::ListDataSources(library);
}

}  // namespace
}  // namespace lumicast::files::test
