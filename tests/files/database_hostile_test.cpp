// Values that would break a statement built as text: quotes and SQL
// metacharacters are stored and read back exactly, and touch nothing else.

#include "database_fixture.h"
#include "lumicast/model/lookups.h"

namespace lumicast::files::test {
namespace {

using nlohmann::json;

// Pasted into a quoted VALUES list, the quote and parenthesis would close the list, the next
// statement would drop table x, and the dashes would hide the rest.
constexpr const char* kInjection = "a'); DROP TABLE x;--";

class DatabaseHostileTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The plant comes first because the lines below overwrite its records by index.
        BuildPlant(config);
        config.units[0].Name = "O'Brien";
        config.units[1].Name = kInjection;
        config.units[1].Serial = "'; --";
        // Mixes single and double quotes, a backslash and a semicolon, so any escaping applied on
        // only one side shows up.
        SetSectionControl(config.units[0].sections[0], "SV(X,\"it's\")'''\\\";");
        config.globalMessages.push_back({kInjection, "'); DELETE FROM GlobalMessage;--", message_flags::kMerged});
        // Covers printf conversions and the question mark, which ODBC uses as its parameter
        // marker.
        config.globalMessages.push_back({"%s%n?", "? ? ?", message_flags::kMerged});
        config.devices[0].Name = "R'1";
        config.items[0].Short = "'--";
        config.items[0].Long = "\"quoted\" 'single'";
        // All three records get the same name, because the name is what joins the ends to their
        // head.
        config.interconnections[0].Name = "Robert'); DROP";
        config.interconnections[1].Name = "Robert'); DROP";
        config.interconnections[2].Name = "Robert'); DROP";
        // References name the device by text, so this one has to follow the renaming of R1 above.
        config.interconnections[0].Connect = "R'1::CAM001";
        SetGPIControl(config.gpiOutputs[0], "x' OR '1'='1");
        // Creates the very table that the injected text tries to drop; its single row is the
        // evidence that nothing ran.
        Sql("CREATE TABLE x (keep TEXT); INSERT INTO x VALUES ('still here');");
    }
};

TEST_F(DatabaseHostileTest, ExportStoresTheTextsAsTheyAre) {
    ASSERT_EQ(Export().outcome, DatabaseOutcome::Done);
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(Query("SELECT * FROM x"), json::parse(R"J([{"keep":"still here"}])J"));
    // Seven tables from the export plus x make 8.
    EXPECT_EQ(Query("SELECT count(*) AS n FROM sqlite_master WHERE type='table'")[0]["n"], 8);

    // Ordering by rowid gives the order of insertion, so the row numbers match the indexes in
    // config.
    const json units = Query("SELECT Name, Serial FROM DisplayUnit ORDER BY rowid");
    EXPECT_EQ(units[0]["Name"], "O'Brien");
    EXPECT_EQ(units[1]["Name"], kInjection);
    EXPECT_EQ(units[1]["Serial"], "'; --");
    EXPECT_EQ(Query("SELECT Control FROM DisplaySection ORDER BY rowid")[0]["Control"], "SV(X,\"it's\")'''\\\";");
    const json messages = Query("SELECT * FROM GlobalMessage ORDER BY rowid");
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[2]["Name"], kInjection);
    EXPECT_EQ(messages[2]["Message"], "'); DELETE FROM GlobalMessage;--");
    EXPECT_EQ(messages[3]["Name"], "%s%n?");
    // The head and its two ends are stored as one row, with the ends joined by a comma and a
    // space.
    EXPECT_EQ(Query("SELECT * FROM Interconnection"),
              json::parse(R"J([{"Name":"Robert'); DROP","Type":"On-air","Origin":"R'1::CAM001",
                              "End":"R1::MON1, R2::MON2"}])J"));
    EXPECT_EQ(Query("SELECT Control FROM GPIOutput ORDER BY rowid")[0]["Control"], "x' OR '1'='1");
}

TEST_F(DatabaseHostileTest, ImportReadsThemBackIntact) {
    ASSERT_EQ(Export().outcome, DatabaseOutcome::Done);
    // Importing into an empty model proves that the texts come from the database and not from
    // config.
    SystemConfig fresh;
    ResetSystemConfig(fresh);
    ASSERT_EQ(ImportInto(fresh).outcome, DatabaseOutcome::Done);
    EXPECT_EQ(Query("SELECT * FROM x"), json::parse(R"J([{"keep":"still here"}])J"));

    // A lookup gives a negative index when nothing matches, so it is checked before it is used.
    ASSERT_GE(FindDisplayUnit(fresh, "O'Brien", false), 0);
    const int injected = FindDisplayUnit(fresh, kInjection, false);
    ASSERT_GE(injected, 0);
    EXPECT_EQ(fresh.units[static_cast<std::size_t>(injected)].Serial, "'; --");
    EXPECT_EQ(fresh.units[static_cast<std::size_t>(FindDisplayUnit(fresh, "O'Brien", false))].sections[0].Control,
              "SV(X,\"it's\")'''\\\";");
    ASSERT_EQ(fresh.globalMessages.size(), 4u);
    EXPECT_EQ(fresh.globalMessages[2].Name, kInjection);
    EXPECT_EQ(fresh.globalMessages[2].text, "'); DELETE FROM GlobalMessage;--");
    const int device = FindResourceDevice(fresh, "R'1");
    ASSERT_GE(device, 0);
    const ResourceItem& item = fresh.items[static_cast<std::size_t>(FindResourceItem(fresh, "CAM001", device))];
    EXPECT_EQ(item.Short, "'--");
    EXPECT_EQ(item.Long, "\"quoted\" 'single'");
    // The nullopt leaves Connect out of the search and 0x10 asks for the head, so the ends of the
    // same name do not match.
    const int head = FindInterconnection(fresh, "Robert'); DROP", std::nullopt, 0x10);
    ASSERT_GE(head, 0);
    EXPECT_EQ(fresh.interconnections[static_cast<std::size_t>(head)].Connect, "R'1::CAM001");
    EXPECT_EQ(fresh.gpiOutputs[0].Control, "x' OR '1'='1");
}

}  // namespace
}  // namespace lumicast::files::test
