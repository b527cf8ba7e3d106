// Export into a real SQLite database, inspected with the sqlite3 tool.

#include "database_fixture.h"

namespace lumicast::files::test {
namespace {

using nlohmann::json;

// Adds a filled system to the database fixture. The base SetUp runs first, so the plant is built
// on top of whatever it prepares. Tests that use DatabaseTest directly have to call BuildPlant
// themselves.
class DatabaseExportTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        BuildPlant(config);
    }
};

TEST_F(DatabaseExportTest, WritesEveryTableWithItsColumnsAndTexts) {
    const DatabaseResult result = Export();
    ASSERT_EQ(result.outcome, DatabaseOutcome::Done);
    // Seven bits are set, one for each of the seven tables queried below; 0x100 alone stands for
    // DisplayUnit.
    EXPECT_EQ(result.tables, 0x11117u);
    EXPECT_TRUE(prompt.asked().empty());

    // SQLite does not enforce the length in TEXT(26), so inserted rows cannot show whether the
    // widths are right. The stored CREATE statement can.
    EXPECT_EQ(Query("SELECT sql FROM sqlite_master WHERE name='DisplayUnit'")[0]["sql"],
              "CREATE TABLE DisplayUnit (Serial TEXT(6),Name TEXT(26),Type TEXT(12),Base INTEGER,Size INTEGER,"
              "Interface INTEGER,Port TEXT(15),Brightness INTEGER,Layout TEXT(26),LayoutH INTEGER,LayoutV INTEGER,"
              "MonitorCount TEXT(12),MonitorUnderOver TEXT(12))");
    EXPECT_EQ(Query("SELECT sql FROM sqlite_master WHERE name='Interconnection'")[0]["sql"],
              "CREATE TABLE Interconnection (Name TEXT(26),Type TEXT(12),Origin TEXT(54),End TEXT(255))");

    // Ordering by rowid gives the rows in the order they were inserted, so units[0] is the first
    // unit exported. The size is asserted, not just expected, because the lines below index into
    // the result.
    const json units = Query("SELECT * FROM DisplayUnit ORDER BY rowid");
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0], json::parse(R"J({"Serial":"A00001","Name":"CAM 1 UMD","Type":"LDX-4000","Base":0,
        "Size":160,"Interface":3,"Port":"COM5","Brightness":12,"Layout":"Studio A","LayoutH":2,"LayoutV":1,
        "MonitorCount":"Triple","MonitorUnderOver":"Over"})J"));
    EXPECT_EQ(units[1]["Type"], "Vistra TCP/IP");
    EXPECT_EQ(units[1]["Port"], "192.168.10.5");
    EXPECT_EQ(units[1]["Layout"], "Studio B");
    EXPECT_EQ(units[1]["MonitorCount"], "Dual");
    EXPECT_EQ(units[1]["MonitorUnderOver"], "Under");
    EXPECT_EQ(units[2]["Type"], "K2");
    EXPECT_EQ(units[2]["Port"], " ");  // a type without a port of its own
    EXPECT_EQ(units[2]["MonitorCount"], "Single");

    // One row per section with a width: 3 + 2 + 1.
    const json sections = Query("SELECT * FROM DisplaySection ORDER BY rowid");
    ASSERT_EQ(sections.size(), 6u);
    EXPECT_EQ(sections[0], json::parse(R"J({"Serial":"A00001","Name":"CAM 1 UMD","Section":1,"Start":0,
        "Width":53,"Format":"Custom","Lock":"No","Control":"IF(PGM(R1::CAM001),AC(85),AC(170))CAM 1"})J"));
    EXPECT_EQ(sections[1]["Format"], "User selected message");
    EXPECT_EQ(sections[2]["Format"], "Combined originating sources");
    EXPECT_EQ(sections[2]["Lock"], "Yes");
    EXPECT_EQ(sections[2]["Start"], 107);
    // Rows 0 to 2 belong to the first unit and rows 3 and 4 to the second, so this is the second
    // unit's section 2.
    EXPECT_EQ(sections[4]["Section"], 2);
    EXPECT_EQ(sections[4]["Control"], "MV 2");

    // Comparing whole arrays checks the number and order of the rows along with their texts. The
    // quotes around WORLD must reach the table as they are.
    EXPECT_EQ(Query("SELECT * FROM GlobalMessage ORDER BY rowid"),
              json::parse(R"J([{"Name":"X","Message":"5"},{"Name":"GREETING","Message":"HELLO \"WORLD\""}])J"));

    const json items = Query("SELECT * FROM ResourceItem ORDER BY rowid");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], json::parse(R"J({"Resource":"R1","Name":"CAM001","ShortName":"CAM1",
        "LongName":"Camera One","Type":"Source","StyleA":"Short","StyleB":"Primary","Priority":7})J"));
    EXPECT_EQ(items[1]["Type"], "Dest");
    // A style can refer to the other one: here StyleA reads "Style B" and StyleB reads "Style A".
    EXPECT_EQ(items[1]["StyleA"], "Style B");
    EXPECT_EQ(items[1]["StyleB"], "Style A");
    EXPECT_EQ(items[2]["Type"], "Source-Dest");
    EXPECT_EQ(items[2]["StyleB"], "Long");

    EXPECT_EQ(Query("SELECT * FROM ResourceOutput"),
              json::parse(R"J([{"Resource":"R2","Name":"OUT1","Control":"AC(85)"}])J"));
    // Records that share the name Feed come out as one row, with their ends joined by a comma and
    // a blank.
    EXPECT_EQ(Query("SELECT * FROM Interconnection"),
              json::parse(R"J([{"Name":"Feed","Type":"On-air","Origin":"R1::CAM001","End":"R1::MON1, R2::MON2"}])J"));
    EXPECT_EQ(Query("SELECT * FROM GPIOutput ORDER BY rowid"), json::parse(R"J([
        {"Name":"Tally GPI","Base":100,"Size":4,"Interface":5,"Port":"COM4","Control":"PGM(R1::CAM001)"},
        {"Name":"Spare","Base":2016,"Size":32,"Interface":1,"Port":"COM12","Control":""}])J"));
}

