/*
 * Runs the dump command through RunCli and checks the JSON it prints for a system started without
 * --config, with the clock fixed so that its fields can be compared. The second test checks exit
 * statuses alone: 2 for a command line that cannot be used, 0 for --help.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_support.h"
#include "lumicast/model/marks.h"

namespace lumicast::test {
namespace {

TEST(DumpCommandTest, PrintsTheNewSystemAsJson) {
    const CliResult r = RunCli("dump --clock '2026-03-01 23:59:58.500'");
    ASSERT_EQ(r.status, 0);
    const auto json = nlohmann::json::parse(r.out);
    // json is const, and reading past the end of a const JSON array is undefined, so the size is
    // asserted before units[0].
    ASSERT_EQ(json["units"].size(), 1u);
    const auto& unit = json["units"][0];
    EXPECT_EQ(unit["Name"], "Display Unit 1");
    EXPECT_EQ(unit["Serial"], "000001");
    EXPECT_EQ(unit["Size"], 160);
    EXPECT_EQ(unit["PendingMask"], pending::kCreated);
    EXPECT_EQ(unit["sections"][0]["Width"], 160);
    // The empty sections wait at the end of the first, not at dot 0.
    EXPECT_EQ(unit["sections"][1]["Start"], 160);
    EXPECT_EQ(unit["sections"][2]["Start"], 160);
    EXPECT_EQ(unit["sections"][0]["SectionAddress"], 1);
    EXPECT_EQ(json["layouts"][0]["Name"], "Untitled 1");
    EXPECT_EQ(json["windows"].size(), 1u);
    EXPECT_EQ(json["typeNames"][0], "Virtual Router");
    EXPECT_EQ(json["clock"]["hour"], 23);
    EXPECT_EQ(json["clock"]["milliseconds"], 500);
    EXPECT_EQ(json["clock"]["dayOfWeek"], 0);  // a Sunday
    EXPECT_EQ(json["runtime"]["ConsolePort"], 255);
}

TEST(DumpCommandTest, UsageErrors) {
    EXPECT_EQ(RunCli("dump --clock yesterday").status, 2);
    EXPECT_EQ(RunCli("frobnicate").status, 2);
    EXPECT_EQ(RunCli("").status, 2);
    EXPECT_EQ(RunCli("--help").status, 0);
}

}  // namespace
}  // namespace lumicast::test
