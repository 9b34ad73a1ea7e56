/*
 * Starts the program as a child process with the given arguments and this process's environment,
 * waits for it, and returns its exit code, or -1 when it cannot be started, waiting fails, or it
 * ends by a signal.
 */
#include "core/publish/ExternalProgram.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace penmoor {

int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    const std::string path = program.string();
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawn expects the argument array to end with a null pointer.
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    // A wait interrupted by a signal is retried rather than reported as a failure.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace penmoor
