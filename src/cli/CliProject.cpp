#include "cli/CliProject.h"

#include "core/storage/ProjectFiles.h"

namespace penmoor::cli {

std::optional<LoadOutcome> OpenProjectForReading(ProjectState& state, const std::filesystem::path& file,
                                                 std::ostream& err)
{
    const LoadOutcome outcome = state.LoadProject(file, "", LockPolicy::ReadOnly);
    switch (outcome.status) {
    case LoadStatus::Opened:
        return outcome;
    case LoadStatus::Damaged:
        err << "penmoor-cli: " << file.string() << ": " << outcome.damage << '\n';
        if (outcome.recoveryCopyWhole)
            err << "penmoor-cli: the recovery copy " << RecoveryFileName(file).string() << " is whole\n";
        return std::nullopt;
    case LoadStatus::Locked:
    case LoadStatus::StaleLock:
    case LoadStatus::NotFound:
        break;
    }
    err << "penmoor-cli: no project file " << file.string() << '\n';
    return std::nullopt;
}

}  // namespace penmoor::cli
