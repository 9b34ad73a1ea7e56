// penmoor-cli: headless commands over Penmoor's core.
#include "cli/CliCommand.h"

#include <iostream>
#include <string_view>

namespace {

void PrintHelp(std::ostream& out)
{
    // The options are always listed; the Commands section appears only when AllCommands returns
    // any.
    out << "Usage: penmoor-cli COMMAND [ARGUMENTS]\n\n"
           "Options:\n"
           "  --version   print the version and exit\n"
           "  --help      print this help and exit\n";
    const auto commands = penmoor::cli::AllCommands();
    if (!commands.empty()) {
        out << "\nCommands:\n";
        for (const auto& command : commands)
            out << "  " << command.usage << '\n';
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The program name is left out, so arguments[0] is the command or option.
    const penmoor::cli::Arguments arguments(argv + 1, argv + argc);
    // No arguments prints help to stderr with exit 2, while --help prints it to stdout with exit
    // 0.
    if (arguments.empty()) {
        PrintHelp(std::cerr);
        return 2;
    }
    // Only the first argument is checked for --version and --help; later ones go to the command.
    const std::string_view first = arguments.front();
    if (first == "--version") {
        std::cout << "penmoor-cli " << PENMOOR_VERSION << '\n';
        return 0;
    }
    if (first == "--help" || first == "-h") {
        PrintHelp(std::cout);
        return 0;
    }
    // The first command with a matching name runs on the remaining arguments and its return is the
    // exit code; an exception it lets out becomes a message and exit 1.
    for (const auto& command : penmoor::cli::AllCommands()) {
        if (command.name == first) {
            try {
                return command.run({arguments.begin() + 1, arguments.end()}, std::cout, std::cerr);
            } catch (const std::exception& error) {
                std::cerr << "penmoor-cli: " << error.what() << '\n';
                return 1;
            }
        }
    }
    // A name that matches no command exits 2, as for bad usage.
    std::cerr << "penmoor-cli: unknown command '" << first << "' (see --help)\n";
    return 2;
}
