#pragma once
// Opens a project for a command, for reading only (its lock is neither looked at nor made), and
// says on the error stream why it could not be opened.

#include "core/project/ProjectState.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace penmoor::cli {

// Nothing, with the reason written to err, when there is no such project or its file is damaged.
std::optional<LoadOutcome> OpenProjectForReading(ProjectState& state, const std::filesystem::path& file,
                                                 std::ostream& err);

// Opens the project as the window does, lock and all, for a command that writes it; false, with
// the reason written to err, when it is open in another editor, damaged or missing.
bool OpenProjectForWriting(ProjectState& state, const std::filesystem::path& file, std::ostream& err);

}  // namespace penmoor::cli
