/*
 * Checks how console arguments split into a port, file names and options, and how relative names
 * become absolute. ParseCommandLine receives its file check as a function, so each test decides
 * which names exist without touching the disk. Names that are too long and unknown options are
 * reported in separate fields of the result, which the tests read beside the accepted names.
 */
#include "lumicast/app/command_line.h"

#include <gtest/gtest.h>

#include <set>

namespace lumicast::app {
namespace {

struct LineCase {
    const char* what;
    std::vector<std::string> args;
    // Counts from zero, so /COM1 gives 0. An absent option is nullopt and stays distinct from that
    // 0.
    std::optional<std::uint8_t> port;
    std::vector<std::string> files;
};

TEST(ConsoleCommandLine, PortOptionAndFileNames) {
    // Both "plain" and "plain.lmf" exist, which shows that an exact match wins over the completed
    // name.
    const std::set<std::string> onDisk{"show.lmf", "plain", "plain.lmf", "dir.v2/rig.lmf", ".hidden.lmf"};
    const FileExists exists = [&](const std::string& n) { return onDisk.count(n) > 0; };
    // The option covers 1 to 16, stored as 0 to 15: /COM3 gives 2 and /com16 gives 15. Anything
    // outside that form, such as /COM0 or /COM17, falls through and is kept as a file name.
    const LineCase cases[] = {
        {"port then a name", {"/COM3", "show.lmf"}, 2, {"show.lmf"}},
        {"lower-case option, last port", {"/com16"}, 15, {}},
        {"first port", {"/COM1", "a b.lmf"}, 0, {"a b.lmf"}},
        {"COM0 is a file name", {"/COM0", "x.lmf"}, std::nullopt, {"/COM0", "x.lmf"}},
        {"COM17 is a file name", {"/COM17"}, std::nullopt, {"/COM17"}},
        {"mixed case is not the option", {"/Com3"}, std::nullopt, {"/Com3"}},
        {"trailing text is not the option", {"/COM3x"}, std::nullopt, {"/COM3x"}},
        {"only the first argument is the option", {"a.lmf", "/COM3"}, std::nullopt, {"a.lmf", "/COM3"}},
        {"a second option is a file name", {"/COM2", "/COM4"}, 1, {"/COM4"}},
        {"missing name finds NAME.lmf", {"show"}, std::nullopt, {"show.lmf"}},
        {"existing name is kept", {"plain"}, std::nullopt, {"plain"}},
        {"unknown name stays as given", {"absent"}, std::nullopt, {"absent"}},
        {"a dot in a folder is no extension", {"dir.v2/rig"}, std::nullopt, {"dir.v2/rig.lmf"}},
        {"a leading dot is no extension", {".hidden"}, std::nullopt, {".hidden.lmf"}},
        {"an extension is never changed", {"show.txt"}, std::nullopt, {"show.txt"}},
        {"empty arguments are skipped", {"", "show.lmf"}, std::nullopt, {"show.lmf"}},
        {"after -- everything is a name", {"--", "--help"}, std::nullopt, {"--help"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandLine line = ParseCommandLine(c.args, exists);
        EXPECT_EQ(line.consolePort, c.port);
        EXPECT_EQ(line.files, c.files);
        // Even an argument that only resembles the port option, such as /COM3x, must raise no
        // complaint.
        EXPECT_TRUE(line.tooLong.empty());
        EXPECT_TRUE(line.error.empty());
    }
}

TEST(ConsoleCommandLine, NamesPastTheLimitAreRefusedWhole) {
    // Exactly at the limit, so it must still be accepted.
    const std::string fits(kMaxFileName, 'a');
    const std::string tooLong(kMaxFileName + 1, 'b');
    // Short enough as typed, but it exists only with the extension. The length therefore has to be
    // checked after completion: 252 characters plus 4 make 256, one over the limit.
    const std::string growsPast = std::string(kMaxFileName - 3, 'c');  // + ".lmf" is 256
    const FileExists exists = [&](const std::string& n) { return n == growsPast + ".lmf"; };

    const CommandLine line = ParseCommandLine({fits, tooLong, growsPast, std::string(4000, 'd')}, exists);
    EXPECT_EQ(line.files, std::vector<std::string>{fits});
    // Stops the test here on a wrong count, since the indexing below would otherwise read past the
    // end.
    ASSERT_EQ(line.tooLong.size(), 3u);
    EXPECT_EQ(line.tooLong[0], tooLong);
    // A refused name is reported as typed, without the added extension.
    EXPECT_EQ(line.tooLong[1], growsPast);
}

TEST(ConsoleCommandLine, Options) {
    struct Case {
        std::vector<std::string> args;
        bool help, version, error, early;
    };
    // The last column is the answer of WantsHelpOrVersion, which looks at the raw arguments. After
    // "--" the word "--version" is a file name, so neither function may treat it as an option.
    const Case cases[] = {
        {{"--help"}, true, false, false, true},
        {{"-h"}, true, false, false, true},
        {{"/COM2", "--version"}, false, true, false, true},
        {{"--bogus"}, false, false, true, false},
        {{"-x", "a.lmf"}, false, false, true, false},
        {{"--", "--version"}, false, false, false, false},
        {{"-"}, false, false, false, false},  // a file called "-"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        // The file check is an empty function here, so parsing has to manage without one, even for
        // a name with no extension such as "-".
        const CommandLine line = ParseCommandLine(c.args, nullptr);
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(!line.error.empty(), c.error);
        EXPECT_EQ(WantsHelpOrVersion(c.args), c.early);
    }
}

// A name that already starts with a slash is kept, and a root directory must not produce a doubled
// slash.
TEST(ConsoleCommandLine, HandedOverNamesAreAbsolute) {
    EXPECT_EQ(AbsoluteNames({"a.lmf", "/etc/b.lmf", "sub/c.lmf"}, "/home/op"),
              (std::vector<std::string>{"/home/op/a.lmf", "/etc/b.lmf", "/home/op/sub/c.lmf"}));
    EXPECT_EQ(AbsoluteNames({"a.lmf"}, "/"), std::vector<std::string>{"/a.lmf"});
}

}  // namespace
}  // namespace lumicast::app
