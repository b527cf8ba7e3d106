// The firmware file beside the program: the revision search on disk, the
// attributes and time the header record carries, reading and rewinding.
#include "lumicast/link/firmware_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <set>

#include "test_files.h"

namespace lumicast {
namespace {

using test_support::TempDir;
using test_support::WriteFile;

void SetModified(const std::string& path, std::time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FirmwareFile, TheBuiltInLetterOrTheNearestLaterOneIsFound) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::vector<std::string> folders;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {"nothing there", {}, {}, std::nullopt},
        {"the built-in letter", {"XLINKFWB.EXE", "XLINKFWC.EXE"}, {}, "XLINKFWB.EXE"},
        {"the two letters after it", {"XLINKFWD.EXE", "XLINKFWC.EXE"}, {}, "XLINKFWC.EXE"},
        {"the last letter", {"XLINKFWZ.EXE"}, {}, "XLINKFWZ.EXE"},
        {"names compared exactly, no earlier letter",
         {"xlinkfwc.exe", "XLINKFWC.exe", "XLINKFWA.EXE", "XLINKFW[.EXE", "XLINKFWCC.EXE"},
         {},
         std::nullopt},
        {"a folder of that name is no file", {"XLINKFWE.EXE"}, {"XLINKFWB.EXE"}, "XLINKFWE.EXE"},
    };
    DiskFirmwareFiles disk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        for (const std::string& name : c.files) WriteFile(dir.file(name), "firmware");
        for (const std::string& name : c.folders) std::filesystem::create_directory(dir.path() / name);
        const FirmwareSource source = FirmwareSource::Folder(dir.path().string());
        const std::optional<std::string> found = FindFirmwareFile(source, disk);
        const std::optional<OpenedFirmware> opened = OpenFirmwareFile(source, disk);
        if (!c.found) {
            EXPECT_EQ(found, std::nullopt);
            EXPECT_FALSE(opened.has_value());
            continue;
        }
        EXPECT_EQ(found, dir.file(*c.found));
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(opened->path, dir.file(*c.found));
        EXPECT_NE(opened->stream, nullptr);
    }
}

TEST(FirmwareFile, CandidatesRunFromTheRevisionLetterToZ) {
    const std::vector<std::string> candidates = FirmwareCandidates(FirmwareSource::Folder("/opt/lumicast/"));
    ASSERT_EQ(candidates.size(), 25u);  // B..Z
    EXPECT_EQ(candidates.front(), "/opt/lumicast/XLINKFWB.EXE");
    EXPECT_EQ(candidates[1], "/opt/lumicast/XLINKFWC.EXE");
    EXPECT_EQ(candidates.back(), "/opt/lumicast/XLINKFWZ.EXE");
    EXPECT_EQ(FirmwareCandidates(FirmwareSource::NamedFile("/tmp/image.bin")),
              std::vector<std::string>{"/tmp/image.bin"});
}

// Files on disk, except the ones that refuse to open.
class RefusingFiles final : public FirmwareFiles {
public:
    std::optional<FirmwareFileInfo> inspect(const std::string& path) override { return disk.inspect(path); }
    std::unique_ptr<FirmwareStream> open(const std::string& path) override {
        return refused.count(path) != 0 ? nullptr : disk.open(path);
    }
    DiskFirmwareFiles disk;
    std::set<std::string> refused;
};

