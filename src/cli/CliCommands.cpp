#include "cli/CliCommand.h"

#include <array>

namespace penmoor::cli {

// The commands' entry points live in one file per command group.
// (Add a group's functions here and a row to the table below.)

std::span<const CliCommand> AllCommands()
{
    static const std::array<CliCommand, 0> commands{};
    return commands;
}

}  // namespace penmoor::cli
