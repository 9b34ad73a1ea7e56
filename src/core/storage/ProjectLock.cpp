/*
 * Manages the lock file beside a project file, whose text names the owning host and process id on
 * two lines. Inspection parses that text to tell a held lock from a stale one. Acquisition creates
 * the file exclusively, so of two editors racing for it only one succeeds. Release deletes the
 * file only while it still names this process.
 */
#include "core/storage/ProjectLock.h"

#include "core/platform/Files.h"
#include "core/platform/Process.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/ProjectFiles.h"

#include <charconv>
#include <optional>

namespace penmoor {
namespace {

// "host" CR LF "pid" CR LF
std::string LockText(const LockOwner& owner)
{
    return owner.host + "\r\n" + std::to_string(owner.pid) + "\r\n";
}

std::optional<LockOwner> ParseLock(std::string_view text)
{
    // Example: desk CR LF 4120 CR LF gives host desk and pid 4120. Text with no line break, or
    // text that starts with one, parses to nothing.
    const auto lineEnd = text.find_first_of("\r\n");
    if (lineEnd == std::string_view::npos || lineEnd == 0)
        return std::nullopt;
    LockOwner owner;
    owner.host = std::string(text.substr(0, lineEnd));
    std::string_view rest = text.substr(lineEnd);
    // Any run of CR and LF is skipped, so LF-only or doubled line ends parse too.
    while (!rest.empty() && (rest.front() == '\r' || rest.front() == '\n'))
        rest.remove_prefix(1);
    const auto digitsEnd = rest.find_first_of("\r\n");
    const std::string_view digits = rest.substr(0, digitsEnd);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), owner.pid);
    // The pid must fill its whole line and be positive; from_chars accepts a leading minus, which
    // the pid <= 0 test rejects.
    if (error != std::errc{} || end != digits.data() + digits.size() || owner.pid <= 0)
        return std::nullopt;
    return owner;
}

}  // namespace

LockOwner ThisProcess()
{
    return {platform::HostName(), platform::CurrentProcessId()};
}

LockInspection InspectLock(const std::filesystem::path& projectFile)
{
    const std::filesystem::path lock = LockFileName(projectFile);
    std::error_code error;
    // When exists itself fails, the lock is still read and judged by what it holds.
    if (!std::filesystem::exists(lock, error) && !error)
        return {};
    std::optional<std::string> text;
    try {
        text = ReadWholeFile(lock);
    } catch (const IoError&) {
        return {LockState::Held, {}};  // present but unreadable: someone holds it
    }
    // The lock vanished between the two checks, so it is free.
    if (!text)
        return {};
    const auto owner = ParseLock(*text);
    if (!owner)
        return {LockState::Held, {}};
    const LockOwner self = ThisProcess();
    // A process on another host cannot be checked from here, so its lock counts as held.
    if (owner->host != self.host || platform::ProcessRuns(owner->pid))
        return {LockState::Held, *owner};
    return {LockState::Stale, *owner};
}

LockResult AcquireLock(const std::filesystem::path& projectFile, bool replaceStale)
{
    const std::filesystem::path lock = LockFileName(projectFile);
    std::error_code ignored;
    // A stale lock that cannot be removed makes the exclusive create below fail with file_exists,
    // which returns Held.
    if (replaceStale && InspectLock(projectFile).state == LockState::Stale)
        std::filesystem::remove(lock, ignored);

    const platform::FileFailure failure = platform::CreateFileExclusively(lock, LockText(ThisProcess()));
    if (!failure)
        return LockResult::Acquired;
    // Only an existing file at the open step means another holder; any other open failure, or any
    // failure while writing, throws.
    if (failure.step == platform::FileFailure::Step::Open && failure.error == std::errc::file_exists)
        return LockResult::Held;
    const char* what = failure.step == platform::FileFailure::Step::Open ? "Cannot create the lock file ("
                                                                         : "Cannot write the lock file (";
    throw IoError(lock, what + failure.error.message() + ")");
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
        std::error_code ignored;
        // A lock that names another process, or that does not parse, stays.
        if (owner && owner->host == self.host && owner->pid == self.pid)
            std::filesystem::remove(lock, ignored);
    } catch (...) {
        // A lock that cannot be read is left where it is.
    }
}

}  // namespace penmoor
