#pragma once
// The lock file that keeps a second editor away from an open project. It is created exclusively
// and names the host and process that hold it, so that a lock left by a program that ended
// abnormally can be told apart: stale when its process no longer runs on this host. An empty
// lock, one that cannot be read, or one from another host always counts as held.

#include <cstdint>
#include <filesystem>
#include <string>

namespace penmoor {

struct LockOwner {
    std::string host;      // empty when the lock does not say
    std::int64_t pid = 0;  // 0 when the lock does not say
};

enum class LockState { Free, Held, Stale };

struct LockInspection {
    LockState state = LockState::Free;
    LockOwner owner;
};

LockInspection InspectLock(const std::filesystem::path& projectFile);

enum class LockResult { Acquired, Held };

// Creates the lock for this process. With replaceStale, a lock found stale is removed first.
// Returns Held when another lock is in the way. Throws IoError when the lock cannot be written.
LockResult AcquireLock(const std::filesystem::path& projectFile, bool replaceStale);

// Deletes the lock if this process holds it; a lock another program has taken over stays.
void ReleaseLock(const std::filesystem::path& projectFile) noexcept;

// This host and process, as a lock names them.
LockOwner ThisProcess();

}  // namespace penmoor
