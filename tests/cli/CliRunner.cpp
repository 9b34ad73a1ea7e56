/*
 * Runs the command-line program as a child process and collects its exit code, stdout and stderr
 * for the tests. Run forks, sends the child's output into two pipes, applies the environment
 * changes and execs the program with the given arguments. The parent reads both pipes until each
 * reaches end of file, killing the child at the deadline when a limit is given, then reaps it.
 * RunCli runs without a limit, and RunCliWithin runs PENMOOR_CLI with one.
 */
#include "CliRunner.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace penmoor::test {

namespace {

CliRun Run(std::vector<std::string> arguments, const std::vector<std::string>& environment,
           const std::filesystem::path& program, std::optional<std::chrono::milliseconds> limit)
{
    const std::string path = program.string();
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
        // An entry without '=' removes that variable, as "HOME" does, while "HOME=/tmp" sets it.
        // putenv uses the string's own buffer, which lives in the child's copy of the vector until
        // exec.
        for (const std::string& setting : environment) {
            if (setting.find('=') == std::string::npos)
                ::unsetenv(setting.c_str());
            else
                ::putenv(const_cast<char*>(setting.c_str()));
        }
        // argv[0] is the program path, followed by the arguments and the null entry that execv
        // needs.
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);

    // Both pipes are drained together, so a child that fills one cannot block on it.
    CliRun run;
    std::array<pollfd, 2> pipes{{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
    std::array<std::string*, 2> texts{&run.out, &run.err};
    std::array<char, 4096> buffer{};
    // Without a limit the deadline is unused and wait stays -1, so poll blocks until there is
    // output or end of file.
    const auto deadline = std::chrono::steady_clock::now() + limit.value_or(std::chrono::milliseconds(0));
    for (int open = 2; open > 0;) {
        int wait = -1;
        if (limit) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 && !run.timedOut) {
                ::kill(child, SIGKILL);  // its pipes close with it
                run.timedOut = true;
            }
            // With a 500 ms limit and 120 ms left, poll waits at most 120 ms before the loop
            // checks again. After the kill it waits without a timeout for the pipes to close.
            wait = run.timedOut ? -1 : static_cast<int>(left.count());
        }
        const int ready = ::poll(pipes.data(), pipes.size(), wait);
        if (ready < 0)
            break;
        if (ready == 0)
            continue;
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            if (pipes[i].fd < 0 || pipes[i].revents == 0)
                continue;
            const ssize_t got = ::read(pipes[i].fd, buffer.data(), buffer.size());
            if (got > 0) {
                texts[i]->append(buffer.data(), static_cast<std::size_t>(got));
            } else {
                ::close(pipes[i].fd);
                pipes[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal, including the timeout kill, reports -1; an exec failure shows up
    // as 127.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

CliRun RunCli(std::vector<std::string> arguments, const std::vector<std::string>& environment,
              const std::filesystem::path& program)
{
    return Run(std::move(arguments), environment, program, std::nullopt);
}

CliRun RunCliWithin(std::chrono::milliseconds limit, std::vector<std::string> arguments,
                    const std::vector<std::string>& environment)
{
    return Run(std::move(arguments), environment, PENMOOR_CLI, limit);
}

}  // namespace penmoor::test
