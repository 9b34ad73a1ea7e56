/*
 * Tells whether a project file may go into a folder. The folder is listed for other project files.
 * Unless the project is being saved again in its own folder, its Scenes folder is also searched
 * for any file. A listing error ends a walk quietly, so a missing or unreadable folder counts as
 * free.
 */
#include "core/storage/FolderOccupancy.h"

#include "core/storage/ProjectFiles.h"

#include <system_error>

namespace penmoor {
namespace {

// equivalent fails for a file not yet on disk, so the absolute, lexically normalized paths decide
// then: a target not yet written still matches itself.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error))
        return true;
    return std::filesystem::absolute(a).lexically_normal() == std::filesystem::absolute(b).lexically_normal();
}

bool IsProjectFileName(const std::filesystem::path& name)
{
    return name.extension() == kProjectExtension;
}

std::optional<std::filesystem::path> OtherProjectFile(const std::filesystem::path& folder,
                                                      const std::filesystem::path& current)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& entry = it->path();
        if (IsProjectFileName(entry.filename()) && it->is_regular_file(error) && !SameFile(entry, current))
            return entry;
    }
    return std::nullopt;
}

bool HoldsSceneDocuments(const std::filesystem::path& scenes)
{
    std::error_code error;
    // Any regular file counts, whatever its name; a missing Scenes folder holds none.
    for (std::filesystem::directory_iterator it(scenes, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error))
            return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> FolderTakenReason(const std::filesystem::path& target, const std::filesystem::path& current)
{
    const std::filesystem::path folder = ProjectFolder(target);
    // Example: current /books/A/Old.penmoorProj and target /books/B/New.penmoorProj give ownFolder
    // false. B is then searched for project files other than New.penmoorProj, and its Scenes
    // folder is checked too.
    const bool ownFolder = !current.empty() && ProjectFolder(current) == folder;
    if (const auto other = OtherProjectFile(folder, ownFolder ? current : target))
        return "The folder " + folder.string() + " already holds the project " + other->filename().string() +
               ". Each project needs a folder of its own, because its scenes are kept in the Scenes folder "
               "beside it. Choose an empty folder.";
    if (!ownFolder && HoldsSceneDocuments(folder / "Scenes"))
        return "The folder " + folder.string() +
               " already holds a Scenes folder with documents of another book. Each project needs a folder of "
               "its own. Choose an empty folder.";
    return std::nullopt;
}

}  // namespace penmoor
