#pragma once
// The byte stream of a firmware transfer, built by pure functions: the
// header record, the 48-byte data records in their text-safe form, the end
// mark, and the figures derived from the file size (the operator's estimate,
// the wait for the completion text, the progress).
//
// On the line: ";" header LF CR, then per 43-byte block ":" + 64 characters
// + LF CR, then ":" alone. Every record character lies between "?" and "~",
// so nothing the interface unit's normal link uses ("$", ";") can appear
// inside a record.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lumicast/link/firmware_file.h"

namespace lumicast {

inline constexpr std::size_t kFirmwareBlockBytes = 43;
// Block offset (4 bytes, least significant first), the block, a check byte.
inline constexpr std::size_t kFirmwareRecordBytes = 4 + kFirmwareBlockBytes + 1;
inline constexpr std::size_t kFirmwareRecordChars = kFirmwareRecordBytes / 3 * 4;
// ":" + the characters + LF CR.
inline constexpr std::size_t kFirmwareRecordLineBytes = 1 + kFirmwareRecordChars + 2;
inline constexpr std::uint8_t kFirmwareCharBias = 0x3F;  // "?": a 6-bit value 0 is written as this
inline constexpr std::uint8_t kFirmwareHeaderStart = ';';
inline constexpr std::uint8_t kFirmwareRecordStart = ':';
inline constexpr std::uint8_t kFirmwareEndMark = ':';  // alone, without a line end
inline constexpr std::uint8_t kFirmwareReplyMark = '#';
inline constexpr std::uint8_t kFirmwareWakeUp = '\r';  // a unit waiting for firmware answers it

// The estimate assumes the console's default line: 38400 baud, 10 bits a
// character.
inline constexpr std::uint32_t kFirmwareLineBaud = 38400;
inline constexpr std::uint32_t kFirmwareBitsPerChar = 10;
inline constexpr unsigned kFirmwareMinimumMinutes = 2;

struct FirmwareHeader {
    std::uint64_t size = 0;        // bytes counted in the first pass
    std::uint32_t attributes = 0;  // only the low eight bits are sent
    UtcTime lastWrite;
    std::uint16_t crc = 0;  // CRC-16/ARC of the bytes counted
    std::string name;       // without its folder
};

// ";" size(10 digits) attributes(8 binary digits, high bit first)
// YYYYMMDDhhmmss CRC(4 hex) name length(3 digits) name checksum(2 hex) LF CR.
// The checksum is the low eight bits of the sum of every character after the
// ";". A name longer than 999 characters is cut there.
std::string EncodeHeaderRecord(const FirmwareHeader& header);

using FirmwareBlock = std::array<std::uint8_t, kFirmwareBlockBytes>;
using FirmwareRecord = std::array<std::uint8_t, kFirmwareRecordBytes>;

// The 48 bytes of a data record: the block's file offset, the block (padded
// with zero bytes by the caller), and the low eight bits of the sum of the
// 47 bytes before the check byte.
FirmwareRecord BuildDataRecord(std::uint32_t offset, const FirmwareBlock& block);

// Three bytes b0 b1 b2 become four characters, each a 6-bit value plus "?":
// b0 bits 0..5; b0 bits 6..7 with b1 bits 0..3 above them; b1 bits 4..7
// with b2 bits 0..1 above them; b2 bits 2..7.
std::array<std::uint8_t, kFirmwareRecordChars> EncodeTextSafe(const FirmwareRecord& record);

// The record as it goes on the line: ":" + 64 characters + LF CR.
std::array<std::uint8_t, kFirmwareRecordLineBytes> EncodeDataRecordLine(std::uint32_t offset,
                                                                        const FirmwareBlock& block);

// Whole minutes the transfer takes on the default line (every block as 67
// characters), rounded up; never less than two.
unsigned EstimatedUpgradeMinutes(std::uint64_t fileSize);
// Message 115 with that estimate.
std::string UpgradeQuestionText(std::uint64_t fileSize);

// How long the console waits for the completion text after the end mark:
// half a second, and another half for every 1/19 MiB of the file.
std::int64_t CompletionWaitMs(std::uint64_t fileSize);

// The progress after `sent` bytes of a file of `fileSize`, 0..100 (a file
// that grew since its size was taken stays at 100). Empty for an empty file:
// there is no progress to show.
std::optional<unsigned> ProgressPercent(std::uint64_t sent, std::uint64_t fileSize);
// "%u%% complete"
std::string FirmwareProgressText(unsigned percent);

// An error report of the interface unit: a reply starting with two digits
// 1..9 and a space. The text from the fourth character up to the first CR,
// LF or the end (possibly empty); none for any other reply.
std::optional<std::string> ErrorReplyText(std::span<const std::uint8_t> reply);

}  // namespace lumicast