TEST_F(DatabaseExportTest, ReplacesTablesOfTheSameNameAndLeavesOthers) {
    // The old DisplayUnit has a foreign column and one row. Three rows without Junk afterwards
    // prove that the table was dropped and created anew, not emptied or appended to. Notes is no
    // export table and has to survive.
    Sql("CREATE TABLE DisplayUnit (Junk TEXT); INSERT INTO DisplayUnit VALUES ('old');"
        "CREATE TABLE Notes (Text TEXT); INSERT INTO Notes VALUES ('keep');");
    ASSERT_EQ(Export().outcome, DatabaseOutcome::Done);
    const json units = Query("SELECT * FROM DisplayUnit");
    ASSERT_EQ(units.size(), 3u);
    EXPECT_FALSE(units[0].contains("Junk"));
    EXPECT_EQ(Query("SELECT * FROM Notes"), json::parse(R"J([{"Text":"keep"}])J"));
}

TEST_F(DatabaseExportTest, JoinsEndsWithin253Characters) {
    // Ten more ends of 26 characters, each taking 28 with its separator:
    // after the first two (18 characters) eight fit, making 242.
    for (int i = 0; i < 10; ++i) {
        const int e = CreateInterconnection(config);
        // The reference is taken afresh in each round from the returned index, since creating the
        // next record may move the earlier ones.
        Interconnection& rec = config.interconnections[static_cast<std::size_t>(e)];
        rec.Name = "Feed";
        rec.Type = 1;
        rec.Connect = Printf("R1::END%019d", i);
    }
    ASSERT_EQ(Export().outcome, DatabaseOutcome::Done);
    const std::string ends = Query("SELECT End FROM Interconnection")[0]["End"];
    EXPECT_EQ(ends.size(), 242u);
    EXPECT_EQ(ends.substr(0, 20), "R1::MON1, R2::MON2, ");
    // Number 7 is the eighth added end and the last to fit: 18 + 8 * 28 = 242. A ninth would make
    // 270, over the limit of 253. An end is left out whole, never cut in the middle.
    EXPECT_NE(ends.find(Printf("R1::END%019d", 7)), std::string::npos);
    EXPECT_EQ(ends.find(Printf("R1::END%019d", 8)), std::string::npos);
    EXPECT_EQ(ends.find(Printf("R1::END%019d", 9)), std::string::npos);
}

