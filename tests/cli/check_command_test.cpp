#include <gtest/gtest.h>

#include <string>

#include "cli_support.h"

namespace lumicast::test {
namespace {

const std::string kFixtures = LUMICAST_FIXTURES;
const std::string kExamples = kFixtures + "/../../examples";

std::string Summary(int units, int layouts, int windows, int devices, int items, int outputs, int interconnections,
                    int gpiOutputs, int gpiInputs, int timers, int globalMessages, int graphics) {
    return "units " + std::to_string(units) + "\nlayouts " + std::to_string(layouts) + "\nwindows " +
           std::to_string(windows) + "\ndevices " + std::to_string(devices) + "\nitems " + std::to_string(items) +
           "\noutputs " + std::to_string(outputs) + "\ninterconnections " + std::to_string(interconnections) +
           "\ngpiOutputs " + std::to_string(gpiOutputs) + "\ngpiInputs " + std::to_string(gpiInputs) + "\ntimers " +
           std::to_string(timers) + "\nglobalMessages " + std::to_string(globalMessages) + "\ngraphics " +
           std::to_string(graphics) + "\n";
}

TEST(CheckCommandTest, SummarisesTheSampleSystemWithoutMessages) {
    const CliResult r = RunCliWithErrors("check '" + kExamples + "/studio-a.lmf'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Summary(5, 2, 2, 2, 8, 1, 2, 2, 2, 3, 2, 2));
    EXPECT_EQ(r.err, "");
}

TEST(CheckCommandTest, DamagedFileOpensAsFarAsItCan) {
    // Unit 3 has neither name nor serial and ends the units; the device count
    // 4294967297 saturates (it is not 1) but only Resource1 is there; the
    // second timer has no name and ends the timers; the global list count 99
    // is capped by the key lines of [Total]; GG1 defines two characters.
    const CliResult r = RunCliWithErrors("check '" + kFixtures + "/damaged.lmf'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Summary(2, 1, 0, 1, 0, 0, 0, 1, 0, 1, 7, 2));
    // Opened as the whole system with no console port: nothing to ask.
    EXPECT_EQ(r.err, "");
}

TEST(CheckCommandTest, EachMessageIsOneLineWithItsCaption) {
    // A console port in the file: the open asks about working online.
    const std::string file = "'" + kFixtures + "/check_online.lmf'";
    const std::string question =
        "Confirm: You are currently working offline.\\nThe file just opened can only affect tally system "
        "operation while working online.\\n\\nDo you wish to begin working online?\n";
    const std::string notice =
        "Notice: You are now working online.\\nCheck Work Offline in the File menu to work offline.\n";
    struct Case {
        const char* flag;
        std::string err;
    };
    const Case cases[] = {{"--yes", question + notice}, {"--no", question}, {"", question + notice}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        const CliResult r = RunCliWithErrors(std::string("check ") + c.flag + " " + file);
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, Summary(1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    }
}

TEST(CheckCommandTest, FailsWhenTheFileCannotBeUsed) {
    const TempDir dir;
    const CliResult missing = RunCliWithErrors("check '" + dir.file("missing.lmf") + "'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("the file cannot be read"), std::string::npos) << missing.err;

    // Readable, but no unit with both a name and a serial.
    const CliResult noUnit = RunCliWithErrors("check '" + kFixtures + "/link_frames.hex'");
    EXPECT_EQ(noUnit.status, 1);
    EXPECT_EQ(noUnit.out, "");

    EXPECT_EQ(RunCli("check").status, 2);
    EXPECT_EQ(RunCli("check a.lmf b.lmf").status, 2);
    EXPECT_EQ(RunCli("check --frobnicate '" + kFixtures + "/damaged.lmf'").status, 2);
}

}  // namespace
}  // namespace lumicast::test
