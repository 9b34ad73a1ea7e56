#pragma once
// Runs penmoor-cli as a process for the command-line tests.

#include <string>
#include <vector>

namespace penmoor::test {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program with an argument list (no shell, so nothing needs quoting). environment holds
// extra "NAME=value" settings for the child. stdout and stderr are kept apart.
CliRun RunCli(std::vector<std::string> arguments, const std::vector<std::string>& environment = {});

}  // namespace penmoor::test
