#pragma once
// Runs penmoor-cli as a process for the command-line tests.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace penmoor::test {

struct CliRun {
    int exitCode = -1;
    bool timedOut = false;  // killed by the watchdog
    std::string out;
    std::string err;
};

// Runs the program with an argument list (no shell, so nothing needs quoting). environment holds
// extra "NAME=value" settings for the child; a "NAME" alone unsets the variable. stdout and stderr
// are kept apart. program is penmoor-cli unless another copy of it is named.
CliRun RunCli(std::vector<std::string> arguments, const std::vector<std::string>& environment = {},
              const std::filesystem::path& program = PENMOOR_CLI);

// The same with a watchdog: a run that takes longer than the limit is killed and says so, so a
// hang fails its test instead of the whole run.
CliRun RunCliWithin(std::chrono::milliseconds limit, std::vector<std::string> arguments,
                    const std::vector<std::string>& environment = {});

}  // namespace penmoor::test
