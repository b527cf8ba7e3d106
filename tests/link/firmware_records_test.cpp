// The firmware transfer's byte stream, compared with bytes worked out by
// hand from the record layout, and the figures derived from the file size.
#include "lumicast/link/firmware_records.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "lumicast/link/crc16.h"

namespace lumicast {
namespace {

std::string AsText(std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The 100 bytes 0, 1, ..., 99.
std::array<std::uint8_t, 100> Counting100() {
    std::array<std::uint8_t, 100> bytes{};
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

FirmwareBlock BlockOf(std::span<const std::uint8_t> bytes) {
    FirmwareBlock block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

TEST(FirmwareRecords, HeaderRecordFieldByField) {
    // The header's fields as plain values: GCC 12 at -O3 wrongly warns about
    // a std::string member of an aggregate in a braced table.
    struct Fields {
        std::uint64_t size;
        std::uint32_t attributes;
        UtcTime lastWrite;
        std::uint16_t crc;
        const char* name;
    };
    struct Case {
        const char* what;
        Fields header;
        const char* bytes;
    };
    const auto counting = Counting100();
    const Case cases[] = {
        {"archive file of 100 bytes",
         {100, kFileAttributeArchive, {2024, 3, 5, 14, 7, 9}, Crc16Arc(counting), "XLINKFWC.EXE"},
         ";00000001000010000020240305140709DFEA012XLINKFWC.EXE40\n\r"},
        {"empty read-only file",
         {0, kFileAttributeArchive | kFileAttributeReadOnly, {1999, 12, 31, 23, 59, 58}, 0, "XLINKFWB.EXE"},
         ";000000000000100001199912312359580000012XLINKFWB.EXE0D\n\r"},
        // Only the low eight attribute bits travel; a short name keeps its
        // three length digits.
        {"high attribute bits dropped",
         {4294967295u, 0x1FF, {2000, 1, 2, 3, 4, 5}, 0x00AB, "a"},
         ";42949672951111111120000102030405"
         "00AB001a"
         "27\n\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Fields& f = c.header;
        EXPECT_EQ(EncodeHeaderRecord({f.size, f.attributes, f.lastWrite, f.crc, f.name}), c.bytes);
    }
}

TEST(FirmwareRecords, DataRecordsOfAHundredByteFile) {
    const auto data = Counting100();
    const std::string expected[] = {
        ":??????O?AK?@DWo@Gc_AJoOBM{?CPGpCSS`DV_PEYk@F\\wpF_CaGbOQHe[AIhgq`\n\r",
        ":j????kAJlwqJoCbKrORLu[BMxgrM{sbN~?SOALCPDXsPGdcQJpSRM|CSPHtSSTty\n\r",
        // The last block: 14 bytes and 29 zero bytes of padding.
        ":U@???WtTWddUZpTV]|DW`HuW??????????????????????????????????????OX\n\r",
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::size_t from = i * kFirmwareBlockBytes;
        const std::size_t count = std::min(kFirmwareBlockBytes, data.size() - from);
        const auto line =
            EncodeDataRecordLine(static_cast<std::uint32_t>(from), BlockOf(std::span(data).subspan(from, count)));
        EXPECT_EQ(AsText(line), expected[i]);
    }
}

TEST(FirmwareRecords, RecordBytesOffsetLeastSignificantFirstAndCheckByte) {
    FirmwareBlock block{};
    block.fill(0xFF);
    const FirmwareRecord record = BuildDataRecord(0x01020304, block);
    EXPECT_EQ(record[0], 0x04);
    EXPECT_EQ(record[1], 0x03);
    EXPECT_EQ(record[2], 0x02);
    EXPECT_EQ(record[3], 0x01);
    // 1 + 2 + 3 + 4 + 43 * 0xFF = 10975 = 0x2ADF.
    EXPECT_EQ(record[47], 0xDF);
    EXPECT_EQ(AsText(EncodeDataRecordLine(0x01020304, block)),
              ":CK_?@{~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~v\n\r");
}

TEST(FirmwareRecords, TextSafeCharactersCarryEverySixBitValue) {
    // Each group of three bytes chosen so that one character takes each of
    // its four fields; every value 0..63 appears in every field.
    for (unsigned value = 0; value < 64; ++value) {
        SCOPED_TRACE(value);
        FirmwareRecord record{};
        record[0] = static_cast<std::uint8_t>(value);        // c0
        record[3] = static_cast<std::uint8_t>(value << 6);   // c1 bits 0..1
        record[4] = static_cast<std::uint8_t>(value >> 2);   // c1 bits 2..5
        record[7] = static_cast<std::uint8_t>(value << 4);   // c2 bits 0..3
        record[8] = static_cast<std::uint8_t>(value >> 4);   // c2 bits 4..5
        record[11] = static_cast<std::uint8_t>(value << 2);  // c3
        const auto chars = EncodeTextSafe(record);
        EXPECT_EQ(chars[0], '?' + value);
        EXPECT_EQ(chars[5], '?' + value);
        EXPECT_EQ(chars[10], '?' + value);
        EXPECT_EQ(chars[15], '?' + value);
        for (const std::uint8_t c : chars) {
            EXPECT_GE(c, '?');
            EXPECT_LE(c, '~');
        }
    }
}

TEST(FirmwareRecords, EstimateCompletionWaitAndProgress) {
    struct Case {
        std::uint64_t size;
        unsigned minutes;
        std::int64_t completionMs;
    };
    const Case cases[] = {
        {0, 2, 500},
        {1000, 2, 500},            // the minimum
        {55187, 2, 500},           // 1284 blocks: 22 s, one minute, raised to two; just under 1/19 MiB
        {55189, 2, 1000},          // 1/19 MiB: the second half second
        {1048576, 8, 10000},       // 24386 blocks: 425 s -> 7 min 5 s -> 8
        {1048576 * 3, 22, 29000},  // 73157 blocks: 1276 s -> 21 min 16 s -> 22
        {2 * 1024 * 1024 * 1024ull, 14523, 19456500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(EstimatedUpgradeMinutes(c.size), c.minutes);
        EXPECT_EQ(CompletionWaitMs(c.size), c.completionMs);
    }
    EXPECT_EQ(
        UpgradeQuestionText(1000),
        "The Linkhub unit firmware upgrade takes about 2 minutes.\n\nWould you like to perform this upgrade now?");

    EXPECT_EQ(ProgressPercent(0, 0), std::nullopt);  // nothing to show for an empty file
    EXPECT_EQ(ProgressPercent(43, 100), 43u);
    EXPECT_EQ(ProgressPercent(100, 100), 100u);
    EXPECT_EQ(ProgressPercent(500, 100), 100u);  // a file that grew meanwhile
    EXPECT_EQ(ProgressPercent(1048575, 1048576), 99u);
    EXPECT_EQ(ProgressPercent(std::uint64_t{3} << 30, std::uint64_t{4} << 30), 75u);  // 3 of 4 GiB
    EXPECT_EQ(FirmwareProgressText(42), "42% complete");
}

TEST(FirmwareRecords, ErrorRepliesStartWithTwoDigitsOneToNineAndASpace) {
    struct Case {
        std::string reply;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"12 Checksum error\r\n#", "Checksum error"},
        {"99 Flash write failed\n#rest", "Flash write failed"},
        {"11 #", "#"},
        {"19 \r\n#", ""},  // an error without a text to show
        {"10 Not an error#", std::nullopt},
        {"01 Not an error#", std::nullopt},
        {"12-No space#", std::nullopt},
        {"#12 Mark first", std::nullopt},
        {"1", std::nullopt},
        {"", std::nullopt},
        {"00 File transfer complete.#", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(ErrorReplyText(std::span(reinterpret_cast<const std::uint8_t*>(c.reply.data()), c.reply.size())),
                  c.text);
    }
}

}  // namespace
}  // namespace lumicast
