/*
 * Gives a database test its own temporary SQLite file, a model to export from or import into, and
 * a context whose hooks stand in for the user. Export and Import run the code under test over
 * ODBC, while Sql and Query reach the same file through the sqlite3 tool, so a mistake in one path
 * is not hidden by the other. The hooks capture the fixture, so the context must not outlive it.
 * BuildPlant fills a model with known records whose order, names and values the tests rely on.
 */
#pragma once
// Database tests run against a real SQLite file through unixODBC and the
// SQLite3 ODBC driver; the sqlite3 tool prepares and inspects the tables
// independently of the code under test.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "files_support.h"
#include "lumicast/files/database.h"
#include "lumicast/model/create.h"
#include "lumicast/model/string_table.h"
#include "lumicast/model/system_config.h"
#include "lumicast/model/text_format.h"
#include "lumicast/platform/odbc_handles.h"
#include "lumicast/platform/odbc_library.h"
#include "lumicast/platform/odbc_sources.h"
#include "lumicast/platform/settings_store.h"
#include "shell.h"

namespace lumicast::files::test {

using test_support::RunShell;

class DatabaseTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so library_ and prompt exist before the body makes
    // the context that uses them, and the context is destroyed before both.
    DatabaseTest() : library_(odbc::Library::Load(odbc::kDefaultLibraryName)) {
        ResetSystemConfig(config);
        context = std::make_unique<DatabaseContext>(prompt, library_);
        context->hooks.chooseConnection = [this] { return std::optional<std::string>(connection()); };
        // Only records the request, so a test can look for a unit and section pair afterwards.
        context->hooks.recompileSection = [this](int unit, int section) { recompiled.push_back({unit, section}); };
    }

    // A fatal failure in SetUp keeps the test body from running, so a library that cannot be
    // loaded is reported once, with its reason.
    void SetUp() override { ASSERT_TRUE(library_.available()) << library_.reason(); }

    [[nodiscard]] std::string database() const { return dir_.file("plant.db"); }
    [[nodiscard]] std::string connection() const { return odbc::SqliteConnectionString(database()); }

    // Runs SQL on the database with the sqlite3 tool.
    void Sql(const std::string& sql) {
        // The SQL travels through a file and standard input, so quotes inside it need no escaping
        // for the shell.
        const std::string script = dir_.file("script.sql");
        {
            // The inner block closes the stream, which puts the whole script on disk before
            // sqlite3 reads it.
            std::ofstream out(script, std::ios::binary);
            out << sql;
        }
        const auto run = RunShell("sqlite3 '" + database() + "' < '" + script + "' 2>&1");
        // ASSERT returns from this helper only: the calling test is marked as failed but carries
        // on.
        ASSERT_EQ(run.status, 0) << run.out;
    }

    // Rows of a query as JSON objects (column name -> value, null for NULL).
    nlohmann::json Query(const std::string& sql) {
        const std::string script = dir_.file("query.sql");
        {
            std::ofstream out(script, std::ios::binary);
            out << ".mode json\n" << sql << ";\n";
        }
        // Standard error is not merged here as it is in Sql, because a message among the rows
        // would break the JSON parse.
        const auto run = RunShell("sqlite3 '" + database() + "' < '" + script + "'");
        EXPECT_EQ(run.status, 0) << run.out;
        // In JSON mode sqlite3 prints nothing for a query without rows, and parsing an empty text
        // would throw.
        if (run.out.find_first_not_of(" \r\n") == std::string::npos) return nlohmann::json::array();
        return nlohmann::json::parse(run.out);
    }

    DatabaseResult Export() { return ExportDatabase(config, *context); }
    DatabaseResult Import() { return ImportDatabase(config, *context); }
    DatabaseResult ImportInto(SystemConfig& target) { return ImportDatabase(target, *context); }

    TempDir dir_;
    odbc::Library library_;

public:
    SystemConfig config;
    ScriptedPrompt prompt;
    std::unique_ptr<DatabaseContext> context;
    std::vector<std::pair<int, int>> recompiled;
};

