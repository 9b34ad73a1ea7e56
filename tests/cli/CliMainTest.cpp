// penmoor-cli's own options: --version, --help and the handling of unknown commands.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Drain(int fd)
{
    std::string text;
    std::array<char, 4096> buffer{};
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;)
        text.append(buffer.data(), static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

// Runs the program with an argument list (no shell); stdout and stderr are kept apart.
// Outputs are small, so reading one pipe after the other cannot block the child.
CliRun RunCli(std::vector<std::string> arguments)
{
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(err[0]);
        std::vector<char*> argv{const_cast<char*>(PENMOOR_CLI)};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(PENMOOR_CLI, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    CliRun run;
    run.out = Drain(out[0]);
    run.err = Drain(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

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
    ASSERT_FALSE(commands.empty());
    for (const std::string& name : commands) {
        SCOPED_TRACE(name);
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

    const CliRun none = RunCli({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.err.find("Usage:"), std::string::npos);
}

}  // namespace
