#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "cli_support.h"
#include "shell.h"

namespace lumicast::test {
namespace {

const std::string kFixtures = LUMICAST_FIXTURES;
const std::string kSample = "'" + kFixtures + "/../../examples/studio-a.lmf'";

nlohmann::json Dump(const std::string& path) {
    const CliResult r = RunCli("dump --config '" + path + "'");
    return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json{};
}

std::set<std::string> Names(const nlohmann::json& records) {
    std::set<std::string> names;
    for (const auto& r : records) names.insert(r["Name"]);
    return names;
}

// Through a SQLite database file: export the sample, import it into a
// small system, and find the sample's records there.
TEST(DatabaseCommandsTest, ExportThenImportCarriesTheRecords) {
    const TempDir dir;
    const std::string dsn = "--dsn 'DRIVER=SQLite3;Database=" + dir.file("x.db") + "'";
    const CliResult exported = RunCli("export --config " + kSample + " " + dsn);
    ASSERT_EQ(exported.status, 0);

    const std::string out = dir.file("out.lmf");
    ASSERT_EQ(RunCli("import --config '" + kFixtures + "/merge_base.lmf' " + dsn + " --out '" + out + "'").status, 0);
    const nlohmann::json merged = Dump(out);
    const nlohmann::json sample = Dump(kFixtures + "/../../examples/studio-a.lmf");
    ASSERT_FALSE(merged.is_null());
    ASSERT_FALSE(sample.is_null());

    const std::set<std::string> units = Names(merged["units"]);
    for (const auto& u : sample["units"]) EXPECT_EQ(units.count(u["Name"]), 1u) << u["Name"];
    EXPECT_EQ(units.count("Camera 1"), 1u);  // the base's own units stay
    EXPECT_EQ(merged["units"].size(), sample["units"].size() + 2);
    for (const auto& u : merged["units"]) {
        if (u["Name"] != "Studio A Camera 1") continue;
        EXPECT_EQ(u["sections"][0]["Control"], sample["units"][0]["sections"][0]["Control"]);
    }
    const std::set<std::string> items = Names(merged["items"]);
    for (const auto& i : sample["items"]) EXPECT_EQ(items.count(i["Name"]), 1u) << i["Name"];
    EXPECT_EQ(Names(merged["gpiOutputs"]), Names(sample["gpiOutputs"]));

    // Importing into the sample itself changes nothing but the usage of the
    // one interconnection end whose usage differs from its head's: the
    // tables hold one usage per interconnection, and import gives it to
    // every end.
    const std::string again = dir.file("again.lmf");
    ASSERT_EQ(RunCli("import --config " + kSample + " " + dsn + " --out '" + again + "'").status, 0);
    std::string expected = ReadFile(kFixtures + "/../../examples/studio-a.lmf");
    const std::string end = "Type=0\r\nConnect=MCR Router::STA";
    const std::size_t at = expected.find(end);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, 6, "Type=1");
    EXPECT_TRUE(ReadFile(again) == expected);
    // And that end opens again as an end, not as a second head.
    const nlohmann::json reopened = Dump(again);
    ASSERT_EQ(reopened["interconnections"].size(), 2u);
    EXPECT_EQ(reopened["interconnections"][0]["Type"], 0x11);
    EXPECT_EQ(reopened["interconnections"][1]["Type"], 0x01);
}

// The file holds Latin-1, the database UTF-8: a tool reading the database
// sees the accented name, and a character with no Latin-1 form comes back
// as '?' with one warning.
TEST(DatabaseCommandsTest, TextsAreUtf8InTheDatabase) {
    const TempDir dir;
    std::string base = ReadFile(kFixtures + "/merge_base.lmf");
    const std::string name = "Name=Camera 2";
    ASSERT_NE(base.find(name), std::string::npos);
    base.replace(base.find(name), name.size(), "Name=Cam\xE9ra 2");
    const std::string in = dir.file("in.lmf");
    test_support::WriteFile(in, base);
    const std::string db = dir.file("x.db");
    const std::string dsn = "--dsn 'DRIVER=SQLite3;Database=" + db + "'";
    ASSERT_EQ(RunCli("export --config '" + in + "' " + dsn + " --items units").status, 0);

    const std::string query = dir.file("q.sql");
    test_support::WriteFile(query, "SELECT hex(Name) FROM DisplayUnit WHERE Serial = '000002';");
    EXPECT_EQ(test_support::RunShell("sqlite3 '" + db + "' < '" + query + "'").out, "43616DC3A972612032\n");

    const std::string plant = dir.file("p.sql");
    test_support::WriteFile(plant, "UPDATE DisplayUnit SET Name = 'Caméra ★' WHERE Serial = '000002';");
    ASSERT_EQ(test_support::RunShell("sqlite3 '" + db + "' < '" + plant + "'").status, 0);
    const std::string out = dir.file("out.lmf");
    const CliResult imported = RunCliWithErrors("import --config '" + in + "' " + dsn + " --out '" + out + "'");
    ASSERT_EQ(imported.status, 0) << imported.err;
    const std::string warning = "Warning: 1 characters could not be converted to Latin-1.\n";
    const std::size_t at = imported.err.find(warning);
    EXPECT_NE(at, std::string::npos) << imported.err;
    EXPECT_EQ(imported.err.find(warning, at + 1), std::string::npos) << imported.err;
    EXPECT_NE(ReadFile(out).find("Name=Cam\xE9ra ?\r\n"), std::string::npos);
}

}  // namespace
}  // namespace lumicast::test
