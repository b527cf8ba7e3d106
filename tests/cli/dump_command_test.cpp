#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_support.h"
#include "dump_json.h"
#include "lumicast/model/create.h"
#include "lumicast/model/marks.h"
#include "lumicast/model/retire.h"

namespace lumicast::test {
namespace {

const std::string kFixtures = LUMICAST_FIXTURES;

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

// The output is kept byte for byte: tests/fixtures/dump holds what dump
// printed for each file, with the file's path as @FILE@.
TEST(DumpCommandTest, OutputIsTheRecordedOne) {
    struct Case {
        const char* file;  // under tests/fixtures; "" for the new system
        const char* expected;
    };
    const Case cases[] = {
        {"../../examples/studio-a.lmf", "studio-a.json"},
        {"check_online.lmf", "check_online.json"},
        {"damaged.lmf", "damaged.json"},
        {"merge_base.lmf", "merge_base.json"},
        {"merge_file.lmf", "merge_file.json"},
        {"writer_small.lmf", "writer_small.json"},
        // Latin-1 and control characters, quotes and backslashes in texts.
        {"dump_texts.lmf", "dump_texts.json"},
        {"", "new_system.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string path = *c.file != '\0' ? kFixtures + "/" + c.file : "";
        const CliResult r = RunCli("dump --clock '2026-03-01 23:59:58.500' " + (path.empty() ? "" : "'" + path + "'"));
        ASSERT_EQ(r.status, 0);
        std::string expected = ReadFile(kFixtures + "/dump/" + c.expected);
        ASSERT_FALSE(expected.empty());
        if (const std::size_t at = expected.find("@FILE@"); !path.empty() && at != std::string::npos)
            expected.replace(at, 6, path);
        EXPECT_EQ(r.out, expected);
    }
}

std::string Streamed(const SystemConfig& config) {
    std::ostringstream out;
    cli::WriteSystemJson(config, out);
    return out.str();
}

// Every byte value in every kind of text, extreme numbers, empty and long
// lists: the streamed text is the tree's, as nlohmann prints it.
TEST(DumpCommandTest, StreamedTextIsTheTreesDump) {
    SystemConfig config;
    ResetSystemConfig(config);
    ASSERT_GE(CreateNewSystem(config, 0), 0);
    std::string bytes;
    for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
    MessageEntry entry;
    entry.Name = bytes.substr(0, 26);
    entry.text = bytes;
    config.globalMessages.push_back(entry);
    DisplayUnit& unit = config.units[0];
    unit.Name = bytes.substr(120, 26);
    unit.Serial = "\x7f\x80\"\\";
    unit.sections[0].messages.push_back(entry);
    unit.sections[0].Start = INT32_MIN;
    unit.sections[1].Width = INT32_MAX;
    unit.Port = UINT32_MAX;
    ResourceDevice device;
    device.Name = bytes.substr(200, 26);
    config.devices.push_back(device);
    ResourceOutput output;
    output.Control = bytes.substr(30, 200);
    output.messages.push_back(entry);
    config.outputs.push_back(output);
    config.outputs.push_back(ResourceOutput{});
    config.typeNames.slots[0] = "\xe9t\xe9";
    config.gpiInputs.entries[3][4] = 1;
    config.runtime.currentFile = "/a \"quoted\"\\path\t\xc3\xa9.lmf";
    for (const bool withUnits : {true, false}) {
        SCOPED_TRACE(withUnits);
        if (!withUnits) config.units.clear();
        EXPECT_EQ(Streamed(config), cli::DumpSystem(config).dump(2));
    }
}

TEST(DumpCommandTest, AFileNameThatIsNotUtf8FailsBeforeWriting) {
    SystemConfig config;
    ResetSystemConfig(config);
    config.runtime.currentFile = "caf\xe9.lmf";
    std::ostringstream out;
    EXPECT_THROW(cli::WriteSystemJson(config, out), nlohmann::json::type_error);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace lumicast::test
