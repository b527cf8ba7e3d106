/*
 * Checks the logic behind the resource item dialog without any window. StartItemText turns a
 * section's control text into the device, item, names and focus to show, and ApplyItemText writes
 * edited names back into an existing item or a new one. The fixture repeats names across devices
 * and makes two items interconnection ends, so picking the wrong match gives visibly different
 * names. Both functions work on the same SystemConfig, whose change marks are cleared after setup
 * to reveal what a call marks.
 */
#include "lumicast/app/resource_item_text.h"

#include <gtest/gtest.h>

#include "lumicast/model/limits.h"
#include "lumicast/model/marks.h"

namespace lumicast::app {
namespace {

class ItemTextTest : public ::testing::Test {
protected:
    // The order matters: AddItem and the tests refer to devices and items by position. VR, SW and
    // RT get the indexes 0, 1 and 2, and MON is item 3.
    void SetUp() override {
        ResetSystemConfig(config);
        AddDevice("VR", 0);  // a virtual router: the first device, the fallback
        AddDevice("SW", 1);
        AddDevice("RT", 3);
        AddItem(0, "CAM1", item_type::kSource, "C1", "Camera One");  // an end on the virtual router
        AddItem(1, "CAM1", item_type::kSource, "CAM 1", "Camera 1");
        AddItem(2, "CAM5", item_type::kSource, "VTR1", "Tape One");
        AddItem(2, "MON", item_type::kDestination, "M", "Monitor");
        AddItem(1, "FEED", item_type::kSource, "F1", "Feed Line");  // an end, on a real device
        AddItem(2, "FEED", item_type::kSource, "F2", "Feed Two");
        // The connect text is device name, two colons and item name; it makes VR's CAM1 and, on
        // the next line, SW's FEED the ends of an interconnection.
        AddEnd("VR::CAM1");
        AddEnd("SW::FEED");
        config.runtime.changes.clearAll();
    }
    void AddDevice(const char* name, std::uint8_t type) {
        ResourceDevice& device = config.devices.emplace_back();
        device.Name = name;
        device.Type = type;
    }
    void AddItem(std::uint32_t device, const char* name, std::uint8_t type, const char* shortName,
                 const char* longName) {
        ResourceItem& item = config.items.emplace_back();
        item.Resource = device;
        item.Name = name;
        item.Type = type;
        item.Short = shortName;
        item.Long = longName;
        item.flags = 0;
    }
    void AddEnd(const char* connect) {
        Interconnection& end = config.interconnections.emplace_back();
        end.Name = "LINK";
        end.Type = 0;
        end.Connect = connect;
    }
    // Builds a fresh section for each text, so the reported interface text keeps its default and
    // the control text decides.
    ItemTextStart Start(const char* control) {
        DisplaySection section;
        section.Control = control;
        return StartItemText(config, section);
    }

