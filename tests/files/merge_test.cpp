// Merging a file into the system in memory, with scripted answers.

#include <gtest/gtest.h>

#include <functional>

#include "files_support.h"
#include "lumicast/files/open_config.h"
#include "lumicast/model/create.h"
#include "lumicast/model/lookups.h"
#include "lumicast/model/string_table.h"

namespace lumicast::files {
namespace {

using test::Lines;
using test::ScriptedPrompt;

// Reads the text from memory instead of a file and hands the selection straight to
// OpenConfigReader, so no selection dialog is involved. The result is passed on; a merge that went
// through gives 1.
int Merge(SystemConfig& c, const std::string& text, FileContext& context, OpenMode mode = OpenMode::MergeAll,
          ItemSelection selection = item_selection::kAll) {
    ConfigReader reader = ConfigReader::FromText(text);
    return OpenConfigReader(c, mode, selection, reader, "merge.lmf", true, context);
}

// Writes the count into [Total] and then one numbered section per device, starting at 1. {{"R1",
// "6"}, {"R2", "7"}} gives Resources=2, [Resource1] with R1 and 6, and [Resource2] with R2 and 7.
std::string Devices(std::initializer_list<std::pair<const char*, const char*>> devices) {
    std::string text = "\r\n[Total]\r\nResources=" + std::to_string(devices.size()) + "\r\n";
    int n = 0;
    for (const auto& [name, address] : devices)
        text += "\r\n[Resource" + std::to_string(++n) + "]\r\nName=" + name + "\r\nAddress=" + address + "\r\n";
    return text;
}

// Sets name and address; the other fields keep what CreateResourceDevice gave them. A test that
// needs equality with a record from a file has to set those as well.
SystemConfig WithDevice(const char* name, std::uint32_t address) {
    SystemConfig c = test::FreshSystem();
    CreateResourceDevice(c);
    c.devices[0].Name = name;
    c.devices[0].Address = address;
    return c;
}

// R1 is found by its name but has address 5 in memory and 6 in the file, which leads to one
// question. R2 has no counterpart and is appended without asking, so a "no" refuses just the one
// record and not the merge.
TEST(Merge, ReplaceQuestionAnswers) {
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "yes" : "no");
        SystemConfig c = WithDevice("R1", 5);
        ScriptedPrompt prompt;
        prompt.script({answer});
        test::RecordingConsole console;
        FileContext context = console.context(prompt);
        ASSERT_EQ(Merge(c, Devices({{"R1", "6"}, {"R2", "7"}}), context), 1);
        ASSERT_EQ(prompt.asked().size(), 1u);
        EXPECT_EQ(prompt.asked()[0].caption, Caption::Confirm);
        EXPECT_EQ(prompt.asked()[0].text, "Replace resource device from file?\n\nName:  R1");
        ASSERT_EQ(c.devices.size(), 2u);  // R2 appended either way
        EXPECT_EQ(c.devices[0].Address, answer == Answer::Yes ? 6u : 5u);
        EXPECT_EQ(c.devices[1].Name, "R2");
        // Holds for the answer "no" as well, because appending R2 already changed the devices.
        EXPECT_TRUE(c.runtime.changes.test(Change::ResourceDevices));
        EXPECT_EQ(c.runtime.configurationWarning, ConfigurationWarning::None);
    }
}

// A matching record is compared field by field in effect: with no difference the merge neither
// asks nor marks a change, and reports that nothing of the file was used.
TEST(Merge, IdenticalRecordAsksNothingButPendingFlagsCount) {
    SystemConfig c = WithDevice("R1", 6);
    // Devices() writes no Interface or Port line. These two values have to equal what a record
    // read without them ends up with, or the first merge would already ask.
    c.devices[0].Interface = 1;
    c.devices[0].Port = 7;
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    Merge(c, Devices({{"R1", "6"}}), context);
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(c.runtime.configurationWarning, ConfigurationWarning::NothingUsed);
    EXPECT_FALSE(c.runtime.changes.test(Change::ResourceDevices));

    c.devices[0].flags = 0;  // sent already: differs from the file's record
    Merge(c, Devices({{"R1", "6"}}), context);
    // questions() counts from the start of the test; the first merge added none, so this one comes
    // from the flags alone.
    EXPECT_EQ(prompt.questions(), 1);
}

