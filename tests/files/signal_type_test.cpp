// The type byte of an interconnection record as the file holds it.

#include <gtest/gtest.h>

#include <string>

#include "files_support.h"
#include "lumicast/files/record_readers.h"

namespace lumicast::files {
namespace {

TEST(SignalType, EndsStayEndsWithTheirUsage) {
    struct Case {
        const char* type;
        std::uint8_t read;
    };
    // A database import gives ends the usage of their row (1, 2); reading
    // such an end as a head would turn one interconnection into two heads.
    const Case cases[] = {{"0", 0x00},  {"1", 0x01}, {"2", 0x02},  {"16", 0x10}, {"17", 0x11},
                          {"18", 0x12}, {"3", 0x10}, {"19", 0x10}, {"-1", 0x10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ConfigReader reader = ConfigReader::FromText(
            test::Lines({"", "[Signal1]", "Name=Feed", std::string("Type=") + c.type, "Connect=R1::A"}));
        const RecordRead<Interconnection> r = ReadSignalRecord(reader, 1);
        ASSERT_FALSE(r.end);
        EXPECT_EQ(r.record.Type, c.read);
    }
}

}  // namespace
}  // namespace lumicast::files
