// Registration of the devices and items that accepted messages refer to.

#include <string>

#include "language_support.h"
#include "lumicast/language/reference_registration.h"
#include "lumicast/model/create.h"
#include "lumicast/model/lookups.h"

namespace lumicast::language::testing {
namespace {

// Fixture that runs a message through evaluation and then registration, and looks up the resulting
// records by device and item name.
class RegistrationTest : public LanguageTest {
protected:
    // Eval fills the context's two reference lists; its text is dropped here. refs2, the
    // destinations, is passed before refs1, the sources, and the tests below rely on that order.
    void Accept(std::string_view message) {
        Eval(message);
        RegisterReferences(config, context.refs2, context.refs1);
    }
    int Item(std::string_view device, std::string_view item) {
        return FindResourceItem(config, item, FindResourceDevice(config, device));
    }
    // Gives 0 for an item that was not found, so a missing record fails the comparison instead of
    // indexing items with -1.
    std::uint8_t TypeOf(std::string_view device, std::string_view item) {
        const int i = Item(device, item);
        return i < 0 ? 0 : config.items[static_cast<std::size_t>(i)].Type;
    }
};

TEST_F(RegistrationTest, CreatesDevicesAndItemsAndAddsTheirUse) {
    Accept("XPT(R9::AUX1)");
    // New records must reach the save prompt.
    EXPECT_TRUE(config.runtime.changes.test(Change::ResourceDevices));
    EXPECT_TRUE(config.runtime.changes.test(Change::ResourceItems));
    ASSERT_EQ(config.devices.size(), 1u);
    EXPECT_EQ(config.devices[0].Name, "R9");
    EXPECT_EQ(TypeOf("R9", "AUX1"), item_type::kDestination);
    EXPECT_TRUE(context.refs1.entries.empty());
    EXPECT_TRUE(context.refs2.entries.empty());

    // The same item used as a source: no second record appears, and the source bit joins the
    // destination bit already in Type.
    Accept("PGM(R9::AUX1)");
    EXPECT_EQ(config.devices.size(), 1u);
    EXPECT_EQ(config.items.size(), 1u);
    EXPECT_EQ(TypeOf("R9", "AUX1"), item_type::kSource | item_type::kDestination);
}

TEST_F(RegistrationTest, DestinationsFirstThenSources) {
    // Collected as refs1 = A, B and refs2 = B. B is created at index 0 although A is written
    // first, then A at index 1, and B gains its source bit.
    Accept("PGM(R1::A)XPT(R1::B)PST(R1::B)");
    ASSERT_EQ(config.items.size(), 2u);
    EXPECT_EQ(config.items[0].Name, "B");
    EXPECT_EQ(config.items[0].Type, item_type::kSource | item_type::kDestination);
    EXPECT_EQ(config.items[1].Name, "A");
    EXPECT_EQ(config.items[1].Type, item_type::kSource);
}

TEST_F(RegistrationTest, SplitsAtTheFirstColonsAndSkipsWhatCannotBeNamed) {
    // One character over the longest name that fits. The whole reference has 27 + 3 characters,
    // well within a list entry, so it is registration that drops it.
    const std::string longName(27, 'L');
    const std::string fullName(26, 'F');
    Accept("PGM(R1::CAM1[2])PGM(A::B::C)PGM(NOCOLONS)PGM(::X)PGM(R2::)PGM(" + longName + "::X)PGM(R3::" + longName +
           ")PGM(" + fullName + "::X)PGM(R4::" + fullName + ")");
    EXPECT_EQ(TypeOf("R1", "CAM1[2]"), item_type::kSource);
    EXPECT_EQ(TypeOf("A", "B::C"), item_type::kSource);
    EXPECT_EQ(TypeOf(fullName, "X"), item_type::kSource);  // names of 26 characters fit
    EXPECT_EQ(TypeOf("R4", fullName), item_type::kSource);
    EXPECT_EQ(FindResourceDevice(config, "R2"), -1);
    EXPECT_EQ(FindResourceDevice(config, "R3"), -1);
    // R1, A, the 26-character name and R4. An unusable item name, as with R2 and R3, leaves no
    // device behind either.
    EXPECT_EQ(config.devices.size(), 4u);
    EXPECT_EQ(config.items.size(), 4u);
}

TEST_F(RegistrationTest, NothingWithAConsolePort) {
    // Port 0 already counts as a port. No records are created, and both lists still end up empty.
    config.runtime.ConsolePort = 0;
    Accept("PGM(R1::CAM1)XPT(R1::MON1)");
    EXPECT_TRUE(config.devices.empty());
    EXPECT_TRUE(config.items.empty());
    EXPECT_TRUE(context.refs1.entries.empty());
    EXPECT_TRUE(context.refs2.entries.empty());
}

TEST_F(RegistrationTest, KeepsToTheCollectionLimits) {
    for (int i = 0; i < limits::kResourceDevices; ++i) ASSERT_GE(CreateResourceDevice(config), 0);
    config.devices[0].Name = "R1";
    Accept("PGM(NEW::CAM1)PGM(R1::CAM1)");
    EXPECT_EQ(config.devices.size(), static_cast<std::size_t>(limits::kResourceDevices));
    EXPECT_EQ(FindResourceDevice(config, "NEW"), -1);
    EXPECT_EQ(TypeOf("R1", "CAM1"), item_type::kSource);  // a known device still gets its item

    // CAM1 already takes one place, so fill up to the limit rather than count. The assertion
    // leaves the test if a creation fails, as the loop would otherwise not end.
    while (config.items.size() < static_cast<std::size_t>(limits::kResourceItems))
        ASSERT_GE(CreateResourceItem(config, 1, 1), 0);
    Accept("XPT(R1::MON1)XPT(R1::CAM1)");
    EXPECT_EQ(config.items.size(), static_cast<std::size_t>(limits::kResourceItems));
    EXPECT_EQ(Item("R1", "MON1"), -1);
    EXPECT_EQ(TypeOf("R1", "CAM1"), item_type::kSource | item_type::kDestination);
}

}  // namespace
}  // namespace lumicast::language::testing
