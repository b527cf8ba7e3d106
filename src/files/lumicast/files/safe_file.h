#pragma once
// Saving never destroys the old file: the new text goes to a temporary file
// in the same folder, is flushed to the disk, and only then renamed over the
// target. Any failure leaves the old file untouched and removes the
// temporary file.

#include <string>
#include <string_view>

namespace lumicast::files {

class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Replaces the file at path by bytes. On failure returns false with the
    // system's reason, and the file at path is as it was.
    virtual bool replace(const std::string& path, std::string_view bytes, std::string& reason) = 0;
};

class SafeFileWriter final : public FileWriter {
public:
    bool replace(const std::string& path, std::string_view bytes, std::string& reason) override;
};

}  // namespace lumicast::files