    SystemConfig config;
};

// "Feed Line" shows both passes: the first finds the long name on SW's FEED and changes the text
// to FEED, the second looks for FEED by name, passes over SW's item as an end and stops at RT's,
// giving "F2" and "Feed Two". "C1" is the short name of the end on the virtual router alone, so
// nothing is found and the text falls back to the first device with empty edits.
TEST_F(ItemTextTest, TheSectionTextNamesAnItem) {
    struct Case {
        const char* control;
        const char* resource;
        const char* item;
        const char* shortName;
        const char* longName;
        ItemTextFocus focus;
    };
    const auto Long = ItemTextFocus::LongName;
    const Case cases[] = {
        // Blanks after the last parenthesis go; a short name gives the item and the focus.
        {"AJ(1)AF(0)VTR1   ", "RT", "CAM5", "VTR1", "Tape One", ItemTextFocus::ShortName},
        {"IF(PGM(R1::CAM001),AC(85),AC(170))Camera 1 \t", "SW", "CAM1", "CAM 1", "Camera 1", Long},
        // The end on the virtual router is passed over for the other CAM1.
        {"CAM1", "SW", "CAM1", "CAM 1", "Camera 1", Long},
        // Nothing usable: the first device, the text as it is, empty edits.
        {"C1", "VR", "C1", "", "", Long},
        {"NEW", "VR", "NEW", "", "", Long},
        // A destination is found but fills no edits.
        {"MON", "RT", "MON", "", "", Long},
        // The first pass renames the text; the second pass then skips the end.
        {"Feed Line", "RT", "FEED", "F2", "Feed Two", Long},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const ItemTextStart start = Start(c.control);
        ASSERT_EQ(start.outcome, Outcome::Done);
        EXPECT_EQ(start.resource, c.resource);
        // The start carries the device both as an index and as a name, and the two have to agree.
        EXPECT_EQ(config.devices[static_cast<std::size_t>(start.device)].Name, c.resource);
        EXPECT_EQ(start.item, c.item);
        EXPECT_EQ(start.shortName, c.shortName);
        EXPECT_EQ(start.longName, c.longName);
        EXPECT_EQ(start.focus, c.focus);
    }
}

TEST_F(ItemTextTest, TheReportedTextWinsOverTheControl) {
    DisplaySection section;
    section.Control = "AC(85)CAM1";
    section.interfaceText = "AC(85)VTR1";
    // The interface text is already filled here but its present flag is not set, so the control
    // text is still used. Setting the flag to 1 is what switches the answer to VTR1.
    EXPECT_EQ(SectionItemText(section), "CAM1");
    section.interfaceTextPresent = 1;
    EXPECT_EQ(SectionItemText(section), "VTR1");
}

TEST_F(ItemTextTest, NoUsableTextOrNoDeviceRefuses) {
    // 26 characters is the longest text accepted, counted after the functions are removed: "AC(1)"
    // in front does not use up any of them. The loop adds one more A, making 27, and expects a
    // refusal.
    const std::string longest(26, 'A');
    EXPECT_EQ(Start(("AC(1)" + longest).c_str()).outcome, Outcome::Done);
    for (const std::string& control : {std::string("AC(85)"), std::string("AC(85)   "), "AC(1)" + longest + "A"}) {
        SCOPED_TRACE(control);
        EXPECT_EQ(Start(control.c_str()).outcome, Outcome::Refused);
    }
    // Without devices there is nothing to fall back on, so even a text that worked before is
    // refused.
    config.devices.clear();
    EXPECT_EQ(Start("CAM1").outcome, Outcome::Refused);
}

TEST_F(ItemTextTest, OkStoresTheNamesInTheItemOrANewSource) {
    // An existing item keeps its kind and style.
    const ItemTextResult stored = ApplyItemText(config, {"RT", "MON", "MN", "Monitor 2"});
    EXPECT_EQ(stored.outcome, Outcome::Done);
    EXPECT_TRUE(stored.closes);
    // Item 3 is RT's MON. The reference is used only before the next ApplyItemText adds an item,
    // since growing the list could move its elements.
    const ResourceItem& monitor = config.items[3];
    EXPECT_EQ(monitor.Short, "MN");
    EXPECT_EQ(monitor.Long, "Monitor 2");
    EXPECT_EQ(monitor.Type, item_type::kDestination);
    // Compared whole: the flags began at 0, so storing the names may set the send mark and nothing
    // else.
    EXPECT_EQ(monitor.flags, record_mark::kSendItem);
    EXPECT_TRUE(config.runtime.changes.test(Change::ResourceItems));

    const std::size_t count = config.items.size();
    ASSERT_EQ(ApplyItemText(config, {"SW", "NEW", "NW", "New One"}).outcome, Outcome::Done);
    ASSERT_EQ(config.items.size(), count + 1);
    const ResourceItem& created = config.items.back();
    EXPECT_EQ(created.Name, "NEW");
    // The device name SW has been turned into its index, 1.
    EXPECT_EQ(created.Resource, 1u);
    EXPECT_EQ(created.Type, item_type::kSource);
    EXPECT_EQ(created.StyleA, 3);  // "Long"
    EXPECT_EQ(created.Short, "NW");
    EXPECT_EQ(created.Long, "New One");
    EXPECT_NE(created.flags & record_mark::kSendItem, 0);
}

// Three ways to leave the configuration alone: an unknown device keeps the dialog open, two empty
// names for an unknown item close it without creating anything, and a full item list refuses the
// addition.
TEST_F(ItemTextTest, OkWithNothingToDoChangesNothing) {
    const std::size_t count = config.items.size();
    const ItemTextResult noDevice = ApplyItemText(config, {"NOPE", "CAM1", "C", "Cam"});
    EXPECT_FALSE(noDevice.closes);
    EXPECT_FALSE(noDevice.changed);
    const ItemTextResult bothEmpty = ApplyItemText(config, {"SW", "NEW", "", ""});
    EXPECT_TRUE(bothEmpty.closes);
    EXPECT_FALSE(bothEmpty.changed);
    EXPECT_EQ(config.items.size(), count);

    // Fills the list up to its limit with default items. NEW is not among them, so storing it
    // would need one item more than allowed.
    config.items.resize(limits::kResourceItems);
    const ItemTextResult full = ApplyItemText(config, {"SW", "NEW", "NW", ""});
    EXPECT_EQ(full.outcome, Outcome::Refused);
    EXPECT_EQ(config.items.size(), static_cast<std::size_t>(limits::kResourceItems));
    // Checked once at the end over all kinds of change, so none of the three calls may have set a
    // mark.
    EXPECT_FALSE(config.runtime.changes.any());
}

}  // namespace
}  // namespace lumicast::app
