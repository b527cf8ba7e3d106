#include "cli_support.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace lumicast::test {

CliResult RunCli(const std::string& arguments) {
    CliResult result;
    const std::string command = std::string(LUMICAST_CLI) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace lumicast::test
