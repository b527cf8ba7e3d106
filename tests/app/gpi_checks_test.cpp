/*
 * Checks the rules for GPI outputs and inputs directly on the config, with no dialog on screen.
 * Overlapping outputs are looked for first, then outputs on a port already in use, then inputs on
 * such a port, and the first failure found is reported through the prompt. Further tests cover the
 * address given to an added output, the marks set on closing, and the conversion between the input
 * base field and its table. An output's Interface counts from 1 with 0 for none, while SerialPlace
 * and the input table count interfaces from 0; ports count from 0 everywhere, so port 0 is COM1.
 */
#include "lumicast/app/gpi_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lumicast/model/create.h"
#include "lumicast/model/marks.h"
#include "scripted_prompt.h"

namespace lumicast::app {
namespace {

using test_support::ScriptedPrompt;

// Builds an output from the fields the checks read. It covers the addresses from base to base +
// size - 1.
GPIOutput Output(const char* name, std::uint8_t interfaceNumber, std::uint8_t port, std::uint32_t base,
                 std::uint32_t size) {
    GPIOutput g;
    g.Name = name;
    g.Interface = interfaceNumber;
    g.Port = port;
    g.Base = base;
    g.Size = size;
    return g;
}

TEST(GPIOverlapTest, RangesMeetOnlyOnTheSameInterfaceAndPort) {
    struct Case {
        const char* what;
        GPIOutput a, b;
        bool overlap;
    };
    // Each pair changes one thing. Base 0 with size 8 covers 0 to 7, so a range starting at 7
    // meets it and one starting at 8 does not. In the last row both outputs have interface 0,
    // which is no interface, so equal ranges do not collide.
    const Case cases[] = {
        {"sharing address 7", Output("A", 3, 4, 0, 8), Output("B", 3, 4, 7, 2), true},
        {"adjacent", Output("A", 3, 4, 0, 8), Output("B", 3, 4, 8, 8), false},
        {"one inside the other", Output("A", 3, 4, 0, 32), Output("B", 3, 4, 10, 1), true},
        {"other port", Output("A", 3, 4, 0, 8), Output("B", 3, 5, 0, 8), false},
        {"other interface", Output("A", 3, 4, 0, 8), Output("B", 4, 4, 0, 8), false},
        {"no interface", Output("A", 0, 4, 0, 8), Output("B", 0, 4, 0, 8), false},
    };
    for (const Case& c : cases) {
        const std::vector<GPIOutput> outputs{c.a, c.b};
        EXPECT_EQ(FindGPIOverlap(outputs).has_value(), c.overlap) << c.what;
    }
}

TEST(GPIOverlapTest, ReportsTheLowestFirstThenTheLowestSecond) {
    // Pairs (1,4) and (1,5) on COM4, (2,3) on COM3, which sorts first.
    const std::vector<GPIOutput> outputs{
        Output("0", 1, 3, 100, 1), Output("1", 1, 3, 0, 16), Output("2", 1, 2, 0, 4),
        Output("3", 1, 2, 3, 1),   Output("4", 1, 3, 15, 1), Output("5", 1, 3, 5, 1),
    };
    // The choice goes by position in the list, not by port or address. Output 1 covers 0 to 15 and
    // meets both 4 (address 15) and 5 (address 5). The pair with 4 wins although 5 has the lower
    // address, and the pair (2,3) loses although its port is lower.
    EXPECT_EQ(FindGPIOverlap(outputs), (GPIOverlap{1, 4}));
}

// A unit on COM3, a router on COM4 and a remote panel on COM6 of interface
// number 5 (index 4).
class GPICloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemConfig(config);
        CreateLayout(config);
        DisplayUnit& unit = config.units[static_cast<std::size_t>(CreateDisplayUnit(config, 160, 1, 0))];
        // The unit counts interfaces from 1 and a resource device from 0, so 5 here and 4 in
        // Device() name the same interface.
        unit.Interface = 5;
        unit.Port = 2;
        Device("Router", 1, 3);
        Device("Panel", 32, 5);
    }
    // Adds a device on interface index 4. The type decides whether its port is barred to GPIs: the
    // router's is, the panel's is not.
    void Device(const char* name, std::uint8_t type, std::uint8_t port) {
        ResourceDevice& d = config.devices[static_cast<std::size_t>(CreateResourceDevice(config))];
        d.Name = name;
        d.Type = type;
        d.Interface = 4;
        d.Port = port;
    }

    SystemConfig config;
    ScriptedPrompt prompt;
};