// Checks the limit twice: with one free place, where the first record still gets in, and with
// none.
TEST(Merge, TooManyDiscardsTheSurplus) {
    SystemConfig c = test::FreshSystem();
    // Leaves one place free: 23 timers, and the limit is 24. A of the file takes it, B and C find
    // the collection full.
    for (int i = 0; i < limits::kTimerCounters - 1; ++i) CreateTimerCounter(c);
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    const std::string text = Lines({"", "[Total]", "TimerCounters=3", "", "[TimerCounter1]", "Name=A", "",
                                    "[TimerCounter2]", "Name=B", "", "[TimerCounter3]", "Name=C"});
    Merge(c, text, context);
    EXPECT_EQ(c.timers.size(), 24u);
    EXPECT_EQ(c.timers.back().Name, "A");
    // The merge goes on after a discarded record and warns again for the next one, in the order of
    // the file.
    ASSERT_EQ(prompt.asked().size(), 2u);
    EXPECT_EQ(prompt.asked()[0].caption, Caption::Warning);
    EXPECT_EQ(prompt.asked()[0].text, "Too many timers/counters. Timer/counter discarded.\n\nName:  B");
    EXPECT_EQ(prompt.asked()[1].text, "Too many timers/counters. Timer/counter discarded.\n\nName:  C");

    // Here the collection is full from the start, and "New" matches no device in memory, so it
    // would have to be appended.
    SystemConfig d = test::FreshSystem();
    for (int i = 0; i < limits::kResourceDevices; ++i) CreateResourceDevice(d);
    ScriptedPrompt p2;
    test::RecordingConsole c2Console;
    FileContext c2 = c2Console.context(p2);
    Merge(d, Devices({{"New", "1"}}), c2);
    ASSERT_EQ(p2.asked().size(), 1u);
    EXPECT_EQ(p2.asked()[0].text, "Too many resource devices. Resource device discarded.\n\nName:  New");
}

// An item is identified by its device and its name together. CAM1 of R1 matches the item in memory
// and is replaced after asking; CAM1 of R2 is another item and is appended without a question.
// GHOST names a device that does not exist and is dropped without a message.
TEST(Merge, ItemsMatchByDeviceAndName) {
    SystemConfig c = WithDevice("R1", 0);
    CreateResourceDevice(c);
    c.devices[1].Name = "R2";
    CreateResourceItem(c, 1, 0);
    c.items[0].Name = "CAM1";
    ScriptedPrompt prompt(Answer::Yes);
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    const std::string text = Lines({"",
                                    "[Total]",
                                    "ResourceItems=3",
                                    "ResourceOutputs=1",
                                    "",
                                    "[ResourceItem1]",
                                    "Name=CAM1",
                                    "Resource=R1",
                                    "Type=1",
                                    "Priority=9",
                                    "",
                                    "[ResourceItem2]",
                                    "Name=CAM1",
                                    "Resource=R2",
                                    "",
                                    "[ResourceItem3]",
                                    "Name=GHOST",
                                    "Resource=Nowhere",
                                    "",
                                    "[ResourceOutput1]",
                                    "Resource=R2",
                                    "Name=Out"});
    // Resource items are the one kind selected, yet the output of the file arrives too: the
    // selection covers both.
    Merge(c, text, context, OpenMode::MergeSelected, item_selection::kResourceItems);
    ASSERT_EQ(c.items.size(), 2u);
    EXPECT_EQ(c.items[0].Priority, 9);
    // The file names the device as text; the record holds its index, so "R2" becomes 1.
    EXPECT_EQ(c.items[1].Resource, 1u);
    EXPECT_EQ(prompt.texts(), (std::vector<std::string>{"Replace resource item from file?\n\nName:  CAM1"}));
    ASSERT_EQ(c.outputs.size(), 1u);
    EXPECT_EQ(c.outputs[0].Resource, 1u);
}

// Name and connect text decide which head is meant. The first signal has both in common with the
// record in memory and replaces it; the second shares the name but comes from R1::B, so it is
// appended beside the first.
TEST(Merge, InterconnectionWithANewOriginIsASecondHead) {
    SystemConfig c = test::FreshSystem();
    c.interconnections.push_back({"Feed", 0x10, "R1::A", 1});
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    // Type is decimal in the file: 17 is the 0x11 expected below, and 16 is 0x10, the type of the
    // head already in memory.
    const std::string text = Lines({"", "[Total]", "Signals=2", "", "[Signal1]", "Name=Feed", "Type=17",
                                    "Connect=R1::A", "", "[Signal2]", "Name=Feed", "Type=16", "Connect=R1::B"});
    Merge(c, text, context);
    ASSERT_EQ(c.interconnections.size(), 2u);
    EXPECT_EQ(c.interconnections[0].Type, 0x11);  // same head, new usage: replaced after asking
    EXPECT_EQ(c.interconnections[1].Connect, "R1::B");
    EXPECT_EQ(prompt.texts(), (std::vector<std::string>{"Replace resource interconnection from file?\n\nName:  Feed"}));
}

