#include "core/storage/ProjectLock.h"

#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/ProjectFiles.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/types.h>
#include <unistd.h>

namespace penmoor {
namespace {

std::string HostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "localhost";
    return name;
}

// "host" CR LF "pid" CR LF
std::string LockText(const LockOwner& owner)
{
    return owner.host + "\r\n" + std::to_string(owner.pid) + "\r\n";
}

std::optional<LockOwner> ParseLock(std::string_view text)
{
    const auto lineEnd = text.find_first_of("\r\n");
    if (lineEnd == std::string_view::npos || lineEnd == 0)
        return std::nullopt;
    LockOwner owner;
    owner.host = std::string(text.substr(0, lineEnd));
    std::string_view rest = text.substr(lineEnd);
    while (!rest.empty() && (rest.front() == '\r' || rest.front() == '\n'))
        rest.remove_prefix(1);
    const auto digitsEnd = rest.find_first_of("\r\n");
    const std::string_view digits = rest.substr(0, digitsEnd);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), owner.pid);
    if (error != std::errc{} || end != digits.data() + digits.size() || owner.pid <= 0)
        return std::nullopt;
    return owner;
}

bool ProcessRuns(std::int64_t pid)
{
    if (pid <= 0 || pid > INT32_MAX)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

LockOwner ThisProcess()
{
    return {HostName(), static_cast<std::int64_t>(::getpid())};
}

LockInspection InspectLock(const std::filesystem::path& projectFile)
{
    const std::filesystem::path lock = LockFileName(projectFile);
    std::error_code error;
    if (!std::filesystem::exists(lock, error) && !error)
        return {};
    std::optional<std::string> text;
    try {
        text = ReadWholeFile(lock);
    } catch (const IoError&) {
        return {LockState::Held, {}};  // present but unreadable: someone holds it
    }
    if (!text)
        return {};
    const auto owner = ParseLock(*text);
    if (!owner)
        return {LockState::Held, {}};
    const LockOwner self = ThisProcess();
    if (owner->host != self.host || ProcessRuns(owner->pid))
        return {LockState::Held, *owner};
    return {LockState::Stale, *owner};
}

LockResult AcquireLock(const std::filesystem::path& projectFile, bool replaceStale)
{
    const std::filesystem::path lock = LockFileName(projectFile);
    if (replaceStale && InspectLock(projectFile).state == LockState::Stale)
        ::unlink(lock.c_str());

    const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST)
            return LockResult::Held;
        throw IoError(lock, std::string("Cannot create the lock file (") + std::strerror(errno) + ")");
    }
    const std::string text = LockText(ThisProcess());
    const ssize_t written = ::write(fd, text.data(), text.size());
    const int writeError = errno;
    ::close(fd);
    if (written != static_cast<ssize_t>(text.size())) {
        ::unlink(lock.c_str());
        throw IoError(lock, std::string("Cannot write the lock file (") + std::strerror(writeError) + ")");
    }
    return LockResult::Acquired;
}

void ReleaseLock(const std::filesystem::path& projectFile) noexcept
{
    try {
        const std::filesystem::path lock = LockFileName(projectFile);
        const auto text = ReadWholeFile(lock);
        if (!text)
            return;
        const auto owner = ParseLock(*text);
        const LockOwner self = ThisProcess();
        if (owner && owner->host == self.host && owner->pid == self.pid)
            ::unlink(lock.c_str());
    } catch (...) {
        // A lock that cannot be read is left where it is.
    }
}

}  // namespace penmoor
