#include "lumicast/link/firmware_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

#include "lumicast/model/string_table.h"

namespace lumicast {
namespace {

class DiskFirmwareStream final : public FirmwareStream {
public:
    explicit DiskFirmwareStream(int fd) : fd_(fd) {}
    ~DiskFirmwareStream() override { ::close(fd_); }
    DiskFirmwareStream(const DiskFirmwareStream&) = delete;
    DiskFirmwareStream& operator=(const DiskFirmwareStream&) = delete;

    // A short read before the end is not the end: keep reading until the
    // buffer is full or the file says there is no more.
    std::optional<std::size_t> read(std::span<std::uint8_t> buffer) override {
        std::size_t filled = 0;
        while (filled < buffer.size()) {
            const ssize_t n = ::read(fd_, buffer.data() + filled, buffer.size() - filled);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return std::nullopt;
            if (n == 0) break;
            filled += static_cast<std::size_t>(n);
        }
        return filled;
    }

    bool rewind() override { return ::lseek(fd_, 0, SEEK_SET) == 0; }

private:
    int fd_;
};

}  // namespace

std::optional<FirmwareFileInfo> DiskFirmwareFiles::inspect(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    FirmwareFileInfo info;
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.attributes = kFileAttributeArchive;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) info.attributes |= kFileAttributeReadOnly;
    std::tm parts{};
    const std::time_t seconds = st.st_mtime;
    if (gmtime_r(&seconds, &parts) != nullptr) {
        info.lastWrite.year = parts.tm_year + 1900;
        info.lastWrite.month = parts.tm_mon + 1;
        info.lastWrite.day = parts.tm_mday;
        info.lastWrite.hour = parts.tm_hour;
        info.lastWrite.minute = parts.tm_min;
        info.lastWrite.second = parts.tm_sec;
    }
    return info;
}

std::unique_ptr<FirmwareStream> DiskFirmwareFiles::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_unique<DiskFirmwareStream>(fd);
}

std::vector<std::string> FirmwareCandidates(const FirmwareSource& source) {
    if (source.namedFile) return {source.path};
    const std::string name(str::Text(str::kFirmwareFileName));
    const std::size_t dot = name.rfind('.');
    const std::size_t letterAt = (dot == std::string::npos ? name.size() : dot) - 1;
    std::vector<std::string> paths;
    std::string candidate = name;
    for (char letter = name[letterAt]; letter <= 'Z'; ++letter) {
        candidate[letterAt] = letter;
        paths.push_back((std::filesystem::path(source.path) / candidate).string());
    }
    return paths;
}

std::optional<std::string> FindFirmwareFile(const FirmwareSource& source, FirmwareFiles& files) {
    for (const std::string& path : FirmwareCandidates(source)) {
        if (files.inspect(path)) return path;
    }
    return std::nullopt;
}

std::optional<OpenedFirmware> OpenFirmwareFile(const FirmwareSource& source, FirmwareFiles& files) {
    for (const std::string& path : FirmwareCandidates(source)) {
        if (!files.inspect(path)) continue;
        if (auto stream = files.open(path)) return OpenedFirmware{path, std::move(stream)};
    }
    return std::nullopt;
}

std::string_view FirmwareFileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace lumicast
