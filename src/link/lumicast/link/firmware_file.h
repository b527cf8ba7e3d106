#pragma once
// The interface unit's firmware image: where it is looked for (the built-in
// name with its revision letter or any later one), and read access to it
// through a small seam, so that the transfer's handling of a failing read can
// be exercised.
//
// Error contract: a missing or unreadable file is an empty optional or a null
// stream, never an exception; a read error is an empty optional from read().

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumicast {

// The DOS attribute bits the header record carries. Linux has no attribute
// mask: a regular file counts as archive, and as read-only as well when no
// one may write it (no write permission bit set).
inline constexpr std::uint32_t kFileAttributeReadOnly = 0x01;
inline constexpr std::uint32_t kFileAttributeArchive = 0x20;

// A calendar time in UTC.
struct UtcTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct FirmwareFileInfo {
    std::uint64_t size = 0;
    std::uint32_t attributes = 0;  // kFileAttribute... bits
    UtcTime lastWrite;
};

// An open firmware file, read from its first byte.
class FirmwareStream {
public:
    virtual ~FirmwareStream() = default;
    // Fills the buffer as far as the file goes: fewer bytes only at the end
    // (0 there). Empty on a read error.
    virtual std::optional<std::size_t> read(std::span<std::uint8_t> buffer) = 0;
    // Back to the first byte; false when the file cannot be positioned.
    virtual bool rewind() = 0;
};

class FirmwareFiles {
public:
    virtual ~FirmwareFiles() = default;
    // Size, attributes and last-write time; empty unless the path names an
    // existing regular file.
    virtual std::optional<FirmwareFileInfo> inspect(const std::string& path) = 0;
    // The file opened for reading, owned by the caller; null when it cannot
    // be opened.
    virtual std::unique_ptr<FirmwareStream> open(const std::string& path) = 0;
};

// The files on disk.
class DiskFirmwareFiles final : public FirmwareFiles {
public:
    std::optional<FirmwareFileInfo> inspect(const std::string& path) override;
    std::unique_ptr<FirmwareStream> open(const std::string& path) override;
};

// Where the firmware comes from: the revision search in a folder (the
// console's: the folder of the running program), or one file named by the
// operator (the command-line tool's --file).
struct FirmwareSource {
    static FirmwareSource Folder(std::string folder) { return {std::move(folder), false}; }
    static FirmwareSource NamedFile(std::string path) { return {std::move(path), true}; }

    std::string path;
    bool namedFile = false;
};

// The paths to try, in order: for a folder the built-in name with its
// revision letter and then every later letter up to "Z"; for a named file
// that file alone.
std::vector<std::string> FirmwareCandidates(const FirmwareSource& source);

// The first candidate that exists as a regular file (names compared exactly).
std::optional<std::string> FindFirmwareFile(const FirmwareSource& source, FirmwareFiles& files);

// The first candidate that opens for reading, with its path.
struct OpenedFirmware {
    std::string path;
    std::unique_ptr<FirmwareStream> stream;
};
std::optional<OpenedFirmware> OpenFirmwareFile(const FirmwareSource& source, FirmwareFiles& files);

// The file name without its folder: what follows the last "/".
std::string_view FirmwareFileName(std::string_view path);

}  // namespace lumicast