// A plant of three units in two layouts, global messages, one device with
// items and an output, an interconnection with two ends, two GPI outputs.
inline void BuildPlant(SystemConfig& config) {
    // Starting from a reset lets a test call this again on a used model.
    ResetSystemConfig(config);
    const int studioA = CreateLayout(config);
    const int studioB = CreateLayout(config);
    config.layouts[static_cast<std::size_t>(studioA)].Name = "Studio A";
    config.layouts[static_cast<std::size_t>(studioB)].Name = "Studio B";

    const int cam = CreateDisplayUnit(config, 160, 3, studioA);
    // The reference is not used after the next unit is created, since adding to the container may
    // move its elements.
    DisplayUnit& u0 = config.units[static_cast<std::size_t>(cam)];
    u0.Name = "CAM 1 UMD";
    u0.Serial = "A00001";
    SetUnitType(u0, 1);
    u0.Interface = 3;
    u0.Port = 4;
    u0.Intensity = 12;
    u0.LayoutH = 2;
    u0.LayoutV = 1;
    u0.MonitorCode = 3;
    u0.MonitorSide = 1;
    SetSectionControl(u0.sections[0], "IF(PGM(R1::CAM001),AC(85),AC(170))CAM 1");
    SetSectionControl(u0.sections[1], "V(X)");
    SetSectionControl(u0.sections[2], "TIME(1)");
    u0.sections[1].Format = 2;
    u0.sections[2].Format = 5;
    u0.sections[2].Lock = 1;

    const int vistra = CreateDisplayUnit(config, 120, 2, studioB);
    DisplayUnit& u1 = config.units[static_cast<std::size_t>(vistra)];
    u1.Name = "Wall Screen";
    u1.Serial = "B00002";
    SetUnitType(u1, 12);
    u1.Port = 0xC0A80A05;  // 192.168.10.5
    u1.Interface = 56;
    u1.Base = 30;
    u1.Size = 120;
    u1.widthDots = 120;
    u1.LayoutH = 7;
    u1.LayoutV = 30;
    u1.MonitorCode = 4;
    u1.MonitorSide = 0;
    u1.Intensity = 36;
    SetSectionControl(u1.sections[1], "MV 2");
    u1.sections[1].Format = 1;

    const int k2 = CreateDisplayUnit(config, 80, 1, studioA);
    DisplayUnit& u2 = config.units[static_cast<std::size_t>(k2)];
    u2.Name = "K2 Tile";
    u2.Serial = "C00003";
    SetUnitType(u2, 15);
    u2.Port = 0;
    u2.LayoutH = 3;
    u2.LayoutV = 10;
    u2.MonitorCode = 5;

    // Keeps the chosen values equal to the monitor values, as the comparison in the import tests
    // expects.
    for (DisplayUnit& u : config.units) {
        u.chosenMonitorCode = u.MonitorCode;
        u.chosenMonitorSide = u.MonitorSide;
    }

    config.globalMessages.push_back({"X", "5", message_flags::kMerged});
    config.globalMessages.push_back({"GREETING", "HELLO \"WORLD\"", message_flags::kMerged});

    const int r1 = CreateResourceDevice(config);
    config.devices[static_cast<std::size_t>(r1)].Name = "R1";
    const int r2 = CreateResourceDevice(config);
    config.devices[static_cast<std::size_t>(r2)].Name = "R2";

    const int cam001 = CreateResourceItem(config, 1, r1);
    ResourceItem& i0 = config.items[static_cast<std::size_t>(cam001)];
    i0.Name = "CAM001";
    i0.Short = "CAM1";
    i0.Long = "Camera One";
    i0.StyleA = 2;
    i0.StyleB = 0;
    i0.Priority = 7;
    const int mon1 = CreateResourceItem(config, 2, r1);
    ResourceItem& i1 = config.items[static_cast<std::size_t>(mon1)];
    i1.Name = "MON1";
    i1.StyleA = 4;
    i1.StyleB = 4;
    const int mon2 = CreateResourceItem(config, 3, r2);
    ResourceItem& i2 = config.items[static_cast<std::size_t>(mon2)];
    i2.Name = "MON2";
    i2.StyleA = 0;
    i2.StyleB = 3;
    i2.Priority = 255;

    const int out = CreateResourceOutput(config);
    ResourceOutput& o = config.outputs[static_cast<std::size_t>(out)];
    o.Resource = static_cast<std::uint32_t>(r2);
    o.Name = "OUT1";
    o.Control = "AC(85)";

    const int head = CreateInterconnection(config);
    Interconnection& h = config.interconnections[static_cast<std::size_t>(head)];
    h.Name = "Feed";
    // The bit 0x10 marks the head of an interconnection and the low bits hold its usage, here 1.
    // The ends below carry the same usage without the bit and are tied to the head by the shared
    // Name.
    h.Type = 0x11;
    h.Connect = "R1::CAM001";
    for (const char* end : {"R1::MON1", "R2::MON2"}) {
        const int e = CreateInterconnection(config);
        Interconnection& rec = config.interconnections[static_cast<std::size_t>(e)];
        rec.Name = "Feed";
        rec.Type = 1;
        rec.Connect = end;
    }

    const int g0 = CreateGPIOutput(config, 4);
    GPIOutput& gpi = config.gpiOutputs[static_cast<std::size_t>(g0)];
    gpi.Name = "Tally GPI";
    gpi.Base = 100;
    gpi.Interface = 5;
    gpi.Port = 3;
    SetGPIControl(gpi, "PGM(R1::CAM001)");
    const int g1 = CreateGPIOutput(config, 32);
    GPIOutput& gpi2 = config.gpiOutputs[static_cast<std::size_t>(g1)];
    gpi2.Name = "Spare";
    // With 32 outputs this ends exactly at 2048. The import tests offer base 2040 with size 9,
    // which would end at 2049, and expect 2016 to stay.
    gpi2.Base = 2016;
    gpi2.Interface = 1;
    gpi2.Port = 11;
}

}  // namespace lumicast::files::test