// A system with units A (000001) and B (000002) in the layout "Main".
SystemConfig TwoUnits() {
    SystemConfig c = test::FreshSystem();
    CreateLayout(c);
    c.layouts[0].Name = "Main";
    // Both calls use the same arguments. The units are stacked in column 0 of the layout, A in
    // rows 0 to 4 and B in rows 5 to 9, which the tests of occupied places build on.
    CreateDisplayUnit(c, 160, 1, 0);
    CreateDisplayUnit(c, 160, 1, 0);
    c.units[0].Name = "A";
    c.units[1].Name = "B";
    // Equal to the default control of UnitFile(), so a file that does not pass its own control
    // shows no difference here.
    SetSectionControl(c.units[0].sections[0], "OLD");
    // Uses the same variable "$" as the message in UnitFile() but the text "old" instead of "new",
    // so a test can tell which list survived.
    c.units[0].sections[0].messages.push_back({"$", "old", 1});
    // UnitFile() writes no Port line by default. Interface and port have to agree with what such a
    // unit is read as, or IdenticalUnitAsksNothing would get a question.
    c.units[0].Interface = 1;
    c.units[0].Port = 0;
    c.units[1].Interface = 1;
    c.units[1].Port = 0;
    return c;
}

// Writes one unit with one section message and the layout "Main". The layout text starts with the
// layout number, the column and the row: "0 3 0 5 0" puts the unit in the first layout at column
// 3, row 0.
std::string UnitFile(const std::string& name, const std::string& serial, const std::string& layout,
                     const std::string& control = "OLD", const std::string& extra = "") {
    std::string text = Lines({"", "[Total]", "Units=1", "", "[Unit1]", "Name=" + name, "Serial=" + serial,
                              "Control1=" + control, "TVar1=1", "NVar11=$", "VVar11=new", "Layout=" + layout});
    // Extra keys have to be added before [Layout1] begins, otherwise they would belong to the
    // layout and not to the unit.
    if (!extra.empty()) text += extra + "\r\n";
    return text + Lines({"", "[Layout1]", "Name=Main"});
}

