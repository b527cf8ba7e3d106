/*
 * Tests the rules shared by the add, rename and replace prompts for named resources. ProposeName
 * gives the title and the text to start with, and AcceptName then refuses an empty or taken name
 * with an error message or lets it pass. The naming kind selects the texts and the collection
 * searched, and for items and outputs the device index narrows the search further. AddedNames
 * carries the last added name of a kind from one proposal to the next.
 */
#include "lumicast/app/resource_naming.h"

#include <gtest/gtest.h>

#include "lumicast/model/string_table.h"
#include "scripted_prompt.h"

namespace lumicast::app {
namespace {

using test_support::ScriptedPrompt;

// Every name lives in one scope only, so a lookup in the wrong collection or
// the wrong device shows up as a wrong answer.
class NamingTest : public ::testing::Test {
protected:
    // R1 is device 0 and R2 is device 1. CAM1 and CAM2 are items of R1 alone and VTR1 of R2 alone,
    // so the device index given in a request decides whether each of them counts as taken.
    void SetUp() override {
        ResetSystemConfig(config);
        AddDevice("R1");
        AddDevice("R2");
        AddItem("CAM1", 0);
        AddItem("CAM2", 0);
        AddItem("VTR1", 1);
        AddOutput("OUT1", 0);
        AddOutput("OUT2", 1);
        // The head and the next link share the name LINK and differ in type. A rename looks at the
        // heads, which makes LINK taken and ORPHAN free, while an end replacement looks at the
        // connect text of the ends, which makes "R1::CAM1" taken and "R2::VTR1" free.
        AddLink("LINK", interconnection_type::kHead, "R2::VTR1");  // the origin is no end
        AddLink("LINK", 0, "R1::CAM1");
        AddLink("ORPHAN", 0, "R1::CAM2");  // an end is no head
        config.gpiOutputs.emplace_back().Name = "GPI A";
        config.timers.emplace_back().Name = "TC1";
    }
    void AddDevice(const char* name) { config.devices.emplace_back().Name = name; }
    void AddItem(const char* name, std::uint32_t device) {
        ResourceItem& item = config.items.emplace_back();
        item.Name = name;
        item.Resource = device;
    }
    void AddOutput(const char* name, std::uint32_t device) {
        ResourceOutput& output = config.outputs.emplace_back();
        output.Name = name;
        output.Resource = device;
    }
    void AddLink(const char* name, std::uint8_t type, const char* connect) {
        Interconnection& link = config.interconnections.emplace_back();
        link.Name = name;
        link.Type = type;
        link.Connect = connect;
    }

