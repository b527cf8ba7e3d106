#include "lumicast/link/firmware_records.h"

#include <algorithm>

#include "lumicast/model/string_table.h"
#include "lumicast/model/text_format.h"

namespace lumicast {
namespace {

constexpr std::size_t kMaxNameLength = 999;  // three digits of length
constexpr std::uint64_t kCompletionBytesUnit = 1048576;
constexpr std::uint64_t kCompletionUnitsPerStep = 19;
constexpr std::int64_t kCompletionStepMs = 500;

std::uint8_t Char6(unsigned value) {
    return static_cast<std::uint8_t>((value & 0x3F) + kFirmwareCharBias);
}

}  // namespace

std::string EncodeHeaderRecord(const FirmwareHeader& header) {
    const std::string_view name = std::string_view(header.name).substr(0, kMaxNameLength);
    std::string body = Printf("%010llu", static_cast<unsigned long long>(header.size));
    for (int bit = 7; bit >= 0; --bit) body += ((header.attributes >> bit) & 1) != 0 ? '1' : '0';
    const UtcTime& t = header.lastWrite;
    body += Printf("%04u%02u%02u%02u%02u%02u", static_cast<unsigned>(t.year), static_cast<unsigned>(t.month),
                   static_cast<unsigned>(t.day), static_cast<unsigned>(t.hour), static_cast<unsigned>(t.minute),
                   static_cast<unsigned>(t.second));
    body += Printf("%04X%03u", static_cast<unsigned>(header.crc), static_cast<unsigned>(name.size()));
    body += name;
    unsigned sum = 0;
    for (const char c : body) sum += static_cast<std::uint8_t>(c);
    return static_cast<char>(kFirmwareHeaderStart) + body + Printf("%02X\n\r", sum & 0xFF);
}

FirmwareRecord BuildDataRecord(std::uint32_t offset, const FirmwareBlock& block) {
    FirmwareRecord record{};
    for (int i = 0; i < 4; ++i) record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(offset >> (8 * i));
    std::copy(block.begin(), block.end(), record.begin() + 4);
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < record.size(); ++i) sum += record[i];
    record.back() = static_cast<std::uint8_t>(sum);
    return record;
}

std::array<std::uint8_t, kFirmwareRecordChars> EncodeTextSafe(const FirmwareRecord& record) {
    std::array<std::uint8_t, kFirmwareRecordChars> chars{};
    for (std::size_t in = 0, out = 0; in < record.size(); in += 3, out += 4) {
        const unsigned b0 = record[in];
        const unsigned b1 = record[in + 1];
        const unsigned b2 = record[in + 2];
        chars[out] = Char6(b0);
        chars[out + 1] = Char6((b0 >> 6) | (b1 << 2));
        chars[out + 2] = Char6((b1 >> 4) | (b2 << 4));
        chars[out + 3] = Char6(b2 >> 2);
    }
    return chars;
}

std::array<std::uint8_t, kFirmwareRecordLineBytes> EncodeDataRecordLine(std::uint32_t offset,
                                                                        const FirmwareBlock& block) {
    std::array<std::uint8_t, kFirmwareRecordLineBytes> line{};
    const auto chars = EncodeTextSafe(BuildDataRecord(offset, block));
    line[0] = kFirmwareRecordStart;
    std::copy(chars.begin(), chars.end(), line.begin() + 1);
    line[kFirmwareRecordLineBytes - 2] = '\n';
    line[kFirmwareRecordLineBytes - 1] = '\r';
    return line;
}

unsigned EstimatedUpgradeMinutes(std::uint64_t fileSize) {
    const std::uint64_t blocks = (fileSize + kFirmwareBlockBytes - 1) / kFirmwareBlockBytes;
    const std::uint64_t seconds = blocks * kFirmwareRecordLineBytes * kFirmwareBitsPerChar / kFirmwareLineBaud;
    const std::uint64_t minutes = (seconds + 59) / 60;
    return static_cast<unsigned>(std::max<std::uint64_t>(minutes, kFirmwareMinimumMinutes));
}

std::string UpgradeQuestionText(std::uint64_t fileSize) {
    return PrintfDynamic(str::Text(str::kFirmwareUpgradeQuestion).data(), EstimatedUpgradeMinutes(fileSize));
}

std::int64_t CompletionWaitMs(std::uint64_t fileSize) {
    const std::uint64_t steps = fileSize * kCompletionUnitsPerStep / kCompletionBytesUnit + 1;
    return static_cast<std::int64_t>(steps) * kCompletionStepMs;
}

std::optional<unsigned> ProgressPercent(std::uint64_t sent, std::uint64_t fileSize) {
    if (fileSize == 0) return std::nullopt;
    return static_cast<unsigned>(std::min<std::uint64_t>(sent, fileSize) * 100 / fileSize);
}

std::string FirmwareProgressText(unsigned percent) {
    return PrintfDynamic(str::Text(str::kFirmwareProgress).data(), percent);
}

std::optional<std::string> ErrorReplyText(std::span<const std::uint8_t> reply) {
    const auto errorDigit = [](std::uint8_t c) { return c >= '1' && c <= '9'; };
    if (reply.size() < 3 || !errorDigit(reply[0]) || !errorDigit(reply[1]) || reply[2] != ' ') return std::nullopt;
    std::string text;
    for (const std::uint8_t c : reply.subspan(3)) {
        if (c == '\r' || c == '\n') break;
        text.push_back(static_cast<char>(c));
    }
    return text;
}

}  // namespace lumicast
