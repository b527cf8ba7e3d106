/*
 * Merges one configuration file into another with the merge command, dumps the written file as
 * JSON and compares it with what the mode and the answers should give. A MergeCase carries the
 * arguments, the questions expected on stderr and the expected records, and one parameterized test
 * runs every case. Two plain tests cover a merge that uses nothing and the commands that are
 * refused. Each test writes to a TempDir of its own, so the fixtures are only read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_support.h"

namespace lumicast::test {
namespace {

const std::string kFixtures = LUMICAST_FIXTURES;
// Quoted for the command line already. kFixtures stays bare so that a test can build and quote
// another path from it.
const std::string kBase = "'" + kFixtures + "/merge_base.lmf'";
const std::string kFile = "'" + kFixtures + "/merge_file.lmf'";

// The line breaks inside a question are expected as a backslash and an n, two characters, so one
// question fills one line of stderr and ends in the only real newline.
const std::string kAskDevice = "Confirm: Replace resource device from file?\\n\\nName:  Router\n";
const std::string kAskTimer = "Confirm: Replace timer/counter from file?\\n\\nName:  Clock\n";
// Holds for one-digit numbers: the serial is five zeros and n, so 1 gives 000001, while 10 would
// give seven digits.
std::string AskUnit(int n) {
    return "Confirm: Replace display unit from file?\\n\\nName:  Camera " + std::to_string(n) + "\\nSerial#: 00000" +
           std::to_string(n) + "\\n\\nThe following display unit attributes will change:\\n- section control message\n";
}

// Uses EXPECT because ASSERT needs a function that returns void. After a failed dump the caller
// gets a null value, which it can test before indexing.
nlohmann::json Dump(const std::string& path) {
    const CliResult r = RunCli("dump --config '" + path + "'");
    EXPECT_EQ(r.status, 0);
    return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json{};
}

// Keeps the order of the records, so comparing the result also checks where added records went.
std::vector<std::string> Names(const nlohmann::json& records) {
    std::vector<std::string> names;
    for (const auto& r : records) names.push_back(r["Name"]);
    return names;
}

// The base holds Camera 1 and 2, device Router (address 1), timer Clock
// (mode 0) and the global message Station = "BASE TV". The file changes the
// control messages of both cameras and Camera 1's operator message, adds
// Camera 3, moves Router to address 7, changes Clock to mode 1, adds the timer
// Stopwatch, sets Station to "FILE TV" and adds the global message Weather.
struct MergeCase {
    const char* name;
    const char* arguments;
    std::string questions;  // stderr, one line per question
    // From here on the members say what the merged file must hold.
    std::vector<std::string> units;
    const char* camera1Control;
    const char* camera1Operator;
    unsigned routerAddress;
    std::vector<std::string> timers;
    unsigned clockMode;
    const char* station;
};

class MergeCommandTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeCommandTest, MergesAsTheModeSaysAndAnswersAsTold) {
    const MergeCase& c = GetParam();
    const TempDir dir;
    const std::string out = dir.file("out.lmf");
    const CliResult r = RunCliWithErrors("merge " + kBase + " " + kFile + " '" + out + "' " + c.arguments);
    ASSERT_EQ(r.status, 0) << r.err;
    // Stderr is compared whole, so the order of the questions counts too: device, units, timer.
    EXPECT_EQ(r.err, c.questions);
    const nlohmann::json json = Dump(out);
    ASSERT_FALSE(json.is_null());
    EXPECT_EQ(Names(json["units"]), c.units);
    const auto& section = json["units"][0]["sections"][0];
    EXPECT_EQ(section["Control"], c.camera1Control);
    // One message either way: BEN takes ANNA's place and is not added after it.
    ASSERT_EQ(section["messages"].size(), 1u);
    EXPECT_EQ(section["messages"][0]["text"], c.camera1Operator);
    // Index 0 serves before and after a merge, because a replaced record is expected to keep its
    // place and a new one to follow it.
    EXPECT_EQ(json["devices"][0]["Address"], c.routerAddress);
    EXPECT_EQ(Names(json["timers"]), c.timers);
    EXPECT_EQ(json["timers"][0]["Mode"], c.clockMode);
    EXPECT_EQ(json["globalMessages"][0]["text"], c.station);
}

const std::vector<std::string> kAllUnits = {"Camera 1", "Camera 2", "Camera 3"};
const std::vector<std::string> kBaseUnits = {"Camera 1", "Camera 2"};
const std::vector<std::string> kAllTimers = {"Clock", "Stopwatch"};
const std::vector<std::string> kBaseTimers = {"Clock"};

// Yes and No differ only where a question was asked. SelectedNo keeps Clock at mode 0 after its
// question, yet gains Stopwatch and "FILE TV", which nobody was asked about. --items takes names
// or a number: 0x1 brings in the devices alone. The last argument makes each case's name part of
// the test's name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, MergeCommandTest,
                         ::testing::Values(
                             // All items: every difference is asked about; new records are added
                             // either way; global messages are merged without a question.
                             MergeCase{"AllYes", "--yes", kAskDevice + AskUnit(1) + AskUnit(2) + kAskTimer, kAllUnits,
                                       "AC(85)CAMERA ONE", "BEN", 7, kAllTimers, 1, "FILE TV"},
                             MergeCase{"AllNo", "--mode 1 --no", kAskDevice + AskUnit(1) + AskUnit(2) + kAskTimer,
                                       kAllUnits, "AC(85)CAM 1", "ANNA", 1, kAllTimers, 0, "FILE TV"},
                             // Messages only: the units' control messages and lists are taken
                             // without a question, nothing else.
                             MergeCase{"MessagesYes", "--mode 2 --yes", "", kBaseUnits, "AC(85)CAMERA ONE", "BEN", 1,
                                       kBaseTimers, 0, "BASE TV"},
                             MergeCase{"MessagesNo", "--mode 2 --no", "", kBaseUnits, "AC(85)CAMERA ONE", "BEN", 1,
                                       kBaseTimers, 0, "BASE TV"},
                             // Selected items: only the kinds chosen.
                             MergeCase{"SelectedYes", "--mode 3 --items timers-counters,global-messages --yes",
                                       kAskTimer, kBaseUnits, "AC(85)CAM 1", "ANNA", 1, kAllTimers, 1, "FILE TV"},
                             MergeCase{"SelectedNo", "--no --mode 3 --items timers-counters,global-messages", kAskTimer,
                                       kBaseUnits, "AC(85)CAM 1", "ANNA", 1, kAllTimers, 0, "FILE TV"},
                             MergeCase{"SelectedDevicesYes", "--mode 3 --items 0x1 --yes", kAskDevice, kBaseUnits,
                                       "AC(85)CAM 1", "ANNA", 7, kBaseTimers, 0, "BASE TV"}),
                         [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST(MergeCommandUsageTest, TellsWhenNothingWasUsed) {
    // No unit of the file is in the base: a messages-only merge uses nothing.
    const TempDir dir;
    const CliResult r = RunCliWithErrors("merge " + kBase + " '" + kFixtures + "/check_online.lmf' '" +
                                         dir.file("out.lmf") + "' --mode 2");
    // Using nothing is a warning and no failure: the output is still written, with the base's
    // units.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "Configuration File Warning: No items from configuration file were used.\n");
    const nlohmann::json json = Dump(dir.file("out.lmf"));
    EXPECT_EQ(Names(json["units"]), kBaseUnits);
}

TEST(MergeCommandUsageTest, RefusesBadArgumentsAndUnreadableFiles) {
    const TempDir dir;
    const std::string out = " '" + dir.file("out.lmf") + "'";
    EXPECT_EQ(RunCli("merge " + kBase + " " + kFile).status, 2);
    EXPECT_EQ(RunCli("merge " + kBase + " " + kFile + out + " --mode 0").status, 2);
    EXPECT_EQ(RunCli("merge " + kBase + " " + kFile + out + " --mode 4").status, 2);
    EXPECT_EQ(RunCli("merge " + kBase + " " + kFile + out + " --answer yes").status, 2);
    EXPECT_EQ(RunCli("merge " + kBase + " " + kFile + out + " --items resources").status, 2);
    EXPECT_EQ(RunCli("merge " + kBase + " " + kFile + out + " --mode 3 --items nonsense").status, 2);
    // Well-formed arguments with an input that cannot be read exit 1, not 2, whichever of the two
    // files is missing.
    EXPECT_EQ(RunCli("merge " + kBase + " '" + dir.file("missing.lmf") + "'" + out).status, 1);
    EXPECT_EQ(RunCli("merge '" + dir.file("missing.lmf") + "' " + kFile + out).status, 1);
    // The runs above that name an output share this path, so one check at the end covers them.
    EXPECT_EQ(ReadFile(dir.file("out.lmf")), "");
}

}  // namespace
}  // namespace lumicast::test
