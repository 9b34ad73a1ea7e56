#pragma once
// A command of penmoor-cli: its name, a one-line usage text and the function that runs it.

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace penmoor::cli {

using Arguments = std::vector<std::string>;

struct CliCommand {
    std::string_view name;
    std::string_view usage;
    // Runs with the arguments after the command name; returns the process exit code.
    int (*run)(const Arguments& arguments, std::ostream& out, std::ostream& err);
};

// Every command, in the order --help lists them.
std::span<const CliCommand> AllCommands();

}  // namespace penmoor::cli
