// Interconnections are matched through a hash index while merging; it must
// find what a search in collection order finds, appended records included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files_support.h"
#include "lumicast/files/open_config.h"

namespace lumicast::files {
namespace {

using test::Lines;
using test::ScriptedPrompt;

TEST(MergeIndex, InterconnectionsMatchTheFirstRecordWithTheirKey) {
    SystemConfig c = test::FreshSystem();
    c.interconnections.push_back({"Feed", 0x10, "R1::A", 1});  // head
    c.interconnections.push_back({"Feed", 0x00, "R1::A", 1});  // end with the same name and connect text
    c.interconnections.push_back({"Feed", 0x10, "R1::A", 1});  // a second head with the same key
    ScriptedPrompt prompt(Answer::Yes);
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    const std::string text = Lines({"", "[Total]", "Signals=5",
                                    // the same end, other usage: replaces record 1 (the end), not the head
                                    "", "[Signal1]", "Name=Feed", "Type=2", "Connect=R1::A",
                                    // a new head, appended
                                    "", "[Signal2]", "Name=Feed", "Type=16", "Connect=R1::B",
                                    // the appended head again, other usage: replaces the appended record
                                    "", "[Signal3]", "Name=Feed", "Type=17", "Connect=R1::B",
                                    // the first head again, unchanged: nothing happens
                                    "", "[Signal4]", "Name=Feed", "Type=16", "Connect=R1::A",
                                    // the first head with another usage: only the first of the two heads is replaced
                                    "", "[Signal5]", "Name=Feed", "Type=18", "Connect=R1::A"});
    ConfigReader reader = ConfigReader::FromText(text);
    ASSERT_EQ(OpenConfigReader(c, OpenMode::MergeAll, item_selection::kAll, reader, "merge.lmf", true, context), 1);
    ASSERT_EQ(c.interconnections.size(), 4u);
    EXPECT_EQ(c.interconnections[0].Type, 0x12);
    EXPECT_EQ(c.interconnections[1].Type, 0x02);
    EXPECT_EQ(c.interconnections[2].Type, 0x10);
    EXPECT_EQ(c.interconnections[3].Connect, "R1::B");
    EXPECT_EQ(c.interconnections[3].Type, 0x11);
    EXPECT_EQ(prompt.questions(), 3);
}

}  // namespace
}  // namespace lumicast::files
