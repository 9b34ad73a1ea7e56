/*
 * Starts a program with posix_spawn, passing an argument vector and no shell, and blocks until it
 * ends. The file-output overload builds file actions that send the child's output and error to a
 * file, then hands them to Run.
 */
#include "core/platform/ExternalProgram.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace penmoor::platform {

namespace {

int Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
        const posix_spawn_file_actions_t* actions)
{
    const std::string path = program.string();
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    // The program's path is argument zero, and a null pointer ends the vector, as posix_spawn
    // requires.
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, path.c_str(), actions, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    // Waiting restarts after a signal interrupts it, so the status that is read belongs to the
    // ended child.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    return Run(program, arguments, nullptr);
}

int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& outputFile)
{
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    const std::string output = outputFile.string();
    int status = -1;
    // Descriptor 1 is opened on the truncated file first, then 2 is duplicated from it, so both
    // streams share one file.
    if (posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644) == 0 &&
        posix_spawn_file_actions_adddup2(&actions, 1, 2) == 0)
        status = Run(program, arguments, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

}  // namespace penmoor::platform
