/*
 * Turns the outcome of ProjectState::LoadProject into a yes or no for a command and writes the
 * reason for a failure to the error stream. Reading loads without the lock. Writing loads with the
 * lock respected. Both end a missing file with the same "no project file" message.
 */
#include "cli/CliProject.h"

#include "core/storage/ProjectFiles.h"

namespace penmoor::cli {

std::optional<LoadOutcome> OpenProjectForReading(ProjectState& state, const std::filesystem::path& file,
                                                 std::ostream& err)
{
    const LoadOutcome outcome = state.LoadProject(file, "", LockPolicy::ReadOnly);
    switch (outcome.status) {
    case LoadStatus::Opened:
        // The whole outcome is returned so that a command can look further into it, as info does
        // with TooManyRecords.
        return outcome;
    case LoadStatus::Damaged:
        err << "penmoor-cli: " << file.string() << ": " << outcome.damage << '\n';
        if (outcome.recoveryCopyWhole)
            err << "penmoor-cli: the recovery copy " << RecoveryFileName(file).string() << " is whole\n";
        return std::nullopt;
    // Locked, StaleLock and NotFound all leave the switch and end with the shared no-project
    // message below.
    case LoadStatus::Locked:
    case LoadStatus::StaleLock:
    case LoadStatus::NotFound:
        break;
    }
    err << "penmoor-cli: no project file " << file.string() << '\n';
    return std::nullopt;
}

// Opens the project as the window does, lock and all, so that detection never writes a project
// another editor has open.
bool OpenProjectForWriting(ProjectState& state, const std::filesystem::path& file, std::ostream& err)
{
    const LoadOutcome outcome = state.LoadProject(file, "", LockPolicy::Respect);
    switch (outcome.status) {
    case LoadStatus::Opened:
        // The project loaded but the lock could not be made, so the command refuses to write it.
        if (!outcome.lockError.empty()) {
            err << "penmoor-cli: the project cannot be locked: " << outcome.lockError << '\n';
            return false;
        }
        return true;
    case LoadStatus::Locked:
    case LoadStatus::StaleLock:
        err << "penmoor-cli: " << file.string() << " is open in another editor";
        if (!outcome.lockOwner.host.empty())
            err << " (" << outcome.lockOwner.host << ", process " << outcome.lockOwner.pid << ')';
        // The lock's owner has stopped running, but the command still refuses and points the user
        // to the window to take the project over.
        if (outcome.status == LoadStatus::StaleLock)
            err << "; that editor no longer runs: open the project in Penmoor to take it over";
        err << '\n';
        return false;
    case LoadStatus::Damaged:
        err << "penmoor-cli: " << file.string() << ": " << outcome.damage << '\n';
        return false;
    // A missing file leaves the switch and reaches the shared message below.
    case LoadStatus::NotFound:
        break;
    }
    err << "penmoor-cli: no project file " << file.string() << '\n';
    return false;
}

}  // namespace penmoor::cli