TEST(FirmwareFile, TheOfferTakesTheFirstFileThatOpensAndANamedFileStandsAlone) {
    const TempDir dir;
    for (const char* name : {"XLINKFWB.EXE", "XLINKFWD.EXE"}) WriteFile(dir.file(name), "firmware");
    RefusingFiles files;
    files.refused.insert(dir.file("XLINKFWB.EXE"));
    const FirmwareSource folder = FirmwareSource::Folder(dir.path().string());
    EXPECT_EQ(FindFirmwareFile(folder, files), dir.file("XLINKFWB.EXE"));
    const std::optional<OpenedFirmware> opened = OpenFirmwareFile(folder, files);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->path, dir.file("XLINKFWD.EXE"));

    // A named file is that file or nothing, whatever lies beside it.
    EXPECT_EQ(FindFirmwareFile(FirmwareSource::NamedFile(dir.file("XLINKFWD.EXE")), files), dir.file("XLINKFWD.EXE"));
    EXPECT_EQ(FindFirmwareFile(FirmwareSource::NamedFile(dir.file("XLINKFWC.EXE")), files), std::nullopt);
    EXPECT_FALSE(OpenFirmwareFile(FirmwareSource::NamedFile(dir.file("XLINKFWB.EXE")), files).has_value());
}

TEST(FirmwareFile, AttributesSizeAndLastWriteTimeInUtc) {
    struct Case {
        const char* what;
        mode_t mode;
        std::string content;
        std::time_t modified;
        std::uint32_t attributes;
        UtcTime utc;
    };
    const Case cases[] = {
        {"writable", 0644, std::string(100, 'x'), 1709647629, kFileAttributeArchive, {2024, 3, 5, 14, 7, 9}},
        {"written by its owner only", 0600, "", 946684798, kFileAttributeArchive, {1999, 12, 31, 23, 59, 58}},
        {"no one may write it", 0444, "abc", 0, kFileAttributeArchive | kFileAttributeReadOnly, {1970, 1, 1, 0, 0, 0}},
    };
    DiskFirmwareFiles disk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        const std::string path = dir.file("XLINKFWB.EXE");
        WriteFile(path, c.content);
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        SetModified(path, c.modified);
        const std::optional<FirmwareFileInfo> info = disk.inspect(path);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->size, c.content.size());
        EXPECT_EQ(info->attributes, c.attributes);
        EXPECT_EQ(info->lastWrite.year, c.utc.year);
        EXPECT_EQ(info->lastWrite.month, c.utc.month);
        EXPECT_EQ(info->lastWrite.day, c.utc.day);
        EXPECT_EQ(info->lastWrite.hour, c.utc.hour);
        EXPECT_EQ(info->lastWrite.minute, c.utc.minute);
        EXPECT_EQ(info->lastWrite.second, c.utc.second);
    }
    const TempDir dir;
    EXPECT_FALSE(disk.inspect(dir.file("missing")).has_value());
    EXPECT_FALSE(disk.inspect(dir.path().string()).has_value());
    EXPECT_EQ(disk.open(dir.file("missing")), nullptr);
}

TEST(FirmwareFile, ReadsFillEachBlockToTheEndAndRewind) {
    const TempDir dir;
    const std::string path = dir.file("image");
    WriteFile(path, "0123456789");
    DiskFirmwareFiles disk;
    std::unique_ptr<FirmwareStream> stream = disk.open(path);
    ASSERT_NE(stream, nullptr);
    std::array<std::uint8_t, 4> block{};
    for (const std::size_t expected : {4u, 4u, 2u, 0u}) EXPECT_EQ(stream->read(block), expected);
    ASSERT_TRUE(stream->rewind());
    EXPECT_EQ(stream->read(block), 4u);
    EXPECT_EQ(std::string(block.begin(), block.end()), "0123");
}

TEST(FirmwareFile, TheNameIsWhatFollowsTheLastSlash) {
    EXPECT_EQ(FirmwareFileName("/opt/lumicast/XLINKFWC.EXE"), "XLINKFWC.EXE");
    EXPECT_EQ(FirmwareFileName("XLINKFWC.EXE"), "XLINKFWC.EXE");
    EXPECT_EQ(FirmwareFileName("relative/dir/fw.bin"), "fw.bin");
    EXPECT_EQ(FirmwareFileName("C:\\FW\\X.EXE"), "C:\\FW\\X.EXE");  // no backslash or colon folders here
}

}  // namespace
}  // namespace lumicast
