// Items and outputs find their device through an index made once per open;
// it must find what the search of every device finds.

#include <gtest/gtest.h>

#include "files_support.h"
#include "lumicast/files/record_readers.h"
#include "lumicast/model/lookups.h"

namespace lumicast::files {
namespace {

TEST(DeviceIndex, FindsTheFirstDeviceOfANameAsTheSearchDoes) {
    SystemConfig config = test::FreshSystem();
    // Router stands at positions 0 and 3, so a lookup has to settle on one; the others differ only
    // in case, by a longer ending or by being empty.
    for (const char* name : {"Router", "", "Mixer", "Router", "router", "Mixer 2"}) {
        ResourceDevice d;
        d.Name = name;
        config.devices.push_back(d);
    }
    const DeviceIndex index(config.devices);
    // Mixer 3 and Route match no device exactly, though each shares its beginning with one that
    // exists.
    for (const char* name : {"Router", "Mixer", "router", "Mixer 2", "", "Mixer 3", "Route"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(index.find(name), FindResourceDevice(config, name));
    }
    EXPECT_EQ(index.find("Router"), 0);  // not the later copy
    EXPECT_EQ(DeviceIndex({}).find("Router"), -1);
}

TEST(DeviceIndex, RecordsReadThroughItNameTheSameDevice) {
    SystemConfig config = test::FreshSystem();
    config.devices.resize(3);
    config.devices[0].Name = "A";
    config.devices[1].Name = "B";
    config.devices[2].Name = "A";
    const std::string text =
        test::Lines({"[ResourceItem1]", "Name=I", "Resource=B", "[ResourceItem2]", "Name=J", "Resource=A",
                     "[ResourceItem3]", "Name=K", "Resource=C", "[ResourceOutput1]", "Name=O", "Resource=B"});
    // Each path gets its own reader, because a lookup moves the reader's cursor and would change
    // where the other path starts searching.
    ConfigReader byIndex = ConfigReader::FromText(text);
    ConfigReader bySearch = ConfigReader::FromText(text);
    const DeviceIndex index(config.devices);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // The third argument picks the overload: the index here, the whole configuration below.
        const auto a = ReadItemRecord(byIndex, n, index);
        const auto b = ReadItemRecord(bySearch, n, config);
        EXPECT_EQ(a.dropped, b.dropped);
        EXPECT_EQ(a.record.Resource, b.record.Resource);
    }
    // Agreement alone would also hold if both paths were wrong, so fixed results follow: item 2
    // names A, held by devices 0 and 2, and gets 0.
    EXPECT_EQ(ReadItemRecord(byIndex, 2, index).record.Resource, 0u);
    // No device is called C, so the item is dropped.
    EXPECT_TRUE(ReadItemRecord(byIndex, 3, index).dropped);
    EXPECT_EQ(ReadOutputRecord(byIndex, 1, index).record.Resource, 1u);
}

}  // namespace
}  // namespace lumicast::files
