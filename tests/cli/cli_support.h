#pragma once
// Runs the built lumicast-cli and collects its standard output.

#include <string>

namespace lumicast::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;  // filled by RunCliWithErrors only
};

// arguments are passed through the shell: quote them as a shell would.
CliResult RunCli(const std::string& arguments);

// The same, collecting standard error as well.
CliResult RunCliWithErrors(const std::string& arguments);

// A fresh empty directory for one test's files (removed with its contents
// when the object goes).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

}  // namespace lumicast::test
