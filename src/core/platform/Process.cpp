#include "core/platform/Process.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fstream>
#include <pwd.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace penmoor::platform {

std::int64_t CurrentProcessId()
{
    return static_cast<std::int64_t>(::getpid());
}

std::string HostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "localhost";
    return name;
}

bool ProcessRuns(std::int64_t pid)
{
    if (pid <= 0 || pid > INT32_MAX)
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    // A process that has ended but not been reaped (a zombie) still exists, yet runs no more. Its
    // state is the letter after the command name in /proc/<pid>/stat; the name may hold ")".
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;  // no /proc to ask: the process exists
    const auto nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 >= line.size())
        return true;
    const char state = line[nameEnd + 2];
    return state != 'Z' && state != 'X';
}

std::filesystem::path AccountHomeFolder()
{
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace penmoor::platform