// A unit of the file can match one in memory by name, by serial number or by both, and the
// question differs. With one match it shows the old and new value of the other; with both it lists
// the attributes that would change.
TEST(Merge, UnitReplaceQuestions) {
    struct Case {
        const char* what;
        std::string file;
        std::string question;
    };
    const Case cases[] = {
        {"name matches", UnitFile("A", "777777", "0 0 0 5 0"),
         "Replace display unit from file?\n\nName:  A\nOld serial#: 000001\nNew serial#: 777777"},
        {"serial matches", UnitFile("Z", "000001", "0 0 0 5 0"),
         "Replace display unit from file?\n\nSerial#: 000001\nOld name: A\nNew name: Z"},
        {"both match", UnitFile("A", "000001", "0 3 0 5 0", "NEW", "Port=2 0"),
         "Replace display unit from file?\n\nName:  A\nSerial#: 000001\n\nThe following display unit attributes "
         "will change:\n- section control message\n- layout location\n- port settings"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Built anew for each case, since an accepted merge changes unit A and the next case would
        // compare against the result.
        SystemConfig c = TwoUnits();
        ScriptedPrompt prompt(Answer::Yes);
        test::RecordingConsole console;
        FileContext context = console.context(prompt);
        Merge(c, k.file, context);
        ASSERT_EQ(prompt.asked().size(), 1u);
        EXPECT_EQ(prompt.asked()[0].text, k.question);
        // The matched unit is replaced at its index, whether name or serial number made the match;
        // nothing is appended.
        EXPECT_EQ(c.units.size(), 2u);
        EXPECT_EQ(c.units[0].sections[0].messages[0].text, "new");  // unit messages were selected
        // The mask is exactly kCreated, so the replaced unit is marked as a newly created one
        // would be.
        EXPECT_EQ(c.units[0].PendingMask, pending::kCreated);
        EXPECT_TRUE(c.runtime.changes.test(Change::Units));
    }
}

// With kDisplayUnits alone the layout place and the section control come from the file, while the
// message lists stay those of memory. The control therefore counts as configuration here, not as a
// message.
TEST(Merge, UnitConfigurationWithoutMessagesKeepsTheLists) {
    SystemConfig c = TwoUnits();
    ScriptedPrompt prompt(Answer::Yes);
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    Merge(c, UnitFile("A", "000001", "0 3 0 5 0", "NEW"), context, OpenMode::MergeSelected,
          item_selection::kDisplayUnits);
    EXPECT_EQ(c.units[0].LayoutH, 3);
    EXPECT_EQ(c.units[0].sections[0].Control, "NEW");
    EXPECT_EQ(c.units[0].sections[0].messages[0].text, "old");
    // Unit 0 is recompiled on its own; B was not touched and is not in the list.
    EXPECT_EQ(console.recompiledUnits, (std::vector<int>{0}));
}

// Message lists are left out of the comparison. A unit that differs in nothing else brings in its
// messages without a question.
TEST(Merge, IdenticalUnitAsksNothing) {
    SystemConfig c = TwoUnits();
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    Merge(c, UnitFile("A", "000001", "0 0 0 5 0"), context);
    EXPECT_TRUE(prompt.asked().empty());
    EXPECT_EQ(c.units[0].sections[0].messages[0].text, "new");  // the messages still come in
}

// The place is checked for matching and for new units. A matching unit gets the warning and no
// replace question, so the check decides before the user is asked.
TEST(Merge, OccupiedLocationDropsTheUnit) {
    SystemConfig c = TwoUnits();  // B stands at column 0, rows 5..9
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    Merge(c, UnitFile("A", "000001", "0 0 6 5 0"), context);  // onto B
    Merge(c, UnitFile("N", "000003", "0 0 7 5 0"), context);  // new, onto B
    Merge(c, UnitFile("M", "000004", "0 1 0 5 0"), context);  // new, free spot
    EXPECT_EQ(prompt.texts(),
              (std::vector<std::string>{
                  "Display unit layout location is occupied by another display unit. Display unit discarded.\n\n"
                  "Name:  A",
                  "Display unit layout location is occupied by another display unit. Display unit discarded.\n\n"
                  "Name:  N"}));
    ASSERT_EQ(c.units.size(), 3u);
    EXPECT_EQ(c.units[2].Name, "M");
    // A new unit is entered in UnitOrder as well as in units; its index 2 is put at the end.
    EXPECT_EQ(c.UnitOrder.back(), 2);
    // The discarded unit is the one from the file. A in memory keeps its old row.
    EXPECT_EQ(c.units[0].LayoutV, 0);
}

// The place A has now must not count against its new one. From row 1 with a height of 4 it ends at
// row 4, just before B; a height of 5 would reach row 5 and hit B.
TEST(Merge, MovingAUnitOntoItsOwnOldPlaceIsNotOccupied) {
    SystemConfig c = TwoUnits();
    ScriptedPrompt prompt(Answer::Yes);
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    Merge(c, UnitFile("A", "000001", "0 0 1 4 0"), context);  // overlaps only A itself
    EXPECT_EQ(prompt.questions(), 1);
    EXPECT_EQ(c.units[0].LayoutV, 1);
}

// Messages go to a unit found by name, as the file gives no serial number. Column 9 in the file
// differs from memory but raises no question, because the configuration is not compared or taken
// over in this mode.
TEST(Merge, MessagesOnly) {
    SystemConfig c = TwoUnits();
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    const std::string text = UnitFile("A", "", "0 9 0 5 0", "FROM FILE");
    Merge(c, text, context, OpenMode::MergeMessages, item_selection::kMessagesOnly);
    EXPECT_TRUE(prompt.asked().empty());
    // In this mode the section control comes in along with the messages, although a merge of the
    // unit configuration brings it too.
    EXPECT_EQ(c.units[0].sections[0].Control, "FROM FILE");
    EXPECT_EQ(c.units[0].sections[0].messages[0].text, "new");
    EXPECT_EQ(c.units[0].LayoutH, 0);  // the configuration stays
    // Column 9 of the file must not move the layout's nextColumn either.
    EXPECT_EQ(c.layouts[0].nextColumn, 0);
    EXPECT_TRUE(c.runtime.changes.test(Change::UnitMessages));
    // A unit of the file that is not in memory is dropped.
    Merge(c, UnitFile("Q", "", "0 9 0 5 0"), context, OpenMode::MergeMessages, item_selection::kMessagesOnly);
    EXPECT_EQ(c.units.size(), 2u);
    // Set by the second merge: its one unit was dropped, so nothing of that file was used.
    EXPECT_EQ(c.runtime.configurationWarning, ConfigurationWarning::NothingUsed);
}

// Two empty serial numbers are equal as strings. If they counted as a match, the new unit would
// replace B instead of being appended.
TEST(Merge, EmptyNamesAndSerialsNeverMatch) {
    SystemConfig c = TwoUnits();
    c.units[1].Serial = "";
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    // The file unit has a name only; B's empty serial must not match it.
    Merge(c, UnitFile("Fresh", "", "0 2 0 5 0"), context);
    EXPECT_TRUE(prompt.asked().empty());
    ASSERT_EQ(c.units.size(), 3u);
    EXPECT_EQ(c.units[2].Name, "Fresh");
}

TEST(Merge, TooManyUnits) {
    SystemConfig c = TwoUnits();
    // Fills the collection to its limit with copies of B. They share B's name, serial number and
    // place until the loop below renames them.
    c.units.resize(limits::kDisplayUnits, c.units[1]);
    for (std::size_t i = 2; i < c.units.size(); ++i) {
        // Distinct names and serial numbers keep the copies apart as units in their own right;
        // none of them matches the unit in the file.
        c.units[i].Name = "U" + std::to_string(i);
        c.units[i].Serial = "S" + std::to_string(i);
    }
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    // Column 49 is free, as the units in memory stand in column 0. The discard is thus due to the
    // limit and not to an occupied place.
    Merge(c, UnitFile("One more", "X00001", "0 49 0 5 0"), context);
    EXPECT_EQ(prompt.texts(),
              (std::vector<std::string>{"Too many display units. Display unit discarded.\n\nName:  One more"}));
    EXPECT_EQ(c.units.size(), 1024u);
}

// Layout numbers in a unit count from 0 through the layouts of the file, so P with number 1
// belongs to [Layout2], "Second". "Main" is matched by name and not added again; "Second" is
// appended.
TEST(Merge, LayoutsAndPlacement) {
    SystemConfig c = TwoUnits();
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    const std::string text = Lines({"", "[Total]", "Units=2", "", "[Unit1]", "Name=P", "Serial=P00001",
                                    "Layout=1 0 0 5 0", "", "[Unit2]", "Name=Q", "Serial=Q00001", "Layout=7 0 0 5 0",
                                    "", "[Layout1]", "Name=Main", "", "[Layout2]", "Name=Second"});
    Merge(c, text, context);
    ASSERT_EQ(c.layouts.size(), 2u);
    EXPECT_EQ(c.layouts[1].Name, "Second");
    EXPECT_EQ(c.LayoutOrder, (std::vector<std::int32_t>{0, 1}));
    ASSERT_EQ(c.units.size(), 4u);
    EXPECT_EQ(c.units[2].Layout, 1);
    // Layout number 7 is not in the file: the next free place of the current layout.
    EXPECT_EQ(c.units[3].Layout, 0);
    // A and B fill rows 0 to 9 of column 0, so the next free row is 10.
    EXPECT_EQ(c.units[3].LayoutV, 10);
    EXPECT_EQ(c.units[3].MonitorCode, 5);
    EXPECT_TRUE(c.runtime.changes.test(Change::Layouts));
}

// Entries named in the file are written into the table in memory and the others are left alone.
// The value is stored one higher than in the file: "2 4 100" sets entries[2][4] to 101.
TEST(Merge, GPIInputs) {
    SystemConfig c = test::FreshSystem();
    c.gpiInputs.entries[0][0] = 5;
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    const std::string text = Lines({"", "[Total]", "GPIOutputs=0", "GPIInputs=3", "", "[GPIInput]", "Base1=2 4 100",
                                    "Base2=99 0 1", "Base3=1 1", "Base4=3 3 3"});
    Merge(c, text, context);
    EXPECT_EQ(c.gpiInputs.entries[2][4], 101);
    EXPECT_EQ(c.gpiInputs.entries[0][0], 5);  // a merge keeps the others
    // Had "3 3 3" been taken, this would be 4. The key before it has two numbers instead of three.
    EXPECT_EQ(c.gpiInputs.entries[3][3], 0);  // after the malformed third key
    // Marks the row that received an entry.
    EXPECT_EQ(c.gpiInputs.pending[2], 1);
}

}  // namespace
}  // namespace lumicast::files