    SystemConfig config;
    // Starts without any remembered name; tests fill it through RememberAddedName.
    AddedNames added;
};

// Each free name is in use somewhere else in the fixture, so it passes only if the right scope is
// searched. Adding an item to device 1 refuses VTR1 but accepts CAM1, which belongs to device 0;
// renaming an item on device 0 gives the opposite answers.
TEST_F(NamingTest, EachKindHasItsTextsAndItsOwnLookup) {
    struct Case {
        NamingKind kind;
        // The index of the device whose names are searched, or -1 for kinds that are not tied to a
        // device.
        int device;
        const char* title;
        const char* empty;
        const char* taken;
        const char* takenName;
        const char* freeName;
    };
    const Case cases[] = {
        {NamingKind::DeviceRename, -1, "Rename Resource Device", "Please supply a name for the resource device.",
         "Please supply a unique name for the resource device.", "R1", "CAM1"},
        {NamingKind::InterconnectionRename, -1, "Rename Resource Interconnection",
         "Please supply a name for the resource interconnection.",
         "Please supply a unique name for the resource interconnection.", "LINK", "ORPHAN"},
        {NamingKind::GPIOutputRename, -1, "Rename GPI Output", "Please supply a name for the GPI output.",
         "Please supply a unique name for the GPI output.", "GPI A", "TC1"},
        {NamingKind::EndReplace, -1, "Replace Resource End",
         "Please supply a resource name and source name separated by two colons (::) to specify the end point of "
         "the new resource interconnection.",
         "The specified resource interconnection already exists.", "R1::CAM1", "R2::VTR1"},
        {NamingKind::TimerCounterRename, -1, "Rename Timer/Counter", "Please supply a name for the timer/counter.",
         "Please supply a unique name for the timer/counter.", "TC1", "GPI A"},
        {NamingKind::ItemAdd, 1, "Add Resource Item", "Please supply a name for the resource item.",
         "Please supply a unique name for the resource item.", "VTR1", "CAM1"},
        {NamingKind::ItemRename, 0, "Rename Resource Item", "Please supply a name for the resource item.",
         "Please supply a unique name for the resource item.", "CAM1", "VTR1"},
        {NamingKind::OutputAdd, 1, "Add Resource Output", "Please supply a name for the resource output.",
         "Please supply a unique name for the resource output.", "OUT2", "OUT1"},
        {NamingKind::GPIOutputAdd, -1, "Add GPI Output", "Please supply a name for the GPI output.",
         "Please supply a unique name for the GPI output.", "GPI A", "R1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const NamingRequest request{.kind = c.kind, .device = c.device, .shift = true};
        EXPECT_EQ(str::Text(ProposeName(config, added, request).title), c.title);

        // New for each case, so the first two recorded messages belong to this case's empty and
        // taken names.
        ScriptedPrompt prompt;
        EXPECT_EQ(AcceptName(config, request, "", prompt), Outcome::Refused);
        EXPECT_EQ(AcceptName(config, request, c.takenName, prompt), Outcome::Refused);
        EXPECT_EQ(AcceptName(config, request, c.freeName, prompt), Outcome::Done);
        // Exactly two messages for three calls means that the accepted name raised none. It is an
        // ASSERT because the lines below index both entries.
        ASSERT_EQ(prompt.asked().size(), 2u);
        EXPECT_EQ(prompt.asked()[0].caption, Caption::Error);
        EXPECT_EQ(prompt.asked()[0].text, c.empty);
        EXPECT_EQ(prompt.asked()[1].caption, Caption::Error);
        EXPECT_EQ(prompt.asked()[1].text, c.taken);
    }
}

TEST_F(NamingTest, AddsProposeAFreeNameAndRenamesTheCurrentOne) {
    // 25 letters and a 9 make 26 characters. Counting on from 9 to 10 would need a 27th, so this
    // taken name can only be proposed unchanged.
    const std::string full = std::string(25, 'X') + "9";  // cannot grow past 26 characters
    AddItem(full.c_str(), 0);
    // Stands for an earlier add, so that a request without typed text has something to start from.
    // It is stored for ItemAdd only, and the OutputAdd case therefore still gets an empty
    // proposal.
    RememberAddedName(added, NamingKind::ItemAdd, "CAM1");

    struct Case {
        const char* what;
        NamingRequest request;
        const char* proposed;
    };
    // On device 0 both CAM1 and CAM2 are taken, so counting up from CAM1 ends at CAM3; on device 1
    // neither exists and CAM1 stays as typed. Typed text comes before the remembered name. Shift
    // switches the numbering off, and renames and end replacements ignore typed text in favour of
    // the current name, taken or not.
    const Case cases[] = {
        {"typed, numbered past every taken name", {.kind = NamingKind::ItemAdd, .device = 0, .typed = "CAM1"}, "CAM3"},
        {"typed, free in this device", {.kind = NamingKind::ItemAdd, .device = 1, .typed = "CAM1"}, "CAM1"},
        {"typed wins over the last added", {.kind = NamingKind::ItemAdd, .device = 0, .typed = "NEW"}, "NEW"},
        {"last added, numbered", {.kind = NamingKind::ItemAdd, .device = 0}, "CAM3"},
        {"Shift keeps the text", {.kind = NamingKind::ItemAdd, .device = 0, .typed = "CAM1", .shift = true}, "CAM1"},
        {"the last added is per kind", {.kind = NamingKind::OutputAdd, .device = 0}, ""},
        {"a name that cannot grow stays", {.kind = NamingKind::ItemAdd, .device = 0, .typed = full}, full.c_str()},
        {"rename keeps even a taken name",
         {.kind = NamingKind::ItemRename, .device = 0, .typed = "NEW", .current = "CAM1"},
         "CAM1"},
        {"end replace keeps the end", {.kind = NamingKind::EndReplace, .current = "R1::CAM1"}, "R1::CAM1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProposeName(config, added, c.request).text, c.proposed);
    }
}

}  // namespace
}  // namespace lumicast::app
