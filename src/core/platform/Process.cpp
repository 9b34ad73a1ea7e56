#include "core/platform/Process.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <pwd.h>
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
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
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