namespace lumicast::files {
namespace {

// Fills one collection to its limit per case and merges a single record of that kind. It has to be
// discarded with the warning of its kind, and since it was the whole content of the file, the
// merge ends with NothingUsed.
TEST(Merge, TooManyOfEachKind) {
    struct Case {
        const char* what;
        // Runs on a fresh system before the merge; it also has to create whatever the record in
        // the file refers to.
        std::function<void(SystemConfig&)> fill;  // to the limit
        std::string file;
        std::string message;
    };
    // Items and outputs need the device "R" they name. Without it the record would be dropped for
    // its unknown device, as GHOST is in ItemsMatchByDeviceAndName, and the limit would never be
    // reached.
    auto device = [](SystemConfig& c) {
        CreateResourceDevice(c);
        c.devices[0].Name = "R";
    };
    const Case cases[] = {
        {"items",
         [&](SystemConfig& c) {
             device(c);
             c.items.resize(limits::kResourceItems);
         },
         Lines({"", "[Total]", "ResourceItems=1", "ResourceOutputs=0", "", "[ResourceItem1]", "Name=I", "Resource=R"}),
         "Too many resource items. Resource item discarded.\n\nName:  I"},
        {"outputs",
         [&](SystemConfig& c) {
             device(c);
             c.outputs.resize(limits::kResourceOutputs);
         },
         Lines(
             {"", "[Total]", "ResourceItems=0", "ResourceOutputs=1", "", "[ResourceOutput1]", "Name=O", "Resource=R"}),
         "Too many resource outputs. Resource output discarded.\n\nName:  O (R)"},
        {"interconnections", [](SystemConfig& c) { c.interconnections.resize(limits::kInterconnections); },
         Lines({"", "[Total]", "Signals=1", "", "[Signal1]", "Name=S", "Type=16", "Connect=R::I"}),
         "Too many resource interconnections. Resource interconnection discarded.\n\nName:  S"},
        {"GPI outputs", [](SystemConfig& c) { c.gpiOutputs.resize(limits::kGPIOutputs); },
         Lines({"", "[Total]", "GPIOutputs=1", "", "[GPIOutput1]", "Name=G"}),
         "Too many GPI outputs. GPI output discarded.\n\nName:  G"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SystemConfig c = test::FreshSystem();
        k.fill(c);
        ScriptedPrompt prompt;
        test::RecordingConsole console;
        FileContext context = console.context(prompt);
        Merge(c, k.file, context);
        ASSERT_EQ(prompt.asked().size(), 1u);
        EXPECT_EQ(prompt.asked()[0].caption, Caption::Warning);
        // The text for an output names the device in brackets, "O (R)"; the one for an item gives
        // the name alone.
        EXPECT_EQ(prompt.asked()[0].text, k.message);
        EXPECT_EQ(c.runtime.configurationWarning, ConfigurationWarning::NothingUsed);
    }
}

// Goes through OpenConfigFile with a file on disk, because the selection is asked for there;
// Merge() passes it in directly and shows no dialog.
TEST(Merge, SelectedKindsOnly) {
    SystemConfig c = WithDevice("R1", 0);
    ScriptedPrompt prompt;
    test::RecordingConsole console;
    FileContext context = console.context(prompt);
    // The answer of the selection dialog. Left empty, it would stand for a cancelled dialog.
    console.itemsChosen = item_selection::kTimerCounters;
    test::TempDir dir;
    const std::string path = dir.file("m.lmf");
    test::WriteFile(path, Lines({"", "[Total]", "Resources=1", "TimerCounters=1", "", "[Resource1]", "Name=R2", "",
                                 "[TimerCounter1]", "Name=T"}));
    ASSERT_EQ(OpenConfigFile(c, OpenMode::MergeSelected, path, context), 1);
    EXPECT_EQ(console.dialogTitles, std::vector<int>{str::kSelectMergeTitle});
    EXPECT_EQ(console.presets, std::vector<ItemSelection>{0});  // nothing chosen before
    EXPECT_EQ(c.devices.size(), 1u);                            // devices were not chosen
    ASSERT_EQ(c.timers.size(), 1u);
    // The choice is kept in the runtime state after the merge; before it the dialog was preset
    // with 0.
    EXPECT_EQ(c.runtime.mergeSelection, item_selection::kTimerCounters);
    EXPECT_TRUE(c.runtime.changes.test(Change::TimerCounters));
    // R2 is in the file but its kind was not chosen, so the devices are not marked as changed.
    EXPECT_FALSE(c.runtime.changes.test(Change::ResourceDevices));
}

}  // namespace
}  // namespace lumicast::files
