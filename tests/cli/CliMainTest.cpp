// penmoor-cli's own options: --version, --help and the handling of unknown commands.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using penmoor::test::CliRun;
using penmoor::test::RunCli;

// The command names listed under "Commands:" in the help text.
std::vector<std::string> ListedCommands(const std::string& help)
{
    std::vector<std::string> names;
    std::istringstream lines(help);
    bool inCommands = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "Commands:") {
            inCommands = true;
            continue;
        }
        // Only lines after the Commands: header that start with two spaces count, and the first
        // word of each is the name. The flag is never reset, so indented lines in later sections
        // count as well.
        if (inCommands && line.rfind("  ", 0) == 0) {
            std::istringstream words(line);
            std::string name;
            words >> name;
            names.push_back(name);
        }
    }
    return names;
}

TEST(CliMain, VersionPrintsTheProgramVersion)
{
    const CliRun run = RunCli({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "penmoor-cli " PENMOOR_VERSION "\n");
}

TEST(CliMain, HelpListsEveryCommandOfTheTable)
{
    const CliRun run = RunCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Usage: penmoor-cli COMMAND"), std::string::npos);
    EXPECT_NE(run.out.find("--version"), std::string::npos);
    const auto commands = ListedCommands(run.out);
    // Fails when the help text no longer parses, which would otherwise let the loop below pass
    // without checking anything.
    ASSERT_FALSE(commands.empty());
    for (const std::string& name : commands) {
        SCOPED_TRACE(name);
        // Each listed command runs with no arguments. Only an unknown-command error fails the
        // test; usage errors are accepted.
        const CliRun command = RunCli({name});
        EXPECT_EQ(command.err.find("unknown command"), std::string::npos) << "listed but not runnable";
    }
}

TEST(CliMain, UnknownCommandAndNoArgumentsAreUsageErrors)
{
    const CliRun unknown = RunCli({"frobnicate"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("unknown command 'frobnicate'"), std::string::npos);
    EXPECT_TRUE(unknown.out.empty());

    // Running with no arguments at all also exits with 2 and prints the usage text on stderr.
    const CliRun none = RunCli({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.err.find("Usage:"), std::string::npos);
}

}  // namespace
