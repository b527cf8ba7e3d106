#include "cli_support.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace lumicast::test {
namespace {

// Runs the shell command and collects its standard output and exit status.
CliResult RunShell(const std::string& command) {
    CliResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

CliResult RunCli(const std::string& arguments) {
    return RunShell(std::string(LUMICAST_CLI) + " " + arguments + " 2>/dev/null");
}

CliResult RunCliWithErrors(const std::string& arguments) {
    const TempDir dir;
    const std::string errors = dir.file("stderr");
    CliResult result = RunShell(std::string(LUMICAST_CLI) + " " + arguments + " 2>'" + errors + "'");
    result.err = ReadFile(errors);
    return result;
}

}  // namespace lumicast::test
