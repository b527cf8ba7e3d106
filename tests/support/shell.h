#pragma once
// Runs a shell command and collects what it writes to standard output.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace lumicast::test_support {

struct ShellResult {
    int status = -1;  // the exit status; -1 when the command did not exit normally
    std::string out;
};

inline ShellResult RunShell(const std::string& command) {
    ShellResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace lumicast::test_support
