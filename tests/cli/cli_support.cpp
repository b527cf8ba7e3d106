/*
 * Runs the built command-line tool through the shell and hands back its exit status and output,
 * with standard error either dropped or collected through a temporary file.
 */
#include "cli_support.h"

#include "shell.h"

namespace lumicast::test {
namespace {

CliResult Run(const std::string& command) {
    const test_support::ShellResult run = test_support::RunShell(command);
    CliResult result;
    result.status = run.status;
    result.out = run.out;
    return result;
}

}  // namespace

CliResult RunCli(const std::string& arguments) {
    return Run(std::string(LUMICAST_CLI) + " " + arguments + " 2>/dev/null");
}

CliResult RunCliWithErrors(const std::string& arguments) {
    const TempDir dir;
    // RunShell's result supplies only a status and out, so errors take this detour.
    const std::string errors = dir.file("stderr");
    CliResult result = Run(std::string(LUMICAST_CLI) + " " + arguments + " 2>'" + errors + "'");
    result.err = ReadFile(errors);
    return result;
}

}  // namespace lumicast::test
