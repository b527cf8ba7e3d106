// Import from a real SQLite database: the round trip of an export, the
// lookup-or-create rules, NULL, empty and missing columns, value checks,
// limits.

#include <set>
#include <string_view>

#include "database_fixture.h"
#include "lumicast/files/database_tables.h"
#include "lumicast/model/lookups.h"

namespace lumicast::files::test {
namespace {

// Layout indexes may differ between two models, so layouts are compared by name. An index outside
// the list, including a negative one after the cast, makes at() throw.
std::string LayoutNameOf(const SystemConfig& config, const DisplayUnit& unit) {
    return config.layouts.at(static_cast<std::size_t>(unit.Layout)).Name.str();
}

// Every field an export writes, compared record by record (found by name).
void ExpectSameExportedFields(const SystemConfig& want, const SystemConfig& got) {
    // Equal counts together with a match for every wanted name show that no record is missing or
    // extra. A failing ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(got.units.size(), want.units.size());
    for (const DisplayUnit& w : want.units) {
        SCOPED_TRACE(w.Name.str());
        const int at = FindDisplayUnit(got, w.Name.view(), false);
        ASSERT_GE(at, 0);
        const DisplayUnit& g = got.units[static_cast<std::size_t>(at)];
        EXPECT_EQ(g.Serial, w.Serial);
        EXPECT_EQ(g.Type, w.Type);
        EXPECT_EQ(g.Base, w.Base);
        EXPECT_EQ(g.Size, w.Size);
        // Compared with Size on purpose: the width in dots must follow the imported size.
        EXPECT_EQ(g.widthDots, w.Size);
        EXPECT_EQ(g.Interface, w.Interface);
        // Display types without a port of their own are left out, as their Port need not survive
        // the trip.
        if (!HasNoOwnPortDisplayType(w.Type)) {
            EXPECT_EQ(g.Port, w.Port);
        }
        EXPECT_EQ(g.Intensity, w.Intensity);
        EXPECT_EQ(LayoutNameOf(got, g), LayoutNameOf(want, w));
        EXPECT_EQ(g.LayoutH, w.LayoutH);
        EXPECT_EQ(g.LayoutV, w.LayoutV);
        EXPECT_EQ(g.MonitorCode, w.MonitorCode);
        EXPECT_EQ(g.MonitorSide, w.MonitorSide);
        EXPECT_EQ(g.chosenMonitorCode, w.MonitorCode);
        // Exact equality: the mask must hold no other bit, even for a unit that the import only
        // updated.
        EXPECT_EQ(g.PendingMask, pending::kCreated);
        for (std::size_t s = 0; s < 3; ++s) {
            SCOPED_TRACE(s + 1);
            const DisplaySection& ws = w.sections[s];
            const DisplaySection& gs = g.sections[s];
            EXPECT_EQ(gs.Width, ws.Width);
            // Width 0 means the section is not in use, so its other fields carry no meaning to
            // compare.
            if (ws.Width == 0) continue;
            EXPECT_EQ(gs.Start, ws.Start);
            EXPECT_EQ(gs.Format, ws.Format);
            EXPECT_EQ(gs.Lock, ws.Lock);
            EXPECT_EQ(gs.Control, ws.Control);
            EXPECT_NE(gs.SectionAddress, 0u);
        }
    }
    ASSERT_EQ(got.globalMessages.size(), want.globalMessages.size());
    // Messages are compared by position, so their order has to survive as well.
    for (std::size_t i = 0; i < want.globalMessages.size(); ++i) {
        EXPECT_EQ(got.globalMessages[i].Name, want.globalMessages[i].Name);
        EXPECT_EQ(got.globalMessages[i].text, want.globalMessages[i].text);
        EXPECT_EQ(got.globalMessages[i].flags, message_flags::kMerged);
    }
    ASSERT_EQ(got.items.size(), want.items.size());
    for (const ResourceItem& w : want.items) {
        SCOPED_TRACE(w.Name.str());
        // Resource is an index into the devices of its own model; the name leads to the matching
        // device in the other one.
        const std::string device = want.devices[w.Resource].Name.str();
        const int d = FindResourceDevice(got, device);
        ASSERT_GE(d, 0);
        const int at = FindResourceItem(got, w.Name.view(), d);
        ASSERT_GE(at, 0);
        const ResourceItem& g = got.items[static_cast<std::size_t>(at)];
        EXPECT_EQ(g.Short, w.Short);
        EXPECT_EQ(g.Long, w.Long);
        EXPECT_EQ(g.Type, w.Type);
        EXPECT_EQ(g.StyleA, w.StyleA);
        EXPECT_EQ(g.StyleB, w.StyleB);
        EXPECT_EQ(g.Priority, w.Priority);
    }
    ASSERT_EQ(got.outputs.size(), want.outputs.size());
    for (const ResourceOutput& w : want.outputs) {
        const int d = FindResourceDevice(got, want.devices[w.Resource].Name.view());
        const int at = FindResourceOutput(got, w.Name.view(), d);
        ASSERT_GE(at, 0);
        EXPECT_EQ(got.outputs[static_cast<std::size_t>(at)].Control, w.Control);
    }
    ASSERT_EQ(got.interconnections.size(), want.interconnections.size());
    for (const Interconnection& w : want.interconnections) {
        SCOPED_TRACE(w.Connect.str());
        // A head is found by name alone. Its ends share that name, so they can only be told apart
        // by Connect.
        const bool head = (w.Type & 0x10) != 0;
        const int at = head ? FindInterconnection(got, w.Name.view(), std::nullopt, 0x10)
                            : FindInterconnection(got, w.Name.view(), w.Connect.view(), 0);
        ASSERT_GE(at, 0);
        EXPECT_EQ(got.interconnections[static_cast<std::size_t>(at)].Type, w.Type);
        EXPECT_EQ(got.interconnections[static_cast<std::size_t>(at)].Connect, w.Connect);
    }
    ASSERT_EQ(got.gpiOutputs.size(), want.gpiOutputs.size());
    for (const GPIOutput& w : want.gpiOutputs) {
        SCOPED_TRACE(w.Name.str());
        const int at = FindGPIOutput(got, w.Name.view());
        ASSERT_GE(at, 0);
        const GPIOutput& g = got.gpiOutputs[static_cast<std::size_t>(at)];
        EXPECT_EQ(g.Base, w.Base);
        EXPECT_EQ(g.Size, w.Size);
        EXPECT_EQ(g.Interface, w.Interface);
        EXPECT_EQ(g.Port, w.Port);
        EXPECT_EQ(g.Control, w.Control);
    }
}

class DatabaseImportTest : public DatabaseTest {};

TEST_F(DatabaseImportTest, RoundTripRestoresEveryExportedField) {
    BuildPlant(config);
    // Long texts survive whole: bound at the size of their fields.
    SetSectionControl(config.units[0].sections[1], std::string(476, 'C'));
    // 475 letters and the mark make 476 characters, and the different last one shows that the end
    // of the text is not cut off.
    SetGPIControl(config.gpiOutputs[1], std::string(475, 'G') + "!");
    config.outputs[0].Control = std::string(476, 'O');
    config.globalMessages.push_back({"LONG", std::string(482, 'M').c_str(), message_flags::kMerged});
    ASSERT_EQ(Export().outcome, DatabaseOutcome::Done);

    // Nothing is in this model before the import, so every field compared below was read from the
    // tables.
    SystemConfig fresh;
    ResetSystemConfig(fresh);
    const DatabaseResult result = ImportInto(fresh);
    ASSERT_EQ(result.outcome, DatabaseOutcome::Done);
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(result.skippedAtLimit, 0);
    ExpectSameExportedFields(config, fresh);
    EXPECT_EQ(fresh.units[0].sections[1].Control.size(), 476u);
    EXPECT_EQ(fresh.globalMessages.back().text.size(), 482u);

    // Each kind of record that was imported must announce its own change.
    EXPECT_TRUE(fresh.runtime.changes.test(Change::Units));
    EXPECT_TRUE(fresh.runtime.changes.test(Change::UnitLocation));
    EXPECT_TRUE(fresh.runtime.changes.test(Change::UnitContents));
    EXPECT_TRUE(fresh.runtime.changes.test(Change::GlobalMessages));
    EXPECT_TRUE(fresh.runtime.changes.test(Change::ResourceDevices));
    EXPECT_TRUE(fresh.runtime.changes.test(Change::ResourceItems));
    EXPECT_TRUE(fresh.runtime.changes.test(Change::ResourceOutputs));
    EXPECT_TRUE(fresh.runtime.changes.test(Change::Interconnections));
    EXPECT_TRUE(fresh.runtime.changes.test(Change::GPIOutputs));
    // Unit rows recompile section 1, section rows their own section.
    EXPECT_NE(std::find(recompiled.begin(), recompiled.end(), std::pair<int, int>(0, 2)), recompiled.end());

    // Importing the same tables again changes nothing and adds nothing.
    ASSERT_EQ(ImportInto(fresh).outcome, DatabaseOutcome::Done);
    // Each row now finds the record it made the first time, so it updates in place and the counts
    // stay equal.
    ExpectSameExportedFields(config, fresh);
}

TEST_F(DatabaseImportTest, SingleColourStaticTypeSurvivesTheSharedShortName) {
    BuildPlant(config);
    // The table stores the short name, so types 3 and 4 look the same there. An existing unit
    // keeps its 4 because the name still fits it.
    SetUnitType(config.units[0], 4);  // "SD-20", like type 3
    ASSERT_EQ(Export().outcome, DatabaseOutcome::Done);
    ASSERT_EQ(Import().outcome, DatabaseOutcome::Done);
    EXPECT_EQ(config.units[0].Type, 4);
    // A new unit takes the first type of that name.
    SystemConfig fresh;
    ResetSystemConfig(fresh);
    ImportInto(fresh);
    EXPECT_EQ(fresh.units[static_cast<std::size_t>(FindDisplayUnit(fresh, "CAM 1 UMD", false))].Type, 3);
}

// One row to import and the state expected after it. The row is the text of a VALUES list, and a
// unit of -1 says that no unit may change.
struct LookupCase {
    const char* label;
    const char* row;  // Serial, Name, Type, Brightness
    int units;        // afterwards
    int unit;         // the unit the row reached, -1 none
    const char* name;
    const char* serial;
    int brightness;
};

TEST_F(DatabaseImportTest, UnitRowsFindByNameOrSerialOrCreate) {
    // The name is tried first as text and the serial as well; when they point to different units,
    // as '000222' with 'Alpha' does, the row is dropped. A row that finds none creates a unit,
    // filling a blank name or serial with the first free one. A row whose text columns are all
    // blank is skipped even though it has a brightness of 9.
    const LookupCase cases[] = {
        {"serial only updates, renames nothing", "'000111', NULL, 'LDX-4000', 20", 3, 0, "Alpha", "000111", 20},
        {"empty name counts as none", "'000111', '', 'LDX-4000', 21", 3, 0, "Alpha", "000111", 21},
        {"name only updates", "NULL, 'Beta', 'LDX-4000', 22", 3, 1, "Beta", "000222", 22},
        {"name matches, new serial replaces", "'777777', 'Beta', 'LDX-4000', 23", 3, 1, "Beta", "777777", 23},
        {"name and serial of different units", "'000222', 'Alpha', 'LDX-4000', 30", 3, -1, "", "", 0},
        {"empty name and serial: first free", "'', '', 'LDX-4000', 5", 4, 3, "Display Unit 2", "000002", 5},
        {"new name, first free serial", "NULL, 'Gamma', 'LDX-4000', 6", 4, 3, "Gamma", "000002", 6},
        {"all text columns empty: skipped", "'', '', '', 9", 3, -1, "", "", 0},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case starts from the same three units, so no result depends on the case before it.
        ResetSystemConfig(config);
        CreateLayout(config);
        // The third unit occupies the first default name and serial, which forces a created unit
        // on to "Display Unit 2" and "000002".
        const char* names[][2] = {{"Alpha", "000111"}, {"Beta", "000222"}, {"Display Unit 1", "000001"}};
        for (const auto& n : names) {
            const int u = CreateDisplayUnit(config, 160, 1, 0);
            config.units[static_cast<std::size_t>(u)].Name = n[0];
            config.units[static_cast<std::size_t>(u)].Serial = n[1];
            // No case imports a brightness of 1, so a unit still showing it was not touched.
            config.units[static_cast<std::size_t>(u)].Intensity = 1;
        }
        // The database file lasts for the whole test, so the table of the previous case has to go
        // first.
        Sql(std::string("DROP TABLE IF EXISTS DisplayUnit;"
                        "CREATE TABLE DisplayUnit (Serial TEXT, Name TEXT, Type TEXT, Brightness INTEGER);"
                        "INSERT INTO DisplayUnit VALUES (") +
            c.row + ");");
        ASSERT_EQ(Import().outcome, DatabaseOutcome::Done);
        ASSERT_EQ(static_cast<int>(config.units.size()), c.units);
        // The row was skipped: no unit has a new intensity, and the name and serial that clashed
        // are unchanged.
        if (c.unit < 0) {
            for (const DisplayUnit& u : config.units) EXPECT_EQ(u.Intensity, 1);
            EXPECT_EQ(config.units[0].Name, "Alpha");
            EXPECT_EQ(config.units[1].Serial, "000222");
            continue;
        }
        const DisplayUnit& u = config.units[static_cast<std::size_t>(c.unit)];
        EXPECT_EQ(u.Name, c.name);
        EXPECT_EQ(u.Serial, c.serial);
        EXPECT_EQ(u.Intensity, c.brightness);
        // A created unit must also enter the display order, and an updated one must not enter it
        // twice.
        EXPECT_EQ(config.UnitOrder.size(), config.units.size());
    }
}

TEST_F(DatabaseImportTest, NullAndMissingColumnsLeaveFieldsAlone) {
    BuildPlant(config);
    // Columns in another order, one unknown, most missing, and NULLs.
    Sql("CREATE TABLE DisplayUnit (Extra TEXT, Name TEXT, Serial TEXT, Brightness INTEGER, Port TEXT, Type TEXT);"
        "INSERT INTO DisplayUnit VALUES ('x', 'CAM 1 UMD', NULL, NULL, NULL, NULL);"
        "CREATE TABLE DisplaySection (Name TEXT, Section INTEGER, Control TEXT, Format TEXT, Lock TEXT);"
        "INSERT INTO DisplaySection VALUES ('CAM 1 UMD', 3, NULL, 'Fixed message', NULL);"
        "CREATE TABLE GlobalMessage (Name TEXT, Message TEXT);"
        "INSERT INTO GlobalMessage VALUES ('X', NULL);"
        "CREATE TABLE GPIOutput (Name TEXT, Base INTEGER, Size INTEGER, Control TEXT);"
        "INSERT INTO GPIOutput VALUES ('Tally GPI', NULL, 8, NULL);");
    // A full copy taken before the import, for the fields whose values are not spelled out below.
    const SystemConfig before = config;
    ASSERT_EQ(Import().outcome, DatabaseOutcome::Done);

    const DisplayUnit& u = config.units[0];
    EXPECT_EQ(u.Serial, "A00001");
    EXPECT_EQ(u.Intensity, 12);
    EXPECT_EQ(u.Port, 4u);
    EXPECT_EQ(u.Type, 1);
    EXPECT_EQ(u.sections[2].Control, before.units[0].sections[2].Control);
    // The format is the one cell of this row with a new value; it goes from 5 to 1 while the NULLs
    // beside it change nothing.
    EXPECT_EQ(u.sections[2].Format, 1u);
    EXPECT_EQ(u.sections[2].Lock, 1u);
    // The table has no Start column, so the section stays where creation put it: two thirds of 160
    // dots, 106.7, rounded to 107.
    EXPECT_EQ(u.sections[2].Start, 107);
    EXPECT_EQ(config.globalMessages[0].text, "5");
    EXPECT_EQ(config.gpiOutputs[0].Base, 100u);
    // Size 8 replaces 4 although the base in the same row is NULL; the old base 100 remains.
    EXPECT_EQ(config.gpiOutputs[0].Size, 8u);
    EXPECT_EQ(config.gpiOutputs[0].Control, "PGM(R1::CAM001)");
    EXPECT_EQ(config.units.size(), before.units.size());
}

// NULL and '' alike mean "not given", in every column that is not a key:
// the records keep every field.
TEST_F(DatabaseImportTest, BlankCellsLeaveExistingRecordsAsTheyAre) {
    // These columns decide which record a row belongs to. Blanking them would test the lookup
    // instead of the fields.
    const std::set<std::string_view> keys = {"Serial", "Name", "Resource", "Section"};
    for (const char* blank : {"NULL", "''"}) {
        SCOPED_TRACE(blank);
        BuildPlant(config);
        // The second pass exports over the tables that the first pass blanked, so they must hold
        // full values again.
        ASSERT_EQ(Export().outcome, DatabaseOutcome::Done);
        std::string sql;
        // The column list comes from the table definitions, so a column added there is covered
        // here without a change. Each table needs at least one column that is not a key, or the
        // UPDATE would have an empty SET list.
        for (const db::Table* table : db::AllTables()) {
            std::string set;
            for (const db::Column& column : table->columns) {
                if (keys.count(column.name) != 0) continue;
                if (!set.empty()) set += ", ";
                set += std::string(column.name) + " = " + blank;
            }
            sql += "UPDATE " + std::string(table->name) + " SET " + set + ";";
        }
        Sql(sql);
        // Taken after the export, so the comparison shows the effect of the import alone.
        const SystemConfig before = config;
        ASSERT_EQ(Import().outcome, DatabaseOutcome::Done);
        ExpectSameExportedFields(before, config);
    }
}

// A row with blank cells after a row with values: the new record gets the
// defaults it is made with, nothing of the row before, whether NULL or ''.
TEST_F(DatabaseImportTest, BlankCellsGiveNewRecordsTheirDefaults) {
    ResetSystemConfig(config);
    CreateLayout(config);
    // In each table the full row comes first. If the values of one row stayed behind in the read
    // buffers, the NULL row or the empty row after it would pick them up.
    Sql("CREATE TABLE DisplayUnit (Serial TEXT, Name TEXT, Type TEXT, Base INTEGER, Size INTEGER,"
        " Interface INTEGER, Port TEXT, Brightness INTEGER, LayoutH INTEGER, MonitorCount TEXT,"
        " MonitorUnderOver TEXT);"
        "INSERT INTO DisplayUnit VALUES"
        " ('000010', 'Full', 'Vistra', 20, 100, 9, 'COM3', 30, 7, 'Triple', 'Over'),"
        " ('000011', 'Null', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
        " ('000012', 'Empty', '', '', '', '', '', '', '', '', '');"
        "CREATE TABLE ResourceItem (Resource TEXT, Name TEXT, ShortName TEXT, LongName TEXT, Type TEXT,"
        " StyleA TEXT, StyleB TEXT, Priority INTEGER);"
        "INSERT INTO ResourceItem VALUES ('R1', 'Full', 'F', 'Full', 'Dest', 'Long', 'Short', 9),"
        " ('R1', 'Null', NULL, NULL, NULL, NULL, NULL, NULL), ('R1', 'Empty', '', '', '', '', '', '');"
        "CREATE TABLE Interconnection (Name TEXT, Type TEXT, Origin TEXT, End TEXT);"
        "INSERT INTO Interconnection VALUES ('Full', 'On-air', 'R1::Full', 'R1::Null'),"
        " ('Null', NULL, NULL, NULL), ('Empty', '', '', '');"
        "CREATE TABLE GPIOutput (Name TEXT, Base INTEGER, Size INTEGER, Interface INTEGER, Port TEXT, Control TEXT);"
        "INSERT INTO GPIOutput VALUES ('Full', 500, 8, 9, 'COM2', 'X'),"
        " ('Null', NULL, NULL, NULL, NULL, NULL), ('Empty', '', '', '', '', '');");
    ASSERT_EQ(Import().outcome, DatabaseOutcome::Done);
    ASSERT_EQ(config.units.size(), 3u);
    ASSERT_EQ(config.items.size(), 3u);
    ASSERT_EQ(config.gpiOutputs.size(), 3u);

    // Default-built records supply the expected values for the fields that creation leaves alone.
    const DisplayUnit made{};
    const ResourceItem item{};
    const GPIOutput gpi{};
    for (const char* name : {"Null", "Empty"}) {
        SCOPED_TRACE(name);
        const DisplayUnit& u = config.units[static_cast<std::size_t>(FindDisplayUnit(config, name, false))];
        EXPECT_EQ(u.Type, 1);
        EXPECT_EQ(u.Base, 0);
        EXPECT_EQ(u.Size, 160);
        EXPECT_EQ(u.Interface, 0);
        EXPECT_EQ(u.Port, made.Port);
        EXPECT_EQ(u.Intensity, made.Intensity);
        // The exact column depends on where a new unit is placed, so the test only excludes the 7
        // of the full row.
        EXPECT_NE(u.LayoutH, 7);
        EXPECT_EQ(u.MonitorCode, 5);  // one section
        EXPECT_EQ(u.MonitorSide, 0);

        // R1 is the only device these rows name, so it is created at index 0.
        const ResourceItem& r = config.items[static_cast<std::size_t>(FindResourceItem(config, name, 0))];
        EXPECT_EQ(r.Short, "");
        EXPECT_EQ(r.Long, "");
        EXPECT_EQ(r.Type, 1);
        EXPECT_EQ(r.StyleA, item.StyleA);
        EXPECT_EQ(r.StyleB, item.StyleB);
        EXPECT_EQ(r.Priority, 0);

        const int head = FindInterconnection(config, name, std::nullopt, interconnection_type::kHead);
        ASSERT_GE(head, 0);
        // Exactly the head bit, with usage 0: the On-air of the full row did not carry over.
        EXPECT_EQ(config.interconnections[static_cast<std::size_t>(head)].Type, interconnection_type::kHead);
        EXPECT_EQ(config.interconnections[static_cast<std::size_t>(head)].Connect, "");

        const GPIOutput& g = config.gpiOutputs[static_cast<std::size_t>(FindGPIOutput(config, name))];
        // As with LayoutH, only the value of the row before is ruled out.
        EXPECT_NE(g.Base, 500u);
        EXPECT_EQ(g.Size, 1u);
        EXPECT_EQ(g.Interface, gpi.Interface);
        EXPECT_EQ(g.Port, gpi.Port);
        EXPECT_EQ(g.Control, "");
    }
}

TEST_F(DatabaseImportTest, ValuesAreCheckedAsAFilesAre) {
    BuildPlant(config);
    // Mixes bad values with good ones in the same rows, because a refused value must not take the
    // rest of its row with it. The plant supplies the old values that have to remain.
    Sql("CREATE TABLE DisplayUnit (Name TEXT, Base INTEGER, Size INTEGER, Interface INTEGER, Brightness INTEGER,"
        " LayoutV INTEGER, MonitorCount TEXT, Port TEXT);"
        "INSERT INTO DisplayUnit VALUES ('CAM 1 UMD', 10, -5, 57, 37, 35, 'Triple', 'COM13');"
        "INSERT INTO DisplayUnit VALUES ('Wall Screen', 0, 161, 0, 0, 0, 'Dual', '192.168.10.256');"
        "CREATE TABLE DisplaySection (Name TEXT, Section INTEGER, Start INTEGER, Width INTEGER);"
        "INSERT INTO DisplaySection VALUES ('K2 Tile', 2, 40, 40);"  // new section: gets an address
        "INSERT INTO DisplaySection VALUES ('K2 Tile', 3, 70, 20);"  // past the unit's 80 dots
        "INSERT INTO DisplaySection VALUES ('K2 Tile', 7, 0, 40);"   // section 7 reads as 1
        "CREATE TABLE GPIOutput (Name TEXT, Base INTEGER, Size INTEGER, Interface INTEGER, Port TEXT);"
        "INSERT INTO GPIOutput VALUES ('Tally GPI', 0, 33, 0, 'COM0');"
        "INSERT INTO GPIOutput VALUES ('Spare', 2040, 9, 57, 'LPT1');"
        "INSERT INTO GPIOutput VALUES ('New GPI', -1, 40, 7, 'COM7');");
    ASSERT_EQ(Import().outcome, DatabaseOutcome::Done);

    const DisplayUnit& cam = config.units[0];
    // Base and size are accepted or refused together. Base 10 would be possible by itself, but
    // size -5 is not, so both keep their old values.
    EXPECT_EQ(cam.Base, 0);
    EXPECT_EQ(cam.Size, 160);
    // The plant's second unit uses interface 56 and brightness 36, the highest values seen to
    // pass; 57 and 37 are refused.
    EXPECT_EQ(cam.Interface, 3);
    EXPECT_EQ(cam.Intensity, 12);
    EXPECT_EQ(cam.Port, 4u);
    EXPECT_EQ(cam.LayoutV, 33);  // a triple unit fits from row 33 at most
    const DisplayUnit& wall = config.units[1];
    // The same pairing: size 161 is too large, so the base of 0 beside it is not taken either.
    EXPECT_EQ(wall.Base, 30);
    EXPECT_EQ(wall.Size, 120);
    // An address with 256 as an octet is refused whole, and the old address stays.
    EXPECT_EQ(wall.Port, 0xC0A80A05u);
    // For a unit, interface 0 is a real value and replaces 56.
    EXPECT_EQ(wall.Interface, 0);

    const DisplayUnit& k2 = config.units[2];
    // The new section covers dots 40 to 79 and just fits in a width of 80.
    EXPECT_EQ(k2.sections[1].Start, 40);
    EXPECT_EQ(k2.sections[1].Width, 40);
    EXPECT_NE(k2.sections[1].SectionAddress, 0u);
    // Checks the new address against every other section of every unit. The condition leaves out
    // the new section itself, which would always match.
    for (const DisplayUnit& other : config.units)
        for (std::size_t s = 0; s < 3; ++s)
            if (&other != &k2 || s != 1) {
                EXPECT_NE(other.sections[s].SectionAddress, k2.sections[1].SectionAddress);
            }
    // Start 70 plus width 20 is 90, more than 80, so the section is not made.
    EXPECT_EQ(k2.sections[2].Width, 0);
    // The row for section 7 lands on section 1 and narrows it from 80 dots to 40.
    EXPECT_EQ(k2.sections[0].Width, 40);

    // Size 33 is refused, and the base of 0 in the same row goes with it.
    EXPECT_EQ(config.gpiOutputs[0].Size, 4u);
    EXPECT_EQ(config.gpiOutputs[0].Base, 100u);
    // Unlike a unit, a GPI output does not accept interface 0: the old 5 stays.
    EXPECT_EQ(config.gpiOutputs[0].Interface, 5);
    EXPECT_EQ(config.gpiOutputs[0].Port, 3);
    EXPECT_EQ(config.gpiOutputs[1].Base, 2016u);
    EXPECT_EQ(config.gpiOutputs[1].Interface, 1);
    ASSERT_EQ(config.gpiOutputs.size(), 3u);
    EXPECT_EQ(config.gpiOutputs[2].Name, "New GPI");
    // Size 40 is refused, so the new output keeps the size of 1 it is created with.
    EXPECT_EQ(config.gpiOutputs[2].Size, 1u);
    EXPECT_EQ(config.gpiOutputs[2].Interface, 7);
    // Ports are stored counting from zero, so COM7 becomes 6.
    EXPECT_EQ(config.gpiOutputs[2].Port, 6);
}

TEST_F(DatabaseImportTest, InterconnectionEndsAreSplitFoundAndAdded) {
    BuildPlant(config);
    // Four characters of prefix and 51 letters, one reference too long to be stored.
    const std::string longEnd = "R1::" + std::string(51, 'L');  // 55 characters
    // The first list holds a known end, one behind extra spaces, one of two letters, one that is
    // too long and one plain new end. The second row has no name and an unknown type, and the
    // third has an origin of 55 characters.
    Sql("CREATE TABLE Interconnection (Name TEXT, Type TEXT, Origin TEXT, End TEXT);"
        "INSERT INTO Interconnection VALUES ('Feed', 'Next-to-air', NULL, 'R2::MON2,   R1::NEW1, ab," +
        longEnd +
        ",R1::NEW2');"
        "INSERT INTO Interconnection VALUES ('', 'Bogus', 'R1::CAM001', 'R1::MON1');"
        "INSERT INTO Interconnection VALUES ('Long', 'Normal', 'R1::" +
        std::string(51, 'O') + "', NULL);");
    ASSERT_EQ(Import().outcome, DatabaseOutcome::Done);

    // Gives the ends of one connection in storage order as "Connect/Type", leaving out the head
    // through its 0x10 bit.
    auto endsOf = [&](std::string_view name) {
        std::vector<std::string> ends;
        for (const Interconnection& rec : config.interconnections)
            if (rec.Name == name && (rec.Type & 0x10) == 0)
                ends.push_back(rec.Connect.str() + "/" + std::to_string(rec.Type));
        return ends;
    };
    const int feed = FindInterconnection(config, "Feed", std::nullopt, 0x10);
    ASSERT_GE(feed, 0);
    // The head bit 0x10 with usage 2 for 'Next-to-air'. The Origin was NULL, so the old Connect
    // stays.
    EXPECT_EQ(config.interconnections[static_cast<std::size_t>(feed)].Type, 0x12);
    EXPECT_EQ(config.interconnections[static_cast<std::size_t>(feed)].Connect, "R1::CAM001");
    // MON1 was not listed and stays; listed ones take the new usage.
    EXPECT_EQ(endsOf("Feed"), (std::vector<std::string>{"R1::MON1/1", "R2::MON2/2", "R1::NEW1/2", "R1::NEW2/2"}));

    // A row without a name still makes a connection, under the first default name.
    const int unnamed = FindInterconnection(config, "Connection 1", std::nullopt, 0x10);
    ASSERT_GE(unnamed, 0);
    // An unknown type word counts as usage 0, so only the head bit is set, and the end below has
    // type 0.
    EXPECT_EQ(config.interconnections[static_cast<std::size_t>(unnamed)].Type, 0x10);
    EXPECT_EQ(endsOf("Connection 1"), std::vector<std::string>{"R1::MON1/0"});

    // An origin that does not fit is not cut into a different reference.
    const int longHead = FindInterconnection(config, "Long", std::nullopt, 0x10);
    ASSERT_GE(longHead, 0);
    EXPECT_EQ(config.interconnections[static_cast<std::size_t>(longHead)].Connect, "");
}

TEST_F(DatabaseImportTest, ItemsAndOutputsCreateTheirDevices) {
    BuildPlant(config);
    // R9 and R8 are not in the plant and must be made on the way. The row without a device has
    // nowhere to go and is dropped.
    Sql("CREATE TABLE ResourceItem (Resource TEXT, Name TEXT, Type TEXT, StyleA TEXT, StyleB TEXT, Priority INTEGER);"
        "INSERT INTO ResourceItem VALUES ('R9', 'VTR1', 'Strange', 'Odd', 'Odd', 300);"
        "INSERT INTO ResourceItem VALUES ('R1', 'CAM001', 'Dest', 'Long', 'Style A', 9);"
        "INSERT INTO ResourceItem VALUES (NULL, 'NoDevice', 'Source', 'Long', 'Long', 1);"
        "CREATE TABLE ResourceOutput (Resource TEXT, Name TEXT, Control TEXT);"
        "INSERT INTO ResourceOutput VALUES ('R8', 'OUT9', 'X');");
    ASSERT_EQ(Import().outcome, DatabaseOutcome::Done);
    const int r9 = FindResourceDevice(config, "R9");
    ASSERT_GE(r9, 0);
    const ResourceItem& vtr = config.items[static_cast<std::size_t>(FindResourceItem(config, "VTR1", r9))];
    // Unknown words for the type and styles end in 1, 3 and 4 for a new item, and a priority of
    // 300 is refused, leaving 0.
    EXPECT_EQ(vtr.Type, 1);
    EXPECT_EQ(vtr.StyleA, 3);
    EXPECT_EQ(vtr.StyleB, 4);
    EXPECT_EQ(vtr.Priority, 0);
    const ResourceItem& cam = config.items[0];
    EXPECT_EQ(cam.Type, 2);
    EXPECT_EQ(cam.StyleA, 3);
    EXPECT_EQ(cam.StyleB, 4);
    EXPECT_EQ(cam.Priority, 9);
    // The table has no ShortName column, so the old short name stays while type, styles and
    // priority are replaced.
    EXPECT_EQ(cam.Short, "CAM1");
    // Three items from the plant and VTR1 make 4; the row without a device added none.
    EXPECT_EQ(config.items.size(), 4u);
    const int r8 = FindResourceDevice(config, "R8");
    ASSERT_GE(r8, 0);
    EXPECT_GE(FindResourceOutput(config, "OUT9", r8), 0);
    EXPECT_TRUE(config.runtime.changes.test(Change::ResourceDevices));
}

TEST_F(DatabaseImportTest, RowsPastALimitCreateNothingAndAreCounted) {
    ResetSystemConfig(config);
    // The units below are placed in layout 0, so it has to exist before the first of them.
    CreateLayout(config);
    // Creation returns a negative index once the collection is full, which ends each of these
    // loops at the real limit.
    while (CreateDisplayUnit(config, 160, 1, 0) >= 0) {
    }
    while (CreateGPIOutput(config, 1) >= 0) {
    }
    while (CreateLayout(config) >= 0) {
    }
    ASSERT_EQ(config.units.size(), 1024u);
    // The two 'Extra' units, the section of an unknown unit and the extra GPI output all need a
    // new record, and 'Layout 21' needs a new layout. 'Display Unit 1' needs nothing new.
    Sql("CREATE TABLE DisplayUnit (Name TEXT, Serial TEXT, Layout TEXT);"
        "INSERT INTO DisplayUnit VALUES ('Extra 1', 'X00001', NULL), ('Extra 2', 'X00002', NULL),"
        " ('Display Unit 1', 'Y', NULL), ('Display Unit 2', 'Z', 'Layout 21');"
        "CREATE TABLE DisplaySection (Name TEXT, Section INTEGER, Control TEXT);"
        "INSERT INTO DisplaySection VALUES ('Extra 3', 1, 'X');"
        "CREATE TABLE GPIOutput (Name TEXT, Size INTEGER);"
        "INSERT INTO GPIOutput VALUES ('Extra GPI', 1);");
    const DatabaseResult result = Import();
    ASSERT_EQ(result.outcome, DatabaseOutcome::Done);
    // Two units, one layout, one unit for the section row and one GPI output make 5.
    EXPECT_EQ(result.skippedAtLimit, 5);
    EXPECT_EQ(config.units.size(), 1024u);
    EXPECT_EQ(config.UnitOrder.size(), 1024u);
    EXPECT_EQ(config.gpiOutputs.size(), 2048u);
    EXPECT_EQ(config.units[0].Serial, "Y");       // an existing unit is still updated
    EXPECT_EQ(config.units[1].Serial, "000002");  // its new layout found no room
    EXPECT_EQ(config.layouts.size(), 20u);
    // The skipped rows are reported in a single message with their total, not one by one.
    EXPECT_EQ(prompt.texts(),
              std::vector<std::string>{"5 records were not imported because their collection is full."});
}

TEST_F(DatabaseImportTest, NewLayoutsByNameAndTheCurrentLayoutForNone) {
    ResetSystemConfig(config);
    CreateLayout(config);
    // A creates the layout 'Gallery' and C finds it again, so only one is added. B has an empty
    // layout name and goes to the current layout, which is index 0.
    Sql("CREATE TABLE DisplayUnit (Name TEXT, Layout TEXT, LayoutH INTEGER, LayoutV INTEGER);"
        "INSERT INTO DisplayUnit VALUES ('A', 'Gallery', 4, 6), ('B', '', 0, 0), ('C', 'Gallery', 1, 1);");
    ASSERT_EQ(Import().outcome, DatabaseOutcome::Done);
    ASSERT_EQ(config.layouts.size(), 2u);
    EXPECT_EQ(config.layouts[1].Name, "Gallery");
    EXPECT_EQ(config.LayoutOrder.size(), 2u);
    EXPECT_EQ(config.units[0].Layout, 1);
    EXPECT_EQ(config.units[1].Layout, 0);
    EXPECT_EQ(config.units[2].Layout, 1);
    // Positions count from zero, so column 4 needs at least 5 columns, and 11 rows mean that unit
    // A reaches from row 6 to row 10. The used area must grow with the imported units.
    EXPECT_GE(config.layouts[1].columnsUsed, 5);
    EXPECT_GE(config.layouts[1].rowsUsed, 11);
}

TEST_F(DatabaseImportTest, GraphicCharactersFollowAnImportedGG1) {
    ResetSystemConfig(config);
    int all = 0;
    // Counts full recompiles apart from the single section requests that the fixture records.
    context->hooks.recompileAll = [&all] { ++all; };
    // The GG1 text is read as pairs of hex digits: 02 is the width of the first character, and 7F
    // and 41 are its two columns.
    Sql("CREATE TABLE GlobalMessage (Name TEXT, Message TEXT);"
        "INSERT INTO GlobalMessage VALUES ('GG1', '027F41'), ('*SECTION', 'kept here'), ('!TEMP', 'too');");
    ASSERT_EQ(Import().outcome, DatabaseOutcome::Done);
    EXPECT_EQ(config.graphics.count, 1);
    EXPECT_EQ(config.graphics.widths[0], 2);
    EXPECT_EQ(config.graphics.columns[0][1], 0x41);
    // Once for the whole import, not once for each message.
    EXPECT_EQ(all, 1);
    ASSERT_EQ(config.globalMessages.size(), 3u);
    // Names that begin with a star or an exclamation mark are kept as ordinary messages.
    EXPECT_EQ(config.globalMessages[1].Name, "*SECTION");
    EXPECT_EQ(config.globalMessages[2].Name, "!TEMP");
}

TEST_F(DatabaseImportTest, ADatabaseWithoutTablesHasNothingToImport) {
    // The file is a valid database, so the connection succeeds and the failure comes only from
    // finding none of the known tables.
    Sql("CREATE TABLE Other (a TEXT);");
    EXPECT_EQ(Import().outcome, DatabaseOutcome::Failed);
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{"No useable information found in import file."});
    // One message is enough; no second question may follow the error.
    ASSERT_EQ(prompt.asked().size(), 1u);
    EXPECT_EQ(prompt.asked()[0].caption, Caption::Error);
}

TEST_F(DatabaseImportTest, SelectionOffersTheTablesThatExist) {
    BuildPlant(config);
    Export();
    // Two of the seven exported tables go, so the selection should offer five.
    Sql("DROP TABLE GPIOutput; DROP TABLE ResourceItem;");
    SystemConfig fresh;
    ResetSystemConfig(fresh);
    ItemSelection offered = 0;
    // Notes what is offered and then picks one bit. The third argument, not needed here, stays
    // unnamed.
    context->hooks.selectItems = [&](int titleId, ItemSelection enabled, ItemSelection) {
        EXPECT_EQ(str::Text(titleId), "Select Items to Import");
        offered = enabled;
        return std::optional<ItemSelection>(0x10);
    };
    ASSERT_EQ(ImportInto(fresh).outcome, DatabaseOutcome::Done);
    // Five bits are set, one for each table left: 0x10000, 0x100, 0x10, 0x4 and 0x1.
    EXPECT_EQ(offered, 0x10115u);
    // The unit table was there and on offer, but it was not picked, so it must not be read. The
    // bit 0x10 brings in the two global messages only.
    EXPECT_TRUE(fresh.units.empty());
    EXPECT_EQ(fresh.globalMessages.size(), 2u);
    // The choice is kept in the model that was imported into.
    EXPECT_EQ(fresh.runtime.databaseSelection, 0x10u);
}

}  // namespace
}  // namespace lumicast::files::test
