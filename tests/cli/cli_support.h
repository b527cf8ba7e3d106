#pragma once
// Runs the built lumicast-cli and collects its standard output.

#include <string>

namespace lumicast::test {

struct CliResult {
    int status = -1;
    std::string out;
};

// arguments are passed through the shell: quote them as a shell would.
CliResult RunCli(const std::string& arguments);

}  // namespace lumicast::test