constexpr const char* kOverlapText =
    "There is a conflict between these two GPI outputs:\n\n\"B\"\n\"C\"\n\nTwo GPI outputs cannot use the same "
    "interface and port with overlapping address and size. You must change at least one of these items.";
constexpr const char* kConsoleText =
    "COM1 is assigned to connect the console and Linkhub.\nYou must select another port.";
constexpr const char* kRouterText =
    "COM4 is assigned to connect with the resource device \"Router\".\nYou must select another port or remove or "
    "re-assign the resource device connected to COM4.";
constexpr const char* kUnitsText =
    "COM3 is assigned to control remote display units.\nYou must select another port or remove or re-assign all "
    "remote display units controlled through COM3.";

TEST_F(GPICloseTest, StopsAtTheFirstFailureInOrder) {
    struct Input {
        int interfaceIndex, port;
    };
    struct Case {
        const char* what;
        std::vector<GPIOutput> outputs;
        std::vector<Input> inputs;
        GPICloseFailure failure;
        int output;
        std::optional<SerialPlace> place;
        const char* text;
    };
    // Several rows contain more than one fault to prove the order. In the overlap row all outputs
    // and the input are on COM1, yet only the pair B (4 to 7) and C (7) is reported. In the router
    // row an input sits on COM1 too, but outputs come first. In the last row interface index 4 is
    // reported before index 7, although it is listed second.
    const Case cases[] = {
        {"beside a remote panel", {Output("A", 5, 5, 0, 8)}, {{4, 5}}, GPICloseFailure::None, -1, {}, nullptr},
        {"no interface, on COM1", {Output("A", 0, 0, 0, 8)}, {}, GPICloseFailure::None, -1, {}, nullptr},
        {"overlap before ports",
         {Output("A", 5, 0, 0, 1), Output("B", 5, 0, 4, 4), Output("C", 5, 0, 7, 1)},
         {{4, 0}},
         GPICloseFailure::Overlap,
         1,
         {},
         kOverlapText},
        {"output on COM1",
         {Output("A", 5, 6, 0, 1), Output("B", 9, 0, 0, 1)},
         {},
         GPICloseFailure::OutputPort,
         1,
         SerialPlace{8, 0},
         kConsoleText},
        {"output on a router",
         {Output("A", 5, 3, 0, 1)},
         {{4, 0}},
         GPICloseFailure::OutputPort,
         0,
         SerialPlace{4, 3},
         kRouterText},
        {"inputs by interface, then port",
         {Output("A", 5, 6, 0, 1)},
         {{7, 0}, {4, 2}},
         GPICloseFailure::InputPort,
         -1,
         SerialPlace{4, 2},
         kUnitsText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config.gpiOutputs = c.outputs;
        // Clears the inputs of the case before, which would otherwise add failures to this one.
        config.gpiInputs = {};
        for (const Input& i : c.inputs)
            config.gpiInputs.entries[static_cast<std::size_t>(i.interfaceIndex)][static_cast<std::size_t>(i.port)] = 1;
        // A fresh prompt for each case, so the count below covers this check alone.
        ScriptedPrompt shown;
        const GPICloseCheck check = CheckGPIClose(config, shown);
        EXPECT_EQ(check.failure, c.failure);
        // An input failure concerns no output, so the index is compared only for the other
        // results.
        if (c.failure != GPICloseFailure::InputPort) {
            EXPECT_EQ(check.output, c.output);
        }
        // The place counts interfaces from 0: output B on interface 9 is reported as index 8.
        if (c.place) {
            EXPECT_EQ(check.place, *c.place);
        }
        // Rows without a text must pass silently, with no message at all.
        if (!c.text) {
            EXPECT_TRUE(shown.asked().empty());
            continue;
        }
        ASSERT_EQ(shown.asked().size(), 1u);
        EXPECT_EQ(shown.asked()[0].caption, Caption::Error);
        EXPECT_EQ(shown.asked()[0].text, c.text);
    }
}

TEST_F(GPICloseTest, CopiesAreMarkedOnlyWhenCloseSucceeds) {
    config.gpiOutputs = {Output("A", 5, 6, 0, 1), Output("B", 5, 0, 0, 1)};
    // Opening keeps a copy of both outputs in config.retired. Closing compares the list with these
    // copies to find what was removed.
    const ResourceDialogState state = OpenResourceDialog(config, ResourceDialog::GPIs);
    config.gpiOutputs.erase(config.gpiOutputs.begin());
    EXPECT_FALSE(CloseGPIDialog(config, prompt, state).passed());  // B sits on COM1
    // A refused close leaves the copies unmarked, since the operator is still editing and the
    // removal is not final.
    EXPECT_EQ(config.retired.gpiOutputs[0].flags & record_mark::kRemoval, 0);

    config.gpiOutputs[0].Port = 7;
    EXPECT_TRUE(CloseGPIDialog(config, prompt, state).passed());
    // Now the close passes, and only the copy of A is marked. B keeps its copy unmarked although
    // its port has changed.
    EXPECT_NE(config.retired.gpiOutputs[0].flags & record_mark::kRemoval, 0);
    EXPECT_EQ(config.retired.gpiOutputs[1].flags & record_mark::kRemoval, 0);
}

TEST(GPIAddTest, NextAddressWrapsInsteadOfReachingTheEnd) {
    struct Case {
        std::uint32_t address, size;
        std::uint16_t next;
    };
    // The next address is address + size while that stays below 2048, and 0 otherwise: 2046 + 1
    // gives 2047, but 2047 + 1 and 2040 + 8 both give 0. The last row has a sum that no longer
    // fits in 32 bits and must also give 0.
    const Case cases[] = {{0, 1, 1}, {2046, 1, 2047}, {2047, 1, 0}, {2040, 8, 0}, {2047, 32, 0}, {0xFFFFFFFFu, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(NextGPIAddressAfter(c.address, c.size), c.next) << c.address << "+" << c.size;

    SystemConfig config;
    ResetSystemConfig(config);
    // 2040 and 8 describe the range to continue from, not the new output. The new one starts at 0
    // because 2048 is past the end, and its size is 1 whatever the old size was.
    const int added = AddGPIOutput(config, "Tally", 2040, 8, 3, 4);
    ASSERT_EQ(added, 0);
    const GPIOutput& g = config.gpiOutputs[0];
    EXPECT_EQ(g.Name, "Tally");
    EXPECT_EQ(g.Base, 0u);
    EXPECT_EQ(g.Size, 1u);
    EXPECT_EQ(g.Interface, 3);
    EXPECT_EQ(g.Port, 4);
    EXPECT_NE(g.flags & record_mark::kSend, 0);
    // The address following the new output, 0 + 1, is remembered for the next one.
    EXPECT_EQ(config.runtime.NextGPIAddress, 1);
    EXPECT_TRUE(config.runtime.changes.test(Change::GPIOutputs));
}

TEST(GPIInputBaseTest, FieldTextToTableEntry) {
    struct Case {
        const char* field;
        std::optional<std::uint16_t> entry;
    };
    // The table holds the base address plus one, so that 0 can mean none: 0 is stored as 1 and
    // 65534 as 65535, the largest 16-bit value. An entry of 0 is therefore a valid answer, while
    // an empty optional means the text is refused. Spaces around the number are ignored.
    const Case cases[] = {
        {"", 0},       {"None", 0},   {" 12 ", 13}, {"0", 1},    {"65534", 65535},
        {"65535", {}}, {"70000", {}}, {"-1", {}},   {"12x", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(GPIInputEntryFromText(c.field), c.entry) << '"' << c.field << '"';
}

TEST(GPIInputBaseTest, StoringMarksTheInterfaceOnlyOnChange) {
    SystemConfig config;
    ResetSystemConfig(config);
    const SerialPlace place{6, 3};
    // The entry is 0 already, so the call succeeds but leaves nothing to send.
    EXPECT_EQ(SetGPIInputBase(config, place, "None"), Outcome::Done);
    EXPECT_FALSE(config.gpiInputs.anyPending);

    EXPECT_EQ(SetGPIInputBase(config, place, "64"), Outcome::Done);
    EXPECT_EQ(config.gpiInputs.entries[6][3], 65);
    EXPECT_EQ(GPIInputBaseText(config.gpiInputs, place), "64");
    EXPECT_TRUE(config.gpiInputs.pending[6]);
    EXPECT_TRUE(config.gpiInputs.anyPending);
    // Inputs share the change flag of the outputs.
    EXPECT_TRUE(config.runtime.changes.test(Change::GPIOutputs));

    EXPECT_EQ(SetGPIInputBase(config, place, "65535"), Outcome::Refused);
    // Interface indexes run from 0 to 55, so 56 is the first one refused.
    EXPECT_EQ(SetGPIInputBase(config, SerialPlace{56, 0}, "1"), Outcome::Refused);
    // Neither refused call touched the stored value.
    EXPECT_EQ(config.gpiInputs.entries[6][3], 65);
    EXPECT_EQ(SetGPIInputBase(config, place, ""), Outcome::Done);
    EXPECT_EQ(GPIInputBaseText(config.gpiInputs, place), "None");
}

}  // namespace
}  // namespace lumicast::app