TEST_F(DatabaseExportTest, SelectionDialogSeesOnlyTablesWithDataAndIsRemembered) {
    config.gpiOutputs.clear();
    config.interconnections.clear();
    ItemSelection offered = 0;
    ItemSelection ticked = 0;
    // Stands in for the dialog and records what it was offered. Both exports of this test call it,
    // and it answers with DisplayUnit alone each time.
    context->hooks.selectItems = [&](int titleId, ItemSelection enabled, ItemSelection preset) {
        EXPECT_EQ(str::Text(titleId), "Select Items to Export");
        offered = enabled;
        ticked = preset;
        return std::optional<ItemSelection>(0x100);
    };
    const DatabaseResult result = Export();
    EXPECT_EQ(result.outcome, DatabaseOutcome::Done);
    // The full 0x11117 without 0x1000 and 0x4, the bits of the two lists emptied above. The preset
    // is reduced in the same way, so a table without data is not ticked either.
    EXPECT_EQ(offered, 0x10113u);
    EXPECT_EQ(ticked, 0x10113u);
    EXPECT_EQ(config.runtime.databaseSelection, 0x100u);
    EXPECT_EQ(Query("SELECT name FROM sqlite_master ORDER BY name"), json::parse(R"J([{"name":"DisplayUnit"}])J"));

    // Next time only the remembered table is ticked.
    Export();
    // The answer of the first export was stored in config.runtime.databaseSelection and comes back
    // as the preset, although the other tables with data can still be chosen.
    EXPECT_EQ(ticked, 0x100u);
}

TEST_F(DatabaseExportTest, CancelledDialogsEndSilently) {
    // An empty optional is how a dialog hook reports that the user cancelled. The export then ends
    // without a message and keeps the remembered selection, here still all seven tables.
    context->hooks.selectItems = [](int, ItemSelection, ItemSelection) { return std::optional<ItemSelection>(); };
    EXPECT_EQ(Export().outcome, DatabaseOutcome::Cancelled);
    context->hooks.chooseConnection = [] { return std::optional<std::string>(); };
    EXPECT_EQ(Export().outcome, DatabaseOutcome::Cancelled);
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(config.runtime.databaseSelection, 0x11117u);
}

TEST_F(DatabaseExportTest, AFailingConnectionIsReportedWithTheFixedText) {
    // No driver of this name is installed, so the failure comes from connecting. The user gets one
    // message with the fixed text, not the driver manager's own wording.
    context->hooks.chooseConnection = [] { return std::optional<std::string>("DRIVER=NoSuchDriver;Database=x"); };
    EXPECT_EQ(Export().outcome, DatabaseOutcome::Failed);
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].caption, Caption::Error);
    EXPECT_EQ(prompt.asked()[0].text, "Error encountered while exporting file.");
}

TEST_F(DatabaseExportTest, AFailingCreateEndsTheExport) {
    // A view of that name cannot be dropped as a table, nor created over.
    Sql("CREATE TABLE Base (a); CREATE VIEW DisplayUnit AS SELECT * FROM Base;");
    const DatabaseResult result = Export();
    EXPECT_EQ(result.outcome, DatabaseOutcome::Failed);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Error encountered while exporting file."});
    // A missing GPIOutput shows that the export stopped at the failed table and did not go on with
    // the rest. The single message above shows that the failure is reported once, not per table.
    EXPECT_EQ(Query("SELECT name FROM sqlite_master WHERE name='GPIOutput'").size(), 0u);
}

}  // namespace
}  // namespace lumicast::files::test

namespace lumicast::files::test {
namespace {

// The hook is called once per row, with the finished line and a percentage. The blanks at the end
// of the lines are part of the expected text.
TEST_F(DatabaseTest, ProgressLinesNameThePhaseAndCount) {
    BuildPlant(config);
    std::vector<std::pair<std::string, int>> lines;
    context->hooks.progress = [&lines](const std::string& line, int percent) { lines.push_back({line, percent}); };
    config.runtime.databaseSelection = 0x100;  // DisplayUnit: three rows
    ASSERT_EQ(Export().outcome, DatabaseOutcome::Done);
    // The percentage is the row's index over the number of rows less one: 0 of 2, 1 of 2 and 2 of
    // 2 give 0, 50 and 100. It is set right-aligned in three places, so 100 stands directly after
    // the dash.
    EXPECT_EQ(lines,
              (std::vector<std::pair<std::string, int>>{{"Exporting file -  0% (display units)           ", 0},
                                                        {"Exporting file - 50% (display units)           ", 50},
                                                        {"Exporting file -100% (display units)           ", 100}}));
    // The import reports through the same hook into the same vector, so the export's lines have to
    // go first.
    lines.clear();
    ASSERT_EQ(Import().outcome, DatabaseOutcome::Done);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].first, "Importing file - record   3 (display units)           ");
    // An import line counts records and names no share of a total, so -1 is passed in place of a
    // percentage.
    EXPECT_EQ(lines[2].second, -1);
}

}  // namespace
}  // namespace lumicast::files::test
