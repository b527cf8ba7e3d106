/*
 * Runs the built command line program's convert command, and save and dump where they should agree
 * or differ, then judges the result by exit status, standard error and the text of the files
 * written. Tests start from the sample system, write into a temporary folder of their own and read
 * the output back with ReadFile. Complete conversions are compared byte for byte with the sample,
 * while partial ones are checked by which section headers and key lines they hold. Bad arguments
 * are expected to end with status 2, and files that cannot be read or written with status 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "cli_support.h"

namespace lumicast::test {
namespace {

// The tests below quote counts and lines from this sample, such as Units=5 and Serial=SA0001, so a
// change to it has to be matched here.
const std::string kSample = std::string(LUMICAST_FIXTURES) + "/../../examples/studio-a.lmf";

// Single quotes keep spaces and other special characters from the shell; the path itself must not
// contain a single quote.
std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// The kinds of section a file holds: "[Unit3]" counts as "Unit".
std::set<std::string> SectionKinds(const std::string& text) {
    std::set<std::string> kinds;
    std::size_t at = 0;
    // A header counts only right after a CRLF, so one at the very first byte would not be found.
    while ((at = text.find("\r\n[", at)) != std::string::npos) {
        const std::size_t end = text.find(']', at);
        // The 3 skips the CRLF and the bracket: with the match at 10 and the closing bracket at
        // 18, "Unit3" is the 5 characters from 13.
        std::string name = text.substr(at + 3, end - at - 3);
        while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
        kinds.insert(name);
        at = end;
    }
    return kinds;
}

// Matches the start of a line, so "Resources=" accepts whatever value follows and "Units=5" would
// also accept "Units=50".
bool HasLine(const std::string& text, const std::string& line) {
    return text.find("\r\n" + line) != std::string::npos;
}

TEST(ConvertCommandTest, RoundTripOfTheSampleIsByteIdentical) {
    const TempDir dir;
    const std::string original = ReadFile(kSample);
    // Without this, an empty read of the sample could equal an equally empty output and prove
    // nothing.
    ASSERT_FALSE(original.empty());
    ASSERT_EQ(RunCli("convert " + Quoted(kSample) + " " + Quoted(dir.file("a.lmf"))).status, 0);
    EXPECT_EQ(ReadFile(dir.file("a.lmf")), original);
    // Converts the first output again, which shows that the result is stable and that naming all
    // items equals giving no selection.
    ASSERT_EQ(RunCli("convert " + Quoted(dir.file("a.lmf")) + " " + Quoted(dir.file("b.lmf")) + " --items all").status,
              0);
    EXPECT_EQ(ReadFile(dir.file("b.lmf")), original);
    // save stays as it was: the same complete save.
    ASSERT_EQ(RunCli("save " + Quoted(kSample) + " " + Quoted(dir.file("c.lmf"))).status, 0);
    EXPECT_EQ(ReadFile(dir.file("c.lmf")), original);
}

TEST(ConvertCommandTest, SelectedKindsWriteTheirSectionsOnly) {
    struct Case {
        const char* items;
        std::set<std::string> sections;
        const char* totalKey;  // a key of [Total] the selection writes
    };
    // Names may be given in another case or with a slash or underscore, as a comma list or as a
    // mask; a combined selection yields the union of its sections, with Total listed once.
    const Case cases[] = {
        {"resources", {"Total", "Resource"}, "Resources="},
        {"resource-items", {"Total", "ResourceItem", "ResourceOutput"}, "ResourceOutputs="},
        {"interconnections", {"Total", "Signal"}, "Signals="},
        {"global-messages", {"Total"}, "NVar2=GG1"},
        {"display-units", {"Total", "Unit", "Layout"}, "Units=5"},
        {"gpi-outputs", {"Total", "GPIOutput", "GPIInput"}, "GPIInputs=2"},
        {"timers-counters", {"Total", "TimerCounter"}, "TimerCounters=3"},
        {"unit-messages", {"Total", "Unit"}, "Units=5"},
        {"unit-windows", {"Window"}, nullptr},
        {"Timers/Counters,unit_windows", {"Total", "TimerCounter", "Window"}, "TimerCounters=3"},
        {"resources,interconnections", {"Total", "Resource", "Signal"}, "Signals=2"},
        {"0x4001", {"Total", "Resource", "TimerCounter"}, "Resources=2"},
    };
    const TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        // Every case writes the same path, so each run must replace the previous file entirely or
        // leftover sections would break the exact set comparison.
        const std::string out = dir.file("out.lmf");
        ASSERT_EQ(RunCli("convert " + Quoted(kSample) + " " + Quoted(out) + " --items '" + c.items + "'").status, 0);
        const std::string text = ReadFile(out);
        // Only a complete save carries the console's port settings.
        EXPECT_EQ(SectionKinds(text), c.sections);
        // The unit-windows selection writes no [Total] section, so it has no key to look for.
        if (c.totalKey != nullptr) {
            EXPECT_TRUE(HasLine(text, c.totalKey));
        }
    }
}

TEST(ConvertCommandTest, UnitConfigurationAndUnitMessagesAreSeparate) {
    const TempDir dir;
    ASSERT_EQ(RunCli("convert " + Quoted(kSample) + " " + Quoted(dir.file("m.lmf")) + " --items unit-messages").status,
              0);
    ASSERT_EQ(RunCli("convert " + Quoted(kSample) + " " + Quoted(dir.file("u.lmf")) + " --items display-units").status,
              0);
    const std::string messages = ReadFile(dir.file("m.lmf"));
    const std::string units = ReadFile(dir.file("u.lmf"));
    // Both selections write Unit sections, so only the keys inside can tell them apart: texts in
    // one, serial, layout and format in the other.
    EXPECT_TRUE(HasLine(messages, "Control1=IF(PGM(SW-A::CAM1)"));
    EXPECT_TRUE(HasLine(messages, "VVar12=J. SMITH"));
    EXPECT_FALSE(HasLine(messages, "Serial="));
    EXPECT_FALSE(HasLine(messages, "Layout="));
    EXPECT_TRUE(HasLine(units, "Serial=SA0001"));
    EXPECT_TRUE(HasLine(units, "Layout=0 0 0 4 0"));
    EXPECT_TRUE(HasLine(units, "Format1=0"));
    EXPECT_FALSE(HasLine(messages, "Format1="));

    // The mask, the triple-s spelling of the check box and save --select
    // give the same file.
    ASSERT_EQ(RunCli("convert " + Quoted(kSample) + " " + Quoted(dir.file("n.lmf")) + " --items 0x10000").status, 0);
    ASSERT_EQ(RunCli("convert " + Quoted(kSample) + " " + Quoted(dir.file("o.lmf")) + " --items unit-messsages").status,
              0);
    ASSERT_EQ(RunCli("save " + Quoted(kSample) + " " + Quoted(dir.file("p.lmf")) + " --select 0x10000").status, 0);
    EXPECT_EQ(ReadFile(dir.file("n.lmf")), messages);
    EXPECT_EQ(ReadFile(dir.file("o.lmf")), messages);
    EXPECT_EQ(ReadFile(dir.file("p.lmf")), messages);
}

TEST(ConvertCommandTest, RefusesBadArgumentsAndUnusableFiles) {
    const TempDir dir;
    const std::string out = Quoted(dir.file("out.lmf"));
    EXPECT_EQ(RunCli("convert " + Quoted(kSample)).status, 2);
    EXPECT_EQ(RunCli("convert " + Quoted(kSample) + " " + out + " --items bogus").status, 2);
    // The trailing comma leaves an empty last name, which is refused rather than ignored.
    EXPECT_EQ(RunCli("convert " + Quoted(kSample) + " " + out + " --items resources,").status, 2);
    // A mask of zero selects nothing and counts as a bad argument.
    EXPECT_EQ(RunCli("convert " + Quoted(kSample) + " " + out + " --items 0").status, 2);
    EXPECT_EQ(RunCli("convert " + Quoted(kSample) + " " + out + " --items").status, 2);
    // The --select option belongs to save; convert does not take it.
    EXPECT_EQ(RunCli("convert " + Quoted(kSample) + " " + out + " --select 1").status, 2);
    EXPECT_EQ(RunCli("convert " + Quoted(dir.file("missing.lmf")) + " " + out).status, 1);
    // All the refused runs share this output path, so one look at the end covers them all.
    EXPECT_EQ(ReadFile(dir.file("out.lmf")), "");
}

// A file that cannot be read or written is named, with the reason.
TEST(ConvertCommandTest, FilesThatCannotBeReadOrWrittenAreNamed) {
    const TempDir dir;
    const std::string missing = dir.file("missing.lmf");
    // The parent folder is never created, so opening the file fails whatever permissions the test
    // runs with.
    const std::string unwritable = dir.file("no-such-folder/out.lmf");
    struct Case {
        std::string arguments;
        std::string said;
    };
    // The same save failure is expected in two forms: save prints real line breaks, while convert
    // prints each as a backslash and an n, keeping the message on one line.
    const Case cases[] = {
        {"dump " + Quoted(missing), missing + ": the file cannot be read"},
        {"save " + Quoted(missing) + " " + Quoted(dir.file("out.lmf")), missing + ": the file cannot be read"},
        {"save " + Quoted(kSample) + " " + Quoted(unwritable),
         "Warning: Error encountered while saving file:\n\n" + unwritable + "\n\nNo such file or directory"},
        {"convert " + Quoted(kSample) + " " + Quoted(unwritable),
         "Warning: Error encountered while saving file:\\n\\n" + unwritable + "\\n\\nNo such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliResult r = RunCliWithErrors(c.arguments);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    // Only the save from the missing file names this path; failing to read the input must not
    // leave an output behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.lmf")));
}

}  // namespace
}  // namespace lumicast::test
