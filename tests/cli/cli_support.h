#pragma once
// Runs the built lumicast-cli and collects its standard output.

#include <string>

#include "test_files.h"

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

using test_support::ReadFile;
using test_support::TempDir;

}  // namespace lumicast::test
